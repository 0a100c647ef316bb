// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page as a PDF document, drawn with Qt for a given paper: the texts at their places
// in twips from the printable area's top-left, all scaled alike so that the page fits.
// Runs on any thread (Qt draws PDF documents and measures fonts outside the window's thread).
#pragma once

#include "CodaCups.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace quotello {

struct TestoPagina {
    QString testo;
    QString faccia;
    int punti;
    int x;
    int y;
};

// The whole document, or nothing when Qt cannot draw it.
std::optional<std::string> PaginaPdf(const std::vector<TestoPagina>& testi, const Carta& carta,
                                     const QString& titolo);

} // namespace quotello
