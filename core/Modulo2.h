// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide state of Quotello: the choices of the start window, the counts of the
// worksheet window, the numbers of the operation being generated and the three sheet grids.
// One object lives for the whole run; every window and procedure reads and writes it directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quotello {

// A number that is still empty until its first assignment. Empty reads as 0 in arithmetic and
// comparisons and joins into a line as "", which is what an operand shows before any draw.
class Numero {
public:
    constexpr Numero() = default;
    constexpr Numero(float v) : valore_(v) {}

    constexpr bool vuoto() const { return !valore_.has_value(); }
    constexpr float valore() const { return valore_.value_or(0.0f); }
    // Plain decimal digits of the whole number held, "" while empty.
    std::string testo() const;

    friend constexpr bool operator==(const Numero&, const Numero&) = default;

private:
    std::optional<float> valore_;
};

// Plain decimal digits of a whole number, as every number is written into a line.
std::string Cifre(long n);

// Declared 0..30 by 0..10; only exercises 1..12 and operations 1..10 are ever used.
inline constexpr int UltimoEsercizioDichiarato = 30;
inline constexpr int UltimaOperazioneDichiarata = 10;
inline constexpr int MaxEsercizi = 12;
inline constexpr int MaxOperazioni = 10;

// An empty cell displays and prints as the empty text, so a text is all a cell needs.
using Scheda =
    std::array<std::array<std::string, UltimaOperazioneDichiarata + 1>, UltimoEsercizioDichiarato + 1>;

struct Modulo2 {
    std::optional<std::int16_t> TipoDa; // empty until a kind is first applied
    std::int16_t TipoA = 0;
    Numero Quoziente;
    Numero Divisore;
    std::int16_t Dividendo = 0;
    Numero Scarto;
    std::int16_t Confronto = 0;
    std::int16_t Livello = 0;
    std::int16_t NumTipo = 0;
    std::string Segno;
    std::int16_t NumOperazioni = 0;
    std::int16_t NumEsercizi = 0;
    std::int16_t TipoStampa = 0;
    std::string DescrLivello;
    std::string DescrTipo;
    std::string Argomento;
    std::string NotaPiede;
    std::string SpQ;
    std::string SpD;
    std::string SpN;
    std::string SpC;
    std::string RigaBase;
    std::int16_t Scostamento = 0;
    Scheda SchedaStampa;
    Scheda SchedaAlunni;
    Scheda SchedaDocenti;
};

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

// The three exercise kinds, in the order of the start window's list.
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

inline constexpr std::string_view ArgomentoDivisioni = "Divisioni: saper operare e stabilire relazioni";

// What a level button of the start window stores: its description, then its code.
void ScegliLivello(Modulo2& m, const Livello& livello);
// What the start window applies of the kind chosen in its list, with the subject line.
void ApplicaTipo(Modulo2& m, const TipoEsercizio& tipo);
// What every opening of the worksheet window resets before it generates: ten operations, twelve
// exercises, no sheet chosen for printing.
void ConteggiIniziali(Modulo2& m);
// The shared state as a level button, the kind chosen in the list and the opening of the
// worksheet window leave it for its first GeneraScheda, written in that order.
void PreparaScheda(Modulo2& m, const Livello& livello, const TipoEsercizio& tipo);

} // namespace quotello
