// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class window's printing through a private CUPS scheduler: the print window lists its queues
// and chooses the default; a print is one job holding every page, read back from the queue; each
// way printing breaks is told once, with the names the teacher typed kept; a scheduler that is
// gone, holds no queue or is stuck leaves the window answering and says so in the print window.
#include "Banco.h"
#include "CupsPrivato.h"
#include "DialogoStampa.h"
#include "FinestraClasse.h"
#include "Messaggi.h"
#include "SceltaClasse.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace quotello;

namespace {

constexpr std::uint64_t Seme = 20261225;

struct BancoClasse {
    GuardiaMessaggi guardia;
    FinestraClasse finestra{NuovoMotoreClasse()};

    BancoClasse()
    {
        finestra.ImpostaSeme(Seme);
        finestra.ImpostaLimiteStampa(std::chrono::milliseconds(2000));
        finestra.show();
        finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"))
            ->setPlainText(QStringLiteral("Anna Rossi\nBruno Bianchi"));
    }

    // The print window opened by "Stampa...", once it has listed the printers; nullptr when it
    // does not come.
    DialogoStampa* ApriStampa()
    {
        if (!QTest::qWaitFor([this] { return finestra.PagineAnteprima() == 4; }, 3000))
            return nullptr;
        if (!Clic(&finestra, QStringLiteral("btnStampa")))
            return nullptr;
        DialogoStampa* dialogo = nullptr;
        for (DialogoStampa* d : finestra.findChildren<DialogoStampa*>())
            if (d->isVisible())
                dialogo = d;
        if (!dialogo)
            return nullptr;
        QSignalSpy elencate(dialogo, &DialogoStampa::Elencate);
        return elencate.wait(10000) ? dialogo : nullptr;
    }
};

} // namespace

class TestStampaClasse : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CupsPrivato> cups_;

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
    }

    void init() { QVERIFY(cups_->Ripristina()); }

    // One job with every page, the pupils' names on them, on the queue the teacher kept.
    void stampaRiuscita()
    {
        BancoClasse b;
        const qsizetype prima = cups_->Lavori().size();
        QVERIFY(cups_->AggiungiCoda(QStringLiteral("Laboratorio")));
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        auto* stampanti = dialogo->findChild<QComboBox*>(QStringLiteral("cmbStampante"));
        QCOMPARE(stampanti->count(), 2);
        QCOMPARE(stampanti->currentText(), QStringLiteral("Quotello"));
        QVERIFY(stampanti->findText(QStringLiteral("Laboratorio")) >= 0);
        dialogo->findChild<QSpinBox*>(QStringLiteral("spnCopie"))->setValue(3);
        auto* lati = dialogo->findChild<QComboBox*>(QStringLiteral("cmbFronteRetro"));
        lati->setCurrentIndex(lati->findText(QStringLiteral("Fronte e retro, lato lungo")));
        QVERIFY(lati->currentIndex() > 0);
        // The pages are drawn for the paper chosen.
        auto* carta = dialogo->findChild<QComboBox*>(QStringLiteral("cmbCarta"));
        carta->setCurrentIndex(carta->findText(QStringLiteral("A3")));
        QCOMPARE(carta->currentText(), QStringLiteral("A3"));
        QSignalSpy finita(&b.finestra, &FinestraClasse::StampaFinita);
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        const QString lavoro = cups_->AttendiLavoro(1);
        QVERIFY2(!lavoro.isEmpty(), qPrintable(cups_->InAttesa()));
        QVERIFY(finita.wait(20000));
        QCOMPARE(finita.first().at(0).toBool(), false);
        const QString testo = CupsPrivato::TestoPdf(lavoro);
        QVERIFY2(testo.contains(QStringLiteral("Anna Rossi")) &&
                     testo.contains(QStringLiteral("Bruno Bianchi")),
                 qPrintable(testo));
        QCOMPARE(testo.count(QLatin1Char('\f')), 4);
        const QString info = CupsPrivato::Uscita(QStringLiteral("pdfinfo"), {lavoro});
        QVERIFY2(info.contains(QStringLiteral("(A3)")), qPrintable(info));
        QCOMPARE(cups_->Lavori().size(), prima + 1);
        // The copies and the sides chosen reach the scheduler with the job.
        const QStringList opzioni = CupsPrivato::OpzioniLavoro(lavoro);
        QVERIFY2(opzioni.contains(QStringLiteral("copies=3")), qPrintable(opzioni.join(u' ')));
        QVERIFY2(opzioni.contains(QStringLiteral("sides=two-sided-long-edge")),
                 qPrintable(opzioni.join(u' ')));
    }

    // Each way printing breaks is told once; nothing typed is lost; the job never prints later.
    void guasti_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::newRow("queue stopped") << int(Guasto::CodaFerma);
        QTest::newRow("queue refusing jobs") << int(Guasto::CodaCheRifiuta);
        QTest::newRow("backend fails, queue stops") << int(Guasto::BackendFallisce);
        QTest::newRow("backend fails, job aborted") << int(Guasto::BackendFallisceLavoroAnnullato);
        QTest::newRow("backend stops the queue") << int(Guasto::BackendFermaLaCoda);
        QTest::newRow("backend cancels the job") << int(Guasto::BackendCancellaIlLavoro);
        QTest::newRow("backend jams halfway") << int(Guasto::BackendSiIncastraAMeta);
    }

    void guasti()
    {
        QFETCH(int, guasto);
        const auto g = static_cast<Guasto>(guasto);
        const qsizetype prima = cups_->Lavori().size();
        QVERIFY(cups_->Rompi(g));
        BancoClasse b;
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        const QString coda = dialogo->findChild<QComboBox*>(QStringLiteral("cmbStampante"))->currentText();
        ChiusoreMessaggi chiusore;
        QSignalSpy finita(&b.finestra, &FinestraClasse::StampaFinita);
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        QVERIFY(finita.wait(30000));
        QCOMPARE(finita.first().at(0).toBool(), true);
        QCOMPARE(
            chiusore.Testi(),
            QStringList{QStringLiteral("Problema di stampa nella stampante «%1»: le schede non usciranno. "
                                       "Stampale di nuovo.")
                            .arg(coda)});
        QCOMPARE(b.finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"))->toPlainText(),
                 QStringLiteral("Anna Rossi\nBruno Bianchi"));
        QVERIFY(cups_->Ripara(g));
        // Mended, the queue has nothing of the failed print left to print.
        QTRY_VERIFY_WITH_TIMEOUT(cups_->NumeriInAttesa().isEmpty(), 10000);
        QCOMPARE(cups_->Lavori().size(), prima);
    }

    // Two prints that fail while the message about the first is up: that one message tells both.
    void dueGuastiUnMessaggio()
    {
        QVERIFY(cups_->Rompi(Guasto::BackendSiIncastraAMeta));
        BancoClasse b;
        const qsizetype prima = cups_->Lavori().size();
        QSignalSpy finita(&b.finestra, &FinestraClasse::StampaFinita);
        bool secondaDuranteIlMessaggio = false;
        ChiusoreMessaggi chiusore([&](QMessageBox&) {
            secondaDuranteIlMessaggio = QTest::qWaitFor([&] { return finita.count() >= 1; }, 30000);
        });
        for (int stampa = 0; stampa < 2; ++stampa) {
            DialogoStampa* dialogo = b.ApriStampa();
            QVERIFY(dialogo);
            QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
            QTRY_VERIFY(!dialogo->isVisible());
        }
        QTRY_COMPARE_WITH_TIMEOUT(finita.count(), 2, 60000);
        QVERIFY(secondaDuranteIlMessaggio);
        QCOMPARE(chiusore.Testi().size(), 1);
        QCOMPARE(finita.at(0).at(0).toBool(), true);
        QCOMPARE(finita.at(1).at(0).toBool(), true);
        QVERIFY(cups_->Ripara(Guasto::BackendSiIncastraAMeta));
        QTRY_VERIFY_WITH_TIMEOUT(cups_->NumeriInAttesa().isEmpty(), 15000);
        QCOMPARE(cups_->Lavori().size(), prima);
    }

    // No scheduler, or one without queues: the print window says so, offers to try again and
    // prints nothing; once mended, "Riprova" lists the printers.
    void senzaStampanti_data()
    {
        QTest::addColumn<int>("guasto");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("scheduler gone")
            << int(Guasto::SchedulerSpento) << "Il servizio di stampa non risponde";
        QTest::newRow("no queue at all") << int(Guasto::NessunaPredefinita) << "Nessuna stampante installata";
    }

    void senzaStampanti()
    {
        QFETCH(int, guasto);
        QFETCH(QString, messaggio);
        const auto g = static_cast<Guasto>(guasto);
        const qsizetype prima = cups_->Lavori().size();
        QVERIFY(cups_->Rompi(g));
        BancoClasse b;
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        QVERIFY2(dialogo->findChild<QLabel*>(QStringLiteral("lblStatoStampa"))->text().startsWith(messaggio),
                 qPrintable(dialogo->findChild<QLabel*>(QStringLiteral("lblStatoStampa"))->text()));
        QVERIFY(!dialogo->findChild<QPushButton*>(QStringLiteral("btnConfermaStampa"))->isEnabled());
        QVERIFY(cups_->Ripara(g));
        QSignalSpy elencate(dialogo, &DialogoStampa::Elencate);
        QVERIFY(Clic(dialogo, QStringLiteral("btnRiprova")));
        QVERIFY(elencate.wait(10000));
        QCOMPARE(dialogo->findChild<QComboBox*>(QStringLiteral("cmbStampante"))->currentText(),
                 QStringLiteral("Quotello"));
        QVERIFY(dialogo->findChild<QPushButton*>(QStringLiteral("btnConfermaStampa"))->isEnabled());
        QVERIFY(Clic(dialogo, QStringLiteral("btnAnnullaStampa")));
        QCOMPARE(cups_->Lavori().size(), prima);
    }

    // A scheduler stuck once the printer is chosen: the window answers while the print waits,
    // the print is told once as failed when the deadline is over, and nothing of it prints when
    // the scheduler wakes up.
    void schedulerBloccatoAllaConsegna()
    {
        BancoClasse b;
        const qsizetype prima = cups_->Lavori().size();
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        QVERIFY(cups_->Congela());
        ChiusoreMessaggi chiusore;
        QSignalSpy finita(&b.finestra, &FinestraClasse::StampaFinita);
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        b.finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"))
            ->appendPlainText(QStringLiteral("Carla Verdi"));
        QTRY_COMPARE(b.finestra.PagineAnteprima(), 6);
        QVERIFY(finita.wait(30000));
        QVERIFY(cups_->Scongela());
        QCOMPARE(finita.first().at(0).toBool(), true);
        QCOMPARE(chiusore.Testi().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(cups_->NumeriInAttesa().isEmpty(), 15000);
        QCOMPARE(cups_->Lavori().size(), prima);
    }

    // A scheduler stuck when "Stampa..." is clicked: the print window comes at once and the window
    // answers while it waits; the deadline over, it says that the service does not answer.
    void schedulerBloccato()
    {
        BancoClasse b;
        QTRY_COMPARE(b.finestra.PagineAnteprima(), 4);
        QVERIFY(cups_->Congela());
        QVERIFY(Clic(&b.finestra, QStringLiteral("btnStampa")));
        auto* dialogo = b.finestra.findChild<DialogoStampa*>();
        QVERIFY(dialogo);
        QVERIFY(dialogo->isVisible());
        // The window goes on with its work meanwhile: a change of choice reaches the preview.
        b.finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"))
            ->appendPlainText(QStringLiteral("Carla Verdi"));
        QTRY_COMPARE(b.finestra.PagineAnteprima(), 6);
        QSignalSpy elencate(dialogo, &DialogoStampa::Elencate);
        QVERIFY(elencate.wait(10000));
        const QString stato = dialogo->findChild<QLabel*>(QStringLiteral("lblStatoStampa"))->text();
        QVERIFY(cups_->Scongela());
        QVERIFY2(stato.startsWith(QStringLiteral("Il servizio di stampa non risponde")), qPrintable(stato));
        QVERIFY(!dialogo->findChild<QPushButton*>(QStringLiteral("btnConfermaStampa"))->isEnabled());
    }
};

QTEST_MAIN(TestStampaClasse)
#include "test_stampa.moc"
