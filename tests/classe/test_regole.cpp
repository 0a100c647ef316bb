// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's two rules on whole sheets read back line by line: off, the sheets are the
// generation's own from the same draws; on, no line twice while the level has others, no
// division by 1 or of a number by itself, and every answer still true and within the level.
#include "FonteSemenzata.h"
#include "Generazione.h"
#include "LetturaRiga.h"
#include "Regole.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace quotello {
namespace {

struct Caso {
    const char* nome;
    std::int16_t livello;
    int tipo;
    Conteggi conteggi;
};

class Regolate : public testing::TestWithParam<Caso> {};

// The division a teachers' line shows, its blank filled with the answer: the two fields around ':'.
struct Divisione {
    int dividendo;
    int divisore;
};
Divisione DivisioneDellaRiga(const std::string& docenti)
{
    int campi[3];
    const std::string risposta = docenti.substr(docenti.find('(') + 1);
    for (int i = 0; i < 3; ++i) {
        const std::string f = docenti.substr(static_cast<std::size_t>(i) * 5, 2);
        campi[i] = f == " ." ? std::stoi(risposta) : std::stoi(f);
    }
    const int primo = docenti.substr(2, 3) == " : " ? 0 : 1;
    return {campi[primo], campi[primo + 1]};
}

const Caso Casi[] = {
    {"livello1_numero", 1, 0, {12, 10}}, {"livello1_segno", 1, 1, {12, 10}},
    {"livello1_misto", 1, 2, {12, 10}},  {"livello2_numero", 2, 0, {12, 10}},
    {"livello2_segno", 2, 1, {12, 10}},  {"livello2_misto", 2, 2, {8, 5}},
    {"livello3_numero", 3, 0, {12, 10}}, {"livello3_segno", 3, 1, {4, 10}},
    {"livello4_misto", 4, 2, {12, 10}},
};

TEST_P(Regolate, SenzaRegoleLaSchedaEQuellaDellaGenerazione)
{
    const Caso& c = GetParam();
    const Scelta scelta{*TrovaLivello(c.livello), TipiEsercizio[static_cast<std::size_t>(c.tipo)]};
    for (std::uint64_t seme = 0; seme < 20; ++seme) {
        FonteSemenzata a(seme), b(seme);
        const Schede conRegole = GeneraSchedaConRegole(scelta, c.conteggi, {}, a);
        const Schede generate = GeneraScheda(scelta, c.conteggi, b);
        ASSERT_EQ(conRegole.alunni, generate.alunni);
        ASSERT_EQ(conRegole.docenti, generate.docenti);
        EXPECT_EQ(a.Estrai(), b.Estrai()) << "the same draws, no more";
    }
}

TEST_P(Regolate, OgniRegolaTieneEOgniRispostaEVera)
{
    const Caso& c = GetParam();
    const Livello& livello = *TrovaLivello(c.livello);
    const TipoEsercizio& tipo = TipiEsercizio[static_cast<std::size_t>(c.tipo)];
    const int celle = c.conteggi.esercizi * c.conteggi.operazioni;
    for (const Regole regole : {Regole{true, false}, Regole{false, true}, Regole{true, true}}) {
        const int diverse = RigheDiverse(livello, tipo, regole.senzaBanali);
        for (std::uint64_t seme = 100; seme < 140; ++seme) {
            FonteSemenzata fonte(seme);
            const Schede s = GeneraSchedaConRegole({livello, tipo}, c.conteggi, regole, fonte);
            std::map<std::string, int> volte;
            for (int e = 1; e <= c.conteggi.esercizi; ++e)
                for (int o = 1; o <= c.conteggi.operazioni; ++o) {
                    const std::string alunni(s.alunni(e, o).Testo()), docenti(s.docenti(e, o).Testo());
                    ASSERT_EQ(test::LeggiRiga(alunni, docenti, livello).errore, "") << docenti;
                    ++volte[alunni];
                    if (regole.senzaBanali) {
                        const Divisione d = DivisioneDellaRiga(docenti);
                        EXPECT_NE(d.divisore, 1) << docenti;
                        EXPECT_NE(d.dividendo, d.divisore) << docenti;
                    }
                }
            if (regole.senzaRipetute) {
                // A line comes again only once every line has come; then the counts differ by one at most.
                int meno = celle, piu = 0;
                for (const auto& [riga, n] : volte) {
                    meno = std::min(meno, n);
                    piu = std::max(piu, n);
                }
                if (celle <= diverse)
                    EXPECT_EQ(piu, 1) << "seed " << seme;
                else
                    EXPECT_TRUE(static_cast<int>(volte.size()) == diverse && piu - meno <= 1)
                        << "seed " << seme;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, Regolate, testing::ValuesIn(Casi),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(Regole, QuanteRigheDiverseDaUnLivello)
{
    // Counted by hand from the level's ranges at level 2 (number lines) and level 1.
    EXPECT_EQ(RigheDiverse(*TrovaLivello(2), TipiEsercizio[0], false), 132);
    EXPECT_EQ(RigheDiverse(*TrovaLivello(1), TipiEsercizio[0], false), 342);
    EXPECT_EQ(RigheDiverse(*TrovaLivello(1), TipiEsercizio[0], true), 228);
    EXPECT_EQ(RigheDiverse(*TrovaLivello(2), TipiEsercizio[0], true), 132) << "no 1 at level 2";
}

TEST(Regole, UnLivelloConPocheRigheLeUsaTutteAGiri)
{
    // Operands 5 and 6 only: far fewer lines than a sheet's 120 cells.
    const Livello piccolo{9, "prova", 2, 5, 0, 90, 90};
    const int diverse = RigheDiverse(piccolo, TipiEsercizio[0], false);
    ASSERT_EQ(diverse, 24) << "4 divisions, 6 number templates";
    for (std::uint64_t seme = 0; seme < 30; ++seme) {
        FonteSemenzata fonte(seme);
        const Schede s = GeneraSchedaConRegole({piccolo, TipiEsercizio[0]}, {}, {true, false}, fonte);
        std::map<std::string, int> volte;
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                ++volte[std::string(s.alunni(e, o).Testo())];
                // After each round of 24 cells, every line has come as often as every other.
                const int fatte = (e - 1) * 10 + o;
                if (fatte % diverse == 0) {
                    ASSERT_EQ(static_cast<int>(volte.size()), diverse);
                    for (const auto& [riga, n] : volte)
                        ASSERT_EQ(n, fatte / diverse) << riga << " seed " << seme;
                }
            }
    }
}

TEST(Regole, LaGenerazioneDaSolaRipeteERegalaDivisioniBanali)
{
    // What the rules are for: without them the same seeds give repeated and trivial lines.
    int ripetute = 0, banali = 0;
    for (std::uint64_t seme = 0; seme < 10; ++seme) {
        FonteSemenzata fonte(seme);
        const Schede s = GeneraScheda({*TrovaLivello(1), TipiEsercizio[0]}, {}, fonte);
        std::set<std::string> viste;
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                ripetute += !viste.insert(std::string(s.alunni(e, o).Testo())).second;
                banali += std::string(s.docenti(e, o).Testo()).find("(1)") != std::string::npos;
            }
    }
    EXPECT_GT(ripetute, 0);
    EXPECT_GT(banali, 0);
}

} // namespace
} // namespace quotello
