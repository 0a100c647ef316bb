// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-mixed random source (splitmix64 steps over a 64-bit state).
#include "FonteCasuale.h"

#include <bit>
#include <ctime>

namespace quotello {

float SecondiDallaMezzanotte()
{
    // The local offset from UTC is read once: it only shifts the seed, and asking the time zone
    // at each of a sheet's 120 re-seeds would cost more than the whole rest of the generation.
    static const long offsetLocale = [] {
        const std::time_t t = std::time(nullptr);
        std::tm locale{};
        localtime_r(&t, &locale);
        return locale.tm_gmtoff;
    }();
    // The coarse clock ticks every few milliseconds, which is all a seed needs, at a fifth of the cost.
    timespec adesso{};
    clock_gettime(CLOCK_REALTIME_COARSE, &adesso);
    const long secondi = (adesso.tv_sec + offsetLocale) % 86400;
    return static_cast<float>(secondi) + static_cast<float>(adesso.tv_nsec) * 1e-9f;
}

GeneratoreCasuale::GeneratoreCasuale(Orologio orologio, std::uint64_t stato)
    : orologio_(orologio), stato_(stato)
{
}

std::uint64_t GeneratoreCasuale::Avanza()
{
    std::uint64_t z = (stato_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double GeneratoreCasuale::Estrai()
{
    // The top 53 bits give every double in [0, 1) on a 2^-53 grid, never 1 itself.
    return static_cast<double>(Avanza() >> 11) * 0x1.0p-53;
}

void GeneratoreCasuale::Rimescola()
{
    const auto tempo = std::bit_cast<std::uint32_t>(orologio_());
    stato_ ^= static_cast<std::uint64_t>(tempo) * 0xD6E8FEB86659FD93ull;
    Avanza();
}

} // namespace quotello
