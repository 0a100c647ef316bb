// Whole sheets from the real source, read back as a teacher would: every line has its columns,
// every answer is true, every number belongs to the level; and the cells a generation leaves alone.
#include "Generazione.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace quotello {
namespace {

// One pupils' line split into its three fields and two operators.
struct Riga {
    std::optional<int> campo[3]; // empty for the blank " ."
    char op[2];
};

std::optional<Riga> Leggi(const std::string& s)
{
    if (s.size() != LunghezzaRigaAlunni)
        return std::nullopt;
    Riga r{};
    for (int i = 0; i < 3; ++i) {
        const std::string f = s.substr(i * 5, 2);
        if (f == " .")
            continue;
        if (f[1] < '0' || f[1] > '9' || (f[0] != ' ' && (f[0] < '1' || f[0] > '9')))
            return std::nullopt;
        r.campo[i] = std::stoi(f);
    }
    for (int i = 0; i < 2; ++i) {
        const std::string o = s.substr(2 + i * 5, 3);
        if (o[0] != ' ' || o[2] != ' ')
            return std::nullopt;
        r.op[i] = o[1];
    }
    return r;
}

char Relazione(int a, int b)
{
    return a == b ? '=' : (a > b ? '>' : '<');
}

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
    m.Livello = c.livello;
    m.TipoDa = tipo.da;
    m.TipoA = tipo.a;
    m.NumEsercizi = 12;
    m.NumOperazioni = 10;
    GeneratoreCasuale fonte;
    std::set<std::string> modelliVisti; // a template is known by its shape and its answer
    std::set<std::string> righe;
    for (int scheda = 0; scheda < 60; ++scheda) {
        GeneraScheda(m, fonte);
        for (int e = 1; e <= 12; ++e) {
            for (int o = 1; o <= 10; ++o) {
                const std::string& alunni = m.SchedaAlunni[e][o];
                const std::string& docenti = m.SchedaDocenti[e][o];
                SCOPED_TRACE("'" + docenti + "'");
                righe.insert(alunni);
                const auto r = Leggi(alunni);
                ASSERT_TRUE(r);
                ASSERT_EQ(docenti.size(), LunghezzaRigaDocenti);
                ASSERT_EQ(docenti.substr(0, 12), alunni);
                ASSERT_EQ(docenti.back(), ')');

                const int vuoti = !r->campo[0] + !r->campo[1] + !r->campo[2];
                const bool segno = r->op[0] == '.' || r->op[1] == '.';
                ASSERT_EQ(vuoti, segno ? 0 : 1);
                // The division is the pair around ':'; the other operator joins the third field.
                const int div = r->op[0] == ':' ? 0 : 1;
                ASSERT_EQ(r->op[div], ':');
                ASSERT_EQ(r->op[1 - div], segno ? '.' : '=');
                Riga piena = *r;
                const std::string risposta = docenti.substr(12);
                if (segno) {
                    ASSERT_EQ(risposta.substr(0, 5), "    (");
                    modelliVisti.insert(std::string("segno") + char('0' + div) + risposta[5]);
                } else {
                    const int vuoto = !r->campo[0] ? 0 : (!r->campo[1] ? 1 : 2);
                    const auto aperta = risposta.find('(');
                    ASSERT_NE(aperta, std::string::npos);
                    ASSERT_EQ(risposta.find_first_not_of(' '), aperta);
                    const int valore = std::stoi(risposta.substr(aperta + 1));
                    ASSERT_EQ(aperta, valore < 10 ? 4u : 3u) << "the closing bracket stays in its column";
                    piena.campo[vuoto] = valore;
                    modelliVisti.insert(std::string("numero") + char('0' + div) + char('0' + vuoto));
                }
                const int a = *piena.campo[div], b = *piena.campo[div + 1];
                const int terzo = *piena.campo[div == 0 ? 2 : 0];
                ASSERT_GT(b, 0);
                ASSERT_EQ(a % b, 0) << "every division is exact";
                const int quoto = a / b;
                if (segno) {
                    const char atteso = div == 0 ? Relazione(quoto, terzo) : Relazione(terzo, quoto);
                    ASSERT_EQ(risposta[5], atteso);
                } else {
                    ASSERT_EQ(quoto, terzo);
                }
                // The dividend and both factors belong to the level; the offset leaves room below the
                // ceiling.
                ASSERT_GE(a, livello.minimoProdotto);
                ASSERT_LT(a, livello.tetto);
                for (int fattore : {b, quoto}) {
                    ASSERT_GE(fattore, livello.base);
                    ASSERT_LT(fattore, livello.base + livello.ampiezza);
                }
                ASSERT_GE(terzo, 0);
                ASSERT_LE(terzo, 90);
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

// A generation writes only the cells inside the counts; the others keep an earlier sheet's lines.
TEST(GeneraScheda, ScriveSoloDentroIConteggi)
{
    struct Conteggi {
        std::int16_t esercizi, operazioni;
    };
    for (const Conteggi c : {Conteggi{4, 5}, Conteggi{8, 10}, Conteggi{12, 5}, Conteggi{12, 10}}) {
        Modulo2 m;
        m.Livello = 2;
        m.TipoDa = 1;
        m.TipoA = 12;
        for (Scheda* s : {&m.SchedaAlunni, &m.SchedaDocenti})
            for (auto& esercizio : *s)
                esercizio.fill("prima");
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
    m.Livello = 4;
    m.TipoDa = 1;
    m.TipoA = 1;
    m.NumEsercizi = 12;
    m.NumOperazioni = 10;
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
