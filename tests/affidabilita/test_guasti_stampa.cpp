// Printer faults met from the worksheet window's own print buttons, on the real print path
// through a private CUPS scheduler: no default printer, a stopped queue, a queue refusing jobs,
// the scheduler gone between two prints, and queues whose backend fails the job after the
// scheduler took it. Each gives the print problem message once and nothing more: the faults the
// scheduler knows at once before the click returns, the backend's later, once the click has
// returned; the windows stay as they were, nothing is left queued to come out later, and the
// next print on a sound queue brings a whole page. A slow printer still processing the job, and
// a job held in its queue, are no fault.
#include "Banco.h"
#include "Chiusore.h"
#include "CupsPrivato.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QElapsedTimer>
#include <QPushButton>

using namespace quotello;

namespace {

const QString Guasta = QStringLiteral("Guasta");
const QString Lenta = QStringLiteral("Lenta");

QString Qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

class TestGuastiStampa : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CupsPrivato> cups_;
    std::unique_ptr<Banco> b_;
    FrmInizio* inizio_ = nullptr;
    FrmStampa* scheda_ = nullptr;

    QString Coda() const { return CupsPrivato::Coda(); }

    bool Esegui(const char* programma, const QStringList& argomenti) const
    {
        return cups_->Esegui(QString::fromLatin1(programma), argomenti);
    }

    void Clic(const char* nome)
    {
        auto* p = Controllo<QPushButton>(scheda_, QString::fromLatin1(nome));
        QVERIFY(p);
        QVERIFY(p->isVisible());
        QTest::mouseClick(p, Qt::LeftButton);
    }

    // Nothing of a failed print waits in any queue to come out later.
    QString CodeInAttesa() const
    {
        QString uscita;
        cups_->Esegui(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &uscita);
        return uscita.trimmed();
    }

    // The windows as the user left them: the worksheet in front, the start window hidden, the
    // background disabled behind; the displayed sheet still in the buffer.
    void FinestreIntatte(const Scheda& buffer)
    {
        QVERIFY(scheda_->Caricata());
        QVERIFY(scheda_->isVisible());
        // The keyboard is back with the worksheet once the box has gone.
        QVERIFY(QTest::qWaitForWindowActive(scheda_));
        QVERIFY(inizio_->Caricata());
        QVERIFY(!inizio_->isVisible());
        auto* sfondo = b_->finestre.Trova<FrmSfondo>();
        QVERIFY(sfondo && sfondo->isVisible() && !sfondo->isEnabled());
        QCOMPARE(b_->finestre.Caricate().size(), 3);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(b_->m.SchedaStampa == buffer);
    }

    // The n-th job that reaches the jobs' folder is one page holding, in print order, every
    // line of the buffer and the footer.
    void PaginaIntera(int numero)
    {
        const QString pdf = cups_->AttendiLavoro(numero);
        QVERIFY2(!pdf.isEmpty(), "no job reached the queue");
        const QString pagina = CupsPrivato::TestoPdf(pdf, {QStringLiteral("-raw")});
        QCOMPARE(pagina.count(QLatin1Char('\f')), 1);
        const QString testo = pagina.simplified();
        qsizetype da = 0;
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                const QString riga = QString::fromStdString(b_->m.SchedaStampa[e][o]).simplified();
                QVERIFY(!riga.isEmpty());
                const qsizetype dove = testo.indexOf(riga, da);
                QVERIFY2(dove >= 0,
                         qPrintable(QStringLiteral("line %1,%2 missing: %3").arg(e).arg(o).arg(riga)));
                da = dove + riga.size();
            }
        QVERIFY(testo.indexOf(Qs(NotaPiedeScheda), da) > 0);
    }

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
    }

    void cleanupTestCase() { cups_.reset(); }

    // The program as main starts it, the worksheet window open on the teachers' sheet, both
    // print buttons shown.
    void init()
    {
        b_ = std::make_unique<Banco>();
        b_->servizi.stampante = NuovaStampanteCups;
        inizio_ = b_->AvviaProgramma();
        QVERIFY(inizio_);
        QTest::mouseClick(Controllo<QPushButton>(inizio_, QStringLiteral("Command2")), Qt::LeftButton);
        scheda_ = b_->finestre.Trova<FrmStampa>();
        QVERIFY(scheda_ && QTest::qWaitForWindowActive(scheda_));
        QTRY_VERIFY(!inizio_->isVisible());
        Clic("CmdSchedaAlunni");
        Clic("CmdSchedaDocenti");
    }

    // Whatever a case did, the next starts with the scheduler up and the sound default queue.
    void cleanup()
    {
        scheda_ = nullptr;
        inizio_ = nullptr;
        b_.reset();
        cups_->Avvia();
        for (const QString& coda : {Guasta, Lenta})
            Esegui("lpadmin", {QStringLiteral("-x"), coda});
        cups_->Rilascia();
        cups_->AggiungiCoda(Coda());
        cups_->RendiPredefinita(Coda());
        Esegui("cupsenable", {Coda()});
        Esegui("cupsaccept", {Coda()});
        Esegui("cancel", {QStringLiteral("-a")});
    }

    void guasto_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<int>("uscita");       // backend exit code, for "backend"
        QTest::addColumn<QString>("politica"); // the queue's error policy, for "backend"
        QTest::addColumn<QString>("comando");
        QTest::newRow("nessuna stampante predefinita") << "senzaPredefinita" << 0 << ""
                                                       << "CmdStampaAlunni";
        QTest::newRow("coda ferma") << "ferma" << 0 << ""
                                    << "CmdStampaDocenti";
        QTest::newRow("coda che rifiuta i lavori") << "rifiuta" << 0 << ""
                                                   << "CmdStampaAlunni";
        QTest::newRow("scheduler sparito fra due stampe") << "spento" << 0 << ""
                                                          << "CmdStampaDocenti";
        QTest::newRow("backend fallisce, la coda si ferma") << "backend" << 1 << ""
                                                            << "CmdStampaAlunni";
        QTest::newRow("backend fallisce, lavoro annullato") << "backend" << 1 << "abort-job"
                                                            << "CmdStampaDocenti";
        QTest::newRow("backend ferma la coda") << "backend" << 4 << ""
                                               << "CmdStampaAlunni";
        QTest::newRow("backend cancella il lavoro") << "backend" << 5 << ""
                                                    << "CmdStampaDocenti";
    }

    void guasto()
    {
        QFETCH(QString, guasto);
        QFETCH(int, uscita);
        QFETCH(QString, politica);
        QFETCH(QString, comando);
        int lavori = static_cast<int>(cups_->Lavori().size());
        if (guasto == QLatin1String("spento")) {
            // The first of the two prints goes through while the scheduler is there.
            Clic("CmdStampaDocenti");
            PaginaIntera(++lavori);
            cups_->Ferma();
        } else if (guasto == QLatin1String("senzaPredefinita")) {
            QVERIFY(Esegui("lpadmin", {QStringLiteral("-x"), Coda()}));
        } else if (guasto == QLatin1String("ferma")) {
            QVERIFY(Esegui("cupsdisable", {Coda()}));
        } else if (guasto == QLatin1String("rifiuta")) {
            QVERIFY(Esegui("cupsreject", {Coda()}));
        } else {
            QVERIFY(cups_->AggiungiCodaGuasta(Guasta, uscita, politica));
            QVERIFY(cups_->RendiPredefinita(Guasta));
        }
        const Scheda buffer = b_->m.SchedaStampa;
        {
            ChiusoreMessaggi chiusore;
            QElapsedTimer clic;
            clic.start();
            Clic(comando.toLatin1().constData());
            if (guasto == QLatin1String("backend")) {
                // The scheduler took the job: the click is over before the backend fails it.
                QVERIFY(clic.elapsed() < 400);
                QCOMPARE(chiusore.testi, QStringList());
                QTRY_COMPARE_WITH_TIMEOUT(chiusore.testi.size(), 1, 20000);
                // Once: the failed job is followed no more.
                QCOMPARE(b_->servizi.lavori.Quanti(), std::size_t{0});
            }
            QCOMPARE(chiusore.testi, QStringList{Qs(MessaggioProblemaStampa)});
            QCOMPARE(chiusore.titoli, QStringList{QStringLiteral("Quotello")});
        }
        FinestreIntatte(buffer);
        QCOMPARE(cups_->Lavori().size(), lavori);

        // The fault mended, or a sound queue made the default again: the next print is whole.
        if (guasto == QLatin1String("spento"))
            QVERIFY2(cups_->Avvia(), qPrintable(cups_->Errore()));
        QCOMPARE(CodeInAttesa(), QString());
        if (guasto == QLatin1String("senzaPredefinita"))
            QVERIFY(cups_->AggiungiCoda(Coda()));
        else if (guasto == QLatin1String("ferma"))
            QVERIFY(Esegui("cupsenable", {Coda()}));
        else if (guasto == QLatin1String("rifiuta"))
            QVERIFY(Esegui("cupsaccept", {Coda()}));
        QVERIFY(cups_->RendiPredefinita(Coda()));
        {
            ChiusoreMessaggi chiusore;
            Clic(comando.toLatin1().constData());
            QCOMPARE(chiusore.testi, QStringList());
        }
        PaginaIntera(++lavori);
        FinestreIntatte(buffer);
    }

    // A backend that holds the job (as a printer asking for the job to be released does): the
    // job is accepted as it is, no message comes, and the job stays in the queue, held.
    void lavoroTrattenutoNonEUnGuasto()
    {
        QVERIFY(cups_->AggiungiCodaGuasta(Guasta, 3));
        QVERIFY(cups_->RendiPredefinita(Guasta));
        const Scheda buffer = b_->m.SchedaStampa;
        Clic("CmdStampaAlunni");
        QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(QLatin1String("job-hold-until-specified")),
                                 10000);
        QTest::qWait(3000);
        QCOMPARE(b_->servizi.lavori.Quanti(), std::size_t{1});
        FinestreIntatte(buffer);
        QVERIFY(!CodeInAttesa().isEmpty());
    }

    // A printer still busy with the job when the click returns: no message comes, and the page
    // arrives once the printer gets to it.
    void stampanteLentaNonEUnGuasto()
    {
        const int lavori = static_cast<int>(cups_->Lavori().size());
        QVERIFY(cups_->AggiungiCodaTrattenuta(Lenta));
        QVERIFY(cups_->RendiPredefinita(Lenta));
        const Scheda buffer = b_->m.SchedaStampa;
        {
            ChiusoreMessaggi chiusore;
            Clic("CmdStampaAlunni");
            QCOMPARE(chiusore.testi, QStringList());
        }
        // The print command returned while the job was still with the printer.
        QCOMPARE(cups_->Lavori().size(), lavori);
        FinestreIntatte(buffer);
        QVERIFY(cups_->Rilascia());
        PaginaIntera(lavori + 1);
        QTRY_COMPARE_WITH_TIMEOUT(b_->servizi.lavori.Quanti(), std::size_t{0}, 10000);
    }
};

QTEST_MAIN(TestGuastiStampa)
#include "test_guasti_stampa.moc"
