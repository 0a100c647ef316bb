// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Printer faults met from the worksheet window's own print buttons, on the real print path
// through a private CUPS scheduler: no default printer, a stopped queue, a queue refusing jobs,
// the scheduler gone between two prints, and queues whose backend fails the job after the
// scheduler took it. Each gives the print problem message once and nothing more, once the click
// has returned: the page is handed over away from the window's thread, and whatever the
// scheduler says comes back through the event loop; the windows stay as they were, nothing is
// left queued to come out later, and the
// next print on a sound queue brings a whole page. A slow printer still processing the job, and
// a job held in its queue, are no fault.
#include "Banco.h"
#include "CupsPrivato.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "LetturaPagina.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace quotello;

namespace {

const QString Lenta = QStringLiteral("Lenta");

} // namespace

class TestGuastiStampa : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CupsPrivato> cups_;
    std::unique_ptr<Banco> b_;
    FrmInizio* inizio_ = nullptr;
    FrmStampa* scheda_ = nullptr;

    // The windows as the user left them: the worksheet in front, the start window hidden, the
    // background disabled behind; the displayed sheet still in the buffer.
    void FinestreIntatte(const Scheda& buffer)
    {
        QVERIFY(scheda_->isVisible());
        // The keyboard is back with the worksheet once the box has gone.
        QVERIFY(QTest::qWaitForWindowActive(scheda_));
        QCOMPARE(b_->Aperte(), QStringList({"frmSfondo", "FrmInizio", "FrmStampa"}));
        QCOMPARE(b_->programma.Inizio(), inizio_);
        QCOMPARE(b_->programma.Scheda(), scheda_);
        QVERIFY(!inizio_->isVisible());
        auto* sfondo = b_->programma.Sfondo();
        QVERIFY(sfondo->isVisible() && !sfondo->isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(b_->servizi.SchedaStampa == buffer);
    }

    // The n-th job that reaches the jobs' folder is one page holding, in print order, every
    // line of the buffer and the footer.
    void PaginaIntera(int numero)
    {
        QCOMPARE(scheda_->ConteggiAttuali().esercizi * scheda_->ConteggiAttuali().operazioni, 120);
        QCOMPARE(DifettiPagina(cups_->AttendiLavoro(numero), b_->servizi.SchedaStampa), QString());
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
        b_->servizi.stampante = [] { return NuovaStampanteCups(); };
        inizio_ = b_->AvviaProgramma();
        QVERIFY(inizio_);
        scheda_ = b_->ApriDaInizio(QStringLiteral("Command2"));
        QVERIFY(scheda_);
        QTRY_VERIFY(!inizio_->isVisible());
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));
        QVERIFY(Clic(scheda_, "CmdSchedaDocenti"));
    }

    // Whatever a case did, the next starts with the scheduler up and the sound default queue.
    void cleanup()
    {
        scheda_ = nullptr;
        inizio_ = nullptr;
        b_.reset();
        QVERIFY2(cups_->Ripristina(), qPrintable(cups_->Errore()));
    }

    void guasto_data()
    {
        QTest::addColumn<Guasto>("guasto");
        QTest::addColumn<QString>("comando");
        QTest::newRow("nessuna stampante predefinita") << Guasto::NessunaPredefinita << "CmdStampaAlunni";
        QTest::newRow("coda ferma") << Guasto::CodaFerma << "CmdStampaDocenti";
        QTest::newRow("coda che rifiuta i lavori") << Guasto::CodaCheRifiuta << "CmdStampaAlunni";
        QTest::newRow("scheduler sparito fra due stampe") << Guasto::SchedulerSpento << "CmdStampaDocenti";
        QTest::newRow("backend fallisce, la coda si ferma") << Guasto::BackendFallisce << "CmdStampaAlunni";
        QTest::newRow("backend fallisce, lavoro annullato")
            << Guasto::BackendFallisceLavoroAnnullato << "CmdStampaDocenti";
        QTest::newRow("backend ferma la coda") << Guasto::BackendFermaLaCoda << "CmdStampaAlunni";
        QTest::newRow("backend cancella il lavoro") << Guasto::BackendCancellaIlLavoro << "CmdStampaDocenti";
    }

    void guasto()
    {
        QFETCH(Guasto, guasto);
        QFETCH(QString, comando);
        int lavori = static_cast<int>(cups_->Lavori().size());
        if (guasto == Guasto::SchedulerSpento) {
            // The first of the two prints goes through while the scheduler is there.
            QVERIFY(Clic(scheda_, "CmdStampaDocenti"));
            PaginaIntera(++lavori);
            QTRY_COMPARE_WITH_TIMEOUT(b_->servizi.lavori.Quanti(), std::size_t{0}, 10000);
        }
        QVERIFY2(cups_->Rompi(guasto), qPrintable(cups_->Errore()));
        const Scheda buffer = b_->servizi.SchedaStampa;
        {
            ChiusoreMessaggi chiusore;
            QSignalSpy finiti(&b_->servizi.lavori, &LavoriInCorso::LavoroFinito);
            QVERIFY(Clic(scheda_, comando));
            // The click is over before anything is known: the print followed, no end of it yet.
            QCOMPARE(chiusore.Testi(), QStringList());
            QCOMPARE(b_->servizi.lavori.Quanti(), std::size_t{1});
            QVERIFY(finiti.isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(chiusore.Testi().size(), 1, 20000);
            // Once: the failed job is followed no more.
            QCOMPARE(b_->servizi.lavori.Quanti(), std::size_t{0});
            QCOMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
            QCOMPARE(chiusore.Titoli(), QStringList{QStringLiteral("Quotello")});
        }
        FinestreIntatte(buffer);
        QCOMPARE(cups_->Lavori().size(), lavori);

        // The fault mended, or a sound queue made the default again: the next print is whole.
        if (guasto == Guasto::SchedulerSpento)
            QVERIFY2(cups_->Avvia(), qPrintable(cups_->Errore()));
        // Nothing of a failed print waits in any queue to come out later.
        QCOMPARE(cups_->InAttesa(), QString());
        QVERIFY2(cups_->Ripara(guasto), qPrintable(cups_->Errore()));
        // No message this time: the guard of the bench fails the test on any box. Clicked with the
        // scheduler stopped, let go once the click is over: a click that waited for the print
        // service would wait until its own deadline and fail the print.
        QVERIFY(cups_->Congela());
        QVERIFY(Clic(scheda_, comando));
        QVERIFY(cups_->Scongela());
        PaginaIntera(++lavori);
        QTRY_COMPARE_WITH_TIMEOUT(b_->servizi.lavori.Quanti(), std::size_t{0}, 10000);
        FinestreIntatte(buffer);
    }

    // A backend that holds the job (as a printer asking for the job to be released does): the
    // job is accepted as it is, no message comes, and the job stays in the queue, held.
    void lavoroTrattenutoNonEUnGuasto()
    {
        QVERIFY(cups_->Rompi(Guasto::BackendTrattieneIlLavoro));
        const Scheda buffer = b_->servizi.SchedaStampa;
        QVERIFY(Clic(scheda_, "CmdStampaAlunni"));
        QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(QLatin1String("job-hold-until-specified")),
                                 10000);
        // The program looks at the job several times, and says nothing.
        const QString domanda = QStringLiteral("Get-Job-Attributes");
        const int viste = cups_->Richieste(domanda);
        QTRY_VERIFY_WITH_TIMEOUT(cups_->Richieste(domanda) >= viste + 3, 20000);
        QCOMPARE(b_->servizi.lavori.Quanti(), std::size_t{1});
        FinestreIntatte(buffer);
        QVERIFY(!cups_->InAttesa().isEmpty());
    }

    // A printer still busy with the job when the click returns: no message comes, and the page
    // arrives once the printer gets to it.
    void stampanteLentaNonEUnGuasto()
    {
        const int lavori = static_cast<int>(cups_->Lavori().size());
        QVERIFY(cups_->AggiungiCodaTrattenuta(Lenta));
        QVERIFY(cups_->RendiPredefinita(Lenta));
        const Scheda buffer = b_->servizi.SchedaStampa;
        QVERIFY(Clic(scheda_, "CmdStampaAlunni"));
        // The job reaches the printer, which keeps it.
        QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(QLatin1String("Lenta-")), 10000);
        QCOMPARE(cups_->Lavori().size(), lavori);
        FinestreIntatte(buffer);
        QVERIFY(cups_->Rilascia());
        PaginaIntera(lavori + 1);
        QTRY_COMPARE_WITH_TIMEOUT(b_->servizi.lavori.Quanti(), std::size_t{0}, 10000);
    }
};

QTEST_MAIN(TestGuastiStampa)
#include "test_guasti_stampa.moc"
