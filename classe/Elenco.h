// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A class list as school registers give it: a text file of one name a line, or one column of a
// CSV file (";", tab or "," between the fields, quotes as spreadsheets write them), in UTF-8,
// UTF-16 with its byte-order mark, or Windows-1252. Blank lines are ignored; blanks inside a name
// are folded to one. Two pupils with the same name (letter case aside) are told apart on their
// sheets: "Rossi Mario (1)", "Rossi Mario (2)", with a warning that says so.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quotello::classe {

inline constexpr int MaxCaratteriNome = 200;
// A file larger than this is no class list.
inline constexpr qsizetype MaxByteElenco = 1 << 20;

struct Elenco {
    QStringList nomi;   // told apart, in the list's order
    QStringList avvisi; // in Italian: what was changed, one text per name made distinct
    QString errore;     // in Italian: why the list cannot be used; then nomi is empty

    bool Valido() const { return errore.isEmpty(); }
};

// The list in `dati`. colonna counts a CSV file's fields from 1; 0 takes the column a header
// names ("Alunno", "Nominativo", "Cognome e nome", "Cognome" and "Nome" joined, ...), or else the
// first column of names.
Elenco LeggiElenco(const QByteArray& dati, int colonna = 0);

// The same from a file; a file that is missing, a folder or unreadable gives its reason.
Elenco LeggiElencoDaFile(const QString& percorso, int colonna = 0);

// Names typed or pasted, one a line.
Elenco ElencoDaTesto(const QString& testo);

// The Italian reason why a class of this many pupils cannot be made; empty from 1 to MaxAlunni.
QString ErroreNumeroAlunni(qsizetype alunni);

} // namespace quotello::classe
