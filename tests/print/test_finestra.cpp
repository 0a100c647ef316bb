// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// From the worksheet window to the page that reaches the default queue of a private CUPS
// scheduler: the teachers' sheet shown and printed with the window's own command comes out on
// one page with every line of the print buffer; a queue that refuses the job gives the message
// in the window and the next print, once the queue accepts again, goes through.
// On a driverless printer that takes seconds for a page the click returns at once and the window
// keeps answering while the job prints; a job the printer fails later gives the message then,
// once; a queue that holds its jobs is no fault; and the program may end while a job prints.
#include "Banco.h"
#include "CupsPrivato.h"
#include "FrmStampa.h"
#include "LetturaPagina.h"
#include "TestiStampa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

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

// What "small fraction of a second" means for a click that draws and submits a page, with room
// for a loaded machine and the sanitizer build; the window's pauses are held to the same.
constexpr qint64 MsClicMassimo = 400;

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

    // How long the click took; -1 when there was no button to click.
    static qint64 ClicCronometrato(QWidget* finestra, const char* nome)
    {
        QElapsedTimer t;
        t.start();
        return Clic(finestra, nome) ? t.elapsed() : -1;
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
        const qint64 ms = ClicCronometrato(scheda, "CmdStampaDocenti");
        QVERIFY2(ms >= 0 && ms < MsClicMassimo, "the click waited for the printer");
        QCOMPARE(chiusore.Testi(), QStringList());
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
        QVERIFY(finiti.wait(30000));
        QVERIFY2(battito.PausaMassima() < MsClicMassimo,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(battito.PausaMassima())));
        QVERIFY(battito.Battiti() > 100);
        QCOMPARE(finiti.size(), 1);
        QCOMPARE(finiti.at(0).at(0).toBool(), guasta);
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{0});
        QCOMPARE(chiusore.Testi(), guasta ? QStringList{Qs(MessaggioProblemaStampa)} : QStringList());
        // Nothing of a failed job stays queued to come out later, unasked.
        QCOMPARE(cups_->InAttesa(), QString());
        QVERIFY(scheda->Caricata());
        if (guasta)
            return;
        // The page reached the printer whole.
        QCOMPARE(DifettiPagina(DocumentoIpp(nome), b.m), QString());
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
            const qint64 ms = ClicCronometrato(scheda, "CmdStampaDocenti");
            QVERIFY(ms >= 0 && ms < MsClicMassimo);
            QTRY_VERIFY_WITH_TIMEOUT(cups_->InAttesa().contains(QLatin1String("job-hold-until-specified")),
                                     10000);
            // Long enough for several looks at the job, at the longest pause between them.
            QTest::qWait(4500);
            QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
            QVERIFY(scheda->Caricata());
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
            const qint64 ms = ClicCronometrato(scheda, "CmdStampaDocenti");
            QVERIFY(ms >= 0 && ms < MsClicMassimo);
            QTest::qWait(300);
            QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
            QSignalSpy fine(&b.finestre, &Finestre::NessunaFinestraCaricata);
            QVERIFY(Clic(scheda, "Command1"));
            QTRY_VERIFY(inizio->isVisible());
            QVERIFY(Clic(inizio, "Command7"));
            QTRY_COMPARE(fine.size(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 1000);
        QVERIFY(!cups_->InAttesa().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
        QVERIFY(!DocumentoIpp(nome).isEmpty());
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
        QVERIFY(inizio->Caricata());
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
        QCOMPARE(DifettiPagina(pdf, b.m), QString());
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
        QVERIFY(scheda.Caricata());
        QCOMPARE(cups_->Lavori().size(), lavori + 1);

        QVERIFY(cups_->Ripara(Guasto::CodaCheRifiuta));
        QVERIFY(Clic(&scheda, "CmdStampaAlunni"));
        QVERIFY2(!cups_->AttendiLavoro(lavori + 2).isEmpty(), "the print after the refusal did not arrive");
    }
};

QTEST_MAIN(TestFinestraStampa)
#include "test_finestra.moc"
