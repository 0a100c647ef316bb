// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer the print commands use: the CUPS default destination, from the printing plugin.
#pragma once

#include "Stampante.h"

#include <memory>

namespace quotello {

// Loads the printing plugin at the first call, on the window's thread. Throws ErroreStampante
// when the plugin cannot be loaded; the printer's own failures come from its operations.
std::unique_ptr<Stampante> StampantePredefinita();

} // namespace quotello
