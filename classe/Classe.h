// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets of a whole class: what the teacher chose, and one pupil's name, reprint code and
// sheets for each pupil. The window, the command line and the documents all start from here.
//
// Roles (the names stay):
//  - Opzioni: the level, kind, counts and rules of every sheet, and how the document is laid out
//    (large print and its face, where the keys go, copies).
//  - Alunno: one pupil's name (empty when the class is only a number of pupils), the code in
//    its printed form "ABCD-EFGH", what it holds, and the pupils' and teachers' sheets it stands
//    for; a document draws each sheet with its own pupil's choices.
//  - GeneraClasse: a different sheet for every pupil, each from a seed of its own; the same
//    class seed gives the same class again.
//  - AlunnoDaCodice: the sheet of one code, as it was printed.
#pragma once

#include "CodiceScheda.h"
#include "Scheda.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace quotello::classe {

inline constexpr int MaxAlunni = 40;
inline constexpr int MaxCopie = 10;

// Where the teachers' sheets go in the document.
enum class Chiavi {
    DopoOgniAlunno, // each pupil's key right after that pupil's pages
    AllaFine,       // every key after all the pupils' pages, in the same order
    Nessuna,        // no keys
};

struct Opzioni {
    std::int16_t livello = 1; // the level's code, 1 to 4
    int tipo = 0;             // the kind's place in TipiEsercizio: number, sign, both
    Conteggi conteggi;        // 4, 8 or 12 exercises of 5 or 10 operations
    Regole regole;
    bool grande = false; // large print: lines of 16 points, 1.5 spaced, over as many pages as needed
    QString faccia;      // the large print's fixed-pitch face; empty: FacciaPredefinita()
    Chiavi chiavi = Chiavi::DopoOgniAlunno;
    int copie = 1; // the whole document this many times, one copy after the other
    // For two-sided printing: every sheet (a pupil's, a key) starts on a piece of paper of its own,
    // a blank back after a sheet of an odd number of pages.
    bool fronteRetro = false;

    // The first field a code cannot hold, in Italian; empty when every field is fine.
    QString Errore() const;
};

struct Alunno {
    QString nome;    // as it goes on the name line; empty for a nameless sheet
    QString codice;  // "ABCD-EFGH"
    DatiCodice dati; // what the code holds: the sheet's own level, kind, counts and rules, and seed
    Schede schede;
};

// A seed for a new class, from the system's random device.
std::uint64_t NuovoSemeClasse();

// One sheet per name, in the list's order; the names must already be told apart (Elenco.h).
// Each pupil's seed comes from the class seed, no two alike. Opzioni must be valid (Errore()
// empty) and the names at most MaxAlunni.
std::vector<Alunno> GeneraClasse(const Opzioni& opzioni, const QStringList& nomi, std::uint64_t semeClasse);
// The same for a number of pupils without names.
std::vector<Alunno> GeneraClasse(const Opzioni& opzioni, int alunni, std::uint64_t semeClasse);

// The pupil of a code, with the choices it holds in `opzioni` (their layout fields untouched);
// nullopt with the Italian reason in `errore` for a code that is wrong or mistyped.
std::optional<Alunno> AlunnoDaCodice(const QString& codice, Opzioni* opzioni = nullptr,
                                     QString* errore = nullptr);

// The Italian text for a code that cannot be read.
QString MessaggioCodice(const QString& codice, const LetturaCodice& lettura);

} // namespace quotello::classe
