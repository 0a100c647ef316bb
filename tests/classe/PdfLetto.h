// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A class's PDF read back with pdftotext -bbox: every word of every page with its box in points,
// and the exercise lines rebuilt character by character from where their words stand, so that a
// line reads back exactly as the sheet holds it only where it is whole and its columns aligned.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quotello::test {

struct Parola {
    QString testo;
    double x0, y0, x1, y1;
};

struct PaginaLetta {
    double larghezza = 0, altezza = 0;
    std::vector<Parola> parole;

    // The words whose top lies within [da, a), in reading order, joined by blanks.
    QString Testo(double da, double a) const;
    // The word after `dopo` (its first occurrence), or "".
    QString Dopo(const QString& dopo) const;
    // The top of the footer: of its first word, "Divisioni:"; the page's height without one.
    double Piede() const;
};

// Every page of the file; empty when pdftotext cannot read it.
std::vector<PaginaLetta> LeggiPdf(const QString& file);

// The document printed on both sides of the paper, two pages a piece of paper in order: what is
// wrong with it ("" when nothing). Every piece holds the pages of one sheet only (one pupil's,
// or one key, told by the code in the footer and by "SOLUZIONI"), a blank page only as the back
// of a sheet's last page. `fogli` gets the pieces of paper, `bianche` the blank pages.
QString DifettiFronteRetro(const QString& pdf, int* fogli = nullptr, int* bianche = nullptr);

// One exercise line read back: the column it stands in, its top and its text.
struct RigaLetta {
    int colonna;
    double y0;
    double altezza;
    QString testo;
};

// The lines of the exercise area (tops from 95 points to the footer), each word put at the character
// its distance from its column's left edge gives, in the width of one character of its row.
// Columns start at `colonne` (points), or, with caratteriPerColonna, every that many characters
// from the first; a word that falls between two characters by more than a tenth of one is
// reported in `errore`.
std::vector<RigaLetta> RigheEsercizi(const PaginaLetta& pagina, const std::vector<double>& colonne,
                                     int caratteriPerColonna, QString* errore);

// What a class's document should be: whose pages in which order, and how they are laid out.
struct Atteso {
    QStringList nomi; // one a pupil, in order; "" for a nameless sheet
    bool grande = false;
    int chiavi = 0; // 0 after each pupil, 1 all at the end, 2 none
    int copie = 1;
    // Where the printable area starts on the paper, in points, and the scale the normal page is
    // drawn at there; a scale of 0 reads all three from the name and kind lines.
    double sinistra = 0, sopra = 0, scala = 1;
};

// Reads the document back and says what is wrong with it ("" when nothing): each pupil's sheet
// on pages of its own with the name on the name line and the code in the footer, its lines those
// the code gives again, the key the same sheet with every answer true; the normal layout at the
// places of the worksheet window's page, large print at 16 points or more, 1.5 spaced, lines whole
// and aligned. `codici` gets the code of each pupil, in order.
QString DifettiDocumento(const QString& pdf, const Atteso& atteso, QStringList* codici = nullptr);

} // namespace quotello::test
