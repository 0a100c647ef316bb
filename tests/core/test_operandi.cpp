// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The operand draws of each level: ranges, the strict bounds, the offset ceiling, and the
// clock re-seed that must not repeat one division across a whole sheet.
#include "FonteScriptata.h"
#include "Generazione.h"

#include <gtest/gtest.h>

#include <set>

namespace quotello {
namespace {

// The print buffer before any display, and the sheets before any generation: nothing to show
// or print.
TEST(Scheda, VuotaAllInizio)
{
    const Scheda scheda;
    for (int e = 1; e <= MaxEsercizi; ++e)
        for (int o = 1; o <= MaxOperazioni; ++o)
            EXPECT_TRUE(scheda(e, o).Vuota());
}

struct Intervallo {
    std::int16_t livello;
    int operandoMin, operandoMax;
    int dividendoMin, dividendoMax;
    int tetto;
};

class Livelli : public testing::TestWithParam<Intervallo> {};

// Many calls with the real source: every draw inside the level, and the extremes reached.
TEST_P(Livelli, OperandiNellIntervallo)
{
    const Intervallo& atteso = GetParam();
    const Livello& livello = *TrovaLivello(atteso.livello);
    GeneratoreCasuale fonte;
    std::set<int> dividendi, operandi;
    for (int i = 0; i < 20000; ++i) {
        const auto [q, d, s] = EstraiOperandi(livello, fonte);
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 3);
        ASSERT_LE(q * d + s, atteso.tetto);
        dividendi.insert(q * d);
        operandi.insert(q);
        operandi.insert(d);
    }
    EXPECT_EQ(*operandi.begin(), atteso.operandoMin);
    EXPECT_EQ(*operandi.rbegin(), atteso.operandoMax);
    EXPECT_EQ(*dividendi.begin(), atteso.dividendoMin);
    EXPECT_EQ(*dividendi.rbegin(), atteso.dividendoMax);
}

INSTANTIATE_TEST_SUITE_P(Quattro, Livelli,
                         testing::Values(Intervallo{1, 1, 10, 1, 28, 30}, Intervallo{2, 5, 11, 30, 56, 60},
                                         Intervallo{3, 5, 17, 60, 88, 90}, Intervallo{4, 5, 17, 25, 88, 90}),
                         [](const auto& caso) { return "Livello" + std::to_string(caso.param.livello); });

struct Scripted {
    const char* nome;
    std::int16_t livello;
    std::vector<double> estrazioni;
    int quoziente, divisore, scarto;
};

void PrintTo(const Scripted& s, std::ostream* os)
{
    *os << s.nome;
}

class Rifiuti : public testing::TestWithParam<Scripted> {};

// Rejections at the bounds, step by step: every scripted draw is consumed and the last accepted.
TEST_P(Rifiuti, RiestraeFinoAlPrimoAccettato)
{
    const Scripted& c = GetParam();
    test::FonteScriptata fonte(c.estrazioni);
    const Operandi operandi = EstraiOperandi(*TrovaLivello(c.livello), fonte);
    EXPECT_EQ(fonte.rimaste(), 0u);
    EXPECT_EQ(fonte.rimescolate, 1);
    EXPECT_EQ(operandi.quoziente, c.quoziente);
    EXPECT_EQ(operandi.divisore, c.divisore);
    EXPECT_EQ(operandi.scarto, c.scarto);
}

INSTANTIATE_TEST_SUITE_P(
    Confini, Rifiuti,
    testing::Values(
        // 4 x 10 = 40 > 30 is drawn again without an offset; 5 x 6 = 30 passes, 30 + 1 does not.
        Scripted{"Livello1TrentaMaiConScarto", 1, {0.35, 0.95, 0.45, 0.55, 0.0, 0.35, 0.55, 0.4}, 4, 6, 2},
        // 5 x 5 = 25 < 30 rejected; 5 x 6 = 30 accepted with the bound included.
        Scripted{"Livello2TrentaAccettato", 2, {0.0, 0.0, 0.0, 0.15, 0.0}, 5, 6, 1},
        // 6 x 10 = 60 passes the product test and always fails the ceiling.
        Scripted{"Livello2SessantaRifiutato", 2, {0.15, 0.55, 0.0, 0.0, 0.15, 0.99}, 5, 6, 3},
        // 5 x 12 = 60 is the lowest product of level 3.
        Scripted{"Livello3SessantaAccettato", 3, {0.0, 0.0, 0.0, 0.5, 0.7}, 5, 12, 3},
        // 5 x 5 = 25 at level 4 has no lower bound; 8 x 11 + 2 = 90 meets the ceiling exactly.
        Scripted{"Livello4VenticinqueAccettato", 4, {0.0, 0.0, 0.5}, 5, 5, 2},
        Scripted{"Livello4TettoCompreso", 4, {0.21, 0.41, 0.5}, 8, 11, 2},
        Scripted{"Livello1TettoCompreso", 1, {0.35, 0.65, 0.5}, 4, 7, 2}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(GeneratoreCasuale, StessoIstanteNonRipeteLeEstrazioni)
{
    GeneratoreCasuale fonte([] { return 3600.25f; });
    fonte.Rimescola();
    const double a = fonte.Estrai();
    fonte.Rimescola();
    const double b = fonte.Estrai();
    EXPECT_NE(a, b);
}

TEST(GeneratoreCasuale, UniformeInZeroUno)
{
    GeneratoreCasuale fonte([] { return 0.0f; });
    constexpr int n = 200000, classi = 20;
    int conteggi[classi] = {};
    for (int i = 0; i < n; ++i) {
        if (i % 7 == 0)
            fonte.Rimescola();
        const double r = fonte.Estrai();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++conteggi[static_cast<int>(r * classi)];
    }
    double chi2 = 0;
    for (int c : conteggi) {
        const double atteso = double(n) / classi;
        chi2 += (c - atteso) * (c - atteso) / atteso;
    }
    EXPECT_LT(chi2, 50.0); // 19 degrees of freedom: far beyond the 0.1% tail
}

} // namespace
} // namespace quotello
