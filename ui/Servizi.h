// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows are given at creation: the random source, the window services, the printer
// and the print buffer, all living for the whole run. New needs of a window (a printer) join here, so the
// windows' constructors keep their shape.
#pragma once

#include "FonteCasuale.h"
#include "LavoriInCorso.h"
#include "Scheda.h"
#include "StampaScheda.h"
#include "StampantePredefinita.h"

namespace quotello {

class Finestre;

struct Servizi {
    FonteCasuale& fonte;
    Finestre& finestre;
    // A printer for each print: the default one, or a recording one in tests.
    FabbricaStampante stampante = StampantePredefinita;
    // The jobs handed to the printer and still followed through its queue; they outlive the
    // worksheet window that printed them.
    LavoriInCorso lavori{};
    // The print buffer: each display of a sheet copies the cells it shows into it, and the print
    // buttons print what it holds. It keeps the cells of a larger sheet shown earlier, and
    // outlives the worksheet window: a print before any display of this opening prints what
    // the last display of an earlier opening left.
    Scheda SchedaStampa{};
};

} // namespace quotello
