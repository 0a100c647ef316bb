// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the printing plugin offers the program: the printer of each print. The program knows the
// plugin only through this interface, and Qt hands the plugin over only when its id matches.
#pragma once

#include "Stampante.h"

#include <QtPlugin>

#include <memory>

namespace quotello {

class ModuloStampa {
public:
    virtual ~ModuloStampa() = default;
    // A new printer, touching nothing yet: its failures come from its operations.
    virtual std::unique_ptr<Stampante> NuovaStampante() const = 0;
};

} // namespace quotello

// Both moc and Q_DECLARE_INTERFACE need the id as a literal. A change of this interface, or of
// the Stampante and Lavoro it hands over, changes the version, so that an older plugin is refused.
#define QUOTELLO_MODULO_STAMPA_IID "it.quotello.Quotello.ModuloStampa/1.2"
Q_DECLARE_INTERFACE(quotello::ModuloStampa, QUOTELLO_MODULO_STAMPA_IID)
