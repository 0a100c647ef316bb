// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The real print path on a slow road to the private scheduler: a proxy on the loopback delays
// the scheduler's answers as a busy disk or a distant school server does, by IPP operation, or
// loses them after their request went out; a queue that holds every job and a policy that does
// not let users release a job. Each row prints once through the CUPS printer, as the worksheet
// window does, and must give exactly the pages and the messages it states: one page and no
// message wherever the scheduler takes the job, the message and nothing printed, ever, where the
// program gave up. `lp` is run on the same road after it, and its outcome logged beside.
#include "CodaCups.h"
#include "CupsPrivato.h"
#include "Generazione.h"
#include "LavoriInCorso.h"
#include "ProxyLento.h"
#include "SenzaTerminale.h"
#include "StampaScheda.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cups/cups.h>

#include <memory>

namespace quotello {
namespace {

const QString Problema = QString::fromUtf8(MessaggioProblemaStampa.data());

// "Create-Job:corpo=1000,Send-Document:persa=1" as the proxy's rules.
std::vector<Ritardo> Regole(const QString& testo)
{
    std::vector<Ritardo> regole;
    for (const QString& voce : testo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parti = voce.split(QLatin1Char(':'));
        Ritardo r;
        r.operazione = parti[0].toStdString();
        const QStringList regola = parti[1].split(QLatin1Char('='));
        const int valore = regola[1].toInt();
        if (regola[0] == QLatin1String("richiesta"))
            r.msRichiesta = valore;
        else if (regola[0] == QLatin1String("risposta"))
            r.msRisposta = valore;
        else if (regola[0] == QLatin1String("corpo"))
            r.msCorpo = valore;
        else {
            r.persa = true;
            r.volte = valore;
        }
        regole.push_back(r);
    }
    return regole;
}

// One print command with the real printer, its job followed as the worksheet window follows it.
class StampaSeguita {
public:
    explicit StampaSeguita(LimitiCups limiti = {})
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
    std::size_t Seguiti() const { return lavori_.Quanti(); }
    const QStringList& Messaggi() const { return messaggi_; }

private:
    LavoriInCorso lavori_;
    QSignalSpy fine_{&lavori_, &LavoriInCorso::LavoroFinito};
    QStringList messaggi_;
};

} // namespace

class StampaLenta : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsPrivato> cups_;
    std::unique_ptr<ProxyLento> proxy_;
    QString documento_;

    // The unfinished jobs that are held.
    int Trattenuti() const
    {
        ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
        int n = 0;
        for (ipp_attribute_t* a = ippFindAttribute(risposta, "job-state", IPP_TAG_ENUM); a;
             a = ippFindNextAttribute(risposta, "job-state", IPP_TAG_ENUM))
            n += ippGetInteger(a, 0) == IPP_JSTATE_HELD ? 1 : 0;
        ippDelete(risposta);
        return n;
    }

    // Four held jobs: two of this user by the name of a hand-over under way, one of another user
    // by that name, one of this user by another name.
    void Trattieni() const
    {
        const auto trattenuto = [this](const QString& nome, const QString& utente) {
            return cups_->Esegui(QStringLiteral("lp"),
                                 {QStringLiteral("-U"), utente, QStringLiteral("-t"), nome,
                                  QStringLiteral("-H"), QStringLiteral("indefinite"), documento_});
        };
        const QString utente = QString::fromUtf8(cupsUser());
        QVERIFY(trattenuto(QStringLiteral("Scheda Quotello (in consegna)"), utente));
        QVERIFY(trattenuto(QStringLiteral("Scheda Quotello (in consegna)"), utente));
        QVERIFY(trattenuto(QStringLiteral("Scheda Quotello (in consegna)"), QStringLiteral("collega")));
        QVERIFY(trattenuto(QStringLiteral("Scheda Quotello"), utente));
        QCOMPARE(Trattenuti(), 4);
    }

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
        documento_ = cups_->Cartella() + QStringLiteral("/documento.txt");
        QFile f(documento_);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Scheda di prova per lp\n") > 0);
    }

    void init()
    {
        proxy_ = std::make_unique<ProxyLento>(cups_->Socket());
        QVERIFY(proxy_->Pronto());
    }

    void cleanup()
    {
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        proxy_.reset();
        QVERIFY2(cups_->Ripristina(), qPrintable(cups_->Errore()));
    }

    void cleanupTestCase() { cups_.reset(); }

    // Runs first: the process's first print. The held jobs that an earlier run of this user left
    // halfway through a hand-over are cancelled by it; another user's job by the same name, and
    // this user's other held jobs, stay. (Counted as left from their first second on here.)
    void PrimaStampaSgombera()
    {
        Trattieni();
        if (QTest::currentTestFailed())
            return;
        const qsizetype prima = cups_->Lavori().size();
        LimitiCups limiti;
        limiti.abbandonato = std::chrono::seconds(0);
        StampaSeguita stampa(limiti);
        QVERIFY(stampa.Attendi(30000));
        QCOMPARE(stampa.Messaggi(), QStringList());
        QCOMPARE(cups_->Lavori().size() - prima, 1);
        QCOMPARE(Trattenuti(), 2);
        cups_->Esegui(QStringLiteral("cancel"), {QStringLiteral("-a")});
    }

    // A hand-over under way is another run's, of the same account on this machine or another one,
    // until it is old: only jobs older than the bound are cancelled.
    void SgomberoDeiSoliVecchi_data()
    {
        QTest::addColumn<int>("eta");
        QTest::addColumn<int>("cancellati");
        QTest::newRow("appena creati, sotto i dieci minuti") << 600 << 0;
        QTest::newRow("piu vecchi del limite") << 0 << 2;
    }

    void SgomberoDeiSoliVecchi()
    {
        QFETCH(int, eta);
        QFETCH(int, cancellati);
        Trattieni();
        if (QTest::currentTestFailed())
            return;
        Interruttore basta;
        const std::optional<int> quanti =
            CancellaAbbandonati(SchedulerAttuale(), "urn:uuid:ffffffff", std::chrono::seconds(eta),
                                {std::chrono::milliseconds(5000), &basta});
        QVERIFY(quanti);
        QCOMPARE(*quanti, cancellati);
        QCOMPARE(Trattenuti(), 4 - cancellati);
        cups_->Esegui(QStringLiteral("cancel"), {QStringLiteral("-a")});
    }

    void Strada_data()
    {
        QTest::addColumn<int>("distanza");
        QTest::addColumn<QString>("ritardi");
        QTest::addColumn<QString>("opzioneCoda");
        QTest::addColumn<int>("messaggi");
        QTest::addColumn<int>("pagine");
        QTest::addColumn<int>("trattenuti");
        // A busy disk: the body of each answer a second after its head.
        QTest::newRow("corpi in ritardo") << 0
                                          << "CUPS-Get-Default:corpo=1000,Get-Printer-Attributes:corpo=1000,"
                                             "Create-Job:corpo=1000,Send-Document:corpo=1000"
                                          << "" << 0 << 1 << 0;
        // A scheduler held by a busy disk for 3 s at each request.
        QTest::newRow("risposte intere in ritardo")
            << 0
            << "CUPS-Get-Default:risposta=3000,Get-Printer-Attributes:risposta=3000,Create-Job:risposta=3000,"
               "Send-Document:risposta=3000"
            << "" << 0 << 1 << 0;
        QTest::newRow("server a un secondo") << 1000 << ""
                                             << "" << 0 << 1 << 0;
        QTest::newRow("rilascio in ritardo")
            << 0 << "Release-Job:risposta=100,Set-Job-Attributes:risposta=100"
            << "" << 0 << 1 << 0;
        QTest::newRow("creazione persa") << 0 << "Create-Job:persa=1"
                                         << "" << 0 << 1 << 0;
        QTest::newRow("documento perso") << 0 << "Send-Document:persa=1"
                                         << "" << 0 << 1 << 0;
        QTest::newRow("rilascio perso") << 0 << "Release-Job:persa=1,Set-Job-Attributes:persa=1"
                                        << "" << 0 << 1 << 0;
        QTest::newRow("coda che trattiene, regole in ritardo")
            << 0 << "Get-Printer-Attributes:risposta=1000"
            << "job-hold-until-default=indefinite" << 0 << 0 << 1;
        QTest::newRow("politica senza rilascio") << 0 << ""
                                                 << "printer-op-policy=senzarilascio" << 0 << 1 << 0;
        // Wants a password: the message, at once, and never a question on the terminal.
        QTest::newRow("coda con password") << 0 << ""
                                           << "printer-op-policy=conpassword" << 1 << 0 << 0;
        // Says nothing for longer than the bound: told within it, nothing printed.
        QTest::newRow("scheduler muto") << 0 << "CUPS-Get-Default:risposta=8000"
                                        << "" << 1 << 0 << 0;
        // The job's creation reaches the scheduler after the program gave up on it: the job the
        // scheduler makes then is cancelled, it never prints.
        QTest::newRow("creazione letta tardi") << 0 << "Create-Job:richiesta=7000"
                                               << "" << 1 << 0 << 0;
    }

    void Strada()
    {
        QFETCH(int, distanza);
        QFETCH(QString, ritardi);
        QFETCH(QString, opzioneCoda);
        QFETCH(int, messaggi);
        QFETCH(int, pagine);
        QFETCH(int, trattenuti);
        if (!opzioneCoda.isEmpty())
            QVERIFY(cups_->Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-p"), CupsPrivato::Coda(),
                                                              QStringLiteral("-o"), opzioneCoda}));
        proxy_->Imposta(distanza, Regole(ritardi));
        const qsizetype prima = cups_->Lavori().size();
        const int domande = cups_->Richieste(QStringLiteral("Get-Job-Attributes"));
        cupsSetServer(proxy_->Indirizzo().toLocal8Bit().constData());

        QElapsedTimer tempo;
        tempo.start();
        auto stampa = std::make_unique<StampaSeguita>();
        if (trattenuti > 0) {
            // Held for ever by the queue's rule: followed without an end, and no message.
            QTRY_VERIFY_WITH_TIMEOUT(cups_->Richieste(QStringLiteral("Get-Job-Attributes")) >= domande + 2,
                                     30000);
        } else {
            QVERIFY(stampa->Attendi(60000));
        }
        const qint64 ms = tempo.elapsed();
        QCOMPARE(stampa->Messaggi().size(), messaggi);
        if (messaggi > 0) {
            QCOMPARE(stampa->Messaggi(), QStringList{Problema});
            // Told within the hand-over's bound of silence, 5 s, with room for a loaded machine.
            QVERIFY2(ms < 5000 + 2500, qPrintable(QString::number(ms)));
        }
        // A job made late must be cancelled as soon as the scheduler answers.
        if (ritardi.contains(QLatin1String("richiesta=")))
            QTRY_VERIFY_WITH_TIMEOUT(proxy_->Passate("Create-Job") > 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(LavoriDaAnnullare(), std::size_t{0}, 30000);
        stampa.reset();
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        QCOMPARE(cups_->Lavori().size() - prima, pagine);
        QCOMPARE(Trattenuti(), trattenuti);
        if (pagine + trattenuti == 0)
            QCOMPARE(cups_->InAttesa(), QString());
        const qsizetype dopo = cups_->Lavori().size();

        // lp on the same road, from a clean queue.
        cups_->Esegui(QStringLiteral("cancel"), {QStringLiteral("-a")});
        QProcess lp;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("CUPS_SERVER"), proxy_->Indirizzo());
        lp.setProcessEnvironment(ambiente);
        lp.setProcessChannelMode(QProcess::MergedChannels);
        SenzaTerminale(lp);
        proxy_->Imposta(distanza, Regole(ritardi));
        tempo.restart();
        lp.start(QStandardPaths::findExecutable(QStringLiteral("lp")), {documento_});
        QVERIFY(lp.waitForFinished(90000));
        const qint64 msLp = tempo.elapsed();
        const bool lpRiuscito = lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
        const bool paginaLp =
            lpRiuscito && trattenuti == 0 && !cups_->AttendiLavoro(static_cast<int>(dopo) + 1, 30).isEmpty();
        qInfo("row \"%s\": program %lld pages, %lld messages, %d held, %lld ms | lp exit %d, %d pages, %d "
              "held, %lld ms: %s",
              QTest::currentDataTag(), static_cast<long long>(pagine), static_cast<long long>(messaggi),
              trattenuti, static_cast<long long>(ms), lp.exitCode(), paginaLp ? 1 : 0, Trattenuti(),
              static_cast<long long>(msLp), qPrintable(QString::fromLocal8Bit(lp.readAll()).trimmed()));
    }
};

} // namespace quotello

QTEST_MAIN(quotello::StampaLenta)
#include "test_lento.moc"
