// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sheets from the real source, read back as a teacher would: every line has its columns,
// every answer is true, every number belongs to the level; and the cells a generation leaves alone.
#include "LetturaRiga.h"

#include <gtest/gtest.h>

#include <set>

namespace quotello {
namespace {

struct Caso {
    std::int16_t livello;
    int tipo; // index into TipiEsercizio
};

class Schede : public testing::TestWithParam<Caso> {};

TEST_P(Schede, OgniRigaEVeraENelLivello)
{
    const Caso c = GetParam();
    const Livello& livello = *TrovaLivello(c.livello);
    const TipoEsercizio& tipo = TipiEsercizio[c.tipo];
    Modulo2 m;
    PreparaScheda(m, livello, tipo);
    GeneratoreCasuale fonte;
    std::set<std::string> modelliVisti; // a template is known by its shape and its answer
    std::set<std::string> righe;
    for (int scheda = 0; scheda < 60; ++scheda) {
        GeneraScheda(m, fonte);
        for (int e = 1; e <= 12; ++e) {
            for (int o = 1; o <= 10; ++o) {
                const std::string& alunni = m.SchedaAlunni[e][o];
                righe.insert(alunni);
                const test::Lettura lettura = test::LeggiRiga(alunni, m.SchedaDocenti[e][o], livello);
                ASSERT_EQ(lettura.errore, "") << "'" << m.SchedaDocenti[e][o] << "'";
                modelliVisti.insert(lettura.modello);
            }
        }
    }
    EXPECT_GT(righe.size(), 100u) << "fresh draws for every operation, not one division repeated";
    // Six number templates, each with its own shape; six sign templates, two shapes with "=", ">", "<".
    std::set<std::string> modelliAttesi;
    for (char div : {'0', '1'}) {
        if (tipo.da == 1)
            for (char vuoto : {'0', '1', '2'})
                modelliAttesi.insert(std::string("numero") + div + vuoto);
        if (tipo.a == 12)
            for (char s : {'=', '>', '<'})
                modelliAttesi.insert(std::string("segno") + div + s);
    }
    EXPECT_EQ(modelliVisti, modelliAttesi);
}

std::vector<Caso> TuttiICasi()
{
    std::vector<Caso> casi;
    for (const Livello& l : Livelli)
        for (int t = 0; t < static_cast<int>(TipiEsercizio.size()); ++t)
            casi.push_back({l.codice, t});
    return casi;
}

std::string NomeCaso(const testing::TestParamInfo<Caso>& info)
{
    static constexpr const char* tipi[] = {"Numero", "Segno", "Casuale"};
    return "Livello" + std::to_string(info.param.livello) + tipi[info.param.tipo];
}

INSTANTIATE_TEST_SUITE_P(OgniLivelloEOgniTipo, Schede, testing::ValuesIn(TuttiICasi()), NomeCaso);

} // namespace

void PrintTo(const Modello& modello, std::ostream* os)
{
    *os << "template " << modello.numero;
}

namespace {

class RigheDellaTabella : public testing::TestWithParam<Modello> {};

// Each row of the core's table of templates, with fresh operands at every level, read back as a
// teacher reads it: a sound line, asking for a number or for the row's sign.
TEST_P(RigheDellaTabella, SiLeggeComeLaRigaDice)
{
    const Modello& modello = GetParam();
    GeneratoreCasuale fonte;
    std::set<std::string> letture;
    for (const Livello& livello : Livelli) {
        Modulo2 m;
        PreparaScheda(m, livello, TipiEsercizio[2]);
        m.NumTipo = static_cast<std::int16_t>(modello.numero);
        for (int i = 0; i < 300; ++i) {
            livello1(m, fonte);
            ScriviOperazione(m, 1, 1);
            const test::Lettura lettura =
                test::LeggiRiga(m.SchedaAlunni[1][1], m.SchedaDocenti[1][1], livello);
            ASSERT_EQ(lettura.errore, "") << "'" << m.SchedaDocenti[1][1] << "'";
            letture.insert(lettura.modello);
        }
    }
    // One template, one reading: its shape, its blank, and for a sign template its sign.
    ASSERT_EQ(letture.size(), 1u);
    const std::string& letta = *letture.begin();
    if (modello.ChiedeIlSegno())
        EXPECT_EQ(letta, std::string("segno") + letta[5] + modello.risposta);
    else
        EXPECT_EQ(letta.rfind("numero", 0), 0u) << letta;
}

INSTANTIATE_TEST_SUITE_P(Tabella, RigheDellaTabella, testing::ValuesIn(Modelli),
                         [](const testing::TestParamInfo<Modello>& info) {
                             return "Modello" + std::to_string(info.param.numero);
                         });

// No two rows of the table make the same template: twelve rows, twelve readings.
TEST(Tabella, DodiciModelliDiversi)
{
    std::set<std::string> letture;
    for (const Modello& modello : Modelli) {
        Modulo2 m;
        m.NumTipo = static_cast<std::int16_t>(modello.numero);
        m.Quoziente = 4;
        m.Divisore = 6;
        m.Scarto = 2;
        ScriviOperazione(m, 1, 1);
        letture.insert(
            test::LeggiRiga(m.SchedaAlunni[1][1], m.SchedaDocenti[1][1], *TrovaLivello(1)).modello);
    }
    EXPECT_EQ(letture.size(), Modelli.size());
}

// A generation writes only the cells inside the counts; the others keep an earlier sheet's lines.
TEST(GeneraScheda, ScriveSoloDentroIConteggi)
{
    struct Conteggi {
        std::int16_t esercizi, operazioni;
    };
    for (const Conteggi c : {Conteggi{4, 5}, Conteggi{8, 10}, Conteggi{12, 5}, Conteggi{12, 10}}) {
        Modulo2 m;
        PreparaScheda(m, *TrovaLivello(2), TipiEsercizio[2]);
        for (Scheda* s : {&m.SchedaAlunni, &m.SchedaDocenti})
            for (auto& esercizio : *s)
                esercizio.fill("prima");
        // As the count options leave them.
        m.NumEsercizi = c.esercizi;
        m.NumOperazioni = c.operazioni;
        GeneratoreCasuale fonte;
        GeneraScheda(m, fonte);
        for (int e = 0; e <= UltimoEsercizioDichiarato; ++e) {
            for (int o = 0; o <= UltimaOperazioneDichiarata; ++o) {
                const bool dentro = e >= 1 && e <= c.esercizi && o >= 1 && o <= c.operazioni;
                EXPECT_EQ(m.SchedaAlunni[e][o] != "prima", dentro) << e << "," << o;
                EXPECT_EQ(m.SchedaDocenti[e][o] != "prima", dentro) << e << "," << o;
            }
        }
    }
}

// 120 re-seeds inside one tick of the clock must still give varied operands.
TEST(GeneraScheda, UnoStessoIstanteDaOperandiDiversi)
{
    Modulo2 m;
    PreparaScheda(m, *TrovaLivello(4), TipiEsercizio[0]);
    m.TipoA = 1; // template 1 only: two lines differ only by their operands
    GeneratoreCasuale fonte([] { return 43200.5f; });
    GeneraScheda(m, fonte);
    std::set<std::string> righe;
    for (int e = 1; e <= 12; ++e)
        for (int o = 1; o <= 10; ++o)
            righe.insert(m.SchedaAlunni[e][o]);
    EXPECT_GT(righe.size(), 40u);
}

} // namespace
} // namespace quotello
