// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the information program shows of the start window: the two texts of its credits strip and
// its colours.
#pragma once

#include "Aspetto.h"

namespace quotello {

// The two texts of the credits strip at the foot of the start window.
inline constexpr const char* CreditiIdeazione = "Ideazione, progettazione e realizzazione";
inline constexpr const char* CreditiAutore = "Progetto Quotello";
// The start window's background, the red of its titles and the light blue of its credits strip.
inline constexpr Rgb ColoreFondoInizio{0xC0, 0xFF, 0xC0};
inline constexpr Rgb ColoreTitoliInizio{192, 0, 0};
inline constexpr Rgb ColoreCreditiInizio{128, 255, 255};

} // namespace quotello
