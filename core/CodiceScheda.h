// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The reprint code printed on every page of a class: it holds the choices of the sheet and the
// seed of its random source, so that typing it back gives the same sheet and key again.
//
// The format, fixed for every code ever printed:
//  - 8 characters of the alphabet AlfabetoCodice (31 characters: the digits 2 to 9 and the
//    capital letters without I, L and O), printed as two groups of four joined by "-"; read back,
//    case, blanks and dashes do not matter. Each character is a digit of value 0 to 30, its
//    place in the alphabet.
//  - The first 7 characters are the number V in base 31, most significant digit first, where
//    V = seme * 288 + scelte, seme < 2^26, and
//    scelte = (((((livello - 1) * 3 + tipo) * 3 + esercizi) * 2 + operazioni) * 4 + regole):
//    livello 1 to 4; tipo 0 to 2 in the order of TipiEsercizio (number, sign, both);
//    esercizi 0, 1, 2 for 4, 8, 12 exercises; operazioni 0, 1 for 5, 10 operations;
//    regole: 1 for no repeated line, plus 2 for no trivial division (Regole.h).
//  - The 8th character is the check: the sum of each character's value times its place (1 to 8)
//    is a multiple of 31. Any one wrong character and any two neighbours swapped are told.
//  - The sheets: GeneraSchedaConRegole with the level, kind, counts and rules, drawing from
//    FonteSemenzata(seme).
// A code of another length is not of this format.
#pragma once

#include "Regole.h"
#include "Scheda.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quotello {

inline constexpr std::string_view AlfabetoCodice = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int LunghezzaCodice = 8;
inline constexpr std::uint32_t SemiCodice = 1u << 26;

// Everything a code holds.
struct DatiCodice {
    std::int16_t livello = 1; // the level's code, 1 to 4
    int tipo = 0;             // the kind's place in TipiEsercizio
    Conteggi conteggi;        // 4, 8 or 12 exercises of 5 or 10 operations
    Regole regole;
    std::uint32_t seme = 0; // below SemiCodice

    friend bool operator==(const DatiCodice&, const DatiCodice&) = default;
};

// True when every field is one a code can hold.
bool CodificabileCodice(const DatiCodice& dati);

// "ABCD-EFGH"; nullopt for a field a code cannot hold.
std::optional<std::string> ScriviCodice(const DatiCodice& dati);

enum class ErroreCodice {
    Nessuno,
    Vuoto,       // nothing but blanks and dashes
    Carattere,   // a character outside the alphabet (carattere tells which)
    Lunghezza,   // not 8 characters (lunghezza tells how many)
    Controllo,   // the check fails: a character mistyped, or two swapped
    Sconosciuto, // the check holds but no choice of this format gives that number
};

struct LetturaCodice {
    std::optional<DatiCodice> dati;
    ErroreCodice errore = ErroreCodice::Nessuno;
    char32_t carattere = 0;
    int lunghezza = 0;
};

// Reads a code as typed (UTF-8).
LetturaCodice LeggiCodice(std::string_view testo);

// The level and kind of the tables, nullptr-free: only for data CodificabileCodice accepts.
Scelta SceltaDelCodice(const DatiCodice& dati);

// The sheets a code stands for.
Schede SchedeDelCodice(const DatiCodice& dati);

} // namespace quotello
