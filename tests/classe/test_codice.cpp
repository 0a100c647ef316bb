// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The reprint code and the seeded source: the format as the README writes it down, re-implemented
// here from that text; a set of codes pinned to their sheets, today and in every later version;
// every mistyped character and every swap of two neighbours told; what a typed code may hold.
#include "CodiceScheda.h"
#include "FonteSemenzata.h"

#include <gtest/gtest.h>

#include <random>

#include <string>

namespace quotello {
namespace {

// The format from its description: 7 base-31 digits of seme * 288 + scelte, then a check digit
// making the sum of value times place (1 to 8) a multiple of 31.
std::string CodiceDalFormato(std::uint64_t seme, int livello, int tipo, int esercizi, int operazioni,
                             bool senzaRipetute, bool senzaBanali)
{
    // The position of a character here is its digit value, so '2' is 0 and 'Z' is 30. There are 31
    // characters, without 0, 1, I, L and O.
    const std::string alfabeto = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    const int e = esercizi == 4 ? 0 : esercizi == 8 ? 1 : 2;
    const int o = operazioni == 5 ? 0 : 1;
    // Packs the choices in mixed radix: 4 levels, 3 kinds, 3 exercise counts, 2 operation counts
    // and 4 rule pairs give 288 values, 0 to 287. Level 3, kind 2, 8 exercises, 5 operations and
    // no repeats give ((8 * 3 + 1) * 2 + 0) * 4 + 1 = 201.
    const std::uint64_t scelte =
        ((((livello - 1) * 3 + tipo) * 3 + e) * 2 + o) * 4 + (senzaRipetute ? 1 : 0) + (senzaBanali ? 2 : 0);
    // Needs 64 bits: the largest seed, 2^26 - 1, gives 19327352831, past 32 bits but still below
    // 31^7 = 27512614111, so seven digits are enough.
    std::uint64_t v = seme * 288 + scelte;
    int cifre[8] = {};
    // Filled from the last digit back, so that the most significant comes first and small numbers
    // get leading zeros, written as '2'.
    for (int i = 6; i >= 0; --i) {
        cifre[i] = static_cast<int>(v % 31);
        v /= 31;
    }
    // One value of c always fits: 31 is prime, so the last place's weight 8 has an inverse modulo
    // 31. For seed 777 and choices 201 the digits 0 0 0 7 16 2 2 weigh 134; adding 8 * 22 makes
    // 310, a multiple of 31, and digit 22 is 'R': 2229-J44R.
    for (int c = 0; c < 31; ++c) {
        int somma = 0;
        cifre[7] = c;
        for (int i = 0; i < 8; ++i)
            somma += (i + 1) * cifre[i];
        if (somma % 31 == 0)
            break;
    }
    std::string codice;
    for (int i = 0; i < 8; ++i)
        codice += std::string(i == 4 ? "-" : "") + alfabeto[static_cast<std::size_t>(cifre[i])];
    return codice;
}

// Makes a std::string of the line, so that the checks compare characters and can take a prefix.
std::string Testo(const Riga& r)
{
    return std::string(r.Testo());
}

TEST(FonteSemenzata, LeEstrazioniDiUnSemeSonoFisse)
{
    struct {
        std::uint64_t seme;
        double estratte[3];
    } casi[] = {
        {0, {0.88331080821364261, 0.43152799704850997, 0.026433771592597743}},
        {1, {0.5665615751722809, 0.74578175726270113, 0.97100275358679622}},
        {12345, {0.13307966866142729, 0.20481663336165912, 0.11954258300911547}},
    };
    for (const auto& c : casi) {
        FonteSemenzata fonte(c.seme);
        // Exact equality, not nearness: each seed starts a fresh source, and its first three draws
        // must come out in this order to the last bit.
        for (double attesa : c.estratte)
            EXPECT_EQ(fonte.Estrai(), attesa) << "seed " << c.seme;
    }
}

TEST(FonteSemenzata, UnRimescolamentoNonCambiaNulla)
{
    // Two sources on one seed, of which just one is told to reshuffle before each draw. Equal
    // draws show that Rimescola neither consumes a number nor moves the sequence, on which a
    // code's sheet depends.
    FonteSemenzata a(99), b(99);
    for (int i = 0; i < 50; ++i) {
        a.Rimescola();
        EXPECT_EQ(a.Estrai(), b.Estrai());
    }
}

// Codes pinned to their sheets: these must give these lines in every later version.
struct Fissato {
    const char* codice;
    // In order: level, kind, {exercises, operations}, {no repeats, no trivial ones}, seed.
    DatiCodice dati;
    const char* primaRiga;  // teachers' line of exercise 1, operation 1
    const char* unaRiga;    // exercise 2, operation 3
    const char* ultimaRiga; // the last line within the counts
};

class CodiciFissati : public testing::TestWithParam<Fissato> {};

TEST_P(CodiciFissati, DannoSempreLaStessaScheda)
{
    const Fissato& f = GetParam();
    // Writing and reading are asserted before anything is generated, because the rest dereferences
    // letto.dati and would have no sheet to compare.
    ASSERT_EQ(ScriviCodice(f.dati), std::optional<std::string>(f.codice));
    const LetturaCodice letto = LeggiCodice(f.codice);
    ASSERT_EQ(letto.errore, ErroreCodice::Nessuno);
    ASSERT_EQ(letto.dati, std::optional<DatiCodice>(f.dati));
    const Schede schede = SchedeDelCodice(*letto.dati);
    EXPECT_EQ(Testo(schede.docenti(1, 1)), f.primaRiga);
    EXPECT_EQ(Testo(schede.docenti(2, 3)), f.unaRiga);
    EXPECT_EQ(Testo(schede.docenti(f.dati.conteggi.esercizi, f.dati.conteggi.operazioni)), f.ultimaRiga);
    // The pupils' sheet is the teachers' without the answers, and nothing lies outside the counts.
    for (int e = 1; e <= 12; ++e)
        for (int o = 1; o <= 10; ++o) {
            // The whole grid of 12 by 10 is walked whatever the counts, so with {8, 5} the 40
            // lines within must be filled and the other 80 empty.
            const bool dentro = e <= f.dati.conteggi.esercizi && o <= f.dati.conteggi.operazioni;
            EXPECT_EQ(schede.alunni(e, o).Vuota(), !dentro);
            // The teachers' line carries the answer in brackets at its end, so the pupils' line
            // must be its beginning, character for character.
            EXPECT_EQ(Testo(schede.docenti(e, o)).substr(0, Testo(schede.alunni(e, o)).size()),
                      Testo(schede.alunni(e, o)));
        }
    EXPECT_EQ(SchedeDelCodice(*letto.dati).docenti, schede.docenti) << "the same code, the same sheet";
}

// Between them the rows take every level, kind, exercise count, operation count and pair of rules,
// and both ends of the seed range, 0 and 2^26 - 1. A change in drawing order or in packing shows
// up here as a different line or code.
INSTANTIATE_TEST_SUITE_P(Codici, CodiciFissati,
                         testing::Values(Fissato{"2222-22PY",
                                                 {1, 0, {12, 10}, {}, 0},
                                                 " 5 =  5 :  .    (1)",
                                                 "16 :  . =  8    (2)",
                                                 " 8 :  4 =  .    (2)"},
                                         Fissato{"2222-2F33",
                                                 {2, 1, {12, 10}, {}, 1},
                                                 " 5 . 45 :  9    (=)",
                                                 "10 . 56 :  8    (>)",
                                                 "50 : 10 .  2    (>)"},
                                         Fissato{"2229-J44R",
                                                 {3, 2, {8, 5}, {true, false}, 777},
                                                 "12 = 72 :  .    (6)",
                                                 "85 : 17 .  5    (=)",
                                                 " . : 15 =  5   (75)"},
                                         Fissato{"QT4W-UH3S",
                                                 {4, 2, {4, 10}, {true, true}, (1u << 26) - 1},
                                                 " 7 . 80 :  8    (<)",
                                                 "10 . 80 : 10    (>)",
                                                 " 9 . 56 :  7    (>)"},
                                         Fissato{"EZDZ-Z2BH",
                                                 {1, 0, {4, 5}, {false, true}, 40000000},
                                                 " 9 :  . =  3    (3)",
                                                 " 5 =  . :  5   (25)",
                                                 " 3 =  . :  5   (15)"}));

TEST(Codice, OgniSceltaESemeSiScriveComeIlFormatoDiceESiRilegge)
{
    // Runs through all 288 choices with 7 seeds each, 2016 codes, and compares each with the one
    // built from the written format, so that writer and reader cannot agree on a shared mistake.
    for (std::int16_t livello = 1; livello <= 4; ++livello)
        for (int tipo = 0; tipo < 3; ++tipo)
            for (int esercizi : {4, 8, 12})
                for (int operazioni : {5, 10})
                    for (int regole = 0; regole < 4; ++regole)
                        for (std::uint32_t seme : {0u, 1u, 30u, 31u, 4242u, 9999999u, (1u << 26) - 1}) {
                            // Bit 0 of regole is the rule on repeats and bit 1 the one on trivial
                            // operations, the same weights 1 and 2 that the format gives them.
                            const DatiCodice d{livello,
                                               tipo,
                                               {esercizi, operazioni},
                                               {(regole & 1) != 0, (regole & 2) != 0},
                                               seme};
                            const std::string atteso = CodiceDalFormato(seme, livello, tipo, esercizi,
                                                                        operazioni, regole & 1, regole & 2);
                            ASSERT_EQ(ScriviCodice(d), std::optional<std::string>(atteso));
                            ASSERT_EQ(LeggiCodice(atteso).dati, std::optional<DatiCodice>(d)) << atteso;
                        }
}

TEST(Codice, NessunCodiceHaCaratteriCheSiConfondono)
{
    for (std::uint32_t seme = 0; seme < 20000; seme += 7) {
        // The factor spreads the seeds over nearly the whole range: the last, 19999 * 3331 =
        // 66616669, is still below 2^26 = 67108864. Past that limit ScriviCodice returns nothing
        // and the dereference would be invalid.
        const std::string c = *ScriviCodice({3, 1, {8, 10}, {}, seme * 3331});
        EXPECT_EQ(c.find_first_of("01OIL"), std::string::npos) << c;
        EXPECT_EQ(c.size(), 9u);
        EXPECT_EQ(c[4], '-');
    }
}

TEST(Codice, UnCarattereSbagliatoODueScambiatiSiAccorgono)
{
    const std::string alfabeto = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    for (const char* codice : {"2222-22PY", "QT4W-UH3S", "EZDZ-Z2BH", "2229-J44R"}) {
        std::string puro = codice;
        // Without the hyphen each index is a code character, and a neighbour is the next digit
        // even across the middle.
        puro.erase(4, 1);
        for (std::size_t i = 0; i < puro.size(); ++i) {
            for (char c : alfabeto) {
                if (c == puro[i])
                    continue;
                std::string errato = puro;
                errato[i] = c;
                // Changing the digit at place p by d moves the weighted sum by p * d. With p from
                // 1 to 8 and d from 1 to 30 either way, that is never a multiple of 31, so each of
                // the 30 wrong characters is caught.
                EXPECT_FALSE(LeggiCodice(errato).dati) << errato;
            }
            // Two equal neighbours are left out, since swapping them gives the same valid code.
            // Different ones, a and b, move the sum by a - b, which is never a multiple of 31.
            if (i + 1 < puro.size() && puro[i] != puro[i + 1]) {
                std::string scambiato = puro;
                std::swap(scambiato[i], scambiato[i + 1]);
                EXPECT_EQ(LeggiCodice(scambiato).errore, ErroreCodice::Controllo) << scambiato;
            }
        }
    }
}

TEST(Codice, ComeSiScriveALettura)
{
    struct {
        const char* scritto;
        ErroreCodice errore;
        // A whole code point as it was typed: 'l' is reported in lower case, è as one character
        // though it takes two bytes, and a cut UTF-8 sequence as U+FFFD.
        char32_t carattere;
        // Counts the code characters alone, without blanks, tabs and hyphens.
        int lunghezza;
    } casi[] = {
        {"QT4W-UH3S", ErroreCodice::Nessuno, 0, 8},
        {"qt4w-uh3s", ErroreCodice::Nessuno, 0, 8},
        {"  QT4W UH3S \t", ErroreCodice::Nessuno, 0, 8},
        {"QT4WUH3S", ErroreCodice::Nessuno, 0, 8},
        {"Q-T-4-W-U-H-3-S", ErroreCodice::Nessuno, 0, 8},
        {"", ErroreCodice::Vuoto, 0, 0},
        {" - ", ErroreCodice::Vuoto, 0, 0},
        {"QT4W-UH3", ErroreCodice::Lunghezza, 0, 7},
        {"QT4W-UH3SS", ErroreCodice::Lunghezza, 0, 9},
        {"QT4W-0H3S", ErroreCodice::Carattere, U'0', 0},
        {"QT4W-OH3S", ErroreCodice::Carattere, U'O', 0},
        {"QT4W-1H3S", ErroreCodice::Carattere, U'1', 0},
        {"QT4W-lH3S", ErroreCodice::Carattere, U'l', 0},
        {"QT4W-IH3S", ErroreCodice::Carattere, U'I', 0},
        {"QT4W_UH3S", ErroreCodice::Carattere, U'_', 0},
        {"QT4W-\xC3\xA8H3S", ErroreCodice::Carattere, U'\u00E8', 0},
        {"QT4W-\xC3", ErroreCodice::Carattere, U'\uFFFD', 0},
        {"QT4W-UH3T", ErroreCodice::Controllo, 0, 8},
    };
    for (const auto& c : casi) {
        const LetturaCodice l = LeggiCodice(c.scritto);
        EXPECT_EQ(l.errore, c.errore) << c.scritto;
        EXPECT_EQ(l.dati.has_value(), c.errore == ErroreCodice::Nessuno) << c.scritto;
        // The offending character is compared in these rows alone; the 0 in the others is no
        // expectation. The same holds for the length below, which character, empty and check
        // errors leave out.
        if (c.errore == ErroreCodice::Carattere) {
            EXPECT_EQ(l.carattere, c.carattere) << c.scritto;
        }
        if (c.errore == ErroreCodice::Lunghezza || c.errore == ErroreCodice::Nessuno) {
            EXPECT_EQ(l.lunghezza, c.lunghezza) << c.scritto;
        }
    }
}

// Whatever is typed: either a code that writes back as the same characters, or a reason.
TEST(Codice, QualunqueTesto)
{
    // A fixed seed, so each run tries the same strings and a failure can be repeated.
    std::mt19937 caso(7);
    // Valid characters, lower case, look-alikes, separators and bytes that are not valid UTF-8, so
    // that every kind of refusal can come up.
    const std::string caratteri = "23456789ABCDEFGHJKMNPQRSTUVWXYZabcxyz01OIl -_\xC3\xA8\xFF";
    int buoni = 0;
    for (int prova = 0; prova < 200000; ++prova) {
        std::string scritto;
        // From 6 to 10 characters: around the 8 of a code, with room for separators.
        const int n = 6 + static_cast<int>(caso() % 5);
        for (int i = 0; i < n; ++i)
            scritto += caratteri[caso() % caratteri.size()];
        const LetturaCodice l = LeggiCodice(scritto);
        ASSERT_EQ(l.dati.has_value(), l.errore == ErroreCodice::Nessuno);
        if (!l.dati)
            continue;
        ++buoni;
        std::string puro;
        // Brings the accepted text to the form ScriviCodice uses, upper case without separators.
        // The cast is needed because std::toupper is undefined for negative char values.
        for (char c : scritto)
            if (c != ' ' && c != '-')
                puro += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string riscritto = *ScriviCodice(*l.dati);
        riscritto.erase(4, 1);
        ASSERT_EQ(riscritto, puro) << scritto;
    }
    // Guards the test itself: if no string were accepted, the comparison above would never have
    // run.
    EXPECT_GT(buoni, 0) << "about one in 31 eight-character strings of the alphabet checks";
}

TEST(Codice, UnNumeroCheNessunaSceltaDaNonEUnCodice)
{
    // The check holds, but the seed is one past the last a code holds.
    const std::string oltre = CodiceDalFormato(1u << 26, 1, 0, 4, 5, false, false);
    // Seed 2^26 with choices 0 gives 19327352832, which still fits in seven digits and gets a
    // correct check digit, so the refusal has to come from the range.
    EXPECT_EQ(LeggiCodice(oltre).errore, ErroreCodice::Sconosciuto) << oltre;
    // Its number is out of range too, but the check is what gets reported: eight digits of 30
    // weigh 30 * 36 = 1080, which leaves 26 when divided by 31.
    EXPECT_EQ(LeggiCodice("ZZZZ-ZZZZ").errore, ErroreCodice::Controllo);
}

TEST(Codice, SceltaCheUnCodiceNonTiene)
{
    // Each entry has a single field out of range. They must be refused and not packed, because
    // they would land on another choice's number: level 1 with kind 3 packs as level 2 with kind
    // 0.
    for (const DatiCodice& d : {DatiCodice{0, 0, {12, 10}, {}, 0}, DatiCodice{5, 0, {12, 10}, {}, 0},
                                DatiCodice{1, 3, {12, 10}, {}, 0}, DatiCodice{1, -1, {12, 10}, {}, 0},
                                DatiCodice{1, 0, {6, 10}, {}, 0}, DatiCodice{1, 0, {12, 7}, {}, 0},
                                DatiCodice{1, 0, {0, 10}, {}, 0}, DatiCodice{1, 0, {12, 10}, {}, 1u << 26}})
        EXPECT_EQ(ScriviCodice(d), std::nullopt) << d.livello << " " << d.tipo << " " << d.conteggi.esercizi
                                                 << " " << d.conteggi.operazioni << " " << d.seme;
}

} // namespace
} // namespace quotello
