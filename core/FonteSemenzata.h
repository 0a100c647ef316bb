// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that a number fixes: the same seed gives the same draws in every version of the
// program, so that a reprint code (CodiceScheda.h) gives back the very same sheet.
#pragma once

#include "FonteCasuale.h"

#include <cstdint>

namespace quotello {

// The algorithm is part of every code ever printed and must never change: a 64-bit state that
// starts at the seed; each draw adds 0x9E3779B97F4A7C15 to the state, mixes it by splitmix64's
// finaliser (shift 30, times 0xBF58476D1CE4E5B9, shift 27, times 0x94D049BB133111EB, shift 31)
// and returns the top 53 bits times 2^-53. A re-seed reads no clock and changes nothing: the
// sheet depends on the seed alone.
class FonteSemenzata final : public FonteCasuale {
public:
    explicit FonteSemenzata(std::uint64_t seme) : stato_(seme) {}

    double Estrai() override;
    void Rimescola() override {}

private:
    std::uint64_t stato_;
};

} // namespace quotello
