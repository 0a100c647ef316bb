// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The font list of the real printer. Debian has no family literally named "Courier" or
// "Courier New"; fontconfig stands in Nimbus Mono PS and Liberation Mono for them. The list says
// a Courier name only where text drawn in that name really comes out in a Courier-like face.
#pragma once

#include <string>
#include <vector>

namespace quotello {

// True when text drawn in `nome` comes out fixed-pitch with every character advancing 0.6 of
// the font size (within 0.2 percent), as the page's columns need.
bool PassoCourier(const std::string& nome);

// The installed families in the font database's own order, without a Courier name that fails
// PassoCourier, then "Courier New" and "Courier" where they pass and are not listed already.
// Putting "Courier New" first among the stand-ins makes the page use Liberation Mono, the same
// metrics as the worksheet window's grid. Needs a QGuiApplication.
std::vector<std::string> FontDisponibili();

} // namespace quotello
