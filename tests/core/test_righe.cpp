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
    float quoziente, divisore, scarto;
    const char* alunni; // '~' marks a space
    const char* docenti;
};

class Modelli : public testing::TestWithParam<Esempio> {};

TEST_P(Modelli, ScriveLeDueRighe)
{
    const Esempio& es = GetParam();
    Modulo2 m;
    m.NumTipo = static_cast<std::int16_t>(es.tipo);
    m.Quoziente = es.quoziente;
    m.Divisore = es.divisore;
    m.Scarto = es.scarto;
    ScriviOperazione(m, 3, 7);
    EXPECT_EQ(m.SchedaAlunni[3][7], Spazi(es.alunni));
    EXPECT_EQ(m.SchedaDocenti[3][7], Spazi(es.docenti));
    EXPECT_EQ(m.SchedaAlunni[3][7].size(), LunghezzaRigaAlunni);
    EXPECT_EQ(m.SchedaDocenti[3][7].size(), LunghezzaRigaDocenti);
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
                         [](const testing::TestParamInfo<Esempio>& info) {
                             return std::string(info.param.nome);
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

TEST(Modelli, TipoFuoriIntervalloNonScriveNulla)
{
    for (int tipo : {0, 13, -1}) {
        Modulo2 m;
        m.SchedaAlunni[1][1] = "prima";
        m.SchedaDocenti[1][1] = "prima";
        m.NumTipo = static_cast<std::int16_t>(tipo);
        m.Quoziente = 4;
        m.Divisore = 6;
        ScriviOperazione(m, 1, 1);
        EXPECT_EQ(m.SchedaAlunni[1][1], "prima") << tipo;
        EXPECT_EQ(m.SchedaDocenti[1][1], "prima") << tipo;
    }
}

TEST(Allinea, OperandiVuotiContanoZero)
{
    Modulo2 m; // no draw yet: the operands are empty
    Allinea(m);
    EXPECT_EQ(m.SpQ, " ");
    EXPECT_EQ(m.SpD, " ");
    EXPECT_EQ(m.SpN, " ");
    EXPECT_EQ(m.SpC, " ");
    EXPECT_EQ(m.Quoziente.testo(), "");
    // The line joins the empty operands as "", after their pads.
    m.NumTipo = 1;
    ScriviOperazione(m, 1, 1);
    EXPECT_EQ(m.SchedaAlunni[1][1], " 0 :   =  .");
}

TEST(Allinea, DieciNonHaSpazio)
{
    Modulo2 m;
    m.Quoziente = 10;
    m.Divisore = 9;
    m.Dividendo = 90;
    m.Confronto = 10;
    Allinea(m);
    EXPECT_EQ(m.SpQ, "");
    EXPECT_EQ(m.SpD, " ");
    EXPECT_EQ(m.SpN, "");
    EXPECT_EQ(m.SpC, "");
}

TEST(GeneraScheda, ModelloEstrattoPrimaDegliOperandi)
{
    Modulo2 m;
    PreparaScheda(m, *TrovaLivello(1), TipiEsercizio[1]);
    m.NumEsercizi = 1;
    m.NumOperazioni = 1;
    // template floor(6 * 0.5) + 7 = 10; then Quoziente 4, Divisore 6, Scarto 2
    test::FonteScriptata fonte{0.5, 0.3, 0.5, 0.4};
    GeneraScheda(m, fonte);
    EXPECT_EQ(m.NumTipo, 10);
    EXPECT_EQ(m.SchedaAlunni[1][1], " 4 . 24 :  6");
    EXPECT_EQ(m.SchedaDocenti[1][1], " 4 . 24 :  6    (=)");
    EXPECT_EQ(fonte.rimaste(), 0u);
    EXPECT_EQ(fonte.rimescolate, 1);
}

} // namespace
} // namespace quotello
