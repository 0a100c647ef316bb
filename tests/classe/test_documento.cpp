// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A class's document saved as PDF and read back with pdftotext: names, codes, sheets and keys in
// both layouts and every fixed-pitch face installed, the normal page at the worksheet window's
// places, a long name whole, and the saves that must fail leaving no file.
#include "Classe.h"
#include "Documento.h"
#include "PdfLetto.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace quotello;
using namespace quotello::classe;

namespace {

// Fills in only the level, the kind and the two counts; the rest keep the defaults of Opzioni, and
// a test sets what it needs on the returned copy. The first count is exercises a page and the
// second operations an exercise, so 12 and 10 make 120 lines.
Opzioni Scelte(std::int16_t livello, int tipo, int esercizi, int operazioni)
{
    Opzioni o;
    o.livello = livello;
    o.tipo = tipo;
    o.conteggi = {esercizi, operazioni};
    return o;
}

} // namespace

// The tests share one temporary folder, and a test with several rows writes the same file name
// again for each. "nessuno.pdf" must stay unused elsewhere, since one test proves that it was
// never made.
class TestDocumento : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and runs none of them if it fails, so no test
    // writes to a folder that could not be made.
    void initTestCase() { QVERIFY(cartella.isValid()); }

    // In the normal layout a sheet takes one page and its key another: three pupils give 3 x 2 = 6
    // pages, 3 without keys, and one pupil in two copies 1 x 2 x 2 = 4.
    void Classi_data()
    {
        QTest::addColumn<QStringList>("nomi");
        QTest::addColumn<int>("livello");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("esercizi");
        QTest::addColumn<int>("operazioni");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<int>("chiavi");
        QTest::addColumn<int>("copie");
        QTest::addColumn<int>("pagine"); // 0: not known beforehand (large print)

        const QStringList tre{QStringLiteral("Rossi Mario (1)"), QStringLiteral("Nicolò D’Amico"),
                              QStringLiteral("Rossi Mario (2)")};
        QTest::newRow("normale, soluzioni dopo ogni alunno")
            << tre << 2 << 2 << 12 << 10 << false << 0 << 1 << 6;
        QTest::newRow("normale, soluzioni alla fine") << tre << 1 << 0 << 8 << 5 << false << 1 << 1 << 6;
        QTest::newRow("normale, senza soluzioni") << tre << 3 << 1 << 4 << 10 << false << 2 << 1 << 3;
        QTest::newRow("normale, due copie")
            << QStringList{QStringLiteral("Bianchi Anna")} << 4 << 2 << 12 << 5 << false << 0 << 2 << 4;
        QTest::newRow("senza nomi") << QStringList{QString(), QString()} << 1 << 2 << 12 << 10 << false << 0
                                    << 1 << 4;
        QTest::newRow("grande, 12 per 10") << tre << 3 << 2 << 12 << 10 << true << 0 << 1 << 0;
        QTest::newRow("grande, alla fine, 8 per 5") << tre << 4 << 1 << 8 << 5 << true << 1 << 1 << 0;
        // Twenty lines fit on one page even in large print, so the count is known here: the sheet
        // and its key.
        QTest::newRow("grande, 4 per 5, una pagina")
            << QStringList{QStringLiteral("Verdi Lia")} << 1 << 0 << 4 << 5 << true << 0 << 1 << 2;
    }
    // Takes one class through the whole road: generated, saved, read back and compared. The codes
    // read from the footers must be those of the generated pupils in the same order, and the
    // planned page count must match the file's.
    void Classi()
    {
        QFETCH(QStringList, nomi);
        QFETCH(int, livello);
        QFETCH(int, tipo);
        QFETCH(int, esercizi);
        QFETCH(int, operazioni);
        QFETCH(bool, grande);
        QFETCH(int, chiavi);
        QFETCH(int, copie);
        QFETCH(int, pagine);
        Opzioni o = Scelte(static_cast<std::int16_t>(livello), tipo, esercizi, operazioni);
        o.grande = grande;
        // The same number goes to the program as Chiavi and to the reader as Atteso::chiavi, so
        // the enumerators must keep the order after each pupil, at the end, none.
        o.chiavi = static_cast<Chiavi>(chiavi);
        o.copie = copie;
        // An empty first name marks a nameless class, which is generated from the number of pupils
        // alone. Only the first entry is looked at, so a row needs at least one entry and must not
        // mix named and nameless pupils.
        const std::vector<Alunno> classe = nomi.front().isEmpty()
                                               ? GeneraClasse(o, static_cast<int>(nomi.size()), 2024)
                                               : GeneraClasse(o, nomi, 2024);
        const QString pdf = cartella.filePath(QStringLiteral("classe.pdf"));
        QCOMPARE(SalvaPdf(pdf, classe, o), QString());
        QStringList codici;
        // The three fields left out of the braces keep their defaults: the printable area starts
        // at the paper's corner and the scale is 1.
        QCOMPARE(test::DifettiDocumento(pdf, {nomi, grande, chiavi, copie}, &codici), QString());
        QStringList generati;
        for (const Alunno& a : classe)
            generati.append(a.codice);
        QCOMPARE(codici, generati);
        // A set drops repeats, so equal sizes mean that no two pupils share a code.
        QCOMPARE(QSet<QString>(codici.begin(), codici.end()).size(), codici.size());
        const std::vector<test::PaginaLetta> lette = test::LeggiPdf(pdf);
        // The layout has no margins, to plan the pages on the full A4 sheet. This comparison also
        // covers the large print rows, whose page count is not written in the table.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        QCOMPARE(PagineDocumento(classe, o, a4).size(), lette.size());
        if (pagine > 0)
            QCOMPARE(static_cast<int>(lette.size()), pagine);
        // At least two pages for the sheet and two for its key: 12 for three pupils. The bound
        // counts on keys being printed, so a row of this size without them would need a lower one.
        if (grande && esercizi == 12 && operazioni == 10)
            QVERIFY2(lette.size() >= 4 * static_cast<std::size_t>(nomi.size()),
                     "12 exercises of 10 lines at 16 points take more than a page");
        // A4 is 210 x 297 mm, or 595.28 x 841.89 points, which is 595 x 842 in whole points.
        QCOMPARE(lette.front().larghezza, 595.0);
        QCOMPARE(lette.front().altezza, 842.0);
    }

    // Any paged device, as the print preview and the print dialog hand it over: a printer with
    // its own paper and margins. The normal page is drawn at one scale where the printable area is
    // smaller than the page needs; large print keeps its size and takes more pages.
    void SuUnaStampante_data()
    {
        QTest::addColumn<int>("carta");
        QTest::addColumn<double>("margine"); // millimetres on every side
        QTest::addColumn<bool>("grande");
        QTest::addColumn<bool>("schermo"); // the screen's resolution, as a print preview's printer
        QTest::newRow("Letter, 15 mm") << int(QPageSize::Letter) << 15.0 << false << false;
        QTest::newRow("A5, 10 mm") << int(QPageSize::A5) << 10.0 << false << false;
        QTest::newRow("A4, 6 mm") << int(QPageSize::A4) << 6.0 << false << false;
        QTest::newRow("A4, 6 mm, schermo") << int(QPageSize::A4) << 6.0 << false << true;
        QTest::newRow("Letter, 15 mm, grande") << int(QPageSize::Letter) << 15.0 << true << false;
        QTest::newRow("A5, 10 mm, grande") << int(QPageSize::A5) << 10.0 << true << false;
        QTest::newRow("A4, 6 mm, grande, schermo") << int(QPageSize::A4) << 6.0 << true << true;
    }
    // Counts the pages planned for the printer, draws on it, then checks the file against that
    // count and against the class's content.
    void SuUnaStampante()
    {
        QFETCH(int, carta);
        QFETCH(double, margine);
        QFETCH(bool, grande);
        QFETCH(bool, schermo);
        Opzioni o = Scelte(2, 2, 12, 10);
        o.grande = grande;
        const QStringList nomi{QStringLiteral("Rossi Mario"), QStringLiteral("Verdi Lia")};
        const QString pdf = cartella.filePath(QStringLiteral("stampante.pdf"));
        std::size_t pagine = 0;
        {
            // The inner block destroys the printer before the file is read back, so that the PDF
            // is finished by then; the page count is kept outside because it is compared
            // afterwards.
            QPrinter stampante(schermo ? QPrinter::ScreenResolution : QPrinter::HighResolution);
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            // The paper and margins must be in place before the pages are counted and drawn, as
            // both calls work from the printer's layout.
            QVERIFY(stampante.setPageLayout(
                QPageLayout(QPageSize(static_cast<QPageSize::PageSizeId>(carta)), QPageLayout::Portrait,
                            QMarginsF(margine, margine, margine, margine), QPageLayout::Millimeter)));
            const std::vector<Alunno> classe = GeneraClasse(o, nomi, 8);
            pagine = PagineDocumento(classe, o, stampante).size();
            QCOMPARE(DisegnaDocumento(stampante, classe, o), QString());
        }
        QCOMPARE(test::LeggiPdf(pdf).size(), pagine);
        // The printable area's corner and the scale are read from the page itself.
        test::Atteso atteso{nomi, grande, 0, 1, 0, 0, 0};
        QCOMPARE(test::DifettiDocumento(pdf, atteso), QString());
    }

    // The normal page on each paper a school prints on, the printer's margins kept: enlarged
    // alike on A3 (a teacher's enlargement), as it is on A4, whole on Letter, reduced on A5.
    void ScalaDellaCarta_data()
    {
        QTest::addColumn<int>("carta");
        QTest::addColumn<double>("margine"); // millimetres on every side
        // On A3 the scale is the ratio of the widths: 297 / 210 = 1.414, and with 5 mm margins 287
        // / 210 = 1.367. A5 is 0.705 of A4's width but expects 0.754, and Letter, shorter than A4,
        // stays at 1: a reduction depends on the room the page's content needs, not on the size of
        // the paper.
        QTest::addColumn<double>("scala");
        QTest::newRow("A4") << int(QPageSize::A4) << 0.0 << 1.0;
        QTest::newRow("A3") << int(QPageSize::A3) << 0.0 << 1.414;
        QTest::newRow("A3, 5 mm") << int(QPageSize::A3) << 5.0 << 1.367;
        QTest::newRow("A5") << int(QPageSize::A5) << 0.0 << 0.754;
        QTest::newRow("Letter") << int(QPageSize::Letter) << 0.0 << 1.0;
    }
    // Measures the scale from two words of the sheet first, then has the whole document checked at
    // the places that scale gives.
    void ScalaDellaCarta()
    {
        QFETCH(int, carta);
        QFETCH(double, margine);
        QFETCH(double, scala);
        const Opzioni o = Scelte(2, 2, 12, 10);
        const QStringList nomi{QStringLiteral("Rossi Mario")};
        const QString pdf = cartella.filePath(QStringLiteral("carta.pdf"));
        {
            // The writer lives in its own block so that the file is complete before pdftotext
            // opens it.
            QPdfWriter scrittore(pdf);
            scrittore.setResolution(1200);
            QVERIFY(scrittore.setPageLayout(
                QPageLayout(QPageSize(static_cast<QPageSize::PageSizeId>(carta)), QPageLayout::Portrait,
                            QMarginsF(margine, margine, margine, margine), QPageLayout::Millimeter)));
            QCOMPARE(DisegnaDocumento(scrittore, GeneraClasse(o, nomi, 8), o), QString());
        }
        const std::vector<test::PaginaLetta> pagine = test::LeggiPdf(pdf);
        QCOMPARE(pagine.size(), std::size_t(2));
        // From the name line to the footer: 700 points on A4 whole.
        double nome = -1, piede = -1;
        // A value of -1 means not found. The first "Cognome" counts, so that a later one cannot
        // move the start, while for "Divisioni:" the last one on the page wins.
        for (const test::Parola& w : pagine[0].parole) {
            if (w.testo == QLatin1String("Cognome") && nome < 0)
                nome = w.y0;
            if (w.testo == QLatin1String("Divisioni:"))
                piede = w.y0;
        }
        // Both words must be found, in this order, before their distance means anything.
        QVERIFY(nome >= 0 && piede > nome);
        // Taking the difference of two tops cancels the top margin, so only the scale is left: at
        // 1.367 the 700 points become about 957.
        const double letta = (piede - nome) / 700.0;
        // The tolerance of 0.02 is narrow enough to tell A3 with margins (1.367) from A3 without
        // (1.414).
        QVERIFY2(std::abs(letta - scala) < 0.02,
                 qPrintable(QStringLiteral("scale %1 expected, %2 read").arg(scala).arg(letta)));
        // The printable area's corner and the scale, read from the page, give every place.
        QCOMPARE(test::DifettiDocumento(pdf, test::Atteso{nomi, false, 0, 1, 0, 0, 0}), QString());
    }

    // The normal page stands where the worksheet window prints it: columns at 50, 175, 300 and
    // 425 points, bands whose rows are 20 points apart from 100, 325 and 550, the footer below.
    void PaginaNormaleAlPostoDellaScheda()
    {
        const Opzioni o = Scelte(2, 2, 12, 10);
        const QString pdf = cartella.filePath(QStringLiteral("posti.pdf"));
        QCOMPARE(SalvaPdf(pdf, GeneraClasse(o, QStringList{QStringLiteral("Rossi Mario")}, 7), o), QString());
        const std::vector<test::PaginaLetta> pagine = test::LeggiPdf(pdf);
        QCOMPARE(pagine.size(), std::size_t(2));
        for (const test::PaginaLetta& p : pagine) {
            QString errore;
            // With the column edges given, the characters per column are not needed and stay 0. A
            // word standing off its character's place comes back in errore.
            const auto righe = test::RigheEsercizi(p, {50, 175, 300, 425}, 0, &errore);
            QCOMPARE(errore, QString());
            // 12 exercises of 10 operations, on the sheet and on its key alike.
            QCOMPARE(righe.size(), std::size_t(120));
            for (const test::RigaLetta& r : righe) {
                // The tops of a band's ten rows run from its start to 180 points below, as 325 to
                // 505. The cuts at 320 and 545 lie 5 points above the next band, so a line
                // slightly too high is still measured against its own band.
                const double fascia = r.y0 < 320 ? 100 : r.y0 < 545 ? 325 : 550;
                // The row number within the band: a top at 365 gives (365 - 325) / 20 = 2.
                const double riga = (r.y0 - fascia) / 20;
                // A twentieth of a row is one point of tolerance. The range is needed too: a line
                // at 300 would give exactly row 10, a whole number but below the band's last row,
                // 9.
                QVERIFY2(std::abs(riga - std::round(riga)) < 0.05 && riga > -0.05 && riga < 9.05,
                         qPrintable(QStringLiteral("a line at %1 pt").arg(r.y0)));
            }
            QVERIFY(p.Testo(750, 760).startsWith(
                QStringLiteral("Divisioni: saper operare e stabilire relazioni")));
            QVERIFY(p.Testo(760, 770).startsWith(QStringLiteral("Livello di difficoltà: Numeri da 30 a 60")));
            // On the key the kind line goes on with " SOLUZIONI"; cutting there leaves the same
            // text on both pages, and a line without the word is kept whole.
            QCOMPARE(p.Testo(74, 80).section(QStringLiteral(" SOLUZIONI"), 0, 0),
                     QStringLiteral("Calcola il numero o il segno secondo casualità"));
        }
        // With a single pupil the first page is the sheet and the second its key, each with its
        // own last footer line.
        QVERIFY(
            pagine[0].Testo(770, 790).startsWith(QStringLiteral("Scheda per alunni stampata con Quotello")));
        QVERIFY(pagine[1].Testo(770, 790).startsWith(
            QStringLiteral("Soluzioni per docenti stampate con Quotello")));
    }

    // Makes one row for each face the program offers on this machine, so the rows vary with the
    // installed fonts. An empty list fails here, since there would be nothing to try.
    void OgniCarattereFisso_data()
    {
        QTest::addColumn<QString>("faccia");
        const QStringList facce = FacceFisse();
        QVERIFY(!facce.isEmpty());
        for (const QString& f : facce)
            QTest::newRow(qPrintable(f)) << f;
    }
    void OgniCarattereFisso()
    {
        QFETCH(QString, faccia);
        Opzioni o = Scelte(2, 2, 12, 10);
        o.grande = true;
        o.faccia = faccia;
        const QString pdf = cartella.filePath(QStringLiteral("faccia.pdf"));
        QCOMPARE(SalvaPdf(pdf, GeneraClasse(o, QStringList{QStringLiteral("Rossi Mario")}, 11), o),
                 QString());
        // The reader places each word by the width of one character, so a face that did not keep a
        // fixed pitch would show up as misaligned lines.
        QCOMPARE(test::DifettiDocumento(pdf, {{QStringLiteral("Rossi Mario")}, true, 0, 1}), QString());
    }

    // A missing font fails the test rather than skipping it. When installed, it must be both first
    // in the list and the default face.
    void IlCarattereFacileQuandoCE()
    {
        // fonts-opendyslexic is in the test group of scripts/install-deps.sh.
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("OpenDyslexicMono")),
                 "OpenDyslexicMono is not installed (Debian's fonts-opendyslexic)");
        QCOMPARE(FacceFisse().front(), QStringLiteral("OpenDyslexicMono"));
        QCOMPARE(FacciaPredefinita(), QStringLiteral("OpenDyslexicMono"));
    }

    // A name of 200 characters, and one with a word longer than the name line, come out whole.
    void NomiLunghi_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("200 caratteri in parole")
            << (QStringList(40, QStringLiteral("Abcd")).join(QLatin1Char(' ')) + QStringLiteral(" Abcd"));
        // There is no blank to break at, so the name can only be kept whole by dividing the word
        // itself.
        QTest::newRow("una parola di 200") << QString(200, QLatin1Char('M'));
        QTest::newRow("lettere larghe")
            << QString(100, QChar(u'W')) + QLatin1Char(' ') + QString(99, QChar(u'W'));
        QTest::newRow("40 caratteri") << QStringLiteral("Giovanni Battista Maria Rossi Bianchi");
    }
    // Prints each name in both layouts and rebuilds it from the words found in the name's area of
    // the first page.
    void NomiLunghi()
    {
        QFETCH(QString, nome);
        for (const bool grande : {false, true}) {
            Opzioni o = Scelte(1, 0, 4, 5);
            o.grande = grande;
            const QString pdf = cartella.filePath(QStringLiteral("nome.pdf"));
            QCOMPARE(SalvaPdf(pdf, GeneraClasse(o, QStringList{nome}, 3), o), QString());
            const std::vector<test::PaginaLetta> pagine = test::LeggiPdf(pdf);
            QVERIFY(!pagine.empty());
            // The name's words, joined, are the name; none leaves the page or reaches the kind line.
            QString letto;
            // The strip from 45 to 74 points, right of 190, must hold the name alone: any other
            // word there would be joined to it and fail the comparison.
            for (const test::Parola& p : pagine.front().parole)
                if (p.y0 >= 45 && p.y0 < 74 && p.x0 > 190) {
                    letto += p.testo;
                    QVERIFY2(p.x1 <= 560 && p.y1 <= 75, qPrintable(p.testo));
                }
            // Blanks are left out on both sides, because the words are read back without them and
            // a divided word comes back in pieces.
            QCOMPARE(letto, QString(nome).remove(QLatin1Char(' ')));
        }
    }

    // SalvaPdf reports a failure as text and success as an empty string. Each case spoils one
    // thing only, so that the refusal can be put down to it.
    void SalvataggiCheNonRiescono()
    {
        const Opzioni o = Scelte(1, 0, 12, 10);
        const std::vector<Alunno> classe = GeneraClasse(o, 2, 5);
        struct {
            QString percorso;
            QString messaggio;
        } casi[] = {
            {cartella.filePath(QStringLiteral("manca/schede.pdf")), QStringLiteral("non esiste")},
            {cartella.path(), QStringLiteral("è una cartella")},
        };
        for (const auto& c : casi) {
            const QString errore = SalvaPdf(c.percorso, classe, o);
            QVERIFY2(errore.contains(c.messaggio), qPrintable(errore));
        }
        // Saving must not create the missing folder on its own.
        QVERIFY(!QFile::exists(cartella.filePath(QStringLiteral("manca"))));
        Opzioni sbagliate = o;
        sbagliate.copie = 0;
        const QString pdf = cartella.filePath(QStringLiteral("nessuno.pdf"));
        QVERIFY(!SalvaPdf(pdf, classe, sbagliate).isEmpty());
        QVERIFY(!SalvaPdf(pdf, {}, o).isEmpty());
        Opzioni senzaFaccia = o;
        // The face is tried in large print, where the choice of face applies; Liberation Sans is
        // proportional and cannot keep the columns aligned.
        senzaFaccia.grande = true;
        senzaFaccia.faccia = QStringLiteral("Liberation Sans");
        QVERIFY(SalvaPdf(pdf, classe, senzaFaccia).contains(QStringLiteral("non ha la spaziatura fissa")));
        QVERIFY2(!QFile::exists(pdf), "a failed save leaves no file");
        // Hidden files are listed as well and matched by part of the name, so a temporary file
        // left under a similar name is caught too.
        QCOMPARE(
            QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("nessuno")),
            QStringList());
    }

    // The same class seed, the same class; another seed, other sheets.
    void SemeDellaClasse()
    {
        const Opzioni o = Scelte(2, 2, 12, 10);
        // Two classes from seed 99 must agree pupil by pupil; the one from seed 100 is compared at
        // the same positions and must differ at each.
        const auto a = GeneraClasse(o, 28, 99), b = GeneraClasse(o, 28, 99), c = GeneraClasse(o, 28, 100);
        QSet<QString> codici;
        for (std::size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].codice, b[i].codice);
            QVERIFY(a[i].codice != c[i].codice);
            codici.insert(a[i].codice);
            // The code alone must rebuild the pupil's sheets, which is what lets a teacher get a
            // key again from the footer of a printed sheet.
            QCOMPARE(AlunnoDaCodice(a[i].codice)->schede.docenti, a[i].schede.docenti);
        }
        // 28 entries in the set mean 28 different codes within the class.
        QCOMPARE(codici.size(), 28);
    }

private:
    // Deletes the folder and the PDFs in it when the test object is destroyed.
    QTemporaryDir cartella;
};

// Creates the Qt application before the tests run, which fonts and printing need. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestDocumento)
#include "test_documento.moc"
