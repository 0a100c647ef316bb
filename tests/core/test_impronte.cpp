// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded sheets, every cell of both sheets hashed in order: any change to what a
// sheet holds, from the draws and the re-seeds to a pad or a blank, changes the figure. The
// figures were taken from the generation as it stands in release 1.1.0; a change that means to
// alter the sheets must say so and take new ones.
#include "Generazione.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace quotello {
namespace {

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
float istante = 0;
float OrologioDiProva()
{
    istante += 0.0137f;
    return istante;
}

// One opening of the worksheet window and the "Cancella scheda" presses that follow it, each
// with the counts then chosen: the later ones keep the cells outside their counts.
constexpr Conteggi Generazioni[] = {{12, 10}, {4, 5}, {8, 10}, {12, 5}};

std::uint64_t ImprontaDiTutto(int semi)
{
    Impronta impronta;
    for (int seme = 1; seme <= semi; ++seme) {
        for (const Livello& livello : Livelli) {
            for (const TipoEsercizio& tipo : TipiEsercizio) {
                istante = static_cast<float>(seme) * 1.5f;
                GeneratoreCasuale fonte(OrologioDiProva,
                                        static_cast<std::uint64_t>(seme) * 0x2545F4914F6CDD1Dull);
                Schede schede;
                for (const Conteggi c : Generazioni) {
                    schede.Rinnova(GeneraScheda({livello, tipo}, c, fonte), c);
                    for (int e = 1; e <= MaxEsercizi; ++e)
                        for (int o = 1; o <= MaxOperazioni; ++o) {
                            impronta.Aggiungi(schede.alunni(e, o).Testo());
                            impronta.Aggiungi(schede.docenti(e, o).Testo());
                        }
                }
            }
        }
    }
    return impronta.Valore();
}

TEST(Impronte, LeSchedeDiMilleSemiSonoQuelleDiSempre)
{
    // 1,000 seeds, 4 levels, 3 kinds, 4 generations: 48,000 sheets.
    EXPECT_EQ(ImprontaDiTutto(1000), 2904325569221791794u);
}

} // namespace
} // namespace quotello
