// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Class lists as files from school registers and teachers' editors: the encodings, the CSV
// columns, blank lines, equal names, and every list that cannot be a class with its reason.
#include "Elenco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace quotello::classe {
namespace {

// One row of the table below. An empty `errore` asks for names, so `nomi` and `avvisi` are
// compared; a filled one asks for a refusal, and then `avvisi` is not looked at.
struct Caso {
    const char* nome;
    // A plain literal becomes a QByteArray only up to its first zero byte, so the rows with zeros
    // inside pass the length too.
    QByteArray dati;
    // Counted from 1; 0 leaves the choice to LeggiElenco. On "Rossi;Mario;3A", 2 gives "Mario"
    // while 0 gives "Rossi Mario".
    int colonna;
    QStringList nomi;   // expected names; empty when an error is expected
    const char* errore; // a piece of the expected message
    qsizetype avvisi;
};

// The number at the end of each line keeps the names different, so a long list is refused for its
// length and not mixed up with equal names. With 41 the lines run from 0 to 40.
QByteArray Ripeti(const char* riga, int volte)
{
    QByteArray r;
    for (int i = 0; i < volte; ++i)
        r += QByteArray(riga) + QByteArray::number(i) + "\n";
    return r;
}

// Writes the byte order mark FF FE, then each 16-bit unit low byte first: "ò" (U+00F2) becomes F2
// 00.
QByteArray Utf16Le(const QString& testo)
{
    QByteArray r("\xFF\xFE", 2);
    for (const QChar c : testo) {
        r += static_cast<char>(c.unicode() & 0xFF);
        r += static_cast<char>(c.unicode() >> 8);
    }
    return r;
}

// 120 letters, a space and 79 letters make exactly 200 characters, the longest name the table
// accepts; the row "nome_di_201" adds one "x" to it.
const QString Lungo200 = QString(120, QLatin1Char('a')) + QLatin1Char(' ') + QString(79, QLatin1Char('b'));

class Elenchi : public testing::TestWithParam<Caso> {};

TEST_P(Elenchi, NomiOMotivo)
{
    const Caso& c = GetParam();
    const Elenco e = LeggiElenco(c.dati, c.colonna);
    // The first character alone tells the two kinds of row apart, so `errore` must be "" and not a
    // null pointer when names are expected.
    if (c.errore[0] == '\0') {
        EXPECT_EQ(e.errore.toStdString(), "");
        // Joined into one std::string, so that a failure prints both lists as readable text.
        EXPECT_EQ(e.nomi.join(QLatin1Char('|')).toStdString(), c.nomi.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(e.avvisi.size(), c.avvisi) << e.avvisi.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_TRUE(e.nomi.isEmpty());
        // The expected pieces hold accented letters such as "c'è" in UTF-8, hence fromUtf8. A
        // piece is enough: the rest of the message may change its wording.
        EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.errore))) << e.errore.toStdString();
    }
}

// Some literals are cut in two after a hex escape ("\x99" then "Amico") because the escape would
// otherwise take the following A as one more hex digit. In "doppioni" the names are equal whatever
// their case and spacing, so three lines share one count, (1) to (3), and give one warning;
// "due_coppie" has two groups and so two warnings. The lambda at the end turns `nome` into the
// test's name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, Elenchi,
    testing::Values(
        Caso{"utf8", "Rossi Mario\nBianchi Anna\n", 0, {"Rossi Mario", "Bianchi Anna"}, "", 0},
        Caso{"utf8_accenti_senza_a_capo_finale",
             "Nicol\xC3\xB2 Ferr\xC3\xA0\nD\xE2\x80\x99"
             "Amico Luc\xC3\xAC"
             "a",
             0,
             {"Nicolò Ferrà", "D’Amico Lucìa"},
             "",
             0},
        Caso{"bom_crlf_righe_vuote_spazi",
             "\xEF\xBB\xBF  Rossi   Mario \r\n\r\n \t \r\n\tBianchi Anna\r\n\r\n",
             0,
             {"Rossi Mario", "Bianchi Anna"},
             "",
             0},
        Caso{"solo_cr", "Rossi Mario\rBianchi Anna\r", 0, {"Rossi Mario", "Bianchi Anna"}, "", 0},
        Caso{"windows1252",
             "Nicol\xF2 Ferr\xE0\nD\x92"
             "Amico \x80uro\n",
             0,
             {"Nicolò Ferrà", "D’Amico €uro"},
             "",
             0},
        Caso{"utf16_bom",
             Utf16Le(QStringLiteral("Nicolò Ferrà\r\nBianchi Anna\r\n")),
             0,
             {"Nicolò Ferrà", "Bianchi Anna"},
             "",
             0},
        Caso{"csv_punto_e_virgola_cognome_nome",
             "Cognome;Nome;Data di nascita\nRossi;Mario;02/03/2016\nBianchi;Anna;05/11/2016\n",
             0,
             {"Rossi Mario", "Bianchi Anna"},
             "",
             0},
        Caso{"csv_virgola_alunno_tra_virgolette",
             "N.,Alunno,Classe\n1,\"Rossi, Mario\",3A\n2,\"Bianchi \"\"Anna\"\"\",3A\n",
             0,
             {"Rossi, Mario", "Bianchi \"Anna\""},
             "",
             0},
        Caso{"csv_tab_senza_intestazione",
             "1\tRossi Mario\t2016-03-02\n2\tBianchi Anna\t2016-11-05\n",
             0,
             {"Rossi Mario", "Bianchi Anna"},
             "",
             0},
        Caso{"csv_cognome_e_nome_senza_intestazione",
             "Rossi;Mario;3A\nBianchi;Anna;3A\n",
             0,
             {"Rossi Mario", "Bianchi Anna"},
             "",
             0},
        Caso{"csv_tre_colonne_di_lettere",
             "Rossi;Mario;Via Roma\nBianchi;Anna;Via Po\n",
             0,
             {"Rossi Mario", "Bianchi Anna"},
             "",
             0},
        Caso{"csv_colonna_scelta", "Rossi;Mario;3A\nBianchi;Anna;3A\n", 2, {"Mario", "Anna"}, "", 0},
        Caso{"colonna_che_non_c_e", "Rossi;Mario\nBianchi;Anna\n", 3, {}, "La colonna 3 non c'è", 0},
        Caso{
            "colonna_in_un_elenco_semplice", "Rossi Mario\nBianchi Anna\n", 2, {}, "La colonna 2 non c'è", 0},
        Caso{"virgole_in_un_elenco_semplice",
             "Rossi, Mario\nBianchi, Anna\n",
             0,
             {"Rossi, Mario", "Bianchi, Anna"},
             "",
             0},
        Caso{"doppioni",
             "Rossi Mario\nBianchi Anna\nrossi  mario\nRossi Mario\n",
             0,
             {"Rossi Mario (1)", "Bianchi Anna", "rossi mario (2)", "Rossi Mario (3)"},
             "",
             1},
        Caso{"due_coppie", "A B\nC D\nA B\nC D\n", 0, {"A B (1)", "C D (1)", "A B (2)", "C D (2)"}, "", 2},
        Caso{"nome_di_200", Lungo200.toUtf8() + "\nRossi Mario\n", 0, {Lungo200, "Rossi Mario"}, "", 0},
        Caso{"vuoto", "", 0, {}, "vuoto", 0}, Caso{"solo_righe_vuote", "\n \r\n\t\n", 0, {}, "vuoto", 0},
        Caso{"solo_intestazione", "Cognome;Nome\n", 0, {}, "vuoto", 0},
        Caso{"binario",
             QByteArray("\x7F"
                        "ELF\x02\x01\x01\x00\x00\x00",
                        10),
             0,
             {},
             "binari",
             0},
        Caso{"immagine", QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16), 0, {}, "binari", 0},
        Caso{"controlli", "Rossi\x01Mario\n", 0, {}, "binari", 0},
        Caso{"foglio_di_calcolo", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), 0, {}, "salvalo come CSV", 0},
        Caso{"pdf", "%PDF-1.4\n1 0 obj\n", 0, {}, "salvalo come CSV", 0},
        Caso{"quarantuno", Ripeti("Alunno numero ", 41), 0, {}, "41 nomi", 0},
        Caso{"cinquecento",
             Ripeti("Alunno numero ", 500),
             0,
             {},
             "500 nomi: una classe ne ha al massimo 40",
             0},
        Caso{"nome_di_201", "Rossi Mario\n" + Lungo200.toUtf8() + "x\n", 0, {}, "riga 2 ha 201 caratteri", 0},
        Caso{"troppo_grande", QByteArray(1 << 21, 'a'), 0, {}, "troppo grande", 0}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The largest class accepted, beside the table's row of 41 that is refused.
TEST(Elenco, QuarantaNomiInOrdine)
{
    QByteArray dati;
    for (int i = 1; i <= 40; ++i)
        dati += "Alunno " + QByteArray::number(i) + "\n";
    const Elenco e = LeggiElenco(dati);
    // ASSERT and not EXPECT: front() and back() below must not run on an empty list.
    ASSERT_EQ(e.nomi.size(), 40);
    EXPECT_EQ(e.nomi.front(), QStringLiteral("Alunno 1"));
    EXPECT_EQ(e.nomi.back(), QStringLiteral("Alunno 40"));
}

TEST(Elenco, GliAvvisiDiconoComeSiChiamanoISimili)
{
    const Elenco e = LeggiElenco("Rossi Mario\nrossi mario\n");
    ASSERT_EQ(e.avvisi.size(), 1);
    // The whole sentence is compared: the group goes by its first spelling, while each new name
    // keeps the spelling of its own line.
    EXPECT_EQ(
        e.avvisi.front().toStdString(),
        "«Rossi Mario» è nell'elenco 2 volte: sulle schede diventa «Rossi Mario (1)», «rossi mario (2)».");
}

TEST(Elenco, ScrittoAMano)
{
    // Typed text follows the same rules as a file: spaces at the ends go, and blank lines make no
    // pupil.
    EXPECT_EQ(ElencoDaTesto(QStringLiteral("  Rossi Mario\n\nBianchi Anna  ")).nomi,
              QStringList({"Rossi Mario", "Bianchi Anna"}));
    EXPECT_TRUE(ElencoDaTesto(QStringLiteral(" \n ")).errore.contains(QStringLiteral("vuoto")));
}

TEST(Elenco, DaFile)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString file = cartella.filePath(QStringLiteral("classe.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Cognome;Nome\nRossi;Mario\n");
    // Closing flushes QFile's buffer; without it the reader could find the file still empty.
    f.close();
    EXPECT_EQ(LeggiElencoDaFile(file).nomi, QStringList({"Rossi Mario"}));
    const Elenco mancante = LeggiElencoDaFile(cartella.filePath(QStringLiteral("nessuno.txt")));
    EXPECT_TRUE(mancante.errore.contains(QStringLiteral("non esiste"))) << mancante.errore.toStdString();
    // A folder's path exists but is no file, so it needs a reason of its own, different from that
    // of a missing file.
    const Elenco cartellaInvece = LeggiElencoDaFile(cartella.path());
    EXPECT_TRUE(cartellaInvece.errore.contains(QStringLiteral("è una cartella")))
        << cartellaInvece.errore.toStdString();
}

// Any bytes at all: a list of names that a class can have, or a reason, never both, never a crash.
TEST(Elenco, QualunqueByte)
{
    // A fixed seed, and a generator whose sequence the C++ standard defines: a failing input comes
    // back in every run.
    std::mt19937 caso(24);
    const QByteArray pezzi[] = {"Rossi",   " ",        "\n",     "\r\n", ";",    ",",        "\t",
                                "\"",      "\xC3\xA8", "\xE8",   "\x00", "\x01", "\xFF\xFE", "\xEF\xBB\xBF",
                                "Cognome", "Nome",     "Alunno", "12"};
    for (int prova = 0; prova < 3000; ++prova) {
        QByteArray dati;
        // From 0 to 199 pieces, so empty input is tried as well.
        const int n = static_cast<int>(caso() % 200);
        // About one piece in three is a single random byte and the others come from `pezzi`.
        // Random bytes alone would seldom form line ends, headings or byte order marks.
        for (int i = 0; i < n; ++i)
            dati += caso() % 3 == 0 ? QByteArray(1, static_cast<char>(caso() % 256))
                                    : pezzi[caso() % std::size(pezzi)];
        // Columns 0, 1 and 2: the automatic choice and two explicit ones, which may not exist in
        // the data.
        const Elenco e = LeggiElenco(dati, static_cast<int>(caso() % 3));
        // The two values must differ: a valid list has names, a refused one has none. The input is
        // printed in hex, as its bytes may not be printable.
        ASSERT_NE(e.Valido(), e.nomi.isEmpty()) << dati.toHex().toStdString();
        ASSERT_LE(e.nomi.size(), 40);
        for (const QString& nome : e.nomi) {
            ASSERT_FALSE(nome.trimmed().isEmpty());
            // A name must already be in its simplified form: no space at either end and no run of
            // spaces inside.
            ASSERT_EQ(nome, nome.simplified());
            for (const QChar c : nome)
                ASSERT_NE(c.category(), QChar::Other_Control) << dati.toHex().toStdString();
        }
    }
}

TEST(Elenco, NumeroDiAlunni)
{
    // Both ends of the accepted range, 1 and 40, and a value between them.
    for (qsizetype n : {1, 28, 40})
        EXPECT_TRUE(ErroreNumeroAlunni(n).isEmpty()) << n;
    // The values just outside the range, 0 and 41, and two farther away. The type is signed, so -1
    // arrives as a negative number.
    for (qsizetype n : {0, -1, 41, 500})
        EXPECT_FALSE(ErroreNumeroAlunni(n).isEmpty()) << n;
}

} // namespace
} // namespace quotello::classe
