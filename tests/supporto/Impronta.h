// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The figure of a long run of texts, and the seeded source that makes such a run the same on
// every machine: for the tests that hold the sheets and the pages to what they have always been.
#pragma once

#include "FonteCasuale.h"

#include <cstdint>
#include <string_view>

namespace quotello::test {

// FNV-1a over the texts, each closed by a byte no text holds.
class Impronta {
public:
    void Aggiungi(std::string_view testo)
    {
        for (unsigned char c : testo)
            Byte(c);
        Byte(0xFF);
    }
    std::uint64_t Valore() const { return h_; }

private:
    void Byte(unsigned char c)
    {
        h_ ^= c;
        h_ *= 1099511628211ull;
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

// A clock that moves on a little at every reading, as the time of day does between re-seeds.
inline float istanteDiProva = 0;
inline float OrologioDiProva()
{
    istanteDiProva += 0.0137f;
    return istanteDiProva;
}

// The real source, seeded from `seme`, its clock starting from a time of its own.
inline GeneratoreCasuale FonteSeminata(int seme)
{
    istanteDiProva = static_cast<float>(seme) * 1.5f;
    return GeneratoreCasuale(OrologioDiProva, static_cast<std::uint64_t>(seme) * 0x2545F4914F6CDD1Dull);
}

} // namespace quotello::test
