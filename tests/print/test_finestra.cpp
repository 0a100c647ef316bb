// From the worksheet window to the page that reaches the default queue of a private CUPS
// scheduler: the teachers' sheet shown and printed with the window's own command comes out on
// one page with every line of the print buffer; a queue that refuses the job gives the message
// in the window and the next print, once the queue accepts again, goes through.
#include "Banco.h"
#include "CupsPrivato.h"
#include "FrmStampa.h"
#include "TestiStampa.h"

#include <QPushButton>

using namespace quotello;

namespace {

QString Compatto(const QString& s)
{
    return s.simplified();
}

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

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
    }

    void cleanupTestCase() { cups_.reset(); }

    void dallaFinestraAllaCoda()
    {
        Banco b;
        Modulo2& m = b.m;
        FrmStampa* aperta = b.ApriScheda(3, 2);
        QVERIFY(aperta);
        FrmStampa& scheda = *aperta;

        Clic(&scheda, "CmdSchedaDocenti");
        Clic(&scheda, "CmdStampaDocenti");
        const QString pdf = cups_->AttendiLavoro(1);
        QVERIFY2(!pdf.isEmpty(), "no job reached the queue");
        QCOMPARE(CupsPrivato::TestoPdf(pdf).count(QLatin1Char('\f')), 1); // one page
        // Every line of the buffer, in the order the page prints them (exercise by exercise).
        const QString testo = Compatto(CupsPrivato::TestoPdf(pdf, {QStringLiteral("-raw")}));
        qsizetype da = 0;
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                const QString riga = Compatto(QString::fromStdString(m.SchedaStampa[e][o]));
                const qsizetype dove = testo.indexOf(riga, da);
                QVERIFY2(dove >= 0,
                         qPrintable(QStringLiteral("missing line %1,%2: %3").arg(e).arg(o).arg(riga)));
                da = dove + riga.size();
            }
        QVERIFY(testo.contains(QStringLiteral("Livello di difficoltà: Numeri da 60 a 99")));
        QVERIFY(testo.contains(Compatto(QString::fromUtf8(NotaPiedeScheda.data(), NotaPiedeScheda.size()))));

        // A queue that refuses: the message in the window, no job, the window still there.
        QVERIFY(cups_->Esegui(QStringLiteral("cupsreject"), {CupsPrivato::Coda()}));
        MessaggioVisto visto;
        ChiudiIlMessaggio(&visto);
        Clic(&scheda, "CmdStampaAlunni");
        QVERIFY(visto.visto);
        QCOMPARE(visto.testo.toStdString(), std::string(MessaggioProblemaStampa));
        QVERIFY(scheda.Caricata());
        QCOMPARE(cups_->Lavori().size(), 1);

        QVERIFY(cups_->Esegui(QStringLiteral("cupsaccept"), {CupsPrivato::Coda()}));
        Clic(&scheda, "CmdStampaAlunni");
        QVERIFY2(!cups_->AttendiLavoro(2).isEmpty(), "the print after the refusal did not arrive");
    }
};

QTEST_MAIN(TestFinestraStampa)
#include "test_finestra.moc"
