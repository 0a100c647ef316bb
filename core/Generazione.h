// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheet generation: the operands of one division for a level, the one-space pads and the
// twelve line templates that fill the pupils' and teachers' sheets.
#pragma once

#include "FonteCasuale.h"
#include "Scheda.h"

#include <array>
#include <string_view>

namespace quotello {

// The number a comparison line sets against the division, from the operands and the offset;
// where a subtraction would go below 0, 0 stands in for it.
enum class RegolaConfronto : char {
    Nessuno,
    DivisoreMenoScarto,
    DivisorePiuScarto,
    QuozientePiuScarto,
    QuozienteMenoScarto,
};

// One line template. The pupils' line is written as it reads, with a letter for each number and
// its pad: N the dividend, D the divisor, Q the quotient, C the comparison number; " ." is the
// blank. The answer is the letter of the number the blank stands for, or the sign that goes
// between the two sides.
struct Modello {
    int numero;
    std::string_view riga;
    char risposta;
    RegolaConfronto confronto = RegolaConfronto::Nessuno;

    constexpr bool ChiedeIlSegno() const { return risposta == '=' || risposta == '>' || risposta == '<'; }
};

inline constexpr std::array<Modello, 12> Modelli{{
    {1, "N : D =  .", 'Q'},
    {2, " . = N : D", 'Q'},
    {3, " . : D = Q", 'N'},
    {4, "N :  . = D", 'Q'},
    {5, "Q =  . : D", 'N'},
    {6, "Q = N :  .", 'D'},
    {7, "N : Q . D", '='},
    {8, "N : Q . C", '>', RegolaConfronto::DivisoreMenoScarto},
    // The "<" line of the shape of templates 7 and 8: its answer is the relation that holds.
    {9, "N : Q . C", '<', RegolaConfronto::DivisorePiuScarto},
    {10, "Q . N : D", '='},
    {11, "C . N : D", '>', RegolaConfronto::QuozientePiuScarto},
    {12, "C . N : D", '<', RegolaConfronto::QuozienteMenoScarto},
}};

// nullptr for a template number outside 1..12.
constexpr const Modello* TrovaModello(int numero)
{
    return numero >= 1 && numero <= static_cast<int>(Modelli.size()) ? &Modelli[numero - 1] : nullptr;
}

// The numbers of one division: dividend = quoziente * divisore; the comparison lines use the
// offset scarto.
struct Operandi {
    int quoziente;
    int divisore;
    int scarto;
};

// Re-seeds the source, then draws quotient, divisor and offset until the level's ranges hold.
Operandi EstraiOperandi(const Livello& livello, FonteCasuale& fonte);

// The pupils' line of the template with these operands, and the teachers' line: the same with
// the answer in brackets. A number below 10 is written after one blank.
struct RigheOperazione {
    Riga alunni;
    Riga docenti;
};
RigheOperazione ScriviOperazione(const Modello& modello, const Operandi& operandi);

// The sheets of a kind and level, exercises 1..esercizi, operations 1..operazioni: for each
// operation in turn a template drawn from the kind's range, then its operands. The cells outside
// the counts are empty.
Schede GeneraScheda(const Scelta& scelta, Conteggi conteggi, FonteCasuale& fonte);

inline constexpr int LunghezzaRigaAlunni = 12;
inline constexpr int LunghezzaRigaDocenti = 19;

namespace dettaglio {

// Every number field is two characters wide, so every pupils' line comes out 12 characters long.
constexpr bool RigaInColonna(std::string_view riga)
{
    int lunghezza = 0;
    for (char c : riga)
        lunghezza += (c == 'N' || c == 'D' || c == 'Q' || c == 'C') ? 2 : 1;
    return lunghezza == LunghezzaRigaAlunni;
}

constexpr bool ModelliInOrdine()
{
    for (std::size_t i = 0; i < Modelli.size(); ++i) {
        const Modello& t = Modelli[i];
        // A comparison number is set exactly where the line shows it.
        const bool mostraC = t.riga.find('C') != std::string_view::npos;
        if (t.numero != static_cast<int>(i) + 1 || !RigaInColonna(t.riga) ||
            mostraC != (t.confronto != RegolaConfronto::Nessuno))
            return false;
        // A number template has one blank, and its answer is a number of the line's division.
        if (!t.ChiedeIlSegno() && (t.riga.find(" .") == std::string_view::npos ||
                                   std::string_view("NDQ").find(t.risposta) == std::string_view::npos))
            return false;
    }
    return true;
}

static_assert(ModelliInOrdine(), "the template table: rows 1 to 12, each line 12 characters wide");

} // namespace dettaglio

} // namespace quotello
