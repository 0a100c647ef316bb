// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded sheets, every cell of both sheets hashed in order: any change to what a
// sheet holds, from the draws and the re-seeds to a pad or a blank, changes the figure. The
// figures were taken from the generation as it stands in release 1.1.0; a change that means to
// alter the sheets must say so and take new ones.
#include "Generazione.h"
#include "Impronta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace quotello {
namespace {

// One opening of the worksheet window and the "Cancella scheda" presses that follow it, each
// with the counts then chosen: the later ones keep the cells outside their counts.
constexpr Conteggi Generazioni[] = {{12, 10}, {4, 5}, {8, 10}, {12, 5}};

std::uint64_t ImprontaDiTutto(int semi)
{
    test::Impronta impronta;
    for (int seme = 1; seme <= semi; ++seme) {
        for (const Livello& livello : Livelli) {
            for (const TipoEsercizio& tipo : TipiEsercizio) {
                GeneratoreCasuale fonte = test::FonteSeminata(seme);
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
