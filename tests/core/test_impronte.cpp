// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded sheets, every cell of both sheets hashed in order: any change to what a
// sheet holds, from the draws and the re-seeds to a pad or a blank, changes the figure. The
// figures were taken from the generation as it stands in release 1.1.0; a change that means to
// alter the sheets must say so and take new ones. Beside the figure, a reference in the tree
// (impronte.txt) keeps a hash of each of the first seed's sheets, the first of them as text, and a
// hash a seed: a difference is named by its seed, in the first seed by its level, kind and
// generation, and in the first generation by its sheet, exercise and operation.
#include "Generazione.h"
#include "Impronta.h"
#include "Riferimento.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace quotello {
namespace {

// One opening of the worksheet window and the "Cancella scheda" presses that follow it, each
// with the counts then chosen: the later ones keep the cells outside their counts.
constexpr Conteggi Generazioni[] = {{12, 10}, {4, 5}, {8, 10}, {12, 5}};

// The whole run's figure, and the readable reference's items: the first seed's sheets one an item
// (the first generation's as text: each exercise a line, its operations fields), then one a seed.
std::uint64_t ImprontaDiTutto(int semi, test::Riferimento& riferimento)
{
    test::Impronta impronta;
    for (int seme = 1; seme <= semi; ++seme) {
        std::string delSeme;
        for (int l = 0; l < static_cast<int>(std::size(Livelli)); ++l) {
            for (int t = 0; t < static_cast<int>(std::size(TipiEsercizio)); ++t) {
                GeneratoreCasuale fonte = test::FonteSeminata(seme);
                Schede schede;
                int generazione = 0;
                for (const Conteggi c : Generazioni) {
                    ++generazione;
                    schede.Rinnova(GeneraScheda({Livelli[l], TipiEsercizio[t]}, c, fonte), c);
                    std::string alunni, docenti;
                    for (int e = 1; e <= MaxEsercizi; ++e) {
                        alunni += "pupils' sheet, exercise " + std::to_string(e) + ": ";
                        docenti += "teachers' sheet, exercise " + std::to_string(e) + ": ";
                        for (int o = 1; o <= MaxOperazioni; ++o) {
                            impronta.Aggiungi(schede.alunni(e, o).Testo());
                            impronta.Aggiungi(schede.docenti(e, o).Testo());
                            alunni +=
                                std::string(o > 1 ? " | " : "") + std::string(schede.alunni(e, o).Testo());
                            docenti +=
                                std::string(o > 1 ? " | " : "") + std::string(schede.docenti(e, o).Testo());
                        }
                        alunni += '\n';
                        docenti += '\n';
                    }
                    if (seme == 1)
                        riferimento.Voce("seed 1, level " + std::to_string(l + 1) + ", kind " +
                                             std::to_string(t + 1) + ", generation " +
                                             std::to_string(generazione),
                                         alunni + docenti, generazione == 1);
                    else
                        delSeme += alunni + docenti;
                }
            }
        }
        if (seme > 1)
            riferimento.Voce("seed " + std::to_string(seme), delSeme, false);
    }
    return impronta.Valore();
}

TEST(Impronte, LeSchedeDiMilleSemiSonoQuelleDiSempre)
{
    // 1,000 seeds, 4 levels, 3 kinds, 4 generations: 48,000 sheets.
    test::Riferimento riferimento(QUOTELLO_RIFERIMENTO);
    const std::uint64_t figura = ImprontaDiTutto(1000, riferimento);
    const std::string diverso = riferimento.Confronto();
    EXPECT_TRUE(diverso.empty()) << diverso;
    EXPECT_EQ(figura, 2904325569221791794u);
}

} // namespace
} // namespace quotello
