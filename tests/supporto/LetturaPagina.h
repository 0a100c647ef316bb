// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A printed page read back from the PDF that reached a queue or a printer, as the tests that print
// for real check it: one page, every line of the print buffer within the counts in print order,
// then the footer.
#pragma once

#include "Scheda.h"

#include <QString>

namespace quotello {

// What is wrong with the page of `pdf` for this print buffer and these counts; "" when it is whole.
QString DifettiPagina(const QString& pdf, const Scheda& schedaStampa, Conteggi conteggi = {});

} // namespace quotello
