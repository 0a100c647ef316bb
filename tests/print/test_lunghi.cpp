// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Long jobs and a scheduler apart from the program, through a private CUPS scheduler: a printer
// that prints for a long time without counting a page (the socket, USB and LPD backends, a PPD
// filter chain that counts every page at once) prints whole and untold, behind a colleague's long
// job too; and the age of a hand-over's held job is the scheduler's own, whatever this machine's
// clock says. The bounds are shortened here so that "minutes" take seconds; their lengths are
// the program's.
#include "Banco.h"
#include "CodaCups.h"
#include "CupsPrivato.h"
#include "Generazione.h"
#include "LavoriInCorso.h"
#include "ProxyLento.h"
#include "SenzaTerminale.h"
#include "StampaScheda.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace quotello {
namespace {

const QString Problema = QString::fromUtf8(MessaggioProblemaStampa.data());

// One print command with the real printer, its job followed as the worksheet window follows it.
class StampaSeguita {
public:
    explicit StampaSeguita(LimitiCups limiti)
    {
        GeneratoreCasuale fonte;
        const Scelta scelta{Livelli[1], TipiEsercizio[1]};
        const Schede schede = GeneraScheda(scelta, {}, fonte);
        const FabbricaStampante fabbrica = [limiti] { return NuovaStampanteCups(limiti); };
        const Avviso avviso = [this](const std::string& s) { messaggi_ << QString::fromStdString(s); };
        const Consegna consegna = [this](std::unique_ptr<Lavoro> lavoro) {
            lavori_.Segui(std::move(lavoro), [this] { messaggi_ << Problema; });
        };
        Stampa(Pagina::Di(TipoStampa::Docenti, scelta, {}, schede.docenti), fabbrica, avviso, consegna);
    }

    bool Attendi(int ms) { return lavori_.Quanti() == 0 || fine_.wait(ms); }
    const QStringList& Messaggi() const { return messaggi_; }

private:
    LavoriInCorso lavori_;
    QSignalSpy fine_{&lavori_, &LavoriInCorso::LavoroFinito};
    QStringList messaggi_;
};

// The states of every job the scheduler knows, finished ones included, oldest first.
QList<int> Storia()
{
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    ipp_t* risposta = cupsDoRequest(http, richiesta, "/");
    httpClose(http);
    QList<int> stati;
    for (ipp_attribute_t* a = ippFindAttribute(risposta, "job-state", IPP_TAG_ENUM); a;
         a = ippFindNextAttribute(risposta, "job-state", IPP_TAG_ENUM))
        stati << ippGetInteger(a, 0);
    ippDelete(risposta);
    return stati;
}

// The held jobs of this user named as a hand-over under way, by number.
QList<int> InConsegna()
{
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    // The job's name is its owner's to read.
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const Chiesti[] = {"job-id", "job-name", "job-state"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, Chiesti);
    // A connection of its own: the scheduler may have started again since the last question.
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    ipp_t* risposta = cupsDoRequest(http, richiesta, "/");
    httpClose(http);
    // One group of attributes a job, in the scheduler's order, a nameless one between groups.
    QList<int> numeri;
    int numero = 0, stato = 0;
    bool nome = false;
    const auto fine = [&] {
        if (numero && nome && stato == IPP_JSTATE_HELD)
            numeri << numero;
        numero = stato = 0;
        nome = false;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(risposta); a; a = ippNextAttribute(risposta)) {
        const char* n = ippGetName(a);
        if (!n)
            fine();
        else if (!std::strcmp(n, "job-id"))
            numero = ippGetInteger(a, 0);
        else if (!std::strcmp(n, "job-name"))
            nome = !std::strcmp(ippGetString(a, 0, nullptr), "Scheda Quotello (in consegna)");
        else if (!std::strcmp(n, "job-state"))
            stato = ippGetInteger(a, 0);
    }
    fine();
    ippDelete(risposta);
    return numeri;
}

// `lp` on the same road (CUPS_SERVER `server`, "" for the scheduler itself), never reading the
// terminal: its exit code, what it said, how long it took, and how many pages then came out.
struct EsitoLp {
    int uscita = -1;
    QString detto;
    qint64 ms = 0;
    qsizetype pagine = 0;
};

EsitoLp Lp(const CupsPrivato& cups, const QString& server, const QStringList& argomenti)
{
    const qsizetype prima = cups.Lavori().size();
    QProcess lp;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!server.isEmpty())
        ambiente.insert(QStringLiteral("CUPS_SERVER"), server);
    lp.setProcessEnvironment(ambiente);
    lp.setProcessChannelMode(QProcess::MergedChannels);
    SenzaTerminale(lp);
    QElapsedTimer tempo;
    tempo.start();
    lp.start(QStandardPaths::findExecutable(QStringLiteral("lp")), argomenti);
    EsitoLp esito;
    if (!lp.waitForFinished(90000)) {
        lp.kill();
        lp.waitForFinished();
    }
    esito.ms = tempo.elapsed();
    esito.uscita = lp.exitStatus() == QProcess::NormalExit ? lp.exitCode() : -1;
    esito.detto = QString::fromLocal8Bit(lp.readAll()).trimmed();
    // Its job printed, or ended otherwise, before the pages are counted.
    const QDeadlineTimer termine(30000);
    while (!cups.InAttesa().isEmpty() && !termine.hasExpired())
        QTest::qWait(100);
    esito.pagine = cups.Lavori().size() - prima;
    return esito;
}

// A job whose hand-over leaves the program `ms` after the exit asks for it (never, when negative).
class LavoroInViaggio final : public Lavoro {
public:
    explicit LavoroInViaggio(int ms) : ms_(ms) {}
    void Segui(std::function<void(bool)>) override {}
    void Congeda(std::function<void()> fatto) override
    {
        if (ms_ >= 0)
            QTimer::singleShot(ms_, std::move(fatto));
    }

private:
    const int ms_;
};

} // namespace

class LavoriLunghi : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsPrivato> cups_;
    QString documento_;

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
        documento_ = cups_->Cartella() + QStringLiteral("/collega.txt");
        QFile f(documento_);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Verifica di un collega\n") > 0);
    }

    void cleanupTestCase() { cups_.reset(); }

    void cleanup() { QVERIFY2(cups_->Ripristina(), qPrintable(cups_->Errore())); }

    // A printer that streams each job for 4 s saying only "Connected to printer.", four times
    // the bound of 1 s for a printer that cannot be reached: the class set prints and nothing is
    // told, with no page count, with every page counted at once, and behind a colleague's long
    // job on the same printer.
    void StampaLungaSenzaConteggi_data()
    {
        QTest::addColumn<int>("pagineDiColpo");
        QTest::addColumn<bool>("dietroUnCollega");
        QTest::newRow("nessun conteggio") << 0 << false;
        QTest::newRow("tutte le pagine contate all'inizio") << 80 << false;
        QTest::newRow("dietro il lavoro lungo di un collega") << 0 << true;
    }

    void StampaLungaSenzaConteggi()
    {
        QFETCH(int, pagineDiColpo);
        QFETCH(bool, dietroUnCollega);
        const QString muta = QStringLiteral("Muta");
        QVERIFY(cups_->AggiungiCodaMuta(muta, 4, pagineDiColpo));
        QVERIFY(cups_->RendiPredefinita(muta));
        const int prima = static_cast<int>(cups_->Lavori().size());
        if (dietroUnCollega) {
            QVERIFY(cups_->Esegui(QStringLiteral("lp"), {QStringLiteral("-U"), QStringLiteral("collega"),
                                                         QStringLiteral("-d"), muta, documento_}));
            QTRY_COMPARE_WITH_TIMEOUT(cups_->NumeriInAttesa().size(), 1, 10000);
        }
        LimitiCups limiti;
        limiti.dispositivo = std::chrono::milliseconds(1000);
        StampaSeguita stampa(limiti);
        QVERIFY2(stampa.Attendi(60000), qPrintable(cups_->InAttesa()));
        QCOMPARE(stampa.Messaggi(), QStringList());
        const int attesi = prima + (dietroUnCollega ? 2 : 1);
        QVERIFY(!cups_->AttendiLavoro(attesi, 10).isEmpty());
        QCOMPARE(cups_->Lavori().size(), attesi);
        QCOMPARE(cups_->InAttesa(), QString());
        QCOMPARE(LavoriDaAnnullare(), std::size_t{0});

        const EsitoLp lp = Lp(*cups_, {}, {QStringLiteral("-d"), muta, documento_});
        qInfo("row \"%s\": program 1 page, no message | lp exit %d, %lld page(s), %lld ms: %s",
              QTest::currentDataTag(), lp.uscita, static_cast<long long>(lp.pagine),
              static_cast<long long>(lp.ms), qPrintable(lp.detto));
    }

    // The exit's bound passes with hand-overs still on their way: the end comes at the bound,
    // and says once how many will not print; none is said where every one has left in time.
    void UscitaConConsegneInViaggio_data()
    {
        QTest::addColumn<QList<int>>("partenze"); // ms after the exit; -1: never
        QTest::addColumn<int>("rimaste");
        QTest::newRow("nessuna") << QList<int>{} << 0;
        QTest::newRow("partite in tempo") << QList<int>{0, 100} << 0;
        QTest::newRow("una ancora in viaggio") << QList<int>{50, -1} << 1;
        QTest::newRow("due ancora in viaggio") << QList<int>{-1, -1, 0} << 2;
    }

    void UscitaConConsegneInViaggio()
    {
        QFETCH(QList<int>, partenze);
        QFETCH(int, rimaste);
        if (rimaste > 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^the program ends with %1 print\\(s\\) "
                                                                   "still being handed over to the printer")
                                                        .arg(rimaste)));
        // Any other warning, a second one included, fails the case.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        LavoriInCorso lavori;
        for (const int ms : std::as_const(partenze))
            lavori.Segui(std::make_unique<LavoroInViaggio>(ms), [] {});
        int fatti = 0;
        QElapsedTimer tempo;
        tempo.start();
        lavori.Congeda(std::chrono::milliseconds(500), [&fatti] { ++fatti; });
        QTRY_COMPARE_WITH_TIMEOUT(fatti, 1, 5000);
        const qint64 ms = tempo.elapsed();
        if (rimaste > 0)
            QVERIFY2(ms >= 500, qPrintable(QString::number(ms)));
        QTest::qWait(100);
        QCOMPARE(fatti, 1);
    }

    // "ESCI" right after a print on a school server 1.5 s away: the hand-over, about 20 s on that
    // road, ends within the exit's wait, and the page prints.
    void UscitaSubitoDopoLaStampa()
    {
        ProxyLento proxy(cups_->Socket());
        QVERIFY(proxy.Pronto());
        proxy.Imposta(1500, {});
        const qsizetype prima = cups_->Lavori().size();
        cupsSetServer(proxy.Indirizzo().toLocal8Bit().constData());
        qint64 ms = 0;
        {
            Banco b;
            b.servizi.stampante = [] { return NuovaStampanteCups(); };
            FrmInizio* inizio = b.AvviaProgramma();
            QVERIFY(inizio);
            FrmStampa* scheda = b.ApriScheda(3, 2);
            QVERIFY(scheda && Clic(scheda, "CmdSchedaDocenti"));
            QVERIFY(Clic(scheda, "CmdStampaDocenti"));
            QSignalSpy fine(&b.programma, &Programma::Terminato);
            QElapsedTimer tempo;
            tempo.start();
            QVERIFY(Clic(scheda, "Command1"));
            QTRY_VERIFY(inizio->isVisible());
            QVERIFY(Clic(inizio, "Command7"));
            QVERIFY(fine.wait(60000));
            ms = tempo.elapsed();
        }
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        QVERIFY2(!cups_->AttendiLavoro(static_cast<int>(prima) + 1, 10).isEmpty(),
                 qPrintable(QStringLiteral("no page; the program ended %1 ms after the exit, with %2")
                                .arg(ms)
                                .arg(cups_->InAttesa())));
        QCOMPARE(cups_->InAttesa(), QString());
    }

    // The link to the scheduler drops for 8 s, four times the bound of silence of 2 s, at one
    // request of the hand-over: after the release reached the scheduler, after the document did,
    // or as the job's creation is sent (it reaches the scheduler after the drop, once the program
    // has given up on it). Either the page and no message, or the message and nothing printed or
    // left queued, ever: never a page that came out after a message.
    void CadutaDellaRete_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<bool>("persa");
        QTest::addColumn<int>("dopo");   // ms the request arrives after the link is back
        QTest::addColumn<int>("pagine"); // -1: a page or the message, either
        QTest::newRow("al rilascio") << QStringLiteral("Set-Job-Attributes") << true << 0 << 1;
        QTest::newRow("all'invio del documento") << QStringLiteral("Send-Document") << true << 0 << -1;
        QTest::newRow("alla creazione del lavoro") << QStringLiteral("Create-Job") << false << 0 << 0;
        QTest::newRow("alla creazione, la richiesta giunta 6 s dopo")
            << QStringLiteral("Create-Job") << false << 6000 << 0;
    }

    void CadutaDellaRete()
    {
        QFETCH(QString, operazione);
        QFETCH(bool, persa);
        QFETCH(int, dopo);
        QFETCH(int, pagine);
        ProxyLento proxy(cups_->Socket());
        QVERIFY(proxy.Pronto());
        Ritardo caduta;
        caduta.operazione = operazione.toStdString();
        caduta.persa = persa;
        caduta.volte = 1;
        caduta.msCaduta = 8000;
        caduta.msRichiesta = dopo;
        proxy.Imposta(0, {caduta});
        const qsizetype storia = Storia().size();
        const qsizetype prima = cups_->Lavori().size();
        cupsSetServer(proxy.Indirizzo().toLocal8Bit().constData());
        QStringList messaggi;
        {
            LimitiCups limiti;
            limiti.consegna = std::chrono::milliseconds(2000);
            StampaSeguita stampa(limiti);
            const bool finita = stampa.Attendi(60000);
            messaggi = stampa.Messaggi();
            QVERIFY2(finita, "the print did not end");
        }
        // The request has reached the scheduler, late as it may be, and made one job, no more;
        // whatever the program left to cancel is cancelled once the link is back, and nothing of
        // the print is queued.
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        QTRY_COMPARE_WITH_TIMEOUT(Storia().size(), storia + 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(LavoriDaAnnullare(), std::size_t{0}, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 15000);
        QCOMPARE(Storia().size(), storia + 1);
        const qsizetype uscite = cups_->Lavori().size() - prima;
        // lp on the same road, the drop armed again.
        proxy.Imposta(0, {caduta});
        const EsitoLp lp = Lp(*cups_, proxy.Indirizzo(), {documento_});
        const bool sullaStrada = proxy.Perse(caduta.operazione) + proxy.Passate(caduta.operazione) > 1;
        qInfo("row \"%s\": program %lld page(s), %lld message(s) | lp exit %d, %lld page(s), %lld ms%s: %s",
              QTest::currentDataTag(), static_cast<long long>(uscite),
              static_cast<long long>(messaggi.size()), lp.uscita, static_cast<long long>(lp.pagine),
              static_cast<long long>(lp.ms), sullaStrada ? "" : " (lp sends no such request)",
              qPrintable(lp.detto));
        if (pagine >= 0) {
            QCOMPARE(uscite, pagine);
            QCOMPARE(messaggi, pagine ? QStringList() : QStringList{Problema});
        } else {
            QVERIFY2(
                (uscite == 1 && messaggi.isEmpty()) || (uscite == 0 && messaggi == QStringList{Problema}),
                qPrintable(QStringLiteral("%1 page(s), messages: %2").arg(uscite).arg(messaggi.join(u'|'))));
        }
    }

    // A held job of the account named as a hand-over under way, made by another run (its mark is
    // the scheduler's own): cancelled only once it is older than the bound on the scheduler's own
    // clock, wherever the scheduler's clock stands against this machine's.
    void EtaSulloOrologioDelloScheduler_data()
    {
        QTest::addColumn<int>("orologio"); // the scheduler's clock against this machine's, s
        QTest::addColumn<int>("eta");      // the bound, s
        QTest::addColumn<int>("attesa");   // the job's age when the program looks, ms
        QTest::addColumn<int>("cancellati");
        QTest::newRow("giovane, stesso orologio") << 0 << 600 << 0 << 0;
        QTest::newRow("giovane, programma 20 minuti avanti") << -1200 << 600 << 0 << 0;
        QTest::newRow("giovane, programma 20 minuti indietro") << 1200 << 600 << 0 << 0;
        QTest::newRow("vecchio, stesso orologio") << 0 << 2 << 3500 << 1;
        QTest::newRow("vecchio, programma 20 minuti avanti") << -1200 << 2 << 3500 << 1;
        QTest::newRow("vecchio, programma 20 minuti indietro") << 1200 << 2 << 3500 << 1;
    }

    void EtaSulloOrologioDelloScheduler()
    {
        QFETCH(int, orologio);
        QFETCH(int, eta);
        QFETCH(int, attesa);
        QFETCH(int, cancellati);
        QVERIFY2(cups_->SpostaOrologio(orologio), qPrintable(cups_->Errore()));
        QVERIFY(cups_->Esegui(QStringLiteral("lp"),
                              {QStringLiteral("-t"), QStringLiteral("Scheda Quotello (in consegna)"),
                               QStringLiteral("-H"), QStringLiteral("indefinite"), documento_}));
        QVERIFY2(InConsegna().size() == 1, qPrintable(cups_->InAttesa()));
        QThread::msleep(static_cast<unsigned long>(attesa));
        Interruttore basta;
        const std::optional<int> fatti =
            CancellaAbbandonati(SchedulerAttuale(), "urn:uuid:00000000", std::chrono::seconds(eta),
                                {std::chrono::milliseconds(5000), &basta});
        QVERIFY(fatti.has_value());
        QCOMPARE(*fatti, cancellati);
        QCOMPARE(InConsegna().size(), 1 - cancellati);
    }
};

} // namespace quotello

QTEST_MAIN(quotello::LavoriLunghi)
#include "test_lunghi.moc"
