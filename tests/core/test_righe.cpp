// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve line templates against the worked examples, the negative comparison numbers and
// the order in which a sheet takes its draws.
#include "FonteScriptata.h"
#include "Generazione.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace quotello {
namespace {

// The expected lines are written with '~' for each space, so that the blanks can be counted.
std::string Spazi(std::string s)
{
    for (char& c : s)
        if (c == '~')
            c = ' ';
    return s;
}

struct Esempio {
    const char* nome;
    int tipo;
    int quoziente, divisore, scarto;
    const char* alunni; // '~' marks a space
    const char* docenti;
};

class Modelli : public testing::TestWithParam<Esempio> {};

TEST_P(Modelli, ScriveLeDueRighe)
{
    const Esempio& es = GetParam();
    const RigheOperazione righe =
        ScriviOperazione(*TrovaModello(es.tipo), {es.quoziente, es.divisore, es.scarto});
    EXPECT_EQ(righe.alunni.Testo(), Spazi(es.alunni));
    EXPECT_EQ(righe.docenti.Testo(), Spazi(es.docenti));
    EXPECT_EQ(righe.alunni.Testo().size(), LunghezzaRigaAlunni);
    EXPECT_EQ(righe.docenti.Testo().size(), LunghezzaRigaDocenti);
}

const Esempio EsempiSvolti[] = {
    {"t1", 1, 4, 6, 2, "24~:~~6~=~~.", "24~:~~6~=~~.~~~~(4)"},
    {"t2", 2, 4, 6, 2, "~.~=~24~:~~6", "~.~=~24~:~~6~~~~(4)"},
    {"t3", 3, 4, 6, 2, "~.~:~~6~=~~4", "~.~:~~6~=~~4~~~(24)"},
    {"t4", 4, 4, 6, 2, "24~:~~.~=~~6", "24~:~~.~=~~6~~~~(4)"},
    {"t5", 5, 4, 6, 2, "~4~=~~.~:~~6", "~4~=~~.~:~~6~~~(24)"},
    {"t6", 6, 4, 6, 2, "~4~=~24~:~~.", "~4~=~24~:~~.~~~~(6)"},
    {"t7", 7, 4, 6, 2, "24~:~~4~.~~6", "24~:~~4~.~~6~~~~(=)"},
    {"t8", 8, 4, 6, 2, "24~:~~4~.~~4", "24~:~~4~.~~4~~~~(>)"},
    {"t9MinoreDelDivisorePiuScarto", 9, 4, 6, 2, "24~:~~4~.~~8", "24~:~~4~.~~8~~~~(<)"},
    {"t10", 10, 4, 6, 2, "~4~.~24~:~~6", "~4~.~24~:~~6~~~~(=)"},
    {"t11", 11, 4, 6, 2, "~6~.~24~:~~6", "~6~.~24~:~~6~~~~(>)"},
    {"t12", 12, 4, 6, 2, "~2~.~24~:~~6", "~2~.~24~:~~6~~~~(<)"},
    {"t1DueCifre", 1, 12, 5, 3, "60~:~~5~=~~.", "60~:~~5~=~~.~~~(12)"},
    {"t6DueCifre", 6, 12, 5, 3, "12~=~60~:~~.", "12~=~60~:~~.~~~~(5)"},
    {"t11DueCifre", 11, 12, 5, 3, "15~.~60~:~~5", "15~.~60~:~~5~~~~(>)"},
    {"t9ConfrontoDueCifre", 9, 5, 17, 3, "85~:~~5~.~20", "85~:~~5~.~20~~~~(<)"},
    {"t8NegativoDiventaZero", 8, 9, 1, 3, "~9~:~~9~.~~0", "~9~:~~9~.~~0~~~~(>)"},
    {"t12NegativoDiventaZero", 12, 1, 2, 3, "~0~.~~2~:~~2", "~0~.~~2~:~~2~~~~(<)"},
};

INSTANTIATE_TEST_SUITE_P(EsempiSvolti, Modelli, testing::ValuesIn(EsempiSvolti),
                         [](const testing::TestParamInfo<Esempio>& caso) {
                             return std::string(caso.param.nome);
                         });

// The worked examples against the core's table of templates: every row has its example, and every
// example is of a row, so a template added or renumbered in the table cannot go unchecked.
TEST(Modelli, OgniRigaDellaTabellaHaIlSuoEsempio)
{
    for (const Modello& modello : quotello::Modelli) {
        const auto esempi = std::count_if(std::begin(EsempiSvolti), std::end(EsempiSvolti),
                                          [&](const Esempio& e) { return e.tipo == modello.numero; });
        EXPECT_GE(esempi, 1) << "template " << modello.numero;
    }
    for (const Esempio& e : EsempiSvolti)
        EXPECT_NE(TrovaModello(e.tipo), nullptr) << e.nome;
}

TEST(Modelli, FuoriDallaTabellaNessunModello)
{
    for (int tipo : {0, 13, -1})
        EXPECT_EQ(TrovaModello(tipo), nullptr) << tipo;
}

// The pad goes before a number below 10 only: 10 has none, 9 has one.
TEST(Allinea, DieciNonHaSpazio)
{
    // template 11, "C . N : D": comparison 9 + 1 = 10, dividend 90, divisor 10
    EXPECT_EQ(ScriviOperazione(*TrovaModello(11), {9, 10, 1}).alunni.Testo(), "10 . 90 : 10");
    // template 1: dividend 9 and divisor 9 after their pads
    EXPECT_EQ(ScriviOperazione(*TrovaModello(1), {1, 9, 1}).docenti.Testo(), " 9 :  9 =  .    (1)");
}

TEST(GeneraScheda, ModelloEstrattoPrimaDegliOperandi)
{
    // template floor(6 * 0.5) + 7 = 10; then quotient 4, divisor 6, offset 2
    test::FonteScriptata fonte{0.5, 0.3, 0.5, 0.4};
    const Schede schede = GeneraScheda({*TrovaLivello(1), TipiEsercizio[1]}, {1, 1}, fonte);
    EXPECT_EQ(schede.alunni(1, 1).Testo(), " 4 . 24 :  6");
    EXPECT_EQ(schede.docenti(1, 1).Testo(), " 4 . 24 :  6    (=)");
    EXPECT_EQ(fonte.rimaste(), 0u);
    EXPECT_EQ(fonte.rimescolate, 1);
}

} // namespace
} // namespace quotello
