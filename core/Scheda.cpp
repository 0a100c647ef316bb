// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The level table look-up.
#include "Scheda.h"

namespace quotello {

const Livello* TrovaLivello(std::int16_t codice)
{
    for (const Livello& l : Livelli)
        if (l.codice == codice)
            return &l;
    return nullptr;
}

} // namespace quotello
