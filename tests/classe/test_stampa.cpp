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
#include "PdfLetto.h"
#include "ProxyLento.h"
#include "SceltaClasse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>

#include <QtTest>
#include <cups/cups.h>

using namespace quotello;
using quotello::test::DifettiFronteRetro;

namespace {

constexpr std::uint64_t Seme = 20261225;

// A printer on A4 that cannot print within half an inch of each edge, and takes PDF as it is.
constexpr const char* PpdMargini = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "MARGINI.PPD"
*Manufacturer: "Quotello"
*Product: "(Prova)"
*ModelName: "Prova Margini"
*ShortNickName: "Prova Margini"
*NickName: "Prova Margini"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "36 36 559 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// The left edge of the first word "Cognome" on the first page of a PDF, in points; -1 without.
double SinistraDelNome(const QString& pdf)
{
    const std::vector<test::PaginaLetta> pagine = test::LeggiPdf(pdf);
    if (pagine.empty())
        return -1;
    for (const test::Parola& w : pagine.front().parole)
        if (w.testo == QLatin1String("Cognome"))
            return w.x0;
    return -1;
}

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
        // Two-sided: each pupil's one-page sheet and each key with a blank back of its own.
        QCOMPARE(testo.count(QLatin1Char('\f')), 8);
        const QString difetti = DifettiFronteRetro(lavoro);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti));
        const QString info = CupsPrivato::Uscita(QStringLiteral("pdfinfo"), {lavoro});
        QVERIFY2(info.contains(QStringLiteral("(A3)")), qPrintable(info));
        QCOMPARE(cups_->Lavori().size(), prima + 1);
        // The copies and the sides chosen reach the scheduler with the job.
        const QStringList opzioni = CupsPrivato::OpzioniLavoro(lavoro);
        QVERIFY2(opzioni.contains(QStringLiteral("copies=3")), qPrintable(opzioni.join(u' ')));
        QVERIFY2(opzioni.contains(QStringLiteral("sides=two-sided-long-edge")),
                 qPrintable(opzioni.join(u' ')));
        // Collated: each set whole, one after the other.
        QVERIFY2(
            opzioni.contains(QStringLiteral("multiple-document-handling=separate-documents-collated-copies")),
            qPrintable(opzioni.join(u' ')));
    }

    // Two-sided printing, read back from the job: no piece of paper holds two pupils' pages, nor a
    // pupil's page and a key; a blank back only where a sheet ends on a front; and the preview
    // showed the pages as they went to the printer.
    void fronteRetro_data()
    {
        QTest::addColumn<bool>("grande");
        QTest::addColumn<bool>("chiaviAllaFine");
        QTest::addColumn<QString>("lati");
        QTest::newRow("keys after each pupil, long edge") << false << false << "Fronte e retro, lato lungo";
        QTest::newRow("keys at the end, long edge") << false << true << "Fronte e retro, lato lungo";
        QTest::newRow("large print, keys after each pupil") << true << false << "Fronte e retro, lato lungo";
        QTest::newRow("large print, keys at the end, short edge")
            << true << true << "Fronte e retro, lato corto";
    }

    void fronteRetro()
    {
        QFETCH(bool, grande);
        QFETCH(bool, chiaviAllaFine);
        QFETCH(QString, lati);
        BancoClasse b;
        b.finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"))
            ->setPlainText(QStringLiteral("Anna Rossi\nBruno Bianchi\nCarla Verdi"));
        b.finestra.findChild<QCheckBox*>(QStringLiteral("chkGrande"))->setChecked(grande);
        b.finestra.findChild<QComboBox*>(QStringLiteral("cmbSoluzioni"))
            ->setCurrentIndex(chiaviAllaFine ? 1 : 0);
        QTRY_VERIFY(b.finestra.findChild<QLabel*>(QStringLiteral("lblStatoAnteprima"))
                        ->text()
                        .startsWith(QStringLiteral("3 alunni, ")));
        const int soloFronte = b.finestra.PagineAnteprima();
        QVERIFY(Clic(&b.finestra, QStringLiteral("btnStampa")));
        DialogoStampa* dialogo = b.finestra.findChild<DialogoStampa*>();
        QVERIFY(dialogo);
        QSignalSpy elencate(dialogo, &DialogoStampa::Elencate);
        QVERIFY(elencate.wait(10000));
        auto* scelta = dialogo->findChild<QComboBox*>(QStringLiteral("cmbFronteRetro"));
        scelta->setCurrentIndex(scelta->findText(lati));
        QVERIFY(scelta->currentIndex() > 0);
        // The preview shows the blank backs as soon as two-sided printing is chosen.
        QTRY_VERIFY(b.finestra.PagineAnteprima() > soloFronte);
        const int anteprima = b.finestra.PagineAnteprima();
        const int numero = static_cast<int>(cups_->Lavori().size()) + 1;
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        const QString lavoro = cups_->AttendiLavoro(numero);
        QVERIFY2(!lavoro.isEmpty(), qPrintable(cups_->InAttesa()));
        int fogli = 0, bianche = 0;
        const QString difetti = DifettiFronteRetro(lavoro, &fogli, &bianche);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti));
        QCOMPARE(2 * fogli, anteprima);
        QCOMPARE(2 * fogli - bianche, soloFronte);
        // Three pupils and their keys: six sheets, on six pieces of paper at least.
        QVERIFY2(fogli >= 6, qPrintable(QString::number(fogli)));
    }

    // The queue's margins are kept: the page is drawn within the printable area the printer
    // states, scaled alike to fit it.
    void marginiDellaCoda()
    {
        const QString ppd = cups_->Cartella() + QStringLiteral("/margini.ppd");
        QFile f(ppd);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(PpdMargini) > 0);
        f.close();
        QVERIFY(cups_->AggiungiCoda(QStringLiteral("Margini"), ppd));
        QVERIFY(cups_->RendiPredefinita(QStringLiteral("Margini")));
        BancoClasse b;
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->findChild<QComboBox*>(QStringLiteral("cmbStampante"))->currentText(),
                 QStringLiteral("Margini"));
        const int numero = static_cast<int>(cups_->Lavori().size()) + 1;
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        const QString lavoro = cups_->AttendiLavoro(numero);
        QVERIFY2(!lavoro.isEmpty(), qPrintable(cups_->InAttesa()));
        // Half an inch in, and the name's own 50 points scaled by 523 / 540.
        const double sinistra = SinistraDelNome(lavoro);
        QVERIFY2(std::abs(sinistra - (36 + 50 * 0.968)) < 2,
                 qPrintable(QStringLiteral("the name at %1 pt, expected at 84 pt").arg(sinistra)));
        QCOMPARE(
            test::DifettiDocumento(
                lavoro,
                test::Atteso{
                    {QStringLiteral("Anna Rossi"), QStringLiteral("Bruno Bianchi")}, false, 0, 1, 0, 0, 0}),
            QString());
    }

    // A3 is a teacher's enlargement: the normal page drawn larger alike, filling the paper.
    void A3Ingrandisce()
    {
        BancoClasse b;
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        auto* carta = dialogo->findChild<QComboBox*>(QStringLiteral("cmbCarta"));
        carta->setCurrentIndex(carta->findText(QStringLiteral("A3")));
        QVERIFY(carta->currentIndex() >= 0);
        const int numero = static_cast<int>(cups_->Lavori().size()) + 1;
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        const QString lavoro = cups_->AttendiLavoro(numero);
        QVERIFY2(!lavoro.isEmpty(), qPrintable(cups_->InAttesa()));
        // 50 points on A4, 70.7 on A3.
        const double sinistra = SinistraDelNome(lavoro);
        QVERIFY2(std::abs(sinistra - 70.7) < 2,
                 qPrintable(QStringLiteral("the name at %1 pt, expected at 70.7 pt").arg(sinistra)));
    }

    // Closing right after "Stampa" (the close box, File > Esci, the session's end) waits for the
    // sets being handed over, within the end's bound, the window up and saying so; every set then
    // reaches the queue, a local one and one a second away alike. The status bar says a set was
    // handed over only once it was.
    void chiusuraDopoLaStampa_data()
    {
        QTest::addColumn<QString>("come");
        QTest::addColumn<int>("distanza"); // ms, one way
        for (const char* come : {"close box", "File > Esci", "session's end"}) {
            QTest::addRow("%s, local scheduler", come) << QString::fromLatin1(come) << 0;
            QTest::addRow("%s, scheduler 1 s away", come) << QString::fromLatin1(come) << 1000;
        }
    }

    void chiusuraDopoLaStampa()
    {
        QFETCH(QString, come);
        QFETCH(int, distanza);
        ProxyLento proxy(cups_->Socket());
        QVERIFY(proxy.Pronto());
        proxy.Imposta(distanza, {});
        const qsizetype prima = cups_->Lavori().size();
        cupsSetServer(proxy.Indirizzo().toLocal8Bit().constData());
        constexpr int Stampe = 3;
        {
            BancoClasse b;
            b.finestra.ImpostaLimiteStampa(std::chrono::milliseconds(5000));
            QSignalSpy inCoda(&b.finestra, &FinestraClasse::StampaInCoda);
            for (int stampa = 0; stampa < Stampe; ++stampa) {
                DialogoStampa* dialogo = b.ApriStampa();
                QVERIFY(dialogo);
                QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
                QTRY_VERIFY(!dialogo->isVisible());
                if (distanza > 0 && stampa == 0) {
                    const QString stato = b.finestra.statusBar()->currentMessage();
                    QVERIFY2(!stato.contains(QStringLiteral("consegnate")) && inCoda.isEmpty(),
                             qPrintable(stato));
                    QVERIFY(inCoda.wait(20000));
                    QCOMPARE(b.finestra.statusBar()->currentMessage(),
                             QStringLiteral("Schede consegnate alla stampante Quotello"));
                }
            }
            // A local scheduler may have taken every set already; one a second away has not.
            const bool inVolo = b.finestra.ConsegneInCorso() > 0;
            QVERIFY(inVolo || distanza == 0);
            QSignalSpy chiusa(&b.finestra, &FinestraClasse::Chiusa);
            if (come == QLatin1String("close box"))
                b.finestra.close();
            else if (come == QLatin1String("File > Esci")) {
                QAction* esci = nullptr;
                for (QAction* a : b.finestra.findChildren<QAction*>())
                    if (a->text() == QLatin1String("&Esci"))
                        esci = a;
                QVERIFY(esci);
                QCOMPARE(esci->shortcut(), QKeySequence(QKeySequence::Quit));
                esci->trigger();
            } else
                b.finestra.Termina();
            if (inVolo) {
                QVERIFY(b.finestra.isVisible());
                QVERIFY2(b.finestra.statusBar()->currentMessage().contains(
                             QStringLiteral("al massimo 30 secondi")),
                         qPrintable(b.finestra.statusBar()->currentMessage()));
            }
            // Well within the end's bound of 30 s: the sets leave in seconds, on a loaded machine too.
            QVERIFY(chiusa.wait(15000));
            QVERIFY(!b.finestra.isVisible());
        }
        cupsSetServer(cups_->Socket().toLocal8Bit().constData());
        QTRY_COMPARE_WITH_TIMEOUT(cups_->Lavori().size() - prima, Stampe, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cups_->InAttesa(), QString(), 30000);
    }

    // A hand-over that does not end (the scheduler stuck once the set is sent) holds the close
    // for the exit's bound only; what had not left by then never prints.
    void chiusuraAlLimite()
    {
        BancoClasse b;
        b.finestra.ImpostaLimiteStampa(std::chrono::milliseconds(5000));
        b.finestra.ImpostaLimiteUscita(std::chrono::milliseconds(1000));
        const qsizetype prima = cups_->Lavori().size();
        DialogoStampa* dialogo = b.ApriStampa();
        QVERIFY(dialogo);
        QVERIFY(cups_->Congela());
        QVERIFY(Clic(dialogo, QStringLiteral("btnConfermaStampa")));
        QCOMPARE(b.finestra.ConsegneInCorso(), 1);
        QSignalSpy chiusa(&b.finestra, &FinestraClasse::Chiusa);
        QElapsedTimer orologio;
        orologio.start();
        b.finestra.close();
        QVERIFY2(b.finestra.statusBar()->currentMessage().contains(QStringLiteral("al massimo 1 secondo")),
                 qPrintable(b.finestra.statusBar()->currentMessage()));
        QVERIFY(chiusa.wait(5000));
        const qint64 atteso = orologio.elapsed();
        QVERIFY(cups_->Scongela());
        QVERIFY2(atteso >= 900 && atteso < 1000 + 1500,
                 qPrintable(QStringLiteral("closed after %1 ms").arg(atteso)));
        QTRY_VERIFY_WITH_TIMEOUT(cups_->NumeriInAttesa().isEmpty(), 15000);
        QCOMPARE(cups_->Lavori().size(), prima);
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
        QElapsedTimer aperta;
        aperta.start();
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
        // Told at the bound of 2 s, not at the sum of the question's silences.
        QVERIFY2(aperta.elapsed() < 2000 + 700, qPrintable(QStringLiteral("%1 ms").arg(aperta.elapsed())));
        const QString stato = dialogo->findChild<QLabel*>(QStringLiteral("lblStatoStampa"))->text();
        QVERIFY(cups_->Scongela());
        QVERIFY2(stato.startsWith(QStringLiteral("Il servizio di stampa non risponde")), qPrintable(stato));
        QVERIFY(!dialogo->findChild<QPushButton*>(QStringLiteral("btnConfermaStampa"))->isEnabled());
    }
};

QTEST_MAIN(TestStampaClasse)
#include "test_stampa.moc"
