// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The real quotello-classe executable, started without any display, with the bad inputs a
// school's technician meets: its exit codes, its messages on standard error, the codes on
// standard output, and the PDF it leaves (read back) or does not leave. As root, the program runs
// as nobody, so that the rows about permissions mean the same for every user.
#include "PdfLetto.h"
#include "SenzaTerminale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// What one run of the program gave back. The code starts at -1, which a normal exit on this
// platform cannot give, so a run that did not start, crashed or timed out fails every comparison
// with an expected code.
struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

} // namespace

// Table-driven tests around one helper: the rows hold command lines, Esegui runs them in a process
// of its own and hands back an Esito, and the tests compare that with the row and with the files
// on disk. initTestCase writes the input files once into a temporary folder that the tests share.
// Tests that reuse a PDF name therefore remove the old file or replace its contents first, so that
// a result left by an earlier row cannot be taken for a new one.
class TestRigaDiComando : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and skips them if a check fails here.
    void initTestCase()
    {
        // QTemporaryDir makes a folder that only its owner can enter, so the permissions have to
        // be widened before another user can work in it.
        QVERIFY(cartella.isValid());
        // Open to the user the program runs as.
        QVERIFY(QFile::setPermissions(cartella.path(), QFileDevice::Permissions(0x7777)));
        // This folder is the program's HOME in Esegui, and also the existing folder given as --pdf
        // in one row of Errori_data.
        QDir(cartella.path()).mkdir(QStringLiteral("casa"));
        // In QFileDevice::Permissions the four hex digits are owner, current user, group and
        // others, each with 4 for read, 2 for write and 1 for execute. 0x7777 thus allows
        // everything to everyone.
        QFile::setPermissions(cartella.filePath(QStringLiteral("casa")), QFileDevice::Permissions(0x7777));
        QDir(cartella.path()).mkdir(QStringLiteral("sola_lettura"));
        // Read and execute without write: the program can enter and list the folder but cannot
        // create a file in it. Root would not be stopped by this, which is why Esegui changes
        // user.
        QFile::setPermissions(cartella.filePath(QStringLiteral("sola_lettura")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The program is started from a copy in the test's folder, which the user it runs as can reach
        // wherever the build folder lies.
        programma = cartella.filePath(QStringLiteral("quotello-classe"));
        QVERIFY(QFile::copy(QStringLiteral(QUOTELLO_CLASSE), programma));
        // Read and execute for everyone, write for the owner only: the user that Esegui switches
        // to can start the copy but not change it.
        QVERIFY(QFile::setPermissions(programma, QFileDevice::Permissions(0x7555)));
        // The escapes are the UTF-8 bytes of ò and of the curly apostrophe. The literal is cut
        // after \x99 because a hex escape takes in every hex digit that follows, and the A of
        // Amico is one. The blank line must not become a pupil: the tests expect three names.
        Scrivi(QStringLiteral("classe.txt"), "Rossi Mario\nNicol\xC3\xB2 D\xE2\x80\x99"
                                             "Amico\n\nBianchi Anna\n");
        // The first and third names differ only in case; the "doppioni" row expects them to count
        // as the same name.
        Scrivi(QStringLiteral("doppi.txt"), "Rossi Mario\nBianchi Anna\nrossi mario\n");
        // The header row must not become a pupil, and surname and given name are joined from their
        // two columns: "Rossi" and "Mario" give "Rossi Mario".
        Scrivi(QStringLiteral("registro.csv"),
               "N.;Cognome;Nome;Nato il\n1;Rossi;Mario;02/03/2016\n2;Verdi;Lia;05/11/2016\n");
        Scrivi(QStringLiteral("vuoto.txt"), "");
        // A PDF of another program's (a circular from the office), as one begins.
        Scrivi(QStringLiteral("altro.pdf"), "%PDF-1.7\n1 0 obj\n<< /Creator (Ufficio) >>\nendobj\n");
        // Unlike vuoto.txt this file has bytes in it, but only blanks, tabs and line ends. Both
        // must lead to the same message about an empty list.
        Scrivi(QStringLiteral("bianco.txt"), "\n  \n\t\n");
        // The length is given because the data contains zero bytes; built from the bare literal,
        // the array would end at the first of them, after 8 bytes instead of 18.
        Scrivi(QStringLiteral("binario.png"), QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\x00\x00", 18));
        QByteArray cinquecento;
        for (int i = 1; i <= 500; ++i)
            cinquecento += "Alunno " + QByteArray::number(i) + "\n";
        Scrivi(QStringLiteral("scuola.txt"), cinquecento);
        // Exactly 200 characters, the longest name that Classi expects to be accepted; the next
        // file adds one "x" and is refused with 201.
        Scrivi(QStringLiteral("lungo.txt"), Lungo().toUtf8() + "\n");
        Scrivi(QStringLiteral("troppo_lungo.txt"), Lungo().toUtf8() + "x\n");
        Scrivi(QStringLiteral("chiuso.txt"), "Rossi Mario\n");
        // Scrivi opens the file to everyone, so the permissions can be taken away only after it
        // has written.
        QFile::setPermissions(cartella.filePath(QStringLiteral("chiuso.txt")), QFileDevice::Permissions());
    }

    // Each row is a command line that must fail, with its exit code and a piece of the message.
    // The codes are those the help lists: 2 for options, 3 for the list, 4 for a sheet code, 5 for
    // the PDF. An @ stands for the test's folder, whose path is known only at run time.
    void Errori_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("messaggio");

        // The joined form, option and value in one argument. Esegui recognises this prefix as well
        // as arguments that begin with @.
        const QString pdf = QStringLiteral("--pdf=@/schede.pdf");
        // The messages contain characters beyond ASCII, such as « and è, so they are read as UTF-8
        // before they are compared.
        const auto Riga = [&](const char* nome, QStringList argomenti, int codice, const char* messaggio) {
            QTest::newRow(nome) << argomenti << codice << QString::fromUtf8(messaggio);
        };
        Riga("opzione sconosciuta", {"--colore", "rosso"}, 2, "l'opzione --colore non esiste");
        Riga("argomento sciolto", {"classe.txt"}, 2, "non so che cosa fare di «classe.txt»");
        Riga("valore mancante", {"--numero", "3", pdf, "--livello"}, 2, "manca il valore dopo --livello");
        Riga("livello 5", {"--numero", "3", pdf, "--livello", "5"}, 2, "--livello vale 1, 2, 3 o 4, non «5»");
        Riga("livello non numero", {"--numero", "3", pdf, "--livello=due"}, 2,
             "--livello vale 1, 2, 3 o 4, non «due»");
        Riga("tipo sconosciuto", {"--numero", "3", pdf, "--tipo", "divisione"}, 2,
             "--tipo vale numero, segno o misto");
        Riga("6 esercizi", {"--numero", "3", pdf, "--esercizi", "6"}, 2,
             "--esercizi vale 4, 8 o 12, non «6»");
        Riga("7 operazioni", {"--numero", "3", pdf, "--operazioni", "7"}, 2, "--operazioni vale 5 o 10");
        Riga("0 copie", {"--numero", "3", pdf, "--copie", "0"}, 2, "--copie va da 1 a 10, non «0»");
        Riga("11 copie", {"--numero", "3", pdf, "--copie", "11"}, 2, "--copie va da 1 a 10, non «11»");
        Riga("41 alunni", {"--numero", "41", pdf}, 2, "--numero va da 1 a 40, non «41»");
        Riga("0 alunni", {"--numero", "0", pdf}, 2, "--numero va da 1 a 40, non «0»");
        Riga("soluzioni dove", {"--numero", "3", pdf, "--soluzioni", "sopra"}, 2,
             "--soluzioni vale dopo, fine o nessuna");
        Riga("due classi", {"--numero", "3", "--alunni", "@/classe.txt", pdf}, 2, "si escludono");
        // The code itself is a good one, so the refusal comes from the second option alone, and
        // with 2 rather than 4.
        Riga("codice e livello", {"--codice", "2222-22PY", "--livello", "2", pdf}, 2,
             "--livello non serve con --codice");
        Riga("opzione due volte", {"--numero", "3", "--livello", "2", "--livello", "3", pdf}, 2,
             "--livello è scritta due volte");
        Riga("senza pdf", {"--numero", "3"}, 2, "indica il file da scrivere: --pdf FILE");
        Riga("senza classe", {pdf}, 2, "indica la classe");
        Riga("interruttore con valore", {"--numero", "3", pdf, "--grande=si"}, 2,
             "--grande non vuole un valore");
        Riga("carattere senza grande", {"--numero", "3", pdf, "--carattere", "Liberation Mono"}, 2,
             "--carattere vale solo con --grande");
        Riga("carattere non fisso", {"--numero", "3", pdf, "--grande", "--carattere", "Liberation Sans"}, 2,
             "il carattere «Liberation Sans» non è installato o non ha la spaziatura fissa");
        // The @ in the expected message is replaced too, in Errori, so the row checks that the
        // full path is shown.
        Riga("file mancante", {"--alunni", "@/nessuno.txt", pdf}, 3, "Il file «@/nessuno.txt» non esiste.");
        Riga("file illeggibile", {"--alunni", "@/chiuso.txt", pdf}, 3, "non hai il permesso di leggerlo");
        Riga("cartella come elenco", {"--alunni", "@", pdf}, 3, "è una cartella, non un elenco di nomi");
        Riga("file binario", {"--alunni", "@/binario.png", pdf}, 3, "contiene dati binari");
        Riga("file vuoto", {"--alunni", "@/vuoto.txt", pdf}, 3, "L'elenco è vuoto");
        Riga("solo righe vuote", {"--alunni", "@/bianco.txt", pdf}, 3, "L'elenco è vuoto");
        Riga("500 nomi", {"--alunni", "@/scuola.txt", pdf}, 3,
             "L'elenco contiene 500 nomi: una classe ne ha al massimo 40.");
        Riga("nome di 201", {"--alunni", "@/troppo_lungo.txt", pdf}, 3,
             "Il nome alla riga 1 ha 201 caratteri");
        Riga("codice sbagliato", {"--codice", "ABCD-EFGH", pdf}, 4, "Il codice «ABCD-EFGH» non è giusto");
        Riga("codice con lo zero", {"--codice", "2222-02PY", pdf}, 4, "i codici non usano 0, O, 1, I e L");
        // The hyphen is not counted: "2222-2PY" is 8 characters long as typed but has 7 that
        // belong to the code.
        Riga("codice corto", {"--codice", "2222-2PY", pdf}, 4, "ha 7 caratteri: un codice ne ha 8");
        Riga("codice vuoto", {"--codice", " ", pdf}, 4, "Il codice è vuoto");
        // One bad code spoils the whole run: the good one before it must not lead to a PDF or to a
        // line on standard output.
        Riga("un codice buono e uno no", {"--codice", "2222-22PY", "--codice", "2222-22PZ", pdf}, 4,
             "«2222-22PZ» non è giusto");
        Riga("cartella di sola lettura", {"--numero", "2", "--pdf", "@/sola_lettura/schede.pdf"}, 5,
             "Non hai il permesso di scrivere nella cartella «@/sola_lettura»");
        Riga("cartella mancante", {"--numero", "2", "--pdf", "@/manca/schede.pdf"}, 5,
             "La cartella «@/manca» non esiste");
        // The list exists and is not a PDF, yet 2 is expected and not 5: the clash between the two
        // options has to be told ahead of the refusal to overwrite.
        Riga("pdf sull'elenco", {"--alunni", "@/classe.txt", "--pdf", "@/classe.txt"}, 2,
             "--pdf e --alunni sono lo stesso file");
        Riga("pdf su un file che non è un PDF", {"--numero", "2", "--pdf", "@/registro.csv"}, 5,
             "«@/registro.csv» esiste già e non è un PDF di Quotello: non lo sovrascrivo");
        Riga("pdf su un PDF di un altro programma", {"--numero", "2", "--pdf", "@/altro.pdf"}, 5,
             "«@/altro.pdf» esiste già e non è un PDF di Quotello: non lo sovrascrivo");
        Riga("pdf su una cartella", {"--numero", "2", "--pdf", "@/casa"}, 5,
             "è una cartella: scrivi il nome del file PDF");
    }
    // Besides the message and the code, a failed run must leave standard output empty and no file
    // behind.
    void Errori()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QFETCH(QString, messaggio);
        QFile::remove(cartella.filePath(QStringLiteral("schede.pdf")));
        const Esito e = Esegui(argomenti);
        // The message is checked before the code, so that a failing row prints what the program
        // really wrote to standard error.
        QVERIFY2(e.errori.contains(messaggio.replace(QLatin1Char('@'), cartella.path())),
                 qPrintable(e.errori));
        QCOMPARE(e.codice, codice);
        QCOMPARE(e.uscita, QString());
        QVERIFY2(!QFile::exists(cartella.filePath(QStringLiteral("schede.pdf"))), "no PDF after a failure");
        // Looks for any name containing "schede", hidden files included, so that a partly written
        // temporary file named after the target is found as well.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("schede")),
                 QStringList());
        QCOMPARE(
            QDir(cartella.filePath(QStringLiteral("sola_lettura"))).entryList(QDir::Files | QDir::Hidden),
            QStringList());
    }

    // The names are those expected on the pages, not those typed. The column chiavi is 0 where
    // --soluzioni is not given, 1 for "fine" and 2 for "nessuna".
    void Classi_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QStringList>("nomi");
        QTest::addColumn<bool>("grande");
        QTest::addColumn<int>("chiavi");
        QTest::addColumn<int>("copie");
        QTest::addColumn<QString>("avviso");
        const QStringList classe{"Rossi Mario", "Nicolò D’Amico", "Bianchi Anna"};
        QTest::newRow("elenco, livello 2, segno")
            << QStringList{"--livello", "2", "--tipo", "segno", "--alunni", "@/classe.txt"} << classe << false
            << 0 << 1 << QString();
        QTest::newRow("registro CSV, soluzioni alla fine, regole")
            << QStringList{"--alunni",         "@/registro.csv", "--soluzioni", "fine",
                           "--senza-ripetute", "--senza-banali", "--tipo=misto"}
            << QStringList{"Rossi Mario", "Verdi Lia"} << false << 1 << 1 << QString();
        // With --numero the pupils have no names, so two empty strings are expected. Two copies
        // change the pages but not standard output, which still has one line per pupil.
        QTest::newRow("numero, 8 per 5, due copie")
            << QStringList{"--numero", "2",       "--esercizi", "8",         "--operazioni",
                           "5",        "--copie", "2",          "--livello", "4"}
            << QStringList{"", ""} << false << 0 << 2 << QString();
        QTest::newRow("grande") << QStringList{"--alunni", "@/classe.txt", "--grande", "--livello", "3"}
                                << classe << true << 0 << 1 << QString();
        // The font's name is typed in lower case on purpose: it must be found all the same.
        QTest::newRow("grande in Liberation Mono, senza soluzioni")
            << QStringList{"--numero",        "1",           "--grande", "--carattere",
                           "liberation mono", "--soluzioni", "nessuna"}
            << QStringList{""} << true << 2 << 1 << QString();
        // Repeated names are not an error: the run ends with 0, a warning goes to standard error,
        // and each repeated name gets a number while keeping its own spelling.
        QTest::newRow("doppioni") << QStringList{"--alunni", "@/doppi.txt"}
                                  << QStringList{"Rossi Mario (1)", "Bianchi Anna", "rossi mario (2)"}
                                  << false << 0 << 1
                                  << QStringLiteral("attenzione: «Rossi Mario» è nell'elenco 2 volte");
        QTest::newRow("nome di 200 caratteri")
            << QStringList{"--alunni", "@/lungo.txt"} << QStringList{Lungo()} << false << 0 << 1 << QString();
    }
    void Classi()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QStringList, nomi);
        QFETCH(bool, grande);
        QFETCH(int, chiavi);
        QFETCH(int, copie);
        QFETCH(QString, avviso);
        const QString pdf = cartella.filePath(QStringLiteral("classe.pdf"));
        QFile::remove(pdf);
        const Esito e = Esegui(argomenti + QStringList{"--pdf", pdf});
        QCOMPARE(e.codice, 0);
        // Without an expected warning, only text that names the program counts as a fault; other
        // output on standard error, from a library for instance, does not fail the row.
        if (avviso.isEmpty())
            QVERIFY2(!e.errori.contains(QStringLiteral("quotello-classe")), qPrintable(e.errori));
        else
            QVERIFY2(e.errori.contains(avviso), qPrintable(e.errori));
        QStringList codici;
        // An empty string means that no defect was found. The call also fills codici with the
        // codes read from the pages; QCOMPARE leaves the test on a defect, so the loop below is
        // reached only after a good reading.
        QCOMPARE(quotello::test::DifettiDocumento(pdf, {nomi, grande, chiavi, copie}, &codici), QString());
        // Standard output: one "CODE<tab>name" line per pupil, in the list's order.
        QStringList righe;
        // A pupil without a name still gets the tab, so the line for --numero is the code followed
        // by a tab and nothing else.
        for (int i = 0; i < nomi.size(); ++i)
            righe.append(codici[i] + QLatin1Char('\t') + nomi[i]);
        QCOMPARE(e.uscita, righe.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    // The codes printed on a class's pages give the same sheets again, alone or together; a code
    // with one character changed is told.
    void CodiciDiNuovo()
    {
        const QString pdf = cartella.filePath(QStringLiteral("classe.pdf"));
        const QString ristampa = cartella.filePath(QStringLiteral("ristampa.pdf"));
        const Esito classe =
            Esegui({"--alunni", cartella.filePath(QStringLiteral("classe.txt")), "--livello", "3", "--tipo",
                    "misto", "--esercizi", "8", "--senza-ripetute", "--pdf", pdf});
        QCOMPARE(classe.codice, 0);
        QStringList codici;
        QCOMPARE(quotello::test::DifettiDocumento(
                     pdf, {{"Rossi Mario", "Nicolò D’Amico", "Bianchi Anna"}, false, 0, 1}, &codici),
                 QString());
        QStringList argomenti;
        // The codes are given back as someone might type them, in lower case and without the
        // hyphen: "2222-22PY" would become "222222py". The sheets must come out the same.
        for (const QString& c : codici)
            argomenti << QStringLiteral("--codice") << c.toLower().remove(QLatin1Char('-'));
        const Esito di_nuovo = Esegui(argomenti + QStringList{"--pdf", ristampa});
        QCOMPARE(di_nuovo.codice, 0);
        QStringList ancora;
        // A code does not bring back the pupil's name, so the reprint is expected to have three
        // nameless sheets.
        QCOMPARE(quotello::test::DifettiDocumento(ristampa, {{"", "", ""}, false, 0, 1}, &ancora), QString());
        QCOMPARE(ancora, codici);
        // The same lines where they stood on the class's pages.
        const auto prima = quotello::test::LeggiPdf(pdf), dopo = quotello::test::LeggiPdf(ristampa);
        // Equal page counts keep dopo[i] within range in the loop that follows.
        QCOMPARE(prima.size(), dopo.size());
        for (std::size_t i = 0; i < prima.size(); ++i)
            QCOMPARE(dopo[i].Testo(95, 842), prima[i].Testo(95, 842));

        QString sbagliato = codici.front();
        // The third character becomes Z, or Y where it was already Z, so the code is certain to
        // differ from the good one in exactly one place.
        sbagliato[2] = sbagliato[2] == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
        const Esito errato = Esegui({"--codice", sbagliato, "--pdf", ristampa});
        QCOMPARE(errato.codice, 4);
        QVERIFY2(
            errato.errori.contains(QStringLiteral("forse un carattere è sbagliato o due sono scambiati")),
            qPrintable(errato.errori));
    }

    // --fronte-retro: read back as printed on both sides, every piece of paper holds the pages of
    // one sheet only (a pupil's, or a key), with a blank back where the sheet ends on a front.
    void FronteRetro_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("fogli"); // pieces of paper; -1 where the faces decide
        QTest::addColumn<int>("bianche");
        // Three pupils with a sheet and a key each make 3 x 2 = 6 pieces of paper, each printed on
        // the front only, hence 6 blank backs.
        QTest::newRow("keys after each pupil") << QStringList{"--numero", "3"} << 6 << 6;
        // Two sheets and two keys make 4 pieces of paper, and two copies make 8.
        QTest::newRow("keys at the end, two copies")
            << QStringList{"--numero", "2", "--soluzioni", "fine", "--copie", "2"} << 8 << 8;
        QTest::newRow("no keys") << QStringList{"--numero", "3", "--soluzioni", "nessuna"} << 3 << 3;
        QTest::newRow("large print") << QStringList{"--alunni", "@/classe.txt", "--grande"} << -1 << -1;
        QTest::newRow("large print, keys at the end")
            << QStringList{"--alunni", "@/classe.txt", "--grande", "--soluzioni", "fine"} << -1 << -1;
    }
    void FronteRetro()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, fogli);
        QFETCH(int, bianche);
        argomenti.replaceInStrings(QStringLiteral("@"), cartella.path());
        const QString pdf = cartella.filePath(QStringLiteral("fronte_retro.pdf"));
        QFile::remove(pdf);
        const Esito e = Esegui(argomenti + QStringList{"--fronte-retro", "--pdf", pdf});
        QCOMPARE(e.codice, 0);
        int letti = 0, vuote = 0;
        const QString difetti = quotello::test::DifettiFronteRetro(pdf, &letti, &vuote);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti));
        // The large-print rows carry -1 because their number of pages is not fixed here; for them
        // the checks on defects and the sum at the end have to do.
        if (fogli >= 0) {
            QCOMPARE(letti, fogli);
            QCOMPARE(vuote, bianche);
        }
        // The same class without the option: the same pages without the blank backs.
        const Esito senza = Esegui(argomenti + QStringList{"--seme", "1", "--pdf", pdf});
        QCOMPARE(senza.codice, 0);
        // The pages have to be counted now: the next run writes to the same file.
        const int pagine = static_cast<int>(quotello::test::LeggiPdf(pdf).size());
        // The same --seme in both runs gives the same class, so that the two page counts can be
        // compared.
        const Esito con = Esegui(argomenti + QStringList{"--seme", "1", "--fronte-retro", "--pdf", pdf});
        QCOMPARE(con.codice, 0);
        QCOMPARE(quotello::test::DifettiFronteRetro(pdf, &letti, &vuote), QString());
        // Two faces per piece of paper less the blank ones are the printed pages. In the first row
        // that is 2 x 6 - 6 = 6, three sheets and three keys.
        QCOMPARE(2 * letti - vuote, pagine);
    }

    // A file of that name is replaced only where it is a PDF the program wrote; a class list, an
    // empty file or another program's PDF stays as it was.
    void Sovrascrittura_data()
    {
        QTest::addColumn<QByteArray>("prima");
        QTest::addColumn<int>("codice");
        QTest::newRow("a PDF of the program's") << PdfDiQuotello() << 0;
        // Producer says Quotello but Creator does not: it is the creator that decides whether a
        // file may be replaced.
        QTest::newRow("another program's PDF")
            << QByteArray("%PDF-1.7\n1 0 obj\n<< /Creator (Ufficio) /Producer (Quotello) >>\nendobj\n") << 5;
        QTest::newRow("a class list") << QByteArray("Rossi Mario\nVerdi Lia\n") << 5;
        QTest::newRow("an empty file") << QByteArray() << 5;
    }
    void Sovrascrittura()
    {
        QFETCH(QByteArray, prima);
        QFETCH(int, codice);
        // Scrivi leaves the file writable by everyone, so a refusal can come only from what the
        // file contains and not from its permissions.
        Scrivi(QStringLiteral("esistente.pdf"), prima);
        const QString pdf = cartella.filePath(QStringLiteral("esistente.pdf"));
        const Esito e = Esegui({"--numero", "2", "--pdf", pdf});
        QCOMPARE(e.codice, codice);
        QFile dopo(pdf);
        QVERIFY(dopo.open(QIODevice::ReadOnly));
        const QByteArray letto = dopo.readAll();
        if (codice == 0) {
            // Two pupils, with one page for the sheet and one for the key each, make 4 pages; the
            // short stub written before has been replaced by a real document.
            QCOMPARE(quotello::test::LeggiPdf(pdf).size(), std::size_t(4));
        } else {
            QCOMPARE(letto, prima);
            QVERIFY2(e.errori.contains(
                         QStringLiteral("esiste già e non è un PDF di Quotello: non lo sovrascrivo")),
                     qPrintable(e.errori));
        }
    }

    // A disk that fills up while the PDF is written: nothing is left of the new file, and an
    // older file of that name stays as it was. The file-size limit stands in for the full disk
    // (a small file system needs privileges): writing beyond it fails as a full disk does.
    void DiscoPieno()
    {
        const QString pdf = cartella.filePath(QStringLiteral("vecchio.pdf"));
        // Yesterday's PDF of the program's, which it may replace.
        const QByteArray ieri = PdfDiQuotello();
        Scrivi(QStringLiteral("vecchio.pdf"), ieri);
        QFile::setPermissions(pdf, QFileDevice::Permissions(0x6666));
        // The limit is 16 blocks of 512 bytes, 8192 bytes in all, which the PDF for 28 pupils must
        // exceed for this test to mean anything.
        const Esito e = Esegui({"--numero", "28", "--pdf", pdf}, 16);
        QCOMPARE(e.codice, 5);
        QVERIFY2(e.errori.contains(QStringLiteral("il disco è pieno?")), qPrintable(e.errori));
        QFile vecchio(pdf);
        QVERIFY(vecchio.open(QIODevice::ReadOnly));
        QCOMPARE(vecchio.readAll(), ieri);
        // The old file must be the only one with this name in it; a temporary file left by the
        // interrupted writing would show up here.
        QCOMPARE(
            QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("vecchio")),
            QStringList{"vecchio.pdf"});
    }

    // A session's platform in the environment, and no display to reach: the PDF is written all the same.
    void PiattaformaDelDesktopSenzaSchermo_data()
    {
        QTest::addColumn<QString>("piattaforma");
        QTest::newRow("xcb") << QStringLiteral("xcb");
        QTest::newRow("wayland") << QStringLiteral("wayland");
    }
    void PiattaformaDelDesktopSenzaSchermo()
    {
        QFETCH(QString, piattaforma);
        const QString pdf = cartella.filePath(QStringLiteral("piattaforma.pdf"));
        QFile::remove(pdf);
        // The 0 means no limit on file size; it is there only to reach the third parameter. A Qt
        // program that really tried to start on xcb without a display would abort, and the code
        // would stay at -1.
        const Esito e = Esegui({"--numero", "1", "--pdf", pdf}, 0, piattaforma);
        QCOMPARE(e.codice, 0);
        QCOMPARE(quotello::test::DifettiDocumento(pdf, {{""}, false, 0, 1}), QString());
    }

    void AiutoEVersione()
    {
        QCOMPARE(Lungo().size(), 200);
        const Esito aiuto = Esegui({"--help"});
        QCOMPARE(aiuto.codice, 0);
        // Only fragments are looked for, so the help can be reworded around them, but the options
        // and the meaning of each exit code must stay in it.
        for (const char* pezzo : {"--livello N", "--tipo T", "--alunni FILE", "--codice CODICE", "--copie N",
                                  "--grande", "--pdf FILE", "0 fatto", "2 opzioni sbagliate",
                                  "3 elenco non leggibile", "4 codice sbagliato", "5 PDF non salvato"})
            QVERIFY2(aiuto.uscita.contains(QString::fromUtf8(pezzo)), pezzo);
        QCOMPARE(Esegui({"-h"}).uscita, aiuto.uscita);
        const Esito versione = Esegui({"--version"});
        QCOMPARE(versione.codice, 0);
        // The whole output must be one line, the program's name and three numbers separated by
        // dots, such as "quotello-classe 1.2.3".
        QVERIFY2(QRegularExpression(QStringLiteral("^quotello-classe \\d+\\.\\d+\\.\\d+\n$"))
                     .match(versione.uscita)
                     .hasMatch(),
                 qPrintable(versione.uscita));
        // One font per line: the output is split so that a whole line has to match, not just a
        // part of a longer name.
        const Esito caratteri = Esegui({"--caratteri"});
        QCOMPARE(caratteri.codice, 0);
        QVERIFY2(caratteri.uscita.split(QLatin1Char('\n')).contains(QStringLiteral("Liberation Mono")),
                 qPrintable(caratteri.uscita));
    }

private:
    // 39 words of 4 letters are 156 characters, the 38 blanks between them bring it to 194, and "
    // Mario" adds 6: 200 in all. AiutoEVersione checks this sum, since the rows at the limit
    // depend on it.
    static QString Lungo()
    {
        return QStringList(39, QStringLiteral("Abcd")).join(QLatin1Char(' ')) + QStringLiteral(" Mario");
    }

    // The beginning of a PDF the program wrote: its creator in the information dictionary, in
    // UTF-16 as QPdfWriter writes it.
    static QByteArray PdfDiQuotello()
    {
        // The length is needed here too, because in UTF-16 each of these letters comes with a zero
        // byte. The literal has 53 bytes; after a change to the text the number must be counted
        // again.
        return QByteArray("%PDF-1.4\n1 0 obj\n<<\n/Creator (\xfe\xff\0Q\0u\0o\0t\0e\0l\0l\0o)\n>>\n", 53);
    }

    // Replaces any file of that name, then opens it to reading and writing by everyone, since the
    // program may run as a user other than the one who wrote it. A string literal passed as data
    // ends at its first zero byte, so binary data needs a QByteArray with its length.
    void Scrivi(const QString& nome, const QByteArray& dati)
    {
        QFile f(cartella.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(dati), dati.size());
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::Permissions(0x6666)));
    }

    // Runs the program with no display, an Italian locale and a home of its own; a limit on the
    // size of the files it writes, in 512-byte blocks, when blocchi is not 0.
    Esito Esegui(QStringList argomenti, int blocchi = 0, const QString& piattaforma = {})
    {
        // The list is passed by value, so the caller's arguments keep their @. Only arguments that
        // begin with one of these two forms are changed.
        for (QString& a : argomenti)
            if (a.startsWith(QLatin1Char('@')) || a.startsWith(QLatin1String("--pdf=@")))
                a.replace(QLatin1Char('@'), cartella.path());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // LANGUAGE, LC_ALL and LC_MESSAGES would take precedence over the LANG set below, and the
        // messages might no longer be in Italian. The others could lead the program to the display
        // of whoever runs the tests.
        for (const char* via : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                                "LANGUAGE", "LC_MESSAGES", "LC_ALL"})
            ambiente.remove(QString::fromLatin1(via));
        ambiente.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
        if (!piattaforma.isEmpty())
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
        ambiente.insert(QStringLiteral("HOME"), cartella.filePath(QStringLiteral("casa")));
        QStringList comando;
        // The change of user comes first in the command, so the shell and the program both run
        // without root's rights. The supplementary groups are dropped as well, or they could still
        // open files to it.
        if (geteuid() == 0)
            comando << QStringLiteral("setpriv") << QStringLiteral("--reuid=65534")
                    << QStringLiteral("--regid=65534") << QStringLiteral("--clear-groups");
        // After -c and its script, the next argument becomes $0 and the rest "$@", so arguments
        // with blanks arrive whole. With exec the program takes the shell's place and its exit
        // code comes back directly. An ignored signal stays ignored across exec: with XFSZ
        // ignored, writing past the limit returns an error instead of killing the program.
        comando << QStringLiteral("sh") << QStringLiteral("-c")
                << (blocchi > 0
                        ? QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(blocchi)
                        : QStringLiteral("exec \"$0\" \"$@\""))
                << programma << argomenti;
        QProcess p;
        quotello::SenzaTerminale(p);
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(cartella.path());
        // start takes the list by reference, so by the time it runs the first item has been
        // removed from it, and the arguments do not repeat the command.
        p.start(comando.takeFirst(), comando);
        Esito e;
        // waitForFinished is also false when the command could not be started. In these cases the
        // Esito goes back as it was made, with -1 and no text; a process still running after 60
        // seconds is killed when p is destroyed.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return e;
        e.codice = p.exitCode();
        e.uscita = QString::fromUtf8(p.readAllStandardOutput());
        e.errori = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    // Shared by the whole run and deleted with its contents when the test object is destroyed.
    QTemporaryDir cartella;
    QString programma;
};

// The test itself runs on a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(TestRigaDiComando)
#include "test_riga_di_comando.moc"
