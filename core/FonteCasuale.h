// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's single uniform random source: draws in [0, 1) and a re-seed from the clock.
// Behind an interface so that tests can script the exact draws of a sheet.
#pragma once

#include <cstdint>

namespace quotello {

class FonteCasuale {
public:
    virtual ~FonteCasuale() = default;
    // A uniform number r with 0 <= r < 1.
    virtual double Estrai() = 0;
    // Re-seeds from the time of day.
    virtual void Rimescola() = 0;
};

// Seconds since midnight, with their fraction, as the re-seed reads them.
float SecondiDallaMezzanotte();

// The real source. A re-seed mixes the time value into the current state instead of restarting
// from it: a sheet makes 120 re-seeds within a few clock ticks and must not repeat one division.
class GeneratoreCasuale final : public FonteCasuale {
public:
    // A plain function: the clock is read at every re-seed, 120 times a sheet.
    using Orologio = float (*)();

    explicit GeneratoreCasuale(Orologio orologio = SecondiDallaMezzanotte,
                               std::uint64_t stato = 0x9E3779B97F4A7C15ull);

    double Estrai() override;
    void Rimescola() override;

private:
    std::uint64_t Avanza();

    Orologio orologio_;
    std::uint64_t stato_;
};

} // namespace quotello
