// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The start window: the road from a choice in the list and a level button to a displayed sheet,
// the companion program of "?", and the end of the program by each of its exits.
#include "Banco.h"
#include "FileDiProva.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

using namespace quotello;

namespace {

// Hands every event of the application to a function, letting it through.
class Osservatore : public QObject {
public:
    // The constructor only stores the function. The test must install the object on qApp and
    // remove it again, and whatever the function captures by reference must outlive that span.
    explicit Osservatore(std::function<void(QObject*, QEvent*)> guarda) : guarda_(std::move(guarda)) {}

protected:
    // An application-wide filter runs before the receiver handles the event, so the function sees
    // the windows as they are before that handler has acted.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        guarda_(oggetto, evento);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> guarda_;
};

} // namespace

// The class has no fields: each test builds its own Banco and starts the program afresh, so no
// test relies on another. A slot ending in _data fills the rows for the slot of the same name,
// which then runs once a row and reads them with QFETCH.
class TestInizio : public QObject {
    Q_OBJECT

private slots:
    void avvio()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* sfondo = b.programma.Sfondo();
        QVERIFY(sfondo);
        QVERIFY(sfondo->isVisible());
        QVERIFY(!sfondo->isEnabled());
        QVERIFY(sfondo->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(sfondo->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
        // The five leading spaces are part of the title and are compared too.
        QCOMPARE(inizio->windowTitle(), QStringLiteral("     STAMPA SCHEDE"));
        auto* lista = Controllo<QComboBox>(inizio, "Combo1");
        QVERIFY(lista);
        QCOMPARE(lista->count(), 3);
        QCOMPARE(lista->currentText(), QStringLiteral("Calcolo del numero"));
        QCOMPARE(lista->itemText(2), QStringLiteral("Calcolo del numero o del segno secondo casualità"));
        QCOMPARE(QApplication::focusWidget(), lista);
        // Tab from the list: ESCI, then the level buttons 30-60, 1-30, 60-99, 1-99, back to the list.
        const QStringList ordine{"Command7", "Command2", "Command1", "Command3", "Command4", "Combo1"};
        // Each Tab goes to whichever control has the focus at that moment, so the loop walks the
        // real tab chain. The last entry, Combo1, proves that the chain closes into a ring.
        for (const QString& atteso : ordine) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), atteso);
        }
        // Esc does nothing.
        QTest::keyClick(lista, Qt::Key_Escape);
        QVERIFY(inizio->isVisible());
        QVERIFY(!b.programma.Scheda());
    }

    // The background shows itself maximised, disables itself, and only then is the start window
    // shown: when the start window first becomes visible the background is already so.
    void avvioInOrdine()
    {
        Banco b;
        QStringList visto;
        auto sfondoQuandoInizio = [&b, &visto](QObject* oggetto, QEvent* evento) {
            if (evento->type() != QEvent::Show || oggetto->objectName() != QLatin1String("FrmInizio"))
                return;
            // The background may not exist yet at this point. Each test below checks the pointer
            // first, so a missing one is recorded as not visible, not maximised and enabled, and
            // fails the comparison instead of crashing.
            auto* sfondo = b.programma.Sfondo();
            visto << QStringLiteral("sfondo %1, %2, %3")
                         .arg(sfondo && sfondo->isVisible() ? "visibile" : "non visibile",
                              sfondo && sfondo->isMaximized() ? "massimizzato" : "non massimizzato",
                              sfondo && !sfondo->isEnabled() ? "disabilitato" : "abilitato");
        };
        Osservatore osservatore(sfondoQuandoInizio);
        qApp->installEventFilter(&osservatore);
        FrmInizio* inizio = b.AvviaProgramma();
        // The filter comes off before the checks, so that only Show events sent during the start
        // are in the list.
        qApp->removeEventFilter(&osservatore);
        QVERIFY(inizio);
        // The list must hold exactly one entry: a start window shown twice, or not at all, fails
        // here just as a wrong order does.
        QCOMPARE(visto, QStringList{"sfondo visibile, massimizzato, disabilitato"});
    }

    // In each row tipo is the index to reach in the list, and tipoDa and tipoA are the first and
    // last template expected for it: index 0 gives 1 to 6, index 1 gives 7 to 12, and index 2
    // spans both, 1 to 12.
    void stradaFinoAllaScheda_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("pulsante"); // empty: Enter on the list
        QTest::addColumn<int>("livello");
        QTest::addColumn<QString>("descrLivello");
        QTest::addColumn<int>("tipoDa");
        QTest::addColumn<int>("tipoA");
        QTest::addColumn<QString>("descrTipo");

        QTest::newRow("segno, 30-60")
            << 1 << "Command2" << 2 << "Numeri da 30 a 60" << 7 << 12 << " Calcola il segno";
        QTest::newRow("lista non toccata, 60-99")
            << 0 << "Command3" << 3 << "Numeri da 60 a 99" << 1 << 6 << " Calcola numero";
        QTest::newRow("casuale, 1-99") << 2 << "Command4" << 4 << "Numeri da 1 a 99" << 1 << 12
                                       << "Calcola il numero o il segno secondo casualità";
        // No button is pressed in this row: Enter on the list must act as the level 1 choice,
        // numbers from 1 to 30.
        QTest::newRow("Invio sulla lista, segno")
            << 1 << "" << 1 << "Numeri da 1 a 30" << 7 << 12 << " Calcola il segno";
    }

    void stradaFinoAllaScheda()
    {
        QFETCH(int, tipo);
        QFETCH(QString, pulsante);
        QFETCH(int, livello);
        QFETCH(QString, descrLivello);
        QFETCH(int, tipoDa);
        QFETCH(int, tipoA);
        QFETCH(QString, descrTipo);

        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* lista = Controllo<QComboBox>(inizio, "Combo1");
        // Each Down moves the choice on by one from index 0, so tipo presses reach index tipo.
        // With tipo 0 no key is sent and the list stays as it opened.
        for (int i = 0; i < tipo; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex(), tipo);
        if (pulsante.isEmpty())
            QTest::keyClick(lista, Qt::Key_Return);
        else
            QTest::mouseClick(Controllo<QPushButton>(inizio, pulsante), Qt::LeftButton);

        // The worksheet window must exist as soon as the key or click has been handled; only its
        // activation and the hiding of the start window are waited for.
        auto* scheda = b.programma.Scheda();
        QVERIFY(scheda);
        const Scelta& scelta = scheda->SceltaAperta();
        QCOMPARE(scelta.livello.codice, livello);
        QCOMPARE(Qs(scelta.livello.descrizione), descrLivello);
        QCOMPARE(scelta.tipo.da, tipoDa);
        QCOMPARE(scelta.tipo.a, tipoA);
        QCOMPARE(Qs(scelta.tipo.descrizione), descrTipo);
        QVERIFY(QTest::qWaitForWindowActive(scheda));
        QTRY_VERIFY(!inizio->isVisible());
        // The start window is hidden, not replaced: the program still returns the same object.
        QCOMPARE(b.programma.Inizio(), inizio);
        QCOMPARE(Controllo<QLabel>(scheda, "Label2")->text(), descrLivello);
        QCOMPARE(Controllo<QLabel>(scheda, "Label1")->text(), descrTipo);
        QCOMPARE(scheda->ConteggiAttuali().esercizi, 12);
        QCOMPARE(scheda->ConteggiAttuali().operazioni, 10);

        // The sheet was generated for this kind: every pupils' line of template 7..12 has a gap
        // for the sign, of templates 1..6 a gap for a number; both are 12 characters.
        QCOMPARE(Controllo<QLabel>(scheda, "LblOp1")->text(), QString());
        QTest::mouseClick(Controllo<QPushButton>(scheda, "CmdSchedaAlunni"), Qt::LeftButton);
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                const QString riga = Qs(scheda->SchedeGenerate().alunni(e, o).Testo());
                QCOMPARE(riga.size(), 12);
                // The labels run through the exercises ten at a time: exercise 1, operation 1 is
                // LblOp1, exercise 2, operation 3 is LblOp13, and exercise 12, operation 10 is
                // LblOp120.
                QCOMPARE(Controllo<QLabel>(scheda, QStringLiteral("LblOp%1").arg(10 * (e - 1) + o))->text(),
                         riga);
                // Showing the pupils' sheet must also leave the same cells in the print copy held
                // by the services, so that what is printed matches the screen.
                QVERIFY(b.servizi.SchedaStampa(e, o) == scheda->SchedeGenerate().alunni(e, o));
            }
    }

    void esce_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("ESCI") << "Command7";
        QTest::newRow("menu Esci") << "mnuEsci";
        QTest::newRow("casella di chiusura") << "close";
    }

    void esce()
    {
        QFETCH(QString, via);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        // A QPointer turns null when its object is destroyed, so these two can still be tested
        // after the windows are gone, when the plain pointers could not.
        QPointer<FrmInizio> restaInizio(inizio);
        QPointer<FrmSfondo> restaSfondo(b.programma.Sfondo());
        QSignalSpy fine(&b.programma, &Programma::Terminato);
        QSignalSpy richiesta(inizio, &FrmInizio::FineRichiesta);
        // The windows as they leave the screen, and how often each is asked to close: the
        // background goes first, then the start window, each once whatever the way out.
        QStringList eventi;
        // Child widgets also get Hide events when their window goes, and non-widget objects get
        // events of their own; the two tests on the object keep the list to top-level widgets.
        Osservatore osservatore([&eventi](QObject* oggetto, QEvent* evento) {
            if (oggetto->isWidgetType() && static_cast<QWidget*>(oggetto)->isWindow() &&
                (evento->type() == QEvent::Close || evento->type() == QEvent::Hide))
                eventi << oggetto->objectName() + (evento->type() == QEvent::Close ? " chiusa" : " nascosta");
        });
        qApp->installEventFilter(&osservatore);

        QVERIFY(ChiudiVia(inizio, via));
        qApp->removeEventFilter(&osservatore);

        // The calls are nested. The start window is asked to close first, the background is closed
        // and hidden while that request is being handled, and only then does the start window
        // hide. Four entries in all also means that no window was asked twice.
        QCOMPARE(eventi, QStringList({"FrmInizio chiusa", "frmSfondo chiusa", "frmSfondo nascosta",
                                      "FrmInizio nascosta"}));
        QCOMPARE(richiesta.count(), 1);
        QCOMPARE(fine.count(), 1);
        QVERIFY(b.Aperte().isEmpty());
        // Deferred deletions are carried out here, so that the null checks below test destruction
        // and not just hiding.
        EliminaRimandate();
        QVERIFY(!restaInizio);
        QVERIFY(!restaSfondo);
    }

    // A close request that reaches the background, from its own close or from the window system
    // (a shell's overview, a taskbar's menu, a window manager's command), is refused while the
    // program runs, whichever window is in front.
    void sfondoNonSiChiude_data()
    {
        QTest::addColumn<bool>("conScheda");
        QTest::addColumn<bool>("dalSistema");
        QTest::newRow("inizio, close()") << false << false;
        QTest::newRow("inizio, dal sistema") << false << true;
        QTest::newRow("scheda, close()") << true << false;
        QTest::newRow("scheda, dal sistema") << true << true;
    }

    void sfondoNonSiChiude()
    {
        QFETCH(bool, conScheda);
        QFETCH(bool, dalSistema);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        if (conScheda)
            QTest::mouseClick(Controllo<QPushButton>(inizio, "Command2"), Qt::LeftButton);
        const QStringList aperte = b.Aperte();
        // With the worksheet open the bench counts three windows, the start window still among
        // them; without it, two.
        QCOMPARE(aperte.size(), conScheda ? 3 : 2);
        QSignalSpy fine(&b.programma, &Programma::Terminato);
        QPointer<FrmSfondo> sfondo(b.programma.Sfondo());
        if (dalSistema) {
            // This close starts at the native window handle, the way a window system's request
            // arrives, and not at the widget. Its result is not used: the checks below show
            // whether it was refused.
            sfondo->windowHandle()->close();
        } else {
            // QWidget::close() returns false when the close event was ignored, which is the
            // refusal expected here.
            QVERIFY(!sfondo->close());
        }
        EliminaRimandate();
        // A refused close must not schedule a deletion either: after the deferred deletions have
        // run, the pointer must still be set.
        QVERIFY(sfondo);
        QVERIFY(sfondo->isVisible());
        QVERIFY(!sfondo->isEnabled());
        QCOMPARE(b.Aperte(), aperte);
        QCOMPARE(fine.count(), 0);
    }

    // The background minimised, as "show desktop" minimises every window, comes back maximised
    // with the program's window brought back; a minimised window stays so.
    void sfondoSegueLaFinestra_data()
    {
        QTest::addColumn<bool>("conScheda");
        QTest::newRow("inizio") << false;
        QTest::newRow("scheda") << true;
    }

    void sfondoSegueLaFinestra()
    {
        QFETCH(bool, conScheda);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* davanti = inizio;
        if (conScheda) {
            QTest::mouseClick(Controllo<QPushButton>(inizio, "Command2"), Qt::LeftButton);
            davanti = b.programma.Scheda();
            QVERIFY(davanti);
        }
        auto* sfondo = b.programma.Sfondo();
        davanti->showMinimized();
        sfondo->showMinimized();
        // A fixed wait is needed because the point is that nothing happens: a polling check would
        // pass at once, before a background that wrongly restored itself had time to do so.
        QTest::qWait(400);
        QVERIFY(sfondo->isMinimized());
        QVERIFY(davanti->isMinimized());
        davanti->showNormal();
        // Only the front window was restored by the test, so the background has to come back by
        // itself. This is polled, since window state changes arrive later through the event loop.
        QTRY_VERIFY(!sfondo->isMinimized());
        QVERIFY(sfondo->isMaximized());
        QVERIFY(sfondo->isVisible());
        QVERIFY(!davanti->isMinimized());
    }

    void fileMancante()
    {
        QTemporaryDir vuota;
        const QByteArray percorso = qgetenv("PATH");
        // With an empty folder as the whole PATH, the companion program cannot be found there,
        // whatever is installed on the machine.
        qputenv("PATH", QFile::encodeName(vuota.path()));
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        // The closer must be in place before the action is triggered, so that it is there to
        // dismiss the message box when it comes up.
        ChiusoreMessaggi chiusore;
        Controllo<QAction>(inizio, "mnuInfo")->trigger();
        qputenv("PATH", percorso);

        // The leading space belongs to the text. Comparing with a list of one also proves that
        // there is a first message to read on the next line.
        QCOMPARE(chiusore.Testi(), QStringList{QStringLiteral(" File mancante")});
        const MessaggioVisto& visto = chiusore.Visti()[0];
        QCOMPARE(visto.titolo, QStringLiteral("Quotello"));
        QCOMPARE(visto.icona, QMessageBox::NoIcon);
        QVERIFY(visto.okSoltanto);
        QCOMPARE(visto.pulsanti, 1);
        QVERIFY(inizio->isVisible());
        QCOMPARE(b.programma.Inizio(), inizio);
    }

    void vedinfoAvviato()
    {
        QTemporaryDir cartella;
        const QString segno = cartella.filePath("avviato");
        QVERIFY(ScriviFile(cartella.filePath("vedinfo.exe"),
                           "#!/bin/sh\necho $$ >> \"" + QFile::encodeName(segno) + "\"\n",
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray percorso = qgetenv("PATH");
        // The temporary folder comes first, so its vedinfo.exe is found ahead of one of the same
        // name further along.
        qputenv("PATH", QFile::encodeName(cartella.path()) + ":/usr/bin:/bin");

        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QAction* info = Controllo<QAction>(inizio, "mnuInfo");
        info->trigger();
        // The second use follows at once, without waiting for the first instance to end, so a
        // start that was skipped or merged with the first would leave a single line.
        info->trigger();
        qputenv("PATH", percorso);

        // Each use starts one more instance; no message box comes up.
        QTRY_COMPARE(RigheFile(segno).size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(inizio->isVisible());
    }
};

QTEST_MAIN(TestInizio)
#include "test_inizio.moc"
