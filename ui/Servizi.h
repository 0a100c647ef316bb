// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows are given at creation: the shared state, the random source and the window
// services, all living for the whole run. New needs of a window (a printer) join here, so the
// windows' constructors keep their shape.
#pragma once

#include "FonteCasuale.h"
#include "LavoriInCorso.h"
#include "Modulo2.h"
#include "StampaScheda.h"
#include "StampantePredefinita.h"

namespace quotello {

class Finestre;

struct Servizi {
    Modulo2& modulo;
    FonteCasuale& fonte;
    Finestre& finestre;
    // A printer for each print: the default one, or a recording one in tests.
    FabbricaStampante stampante = StampantePredefinita;
    // The jobs handed to the printer and still followed through its queue; they outlive the
    // worksheet window that printed them.
    LavoriInCorso lavori{};
};

} // namespace quotello
