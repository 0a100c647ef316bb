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

class SchedeIntere : public testing::TestWithParam<Caso> {};

TEST_P(SchedeIntere, OgniRigaEVeraENelLivello)
{
    const Caso c = GetParam();
    const Livello& livello = *TrovaLivello(c.livello);
    const TipoEsercizio& tipo = TipiEsercizio[c.tipo];
    GeneratoreCasuale fonte;
    std::set<std::string> modelliVisti; // a template is known by its shape and its answer
    std::set<std::string> righe;
    for (int scheda = 0; scheda < 60; ++scheda) {
        const Schede schede = GeneraScheda({livello, tipo}, {}, fonte);
        for (int e = 1; e <= 12; ++e) {
            for (int o = 1; o <= 10; ++o) {
                const std::string alunni(schede.alunni(e, o).Testo());
                const std::string docenti(schede.docenti(e, o).Testo());
                righe.insert(alunni);
                const test::Lettura lettura = test::LeggiRiga(alunni, docenti, livello);
                ASSERT_EQ(lettura.errore, "") << "'" << docenti << "'";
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

INSTANTIATE_TEST_SUITE_P(OgniLivelloEOgniTipo, SchedeIntere, testing::ValuesIn(TuttiICasi()), NomeCaso);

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
        for (int i = 0; i < 300; ++i) {
            const RigheOperazione righe = ScriviOperazione(modello, EstraiOperandi(livello, fonte));
            const std::string docenti(righe.docenti.Testo());
            const test::Lettura lettura =
                test::LeggiRiga(std::string(righe.alunni.Testo()), docenti, livello);
            ASSERT_EQ(lettura.errore, "") << "'" << docenti << "'";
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
                         [](const testing::TestParamInfo<Modello>& caso) {
                             return "Modello" + std::to_string(caso.param.numero);
                         });

// No two rows of the table make the same template: twelve rows, twelve readings.
TEST(Tabella, DodiciModelliDiversi)
{
    std::set<std::string> letture;
    for (const Modello& modello : Modelli) {
        const RigheOperazione righe = ScriviOperazione(modello, {4, 6, 2});
        letture.insert(test::LeggiRiga(std::string(righe.alunni.Testo()), std::string(righe.docenti.Testo()),
                                       *TrovaLivello(1))
                           .modello);
    }
    EXPECT_EQ(letture.size(), Modelli.size());
}

// A generation fills the cells inside the counts and leaves the others empty; renewing a sheet
// with it keeps an earlier sheet's lines outside the counts.
TEST(GeneraScheda, ScriveSoloDentroIConteggi)
{
    for (const Conteggi c : {Conteggi{4, 5}, Conteggi{8, 10}, Conteggi{12, 5}, Conteggi{12, 10}}) {
        GeneratoreCasuale fonte;
        const Schede nuove = GeneraScheda({*TrovaLivello(2), TipiEsercizio[2]}, c, fonte);
        Schede schede;
        for (Scheda* s : {&schede.alunni, &schede.docenti})
            for (int e = 1; e <= MaxEsercizi; ++e)
                for (int o = 1; o <= MaxOperazioni; ++o)
                    (*s)(e, o) = Riga("prima");
        schede.Rinnova(nuove, c);
        for (int e = 1; e <= MaxEsercizi; ++e) {
            for (int o = 1; o <= MaxOperazioni; ++o) {
                const bool dentro = e <= c.esercizi && o <= c.operazioni;
                EXPECT_EQ(nuove.alunni(e, o).Vuota(), !dentro) << e << "," << o;
                EXPECT_EQ(nuove.docenti(e, o).Vuota(), !dentro) << e << "," << o;
                EXPECT_EQ(schede.alunni(e, o), dentro ? nuove.alunni(e, o) : Riga("prima")) << e << "," << o;
                EXPECT_EQ(schede.docenti(e, o), dentro ? nuove.docenti(e, o) : Riga("prima"))
                    << e << "," << o;
            }
        }
    }
}

// 120 re-seeds inside one tick of the clock must still give varied operands.
TEST(GeneraScheda, UnoStessoIstanteDaOperandiDiversi)
{
    // template 1 only: two lines differ only by their operands
    constexpr TipoEsercizio soloIlPrimo{"", 1, 1, ""};
    GeneratoreCasuale fonte([] { return 43200.5f; });
    const Schede schede = GeneraScheda({*TrovaLivello(4), soloIlPrimo}, {}, fonte);
    std::set<std::string_view> righe;
    for (int e = 1; e <= 12; ++e)
        for (int o = 1; o <= 10; ++o)
            righe.insert(schede.alunni(e, o).Testo());
    EXPECT_GT(righe.size(), 40u);
}

} // namespace
} // namespace quotello
