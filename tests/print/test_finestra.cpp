// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// From the worksheet window to the page that reaches the default queue of a private CUPS
// scheduler: the teachers' sheet shown and printed with the window's own command comes out on
// one page with every line of the print buffer; a queue that refuses the job gives the message
// in the window and the next print, once the queue accepts again, goes through.
// On a driverless printer that takes seconds for a page the click returns at once and the window
// keeps answering while the job prints; a job the printer fails later gives the message then,
// once; a queue that holds its jobs is no fault; and the program may end while a job prints.
// A print service stuck at the click or while it follows the job never holds the window up, nor
// loses a click made meanwhile; a printer switched off gives the message and nothing of that
// print when it is back; a scheduler that crashes and loses the job gives the message; five jobs
// that all fail give one box.
#include "Banco.h"
#include "CupsPrivato.h"
#include "FrmStampa.h"
#include "LetturaPagina.h"
#include "ProxyLento.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

#include <cups/cups.h>

using namespace quotello;

namespace {

// The longest pause of the event loop while it lives: a 10 ms timer that notes its gaps.
class Battito {
public:
    Battito()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            massimo_ = std::max(massimo_, tempo_.restart());
            ++battiti_;
        });
        tempo_.start();
        timer_.start(10);
    }
    qint64 PausaMassima() const { return std::max(massimo_, tempo_.elapsed()); }
    int Battiti() const { return battiti_; }

private:
    QTimer timer_;
    QElapsedTimer tempo_;
    qint64 massimo_ = 0;
    int battiti_ = 0;
};

// The longest the window may stand still while a print goes on, with room for a loaded machine
// and the sanitizer build. The one bound in wall-clock time: only time tells a window that stood
// still for a while from one that did not. That a click never waits for the print service is
// shown by clicking with the scheduler stopped (ClicASchedulerFermo), where no time is measured.
constexpr qint64 MsPausaMassima = 400;

} // namespace

class TestFinestraStampa : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CupsPrivato> cups_;

    // The worksheet window on the teachers' sheet, its print button shown.
    static FrmStampa* SchedaDocenti(Banco& b)
    {
        FrmStampa* scheda = b.ApriScheda(3, 2);
        return scheda && Clic(scheda, "CmdSchedaDocenti") ? scheda : nullptr;
    }

    // Clicks a print button with the scheduler stopped (SIGSTOP) and lets it go on: true when the
    // click returned, the print followed and no end of it known. A click that waits for the print
    // service, or for anything the scheduler says, waits then until a deadline of its own, and
    // the print fails: where the print then comes out with no message, the click did not wait.
    bool ClicASchedulerFermo(Banco& b, QWidget* finestra, const char* nome)
    {
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        const std::size_t seguiti = b.servizi.lavori.Quanti();
        if (!cups_->Congela())
            return false;
        const bool cliccato = Clic(finestra, nome);
        const bool inCorso = b.servizi.lavori.Quanti() == seguiti + 1 && finiti.isEmpty();
        return cups_->Scongela() && cliccato && inCorso;
    }

    QString DocumentoIpp(const QString& nome) const
    {
        const QDir cartella(cups_->CartellaIpp(nome));
        const QStringList pdf = cartella.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return pdf.isEmpty() ? QString() : cartella.filePath(pdf.last());
    }

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
    }

    // A driverless printer that takes three seconds for a page, and a printer whose backend jams
    // three seconds into the job: the click returns at once, the window answers all along, and
    // the job's end comes later: nothing for a page that printed, the message once for one that
    // failed. (A job that the simulator itself aborts is no fixture for the second: CUPS's ipp
    // backend reports it now as cancelled at the printer, now as completed, as the timing goes.)
    void stampanteLenta_data()
    {
        QTest::addColumn<bool>("guasta");
        QTest::newRow("stampa la pagina") << false;
        QTest::newRow("fallisce il lavoro") << true;
    }

    void stampanteLenta()
    {
        QFETCH(bool, guasta);
        const QString nome = QStringLiteral("Lenta");
        if (guasta)
            QVERIFY(cups_->Rompi(Guasto::BackendSiIncastraAMeta));
        else
            QVERIFY2(cups_->AggiungiStampanteIpp(nome, 3) && cups_->RendiPredefinita(nome),
                     qPrintable(cups_->Errore()));
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        ChiusoreMessaggi chiusore;

        Battito battito;
        QVERIFY2(ClicASchedulerFermo(b, scheda, "CmdStampaDocenti"),
                 "the click waited for the print service");
        QCOMPARE(chiusore.Testi(), QStringList());
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
        QVERIFY(finiti.wait(30000));
        QVERIFY2(battito.PausaMassima() < MsPausaMassima,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(battito.PausaMassima())));
        QVERIFY(battito.Battiti() > 100);
        QCOMPARE(finiti.size(), 1);
        QCOMPARE(finiti.at(0).at(0).toBool(), guasta);
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{0});
        QCOMPARE(chiusore.Testi(), guasta ? QStringList{Qs(MessaggioProblemaStampa)} : QStringList());
        // Nothing of a failed job stays queued to come out later, unasked.
        QCOMPARE(cups_->InAttesa(), QString());
        QVERIFY(scheda->isVisible());
        if (guasta)
            return;
        // The page reached the printer whole.
        QCOMPARE(DifettiPagina(DocumentoIpp(nome), b.servizi.SchedaStampa), QString());
    }

    // A queue that holds every job until it is released: the job is accepted as it is, left
    // held in the queue, and no message comes however long the window waits.
    void codaCheTrattiene()
    {
        const QString coda = QStringLiteral("Trattiene");
        QVERIFY(cups_->AggiungiCoda(coda));
        QVERIFY(
            cups_->Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-p"), coda, QStringLiteral("-o"),
                                                      QStringLiteral("job-hold-until-default=indefinite")}));
        QVERIFY(cups_->RendiPredefinita(coda));
        const auto lavori = cups_->Lavori().size();
        {
            Banco b;
            FrmStampa* scheda = SchedaDocenti(b);
            QVERIFY(scheda);
            QVERIFY(ClicASchedulerFermo(b, scheda, "CmdStampaDocenti"));
            QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(QLatin1String("job-hold-until-specified")),
                                     10000);
            // Looks at the job until the pause between them is at its longest, and no message.
            const QString domanda = QStringLiteral("Get-Job-Attributes");
            const int viste = cups_->Richieste(domanda);
            QTRY_VERIFY_WITH_TIMEOUT(cups_->Richieste(domanda) >= viste + 6, 30000);
            QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
            QVERIFY(scheda->isVisible());
        }
        // The program gone, the job is still there, held, and nothing was printed.
        QVERIFY(cups_->InAttesa().contains(QLatin1String("job-hold-until-specified")));
        QCOMPARE(cups_->Lavori().size(), lavori);
    }

    // The program ends while the printer is still at work: the windows go, the following stops
    // with no question left running, and the job goes on to print.
    void chiusuraDuranteLaStampa()
    {
        const QString nome = QStringLiteral("Lentissima");
        QVERIFY2(cups_->AggiungiStampanteIpp(nome, 4), qPrintable(cups_->Errore()));
        QVERIFY(cups_->RendiPredefinita(nome));
        {
            Banco b;
            FrmInizio* inizio = b.AvviaProgramma();
            QVERIFY(inizio);
            FrmStampa* scheda = SchedaDocenti(b);
            QVERIFY(scheda);
            const QString domanda = QStringLiteral("Get-Job-Attributes");
            const int viste = cups_->Richieste(domanda);
            QVERIFY(ClicASchedulerFermo(b, scheda, "CmdStampaDocenti"));
            // The job with the printer, and the program following it: it has asked about the job.
            QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(nome + QLatin1Char('-')) &&
                                         cups_->Richieste(domanda) > viste,
                                     10000);
            QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
            QSignalSpy fine(&b.programma, &Programma::Terminato);
            QVERIFY(Clic(scheda, "Command1"));
            QTRY_VERIFY(inizio->isVisible());
            QVERIFY(Clic(inizio, "Command7"));
            QTRY_COMPARE(fine.size(), 1);
        }
        // The printing plugin's workers, in the pool the application owns.
        const QThreadPool* attesa = qApp->findChild<QThreadPool*>(QStringLiteral("PoolDiAttesa"));
        QVERIFY(attesa);
        QTRY_COMPARE_WITH_TIMEOUT(attesa->activeThreadCount(), 0, 1000);
        QVERIFY(!cups_->InAttesa().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
        QVERIFY(!DocumentoIpp(nome).isEmpty());
    }

    // Leaving right after ten clicks, on a server 0.3 s away, by "ESCI" or by a logout's signal:
    // the end waits, with no window, for the pages on their way, and every click comes out once;
    // no job is left held.
    void uscitaDopoDieciClic_data()
    {
        QTest::addColumn<bool>("segnale");
        QTest::newRow("ESCI") << false;
        QTest::newRow("fine della sessione") << true;
    }

    void uscitaDopoDieciClic()
    {
        QFETCH(bool, segnale);
        ProxyLento proxy(cups_->Socket());
        QVERIFY(proxy.Pronto());
        proxy.Imposta(300, {});
        const qsizetype prima = cups_->Lavori().size();
        cupsSetServer(proxy.Indirizzo().toLocal8Bit().constData());
        {
            Banco b;
            FrmInizio* inizio = b.AvviaProgramma();
            QVERIFY(inizio);
            FrmStampa* scheda = SchedaDocenti(b);
            QVERIFY(scheda);
            for (int clic = 0; clic < 10; ++clic)
                QVERIFY(Clic(scheda, "CmdStampaDocenti"));
            QSignalSpy fine(&b.programma, &Programma::Terminato);
            if (segnale) {
                b.programma.Interrompi();
                QVERIFY(!scheda->isVisible());
            } else {
                QVERIFY(Clic(scheda, "Command1"));
                QTRY_VERIFY(inizio->isVisible());
                QVERIFY(Clic(inizio, "Command7"));
            }
            QVERIFY(!inizio->isVisible());
            QCOMPARE(fine.size(), 0);
            // Within the end's bound of 10 s, with room for a loaded machine.
            QVERIFY(fine.wait(10000 + 2000));
        }
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        QTRY_COMPARE_WITH_TIMEOUT(cups_->Lavori().size() - prima, 10, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
    }

    // The worksheet window closed while its job is still on the way: the printer that jams later
    // is told over the start window that took its place, and the program goes on.
    void fallisceDopoLaChiusura()
    {
        QVERIFY(cups_->Rompi(Guasto::BackendSiIncastraAMeta));
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QWidget* sopra = nullptr;
        ChiusoreMessaggi chiusore([&sopra](QMessageBox& scatola) { sopra = scatola.parentWidget(); });
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QVERIFY(Clic(scheda, "Command1"));
        QTRY_VERIFY(inizio->isActiveWindow());
        QVERIFY(finiti.wait(30000));
        QCOMPARE(chiusore.Testi(), QStringList{QString::fromUtf8(MessaggioProblemaStampa.data())});
        QCOMPARE(sopra, static_cast<QWidget*>(inizio));
        QVERIFY(inizio->isVisible());
    }

    // The print service stuck when the print button is pressed: the window goes on answering, a
    // click on the other view made right after is not lost, the message comes within the
    // hand-over's bound, and once the service goes on nothing of the print is queued.
    void schedulerBloccatoAlClic()
    {
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        const auto lavori = cups_->Lavori().size();
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        ChiusoreMessaggi chiusore;
        QVERIFY(cups_->Congela());
        Battito battito;
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        // The click is over while the stopped scheduler has answered nothing: no end of the print
        // is known yet. A click that waited for the deadline would show in the window's pauses.
        QVERIFY(finiti.isEmpty() && b.servizi.lavori.Quanti() == 1);
        QCOMPARE(chiusore.Testi(), QStringList());
        QVERIFY(Clic(scheda, "CmdSchedaAlunni"));
        QVERIFY(b.servizi.SchedaStampa == scheda->SchedeGenerate().alunni);
        // The hand-over's bound of 5 s of silence, and room for a loaded machine.
        QVERIFY(finiti.wait(5000 + 10000));
        QCOMPARE(finiti.at(0).at(0).toBool(), true);
        QCOMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
        QVERIFY2(battito.PausaMassima() < MsPausaMassima,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(battito.PausaMassima())));
        QVERIFY(cups_->Scongela());
        QCOMPARE(cups_->InAttesa(), QString());
        QCOMPARE(cups_->Lavori().size(), lavori);
        QVERIFY(scheda->isVisible());
    }

    // The print service stuck while the printer prints the job: its backend goes on without it,
    // the window answers all along, and once the service goes on the job ends as printed, with
    // no message: the page came out.
    void schedulerBloccatoDuranteLaStampa()
    {
        const QString nome = QStringLiteral("Seguita");
        QVERIFY2(cups_->AggiungiStampanteIpp(nome, 3) && cups_->RendiPredefinita(nome),
                 qPrintable(cups_->Errore()));
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(nome + QLatin1Char('-')), 10000);
        QVERIFY(cups_->Congela());
        Battito battito;
        QTRY_VERIFY_WITH_TIMEOUT(!DocumentoIpp(nome).isEmpty(), 20000);
        QVERIFY(cups_->Scongela());
        QVERIFY(finiti.wait(30000));
        QCOMPARE(finiti.at(0).at(0).toBool(), false);
        QVERIFY2(battito.PausaMassima() < MsPausaMassima,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(battito.PausaMassima())));
        QCOMPARE(DifettiPagina(DocumentoIpp(nome), b.servizi.SchedaStampa), QString());
    }

    // Five prints on a printer that jams: five failures, one box, read as long as the teacher
    // likes while the others fail; nothing left queued.
    void cinqueGuastiUnSoloMessaggio()
    {
        QVERIFY(cups_->Rompi(Guasto::BackendSiIncastraAMeta));
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        const auto lavori = cups_->Lavori().size();
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        // The box stays up until every other job has ended too.
        LavoriInCorso& seguiti = b.servizi.lavori;
        ChiusoreMessaggi chiusore(
            [&seguiti](QMessageBox&) { QTRY_COMPARE_WITH_TIMEOUT(seguiti.Quanti(), std::size_t{0}, 60000); });
        for (int i = 0; i < 5; ++i)
            QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QTRY_VERIFY2_WITH_TIMEOUT(finiti.size() == 5, qPrintable(cups_->InAttesa()), 60000);
        QCOMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
        for (const QList<QVariant>& fine : std::as_const(finiti))
            QCOMPARE(fine.at(0).toBool(), true);
        QCOMPARE(cups_->InAttesa(), QString());
        QCOMPARE(cups_->Lavori().size(), lavori);
    }

    // A driverless printer switched off (nothing answers at its address) or hanging (it takes
    // the connection and answers nothing): the scheduler cannot reach it, so after the bound the
    // message comes and the job is cancelled; back on, the printer receives nothing of it, and
    // the next print comes out. The bound is shortened here; its length is the program's.
    void stampanteSpenta_data()
    {
        QTest::addColumn<bool>("bloccata");
        QTest::newRow("nessuno in ascolto") << false;
        QTest::newRow("non risponde") << true;
    }

    void stampanteSpenta()
    {
        QFETCH(bool, bloccata);
        // A printer of its own each time: a simulator numbers the documents it keeps from 1.
        const QString nome = bloccata ? QStringLiteral("Bloccata") : QStringLiteral("Spenta");
        QVERIFY2(cups_->AggiungiStampanteIpp(nome, 1) && cups_->RendiPredefinita(nome),
                 qPrintable(cups_->Errore()));
        QVERIFY(cups_->SpegniStampanteIpp(nome, bloccata));
        Banco b;
        LimitiCups limiti;
        limiti.dispositivo = std::chrono::milliseconds(3000);
        b.servizi.stampante = [limiti] { return NuovaStampanteCups(limiti); };
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        {
            ChiusoreMessaggi chiusore;
            QVERIFY(Clic(scheda, "CmdStampaDocenti"));
            QVERIFY2(finiti.wait(30000), qPrintable(cups_->InAttesa()));
            QCOMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
        }
        // A backend stuck on the printer ends some seconds after its job is cancelled.
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
        QVERIFY2(cups_->RiaccendiStampanteIpp(nome), qPrintable(cups_->Errore()));
        // No message this time: the guard of the bench fails the test on any box.
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QVERIFY(finiti.wait(30000));
        QCOMPARE(finiti.at(1).at(0).toBool(), false);
        // Only the print made once it was back reached it.
        const QDir cartella(cups_->CartellaIpp(nome));
        QCOMPARE(cartella.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
        QCOMPARE(DifettiPagina(DocumentoIpp(nome), b.servizi.SchedaStampa), QString());
        QCOMPARE(cups_->InAttesa(), QString());
    }

    // The scheduler crashes while the job waits for its printer and starts again without it:
    // the job is lost, which is a failure, not a print. Its number, given again to the next job,
    // is not taken for it.
    void schedulerSchiantato()
    {
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        // A finished job the scheduler keeps in its files.
        const auto lavori = cups_->Lavori().size();
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QVERIFY(finiti.wait(30000));
        QCOMPARE(cups_->Lavori().size(), lavori + 1);
        const QDir spool(cups_->Cartella() + QStringLiteral("/spool"));
        QTRY_VERIFY(!spool.entryList({QStringLiteral("c*")}, QDir::Files).isEmpty());

        const QString lenta = QStringLiteral("Lenta");
        QVERIFY(cups_->AggiungiCodaTrattenuta(lenta) && cups_->RendiPredefinita(lenta));
        ChiusoreMessaggi chiusore;
        QVERIFY(Clic(scheda, "CmdStampaDocenti"));
        QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(lenta + QLatin1Char('-')), 10000);
        QVERIFY(cups_->Schianta());
        QVERIFY2(cups_->Avvia(), qPrintable(cups_->Errore()));
        // The queue too, had the scheduler not written it down yet; and another job, held, which
        // may well get the lost job's number.
        QVERIFY(cups_->AggiungiCodaTrattenuta(lenta));
        const QString altro = cups_->Cartella() + QStringLiteral("/altro.txt");
        QFile file(altro);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("altro\n") > 0);
        file.close();
        QVERIFY(cups_->Esegui(QStringLiteral("lp"), {QStringLiteral("-d"), lenta, QStringLiteral("-H"),
                                                     QStringLiteral("hold"), altro}));
        QVERIFY(finiti.wait(30000));
        QCOMPARE(finiti.at(1).at(0).toBool(), true);
        QCOMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
        QVERIFY(cups_->Rilascia());
        QCOMPARE(cups_->Lavori().size(), lavori + 1);
    }

    void cleanupTestCase() { cups_.reset(); }

    // Whatever a case left behind, the next starts on the sound default queue with none waiting.
    void cleanup() { QVERIFY2(cups_->Ripristina(), qPrintable(cups_->Errore())); }

    void dallaFinestraAllaCoda()
    {
        Banco b;
        FrmStampa* aperta = SchedaDocenti(b);
        QVERIFY(aperta);
        FrmStampa& scheda = *aperta;

        const int lavori = static_cast<int>(cups_->Lavori().size());
        QVERIFY(Clic(&scheda, "CmdStampaDocenti"));
        const QString pdf = cups_->AttendiLavoro(lavori + 1);
        QCOMPARE(DifettiPagina(pdf, b.servizi.SchedaStampa), QString());
        QVERIFY(
            CupsPrivato::TestoPdf(pdf).contains(QStringLiteral("Livello di difficoltà: Numeri da 60 a 99")));

        // A queue that refuses: the message in the window, no job, the window still there.
        QVERIFY(cups_->Rompi(Guasto::CodaCheRifiuta));
        // The pupils' print button shows once its view button has the focus, as after a Tab.
        Controllo<QWidget>(&scheda, "CmdSchedaAlunni")->setFocus(Qt::TabFocusReason);
        {
            ChiusoreMessaggi chiusore;
            QVERIFY(Clic(&scheda, "CmdStampaAlunni"));
            QTRY_COMPARE(chiusore.Testi(), QStringList{Qs(MessaggioProblemaStampa)});
        }
        QVERIFY(scheda.isVisible());
        QCOMPARE(cups_->Lavori().size(), lavori + 1);

        QVERIFY(cups_->Ripara(Guasto::CodaCheRifiuta));
        QVERIFY(Clic(&scheda, "CmdStampaAlunni"));
        QVERIFY2(!cups_->AttendiLavoro(lavori + 2).isEmpty(), "the print after the refusal did not arrive");
    }
};

QTEST_MAIN(TestFinestraStampa)
#include "test_finestra.moc"
