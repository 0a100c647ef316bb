// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page as the printer sees it: the font check, the order and place of every text,
// and what happens when the printer fails at any step.
#include "PostoSullaPagina.h"
#include "StampaScheda.h"
#include "StampanteRegistrata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quotello {
namespace {

using C = Chiamata;

// The calls go in the order that one text takes on the printer: both coordinates, then the print.
// The recorded lists are compared with this one by equality, so swapping X and Y here would fail
// every page.
void Testo(std::vector<C>& v, int x, int y, const std::string& testo)
{
    v.push_back({C::CurrentX, x});
    v.push_back({C::CurrentY, y});
    v.push_back({C::Print, 0, testo});
}

// The print buffer as the worksheet window leaves it, holding `esercizi` x `operazioni` cells
// of a display (each text naming its cell), and the counts in force when printing.
struct Stato {
    Scheda schedaStampa;
    Conteggi conteggi;
};

// The filled area and the counts are separate arguments, so a test can print with counts larger or
// smaller than the last display. Cells are numbered from 1, and each text names its place, for
// example "es2 op3 (  )" for exercise 2, operation 3. The leading "es" also lets a test pick the
// exercise lines out of a recording.
Stato Buffer(int esercizi, int operazioni, int conteggioEsercizi, int conteggioOperazioni)
{
    Stato stato{{}, {conteggioEsercizi, conteggioOperazioni}};
    for (int e = 1; e <= esercizi; ++e)
        for (int o = 1; o <= operazioni; ++o)
            stato.schedaStampa(e, o) = Riga("es" + std::to_string(e) + " op" + std::to_string(o) + " (  )");
    return stato;
}

// The worksheet opened at level 2 for the sign templates.
const Scelta SceltaDiProva{Livelli[1], TipiEsercizio[1]};

// Every call of a complete print of the buffer in face `faccia` with exercise lines at `punti`.
std::vector<C> PaginaAttesa(const Stato& m, const std::string& faccia, int punti)
{
    // The heading and the title set their font size between the position and the print, so they
    // are written out here instead of going through Testo.
    std::vector<C> v{{C::FontName, 0, faccia},
                     {C::CurrentX, 1000},
                     {C::CurrentY, 1000},
                     {C::FontSize, 16},
                     {C::Print, 0, "Cognome e nome ..................."},
                     {C::CurrentX, 1000},
                     {C::CurrentY, 1500},
                     {C::FontSize, 12},
                     {C::Print, 0, " Calcola il segno"},
                     {C::FontSize, punti}};
    // The counts drive the loops and the buffer decides what is printed. A cell without text adds
    // no call at all, not even its position, so counts raised beyond the filled area leave no
    // trace in the list.
    for (int e = 1; e <= m.conteggi.esercizi; ++e)
        for (int o = 1; o <= m.conteggi.operazioni; ++o) {
            const test::Posto posto = test::PostoOperazione(e, o);
            if (!m.schedaStampa(e, o).Vuota())
                Testo(v, posto.x, posto.y, std::string(m.schedaStampa(e, o).Testo()));
        }
    // The size is set once for the three footer lines, which follow each other 200 units apart.
    v.push_back({C::FontSize, 8});
    Testo(v, 1000, 15100, "Divisioni: saper operare e stabilire relazioni");
    Testo(v, 1000, 15300, "Livello di difficoltà: Numeri da 30 a 60");
    Testo(v, 1000, 15500, "Scheda per alunni stampata con Quotello");
    v.push_back({C::EndDoc});
    return v;
}

// A print button, and what it prints the exercise lines at.
struct Comando {
    const char* nome;
    TipoStampa tipo;
    int puntiRighe;

    // The page is built from SceltaDiProva, the same choice whose title and footer texts
    // PaginaAttesa spells out literally. Changing the level or the kind there means changing those
    // texts too.
    void Esegui(const Stato& m, Stampante& stampante, const Avviso& avviso) const
    {
        Stampa(Pagina::Di(tipo, SceltaDiProva, m.conteggi, m.schedaStampa), stampante, avviso);
    }
};
constexpr Comando Alunni{"Alunni", TipoStampa::Alunni, 12};
constexpr Comando Docenti{"Docenti", TipoStampa::Docenti, 10};

struct Disposizione {
    const char* nome;
    Comando comando;
    int riempitiE, riempitiO; // what the last display put in the buffer
    int numE, numO;           // the counts when printing
    int primaRigheAttese;     // texts of exercise lines expected
};

class PaginaStampata : public testing::TestWithParam<Disposizione> {};

TEST_P(PaginaStampata, OgniTestoAlSuoPostoENelSuoOrdine)
{
    const Disposizione d = GetParam();
    const Stato m = Buffer(d.riempitiE, d.riempitiO, d.numE, d.numO);
    // Arial comes first and both Courier faces follow, so the expected face is the first of the
    // two in the list, Courier New.
    StampanteRegistrata stampante({"Arial", "Courier New", "Courier"});
    std::vector<std::string> avvisi;
    d.comando.Esegui(m, stampante, [&](const std::string& s) { avvisi.push_back(s); });

    EXPECT_TRUE(avvisi.empty());
    // The expected list starts at FontName, so Pagina() has to give the calls without the reading
    // of the font list that comes before them in the full recording.
    EXPECT_EQ(stampante.Pagina(), PaginaAttesa(m, "Courier New", d.comando.puntiRighe));
    // This count does not rely on PaginaAttesa, so an error in the expected list cannot hide
    // missing lines. Heading, title and footer do not start with "es": a full 12 x 10 page gives
    // 120, and 4 x 5 counts give 20.
    int righe = 0;
    for (const C& c : stampante.Pagina())
        righe += c.tipo == C::Print && c.testo.starts_with("es");
    EXPECT_EQ(righe, d.primaRigheAttese);
}

// With counts lower than the filled area the surplus cells stay off the page: 8 exercises of 10
// operations give 80 lines. With nothing displayed no exercise line is expected, yet heading,
// title and footer still are.
INSTANTIATE_TEST_SUITE_P(
    Schede, PaginaStampata,
    testing::Values(Disposizione{"Alunni12x10", Alunni, 12, 10, 12, 10, 120},
                    Disposizione{"Docenti12x10", Docenti, 12, 10, 12, 10, 120},
                    Disposizione{"Alunni8x10", Alunni, 12, 10, 8, 10, 80},
                    Disposizione{"Docenti4x5", Docenti, 12, 10, 4, 5, 20},
                    // Counts raised after a 4 x 5 display: only what the buffer holds is printed.
                    Disposizione{"ConteggiCambiatiDopoVisualizzazione", Alunni, 4, 5, 12, 10, 20},
                    Disposizione{"NessunaVisualizzazione", Docenti, 0, 0, 12, 10, 0}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(PaginaStampata, SchedaDocentiColComandoAlunniA12Punti)
{
    // The buffer starts empty with counts of 4 x 5, and the loops below fill exactly those cells
    // with one and the same line.
    Stato m = Buffer(0, 0, 4, 5);
    const std::string rigaDocenti = "30 : 5 >  5 (  >  )";
    ASSERT_EQ(rigaDocenti.size(), 19u);
    for (int e = 1; e <= 4; ++e)
        for (int o = 1; o <= 5; ++o)
            m.schedaStampa(e, o) = Riga(rigaDocenti);
    StampanteRegistrata stampante;
    Alunni.Esegui(m, stampante, [](const std::string&) {});
    int punti = 0, righe = 0;
    // The recording is replayed keeping the last size set, so each exercise line is checked
    // against the size in force when it was printed, and not against the 16 of the heading or the
    // 8 of the footer.
    for (const C& c : stampante.chiamate) {
        if (c.tipo == C::FontSize)
            punti = c.numero;
        if (c.tipo == C::Print && c.testo == rigaDocenti) {
            EXPECT_EQ(punti, 12);
            ++righe;
        }
    }
    // Without this total the test would pass even if no exercise line were printed, because the
    // size check would never run.
    EXPECT_EQ(righe, 20);
}

struct ElencoFont {
    const char* nome;
    std::vector<std::string> fonts;
    // Without a value, no name in the list is acceptable, and the message is expected instead of a
    // page.
    std::optional<std::string> scelto;
};

class ControlloFont : public testing::TestWithParam<ElencoFont> {};

TEST_P(ControlloFont, IlPrimoCourierDellElencoOppureIlMessaggio)
{
    const ElencoFont caso = GetParam();
    const Stato m = Buffer(12, 10, 12, 10);
    StampanteRegistrata stampante(caso.fonts);
    std::vector<std::string> avvisi;
    Docenti.Esegui(m, stampante, [&](const std::string& s) { avvisi.push_back(s); });

    // The names are read in order up to the one found, or all of them.
    std::vector<C> lettura{{C::FontCount}};
    // The position found counts from 0, so one is added to get the number of names read: with
    // Arial, Courier New, Courier the match is at 1 and names 0 and 1 are read. A chosen face must
    // therefore be in the list of its case.
    const std::size_t letti =
        caso.scelto ? std::find(caso.fonts.begin(), caso.fonts.end(), *caso.scelto) - caso.fonts.begin() + 1
                    : caso.fonts.size();
    for (std::size_t i = 0; i < letti; ++i)
        lettura.push_back({C::Fonts, static_cast<int>(i)});
    // The length is capped at what was recorded, so a print that stopped early shows up as a
    // difference between lists instead of reading past the end.
    const std::vector<C> inizio(stampante.chiamate.begin(),
                                stampante.chiamate.begin() +
                                    std::min(stampante.chiamate.size(), lettura.size()));
    EXPECT_EQ(inizio, lettura);

    if (caso.scelto) {
        EXPECT_TRUE(avvisi.empty());
        EXPECT_EQ(stampante.Pagina(), PaginaAttesa(m, *caso.scelto, 10));
    } else {
        EXPECT_EQ(avvisi, std::vector<std::string>{"Devi installare il font Courier o il font Courier New"});
        // The whole recording is the reading of the names: no face is set, no text is printed, and
        // neither EndDoc nor KillDoc is called.
        EXPECT_EQ(stampante.chiamate, lettura);
    }
}

// The match is on the exact name: other capitals, an added word or a leading space all lead to the
// message. When both faces are present the order of the list decides, not a preference for Courier
// New.
INSTANTIATE_TEST_SUITE_P(
    Elenchi, ControlloFont,
    testing::Values(ElencoFont{"ArialCourierNewCourier", {"Arial", "Courier New", "Courier"}, "Courier New"},
                    ElencoFont{"CourierPrimaDiCourierNew", {"Courier", "Arial", "Courier New"}, "Courier"},
                    ElencoFont{"SoloMaiuscole", {"Arial", "COURIER NEW", "COURIER"}, std::nullopt},
                    ElencoFont{
                        "ConAltreParole", {"Courier New Bold", "Courier Std", " Courier"}, std::nullopt},
                    ElencoFont{"Minuscole", {"courier new", "courier"}, std::nullopt},
                    ElencoFont{"Vuoto", {}, std::nullopt}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A step of the print and how to find its call in a complete run.
struct Guasto {
    const char* nome;
    // The second argument is how many Print calls came before this one, which tells apart texts
    // that share the same kind of call.
    bool (*eQuesta)(const C&, int printPrecedenti);
};

// Heading and title are prints 0 and 1, so the one with 60 before it is the 59th exercise line,
// exercise 6 operation 9 on a 12 x 10 page.
constexpr Guasto Guasti[] = {
    {"NumeroDeiFont", [](const C& c, int) { return c.tipo == C::FontCount; }},
    {"NomeDiUnFont", [](const C& c, int) { return c.tipo == C::Fonts && c.numero == 1; }},
    {"SceltaDellaFaccia", [](const C& c, int) { return c.tipo == C::FontName; }},
    {"Intestazione", [](const C& c, int p) { return c.tipo == C::Print && p == 0; }},
    {"RigaDiMezzo", [](const C& c, int p) { return c.tipo == C::Print && p == 60; }},
    {"PiePagina", [](const C& c, int) { return c.tipo == C::Print && c.testo.starts_with("Scheda per"); }},
    {"FineDocumento", [](const C& c, int) { return c.tipo == C::EndDoc; }},
};

class GuastoStampante : public testing::TestWithParam<std::tuple<Guasto, Comando>> {};

// A first run without faults finds the number of the call to break, and a second run with the same
// fonts and buffer fails at that number. This holds only while two prints of the same page make
// the same calls.
TEST_P(GuastoStampante, UnSoloMessaggioNienteAltroEDocumentoAnnullato)
{
    const auto [guasto, comando] = GetParam();
    const std::vector<std::string> fonts{"Arial", "Courier New"};

    StampanteRegistrata prova(fonts);
    const Stato m = Buffer(12, 10, 12, 10);
    comando.Esegui(m, prova, [](const std::string&) {});
    // The position counts from 1 and includes the call being examined, while the prints are added
    // only after the check, so they cover the earlier calls alone.
    int numero = 0, print = 0;
    for (const C& c : prova.chiamate) {
        ++numero;
        if (guasto.eQuesta(c, print))
            break;
        print += c.tipo == C::Print;
    }
    ASSERT_LT(numero, static_cast<int>(prova.chiamate.size()) + 1) << "step not reached";

    StampanteRegistrata stampante(fonts);
    stampante.falliscoAllaChiamata = numero;
    std::vector<std::string> avvisi;
    comando.Esegui(m, stampante, [&](const std::string& s) { avvisi.push_back(s); });

    EXPECT_EQ(avvisi, std::vector<std::string>{"Problema di stampa nella stampante utilizzata."});
    // The failing call is itself recorded, and the only one after it is KillDoc, hence one more
    // than the number. Being an ASSERT, it also guarantees that the ranges compared below exist.
    ASSERT_EQ(stampante.chiamate.size(), static_cast<std::size_t>(numero) + 1);
    EXPECT_EQ(stampante.chiamate.back(), C{C::KillDoc});
    EXPECT_EQ(std::vector<C>(stampante.chiamate.begin(), stampante.chiamate.begin() + numero),
              std::vector<C>(prova.chiamate.begin(), prova.chiamate.begin() + numero));
}

// Each of the seven steps is broken under both buttons, which makes fourteen cases.
INSTANTIATE_TEST_SUITE_P(Passi, GuastoStampante,
                         testing::Combine(testing::ValuesIn(Guasti), testing::Values(Alunni, Docenti)),
                         [](const auto& caso) {
                             return std::string(std::get<0>(caso.param).nome) + std::get<1>(caso.param).nome;
                         });

// Here the error comes from the factory, before there is a printer to cancel a document on. It
// must end in the same message as a failing call and not leave Stampa as an exception.
TEST(Fabbrica, UnaStampanteCheNonSiPuoCreareDaIlMessaggio)
{
    const Stato m = Buffer(4, 5, 4, 5);
    std::vector<std::string> avvisi;
    Stampa(
        Pagina::Di(TipoStampa::Docenti, SceltaDiProva, m.conteggi, m.schedaStampa),
        []() -> std::unique_ptr<Stampante> { throw ErroreStampante("nessuna stampante"); },
        [&](const std::string& s) { avvisi.push_back(s); });
    EXPECT_EQ(avvisi, std::vector<std::string>{"Problema di stampa nella stampante utilizzata."});
}

// The factory hands over ownership of the printer it makes, so the recorder stays a local of the
// test and can still be read after Stampa returns.
TEST(Fabbrica, LaStampanteCreataStampaLaPagina)
{
    const Stato m = Buffer(4, 5, 4, 5);
    StampanteRegistrata registrata;
    std::vector<std::string> avvisi;
    Stampa(
        Pagina::Di(TipoStampa::Alunni, SceltaDiProva, m.conteggi, m.schedaStampa),
        [&]() -> std::unique_ptr<Stampante> { return std::make_unique<Inoltro>(registrata); },
        [&](const std::string& s) { avvisi.push_back(s); });
    EXPECT_TRUE(avvisi.empty());
    EXPECT_EQ(registrata.Pagina(), PaginaAttesa(m, "Courier New", 12));
}

} // namespace
} // namespace quotello
