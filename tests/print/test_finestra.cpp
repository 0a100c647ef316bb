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
#include "TestiStampa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

using namespace quotello;

namespace {

QString Compatto(const QString& s)
{
    return s.simplified();
}

// Every line of the buffer in the page's text, in the order the page prints them.
bool RigheInOrdine(const QString& pdf, const Modulo2& m, QString* mancante)
{
    const QString testo = Compatto(CupsPrivato::TestoPdf(pdf, {QStringLiteral("-raw")}));
    qsizetype da = 0;
    for (int e = 1; e <= m.NumEsercizi; ++e)
        for (int o = 1; o <= m.NumOperazioni; ++o) {
            const QString riga = Compatto(QString::fromStdString(m.SchedaStampa[e][o]));
            const qsizetype dove = testo.indexOf(riga, da);
            if (dove < 0) {
                *mancante = QStringLiteral("%1,%2: %3").arg(e).arg(o).arg(riga);
                return false;
            }
            da = dove + riga.size();
        }
    return testo.contains(Compatto(QString::fromUtf8(NotaPiedeScheda.data(), NotaPiedeScheda.size())));
}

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

    static void Clic(QWidget* finestra, const char* nome)
    {
        auto* p = Controllo<QPushButton>(finestra, QString::fromLatin1(nome));
        QVERIFY(p);
        QTest::mouseClick(p, Qt::LeftButton);
    }

    // The worksheet window on the teachers' sheet, its print button shown.
    static FrmStampa* SchedaDocenti(Banco& b)
    {
        FrmStampa* scheda = b.ApriScheda(3, 2);
        if (scheda)
            Clic(scheda, "CmdSchedaDocenti");
        return scheda;
    }

    static qint64 ClicCronometrato(QWidget* finestra, const char* nome)
    {
        QElapsedTimer t;
        t.start();
        Clic(finestra, nome);
        return t.elapsed();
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
        const QString nome = guasta ? QStringLiteral("Inceppata") : QStringLiteral("Lenta");
        if (guasta)
            QVERIFY(cups_->AggiungiCodaGuasta(nome, 1, {}, 3));
        else
            QVERIFY2(cups_->AggiungiStampanteIpp(nome, 3), qPrintable(cups_->Errore()));
        QVERIFY(cups_->RendiPredefinita(nome));
        Banco b;
        FrmStampa* scheda = SchedaDocenti(b);
        QVERIFY(scheda);
        QSignalSpy finiti(&b.servizi.lavori, &LavoriInCorso::LavoroFinito);
        MessaggioVisto visto;
        if (guasta)
            ChiudiIlMessaggio(&visto);

        Battito battito;
        QVERIFY2(ClicCronometrato(scheda, "CmdStampaDocenti") < MsClicMassimo,
                 "the click waited for the printer");
        QVERIFY(!visto.visto);
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
        QVERIFY(finiti.wait(30000));
        QVERIFY2(battito.PausaMassima() < MsClicMassimo,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(battito.PausaMassima())));
        QVERIFY(battito.Battiti() > 100);
        QCOMPARE(finiti.size(), 1);
        QCOMPARE(finiti.at(0).at(0).toBool(), guasta);
        QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{0});
        QCOMPARE(visto.visto, guasta);
        // Nothing of a failed job stays queued to come out later, unasked.
        QCOMPARE(cups_->InAttesa(), QString());
        if (guasta) {
            QCOMPARE(visto.testo.toStdString(), std::string(MessaggioProblemaStampa));
            QVERIFY(scheda->Caricata());
            return;
        }
        // The page reached the printer whole.
        const QString pdf = DocumentoIpp(nome);
        QVERIFY2(!pdf.isEmpty(), "no document reached the printer");
        QCOMPARE(CupsPrivato::TestoPdf(pdf).count(QLatin1Char('\f')), 1);
        QString mancante;
        QVERIFY2(RigheInOrdine(pdf, b.m, &mancante), qPrintable(mancante));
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
            QVERIFY(ClicCronometrato(scheda, "CmdStampaDocenti") < MsClicMassimo);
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
            QVERIFY(ClicCronometrato(scheda, "CmdStampaDocenti") < MsClicMassimo);
            QTest::qWait(300);
            QCOMPARE(b.servizi.lavori.Quanti(), std::size_t{1});
            QSignalSpy fine(&b.finestre, &Finestre::NessunaFinestraCaricata);
            Clic(scheda, "Command1");
            QTRY_VERIFY(inizio->isVisible());
            Clic(inizio, "Command7");
            QTRY_COMPARE(fine.size(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 1000);
        QVERIFY(!cups_->InAttesa().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
        QVERIFY(!DocumentoIpp(nome).isEmpty());
    }

    void cleanupTestCase() { cups_.reset(); }

    // Whatever a case left behind, the next starts on the sound default queue with none waiting.
    void cleanup()
    {
        cups_->RendiPredefinita(CupsPrivato::Coda());
        cups_->Esegui(QStringLiteral("cancel"), {QStringLiteral("-a")});
        cups_->Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Trattiene")});
    }

    void dallaFinestraAllaCoda()
    {
        Banco b;
        FrmStampa* aperta = SchedaDocenti(b);
        QVERIFY(aperta);
        FrmStampa& scheda = *aperta;

        const int lavori = static_cast<int>(cups_->Lavori().size());
        Clic(&scheda, "CmdStampaDocenti");
        const QString pdf = cups_->AttendiLavoro(lavori + 1);
        QVERIFY2(!pdf.isEmpty(), "no job reached the queue");
        QCOMPARE(CupsPrivato::TestoPdf(pdf).count(QLatin1Char('\f')), 1); // one page
        QString mancante;
        QVERIFY2(RigheInOrdine(pdf, b.m, &mancante), qPrintable(mancante));
        QVERIFY(
            CupsPrivato::TestoPdf(pdf).contains(QStringLiteral("Livello di difficoltà: Numeri da 60 a 99")));

        // A queue that refuses: the message in the window, no job, the window still there.
        QVERIFY(cups_->Esegui(QStringLiteral("cupsreject"), {CupsPrivato::Coda()}));
        MessaggioVisto visto;
        ChiudiIlMessaggio(&visto);
        Clic(&scheda, "CmdStampaAlunni");
        QVERIFY(visto.visto);
        QCOMPARE(visto.testo.toStdString(), std::string(MessaggioProblemaStampa));
        QVERIFY(scheda.Caricata());
        QCOMPARE(cups_->Lavori().size(), lavori + 1);

        QVERIFY(cups_->Esegui(QStringLiteral("cupsaccept"), {CupsPrivato::Coda()}));
        Clic(&scheda, "CmdStampaAlunni");
        QVERIFY2(!cups_->AttendiLavoro(lavori + 2).isEmpty(), "the print after the refusal did not arrive");
    }
};

QTEST_MAIN(TestFinestraStampa)
#include "test_finestra.moc"
