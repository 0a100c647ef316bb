// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of a class drawn with a QPainter on any paged device: a PDF writer, a printer, the
// print preview's printer. Each pupil's sheet begins on a page of its own, the pupil's name on
// the name line (shrunk and wrapped to fit, never cut) and the reprint code in the footer; the
// keys (the teachers' sheets) follow each pupil or come all at the end. For two-sided printing
// each sheet ends on the back of a piece of paper, a blank one where it has an odd number of
// pages: no piece holds two pupils' pages, nor a pupil's page and a key.
//
// Two layouts:
//  - normal: the worksheet window's printed page, the same places, sizes and Courier face, one
//    page a sheet, scaled down alike where the printable area is smaller, and enlarged alike on
//    paper larger than A4 (A3, a teacher's enlargement);
//  - large print: the exercise lines at 16 points, 1.5 spaced, in a fixed-pitch face, as many
//    exercises a page as fit whole, over as many pages as the sheet needs ("Pagina 1 di 3" in
//    the footer), every line whole and its columns aligned; the header and the footer are the
//    normal page's, scaled down alike only where the paper is narrower.
// A key's page says "SOLUZIONI" beside the kind line; every page's footer says "Codice " and the
// code.
#pragma once

#include "Classe.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace quotello::classe {

// The sizes of large print, in points.
inline constexpr int PuntiGrande = 16;
inline constexpr double InterlineaGrande = 1.5;

// The installed families that draw every character with the same advance, by name; the
// easy-reading OpenDyslexicMono first where it is installed. Needs a QGuiApplication.
QStringList FacceFisse();
// The face large print uses when none is chosen: the first of FacceFisse(), or "Courier New".
QString FacciaPredefinita();

enum class Foglio { Alunni, Docenti };

// One page of the document: whose sheet, which of the two, and its place among that sheet's pages.
struct PaginaDocumento {
    int alunno; // index into the class
    Foglio foglio;
    int parte; // from 1
    int parti;
    // The blank back of that sheet's last page, for two-sided printing.
    bool retro = false;

    friend bool operator==(const PaginaDocumento&, const PaginaDocumento&) = default;
};

// The pages in print order for this paper (its printable area), copies included, as SalvaPdf
// draws them; on a given device (a printer, the preview's printer), as DisegnaDocumento draws
// them there: large print's characters advance by the device's own measure.
std::vector<PaginaDocumento> PagineDocumento(const std::vector<Alunno>& classe, const Opzioni& opzioni,
                                             const QPageLayout& carta);
std::vector<PaginaDocumento> PagineDocumento(const std::vector<Alunno>& classe, const Opzioni& opzioni,
                                             const QPagedPaintDevice& dispositivo);

// Draws every page on the device, which must not be painted on yet; empty, or the Italian reason
// why the document could not be drawn.
QString DisegnaDocumento(QPagedPaintDevice& dispositivo, const std::vector<Alunno>& classe,
                         const Opzioni& opzioni);

// Why the document must not be written at `percorso`: a file there that is not a PDF the program
// wrote (a class list, a letter, another program's PDF); empty where there is none, or one of its.
QString ErroreSovrascrittura(const QString& percorso);

// The document as a PDF file on A4 through QPdfWriter, written whole or not at all (QSaveFile):
// empty, or the Italian reason why the file was not saved; an earlier file of that name stays as
// it was, and a file that ErroreSovrascrittura refuses is never replaced.
QString SalvaPdf(const QString& percorso, const std::vector<Alunno>& classe, const Opzioni& opzioni);

} // namespace quotello::classe
