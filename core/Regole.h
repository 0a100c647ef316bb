// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Two rules a class's sheets may follow on top of the generation, both off by default; the
// worksheet window's sheets follow neither.
#pragma once

#include "FonteCasuale.h"
#include "Scheda.h"

namespace quotello {

struct Regole {
    // No pupils' line twice on a sheet while the level and kind have lines not yet used: a line
    // comes a second time only once every line they can give is on the sheet.
    bool senzaRipetute = false;
    // No division by 1 and no number divided by itself: neither the quotient nor the divisor is 1.
    bool senzaBanali = false;

    friend bool operator==(const Regole&, const Regole&) = default;
};

// The sheets of GeneraScheda, drawn the same way cell by cell; an operation that breaks a rule is
// dropped and its cell drawn again, template first, from the same source. With both rules off
// the draws and the sheets are exactly GeneraScheda's.
Schede GeneraSchedaConRegole(const Scelta& scelta, Conteggi conteggi, Regole regole, FonteCasuale& fonte);

// How many different pupils' lines the level and kind can give, with or without the trivial
// divisions.
int RigheDiverse(const Livello& livello, const TipoEsercizio& tipo, bool senzaBanali);

} // namespace quotello
