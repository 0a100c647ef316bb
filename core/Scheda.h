// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What a worksheet is made of: the four levels and the three exercise kinds a teacher chooses
// from, the counts of exercises and operations, and the sheets of exercise lines.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

namespace quotello {

// The four levels of difficulty and the ranges each one draws from.
struct Livello {
    std::int16_t codice;
    std::string_view descrizione;
    int ampiezza; // operands are floor(ampiezza * r) + base
    int base;
    int minimoProdotto;  // product accepted from here ...
    int massimoProdotto; // ... up to here, both included
    int tetto;           // ceiling for product plus offset, included
};

inline constexpr std::array<Livello, 4> Livelli{{
    {1, "Numeri da 1 a 30", 10, 1, 0, 30, 30},
    {2, "Numeri da 30 a 60", 10, 5, 30, 60, 60},
    {3, "Numeri da 60 a 99", 15, 5, 60, 90, 90},
    {4, "Numeri da 1 a 99", 15, 5, 0, 90, 90},
}};

// nullptr for a code outside 1..4.
const Livello* TrovaLivello(std::int16_t codice);

// The three exercise kinds, in the order of the start window's list: each draws its templates
// from da to a, both included.
struct TipoEsercizio {
    std::string_view voce; // the list item
    std::int16_t da;
    std::int16_t a;
    std::string_view descrizione; // the leading blanks are part of the text
};

inline constexpr std::array<TipoEsercizio, 3> TipiEsercizio{{
    {"Calcolo del numero", 1, 6, " Calcola numero"},
    {"Calcolo del segno", 7, 12, " Calcola il segno"},
    {"Calcolo del numero o del segno secondo casualità", 1, 12,
     "Calcola il numero o il segno secondo casualità"},
}};

// The subject every printed page names, whatever the level and kind.
inline constexpr std::string_view ArgomentoDivisioni = "Divisioni: saper operare e stabilire relazioni";

// What the start window has chosen when it opens the worksheet window.
struct Scelta {
    const Livello& livello;
    const TipoEsercizio& tipo;
};

inline constexpr int MaxEsercizi = 12;
inline constexpr int MaxOperazioni = 10;

// How much of a sheet is generated, shown and printed: exercises 1..esercizi, operations
// 1..operazioni of each. The worksheet window opens at 12 and 10; its options give 4, 8 or 12 and
// 5 or 10.
struct Conteggi {
    int esercizi = MaxEsercizi;
    int operazioni = MaxOperazioni;

    constexpr bool Valido() const
    {
        return esercizi >= 0 && esercizi <= MaxEsercizi && operazioni >= 0 && operazioni <= MaxOperazioni;
    }

    friend bool operator==(const Conteggi&, const Conteggi&) = default;
};

// One exercise line, at most 19 characters, kept in place: a sheet copies and is copied without
// allocating. The empty line is an empty cell: it shows and prints as nothing.
class Riga {
public:
    static constexpr std::size_t Capienza = 19;

    constexpr Riga() = default;
    Riga(std::string_view testo) { Assegna(testo); }

    std::string_view Testo() const { return {testo_.data(), lunghezza_}; }
    bool Vuota() const { return lunghezza_ == 0; }
    void Assegna(std::string_view testo)
    {
        assert(testo.size() <= Capienza);
        lunghezza_ = static_cast<std::uint8_t>(testo.size() <= Capienza ? testo.size() : Capienza);
        for (std::size_t i = 0; i < lunghezza_; ++i)
            testo_[i] = testo[i];
    }

    friend bool operator==(const Riga& a, const Riga& b) { return a.Testo() == b.Testo(); }

private:
    std::array<char, Capienza> testo_{};
    std::uint8_t lunghezza_ = 0;
};

// The lines of a whole sheet, operation o of exercise e at (e, o), both counted from 1.
class Scheda {
public:
    Riga& operator()(int esercizio, int operazione) { return righe_[Indice(esercizio, operazione)]; }
    const Riga& operator()(int esercizio, int operazione) const
    {
        return righe_[Indice(esercizio, operazione)];
    }

    // Exercises 1..esercizi, operations 1..operazioni of `da` into this sheet; the other cells of
    // this sheet keep what they had.
    void Copia(const Scheda& da, Conteggi conteggi)
    {
        assert(conteggi.Valido());
        for (int e = 1; e <= conteggi.esercizi; ++e)
            for (int o = 1; o <= conteggi.operazioni; ++o)
                (*this)(e, o) = da(e, o);
    }

    friend bool operator==(const Scheda&, const Scheda&) = default;

private:
    static std::size_t Indice(int esercizio, int operazione)
    {
        assert(esercizio >= 1 && esercizio <= MaxEsercizi && operazione >= 1 && operazione <= MaxOperazioni);
        return static_cast<std::size_t>(MaxOperazioni * (esercizio - 1) + operazione - 1);
    }

    std::array<Riga, MaxEsercizi * MaxOperazioni> righe_{};
};

// The pupils' sheet and the teachers' sheet of one generation: the same operations, the
// teachers' lines with the answer in brackets.
struct Schede {
    Scheda alunni;
    Scheda docenti;

    // The cells within the counts come from `nuove`; the others keep what they had.
    void Rinnova(const Schede& nuove, Conteggi conteggi)
    {
        alunni.Copia(nuove.alunni, conteggi);
        docenti.Copia(nuove.docenti, conteggi);
    }
};

} // namespace quotello
