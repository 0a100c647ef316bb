// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The activation rule of the window services as the windows live it: the start window hides
// when the worksheet window opens and comes back, once, on every way of closing it, before the
// worksheet window goes; message boxes and other programs' windows take activation without any
// Attivata or Disattivata.
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using namespace quotello;

namespace {

// What a window was asked to do: become visible, come in front of the others; and, in the order
// they came, the windows that were shown or hidden.
class Richieste : public QObject {
public:
    explicit Richieste(std::initializer_list<QWidget*> finestre)
    {
        for (QWidget* f : finestre)
            f->installEventFilter(this);
    }
    int mostrata = 0;
    int davanti = 0;
    QStringList visibilita;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const bool inizio = oggetto->objectName() == QLatin1String("FrmInizio");
        mostrata += inizio && evento->type() == QEvent::Show;
        davanti += inizio && evento->type() == QEvent::ZOrderChange;
        if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)
            visibilita << oggetto->objectName() +
                              (evento->type() == QEvent::Show ? " mostrata" : " nascosta");
        return false;
    }
};

} // namespace

class TestFinestre : public QObject {
    Q_OBJECT

private slots:
    void inizioTornaAllaChiusura_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("ESCI") << "Command1";
        QTest::newRow("menu Esci") << "mnuEsci";
        QTest::newRow("casella di chiusura") << "close";
    }

    void inizioTornaAllaChiusura()
    {
        QFETCH(QString, via);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QTest::keyClick(Controllo<QComboBox>(inizio, "Combo1"), Qt::Key_Down);

        QPointer<FrmStampa> scheda = b.ApriDaInizio("Command1");
        QVERIFY(scheda);
        QTRY_VERIFY(!inizio->isVisible());
        // Choices of the worksheet window that its closing must discard.
        QTest::mouseClick(Controllo<QRadioButton>(scheda, "Opt1"), Qt::LeftButton);
        QTest::mouseClick(Controllo<QPushButton>(scheda, "CmdSchedaAlunni"), Qt::LeftButton);

        QVERIFY(ChiudiVia(scheda, via));

        QVERIFY(!b.programma.Scheda());
        QVERIFY(inizio->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(inizio));
        EliminaRimandate();
        QVERIFY(!scheda);
        QCOMPARE(b.Aperte(), QStringList({"frmSfondo", "FrmInizio"}));
        QCOMPARE(Controllo<QComboBox>(inizio, "Combo1")->currentIndex(), 1);

        // A second opening starts afresh, with the new level.
        scheda = b.ApriDaInizio("Command3");
        QVERIFY(scheda);
        QTRY_VERIFY(!inizio->isVisible());
        QCOMPARE(Controllo<QLabel>(scheda, "Label2")->text(), QStringLiteral("Numeri da 60 a 99"));
        QCOMPARE(scheda->SceltaAperta().livello.codice, 3);
        QVERIFY(Controllo<QRadioButton>(scheda, "Opt3")->isChecked());
        QVERIFY(Controllo<QRadioButton>(scheda, "Opt10")->isChecked());
        QCOMPARE(scheda->ConteggiAttuali().esercizi, 12);
        QVERIFY(Controllo<QPushButton>(scheda, "CmdStampaAlunni")->isHidden());
        QCOMPARE(Controllo<QLabel>(scheda, "LblOp1")->text(), QString());
    }

    // Each way of closing asks once for the start window, which becomes visible, comes in front
    // and is activated once, while the worksheet window is still on the screen; then the
    // worksheet window goes.
    void inizioMostratoUnaVolta_data() { inizioTornaAllaChiusura_data(); }

    void inizioMostratoUnaVolta()
    {
        QFETCH(QString, via);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QPointer<FrmStampa> scheda = b.ApriDaInizio("Command2");
        QVERIFY(scheda);
        QTRY_VERIFY(!inizio->isVisible());
        Richieste richieste({inizio, scheda});
        QSignalSpy attivata(inizio, &Finestra::Attivata);
        QSignalSpy richiesto(scheda, &FrmStampa::InizioRichiesto);

        QVERIFY(ChiudiVia(scheda, via));
        QVERIFY(QTest::qWaitForWindowActive(inizio));
        QCoreApplication::processEvents();
        EliminaRimandate();

        QCOMPARE(richiesto.count(), 1);
        QCOMPARE(richieste.mostrata, 1);
        QCOMPARE(richieste.davanti, 1);
        QCOMPARE(attivata.count(), 1);
        QCOMPARE(richieste.visibilita, QStringList({"FrmInizio mostrata", "FrmStampa nascosta"}));
        QVERIFY(!scheda);
    }

    // Enter presses the focused button; elsewhere it presses the start window's first level
    // button, and nothing in the worksheet window, which has no default button.
    void invio_data()
    {
        QTest::addColumn<bool>("nellaScheda");
        QTest::addColumn<QString>("controllo");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("effetto");
        QTest::newRow("inizio, lista") << false << "Combo1" << int(Qt::Key_Return) << "scheda di livello 1";
        QTest::newRow("inizio, livello 60-99, Invio del tastierino")
            << false << "Command3" << int(Qt::Key_Enter) << "scheda di livello 3";
        QTest::newRow("inizio, ESCI") << false << "Command7" << int(Qt::Key_Return) << "fine";
        QTest::newRow("scheda, Operazioni") << true << "Opt10" << int(Qt::Key_Return) << "nulla";
        QTest::newRow("scheda, vista alunni") << true << "CmdSchedaAlunni" << int(Qt::Key_Return) << "alunni";
        QTest::newRow("scheda, ESCI") << true << "Command1" << int(Qt::Key_Return) << "inizio";
    }

    void invio()
    {
        QFETCH(bool, nellaScheda);
        QFETCH(QString, controllo);
        QFETCH(int, tasto);
        QFETCH(QString, effetto);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QPointer<Finestra> finestra = inizio;
        if (nellaScheda) {
            finestra = b.ApriDaInizio("Command2");
            QVERIFY(finestra);
            QTRY_VERIFY(!inizio->isVisible());
        }
        auto* conFocus = Controllo<QWidget>(finestra, controllo);
        QVERIFY(conFocus);
        conFocus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), conFocus);
        QSignalSpy fine(&b.programma, &Programma::Terminato);
        auto* aperta = qobject_cast<FrmStampa*>(finestra.data());
        const Schede prima = aperta ? aperta->SchedeGenerate() : Schede{};

        QTest::keyClick(conFocus, Qt::Key(tasto));
        QCoreApplication::processEvents();

        QCOMPARE(fine.count(), effetto == QLatin1String("fine") ? 1 : 0);
        if (effetto.startsWith(QLatin1String("scheda di livello"))) {
            QVERIFY(b.programma.Scheda());
            QCOMPARE(b.programma.Scheda()->SceltaAperta().livello.codice, effetto.back().digitValue());
        } else if (effetto == QLatin1String("inizio")) {
            QVERIFY(!b.programma.Scheda());
            QVERIFY(inizio->isVisible());
        } else if (nellaScheda) {
            QCOMPARE(b.programma.Scheda(), finestra.data());
            QVERIFY(finestra->isVisible());
            QCOMPARE(Controllo<QLabel>(finestra, "LblOp1")->text(),
                     effetto == QLatin1String("alunni") ? Qs(aperta->SchedeGenerate().alunni(1, 1).Testo())
                                                        : QString());
            QVERIFY(aperta->SchedeGenerate().alunni == prima.alunni);
        }
    }

    // Neither window has a cancel button: Esc closes nothing and changes nothing, wherever the
    // focus is.
    void escNonFaNulla_data()
    {
        QTest::addColumn<bool>("nellaScheda");
        QTest::addColumn<QString>("controllo");
        QTest::newRow("inizio, lista") << false << "Combo1";
        QTest::newRow("inizio, ESCI") << false << "Command7";
        QTest::newRow("inizio, livello") << false << "Command3";
        QTest::newRow("scheda, Operazioni") << true << "Opt10";
        QTest::newRow("scheda, Cancella scheda") << true << "CmdRicomincia";
        QTest::newRow("scheda, ESCI") << true << "Command1";
    }

    void escNonFaNulla()
    {
        QFETCH(bool, nellaScheda);
        QFETCH(QString, controllo);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        Finestra* finestra = inizio;
        if (nellaScheda) {
            finestra = b.ApriDaInizio("Command1");
            QVERIFY(finestra);
            QTRY_VERIFY(!inizio->isVisible());
        }
        auto* conFocus = Controllo<QWidget>(finestra, controllo);
        QVERIFY(conFocus);
        conFocus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), conFocus);
        QSignalSpy chiusoInizio(inizio, &FrmInizio::FineRichiesta);
        std::unique_ptr<QSignalSpy> chiusaScheda;
        if (nellaScheda)
            chiusaScheda = std::make_unique<QSignalSpy>(b.programma.Scheda(), &FrmStampa::InizioRichiesto);
        auto* aperta = qobject_cast<FrmStampa*>(finestra);
        const Schede prima = aperta ? aperta->SchedeGenerate() : Schede{};

        QTest::keyClick(conFocus, Qt::Key_Escape);
        QCoreApplication::processEvents();

        QCOMPARE(chiusoInizio.count(), 0);
        if (chiusaScheda)
            QCOMPARE(chiusaScheda->count(), 0);
        QVERIFY(finestra->isVisible());
        QCOMPARE(QApplication::focusWidget(), conFocus);
        QCOMPARE(b.Aperte(), nellaScheda ? QStringList({"frmSfondo", "FrmInizio", "FrmStampa"})
                                         : QStringList({"frmSfondo", "FrmInizio"}));
        QCOMPARE(inizio->isVisible(), !nellaScheda);
        if (nellaScheda) {
            QVERIFY(aperta->SchedeGenerate().alunni == prima.alunni);
            QCOMPARE(aperta->ConteggiAttuali().esercizi, 12);
            QVERIFY(Controllo<QPushButton>(finestra, "CmdStampaAlunni")->isHidden());
            QVERIFY(Controllo<QPushButton>(finestra, "CmdStampaDocenti")->isHidden());
        }
    }

    void messaggioNonNasconde()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QSignalSpy disattivata(inizio, &Finestra::Disattivata);
        QSignalSpy attivata(inizio, &Finestra::Attivata);

        bool visibileSotto = false;
        {
            // Once the box has the keyboard, the start window is still to be seen under it.
            ChiusoreMessaggi chiusore([&](QMessageBox& scatola) {
                if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &scatola; }))
                    visibileSotto = inizio->isVisible() && !inizio->isActiveWindow();
            });
            b.finestre.Messaggio(inizio, QStringLiteral("prova"));
            QCOMPARE(chiusore.Testi(), QStringList{QStringLiteral("prova")});
        }
        QVERIFY(visibileSotto);
        // Activation comes back to the start window, which had it before the box.
        inizio->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(inizio));
        QVERIFY(inizio->isVisible());
        QCOMPARE(disattivata.count(), 0);
        QCOMPARE(attivata.count(), 0);
    }

    void altroProgrammaNonNasconde()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QSignalSpy disattivataInizio(inizio, &Finestra::Disattivata);

        // A window that is none of the program's stands in for another program.
        QWidget altro;
        altro.setWindowTitle(QStringLiteral("altro programma"));
        altro.resize(200, 100);
        altro.show();
        altro.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&altro));
        QVERIFY(inizio->isVisible());
        QCOMPARE(disattivataInizio.count(), 0);

        inizio->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(inizio));

        FrmStampa* scheda = b.ApriDaInizio("Command2");
        QVERIFY(scheda);
        QTRY_VERIFY(!inizio->isVisible());
        QCOMPARE(disattivataInizio.count(), 1);

        // Leaving for the other program and coming back does not activate the worksheet window
        // again: its sheet is not generated anew.
        QSignalSpy attivataScheda(scheda, &Finestra::Attivata);
        const Scheda prima = scheda->SchedeGenerate().alunni;
        altro.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&altro));
        scheda->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(scheda));
        QCOMPARE(attivataScheda.count(), 0);
        QVERIFY(scheda->SchedeGenerate().alunni == prima);
        QVERIFY(!inizio->isVisible());
    }

    void sfondoNonSiAttiva()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* sfondo = b.programma.Sfondo();
        QSignalSpy disattivata(inizio, &Finestra::Disattivata);
        QTest::mouseClick(sfondo, Qt::LeftButton, {}, QPoint(5, 5));
        // The background refuses the focus, so Qt never asks for its activation; a window
        // manager may activate it all the same, as this does. No other call of Qt's activates a
        // window that refuses the focus (QWidget::activateWindow, which Qt 6.8 names instead,
        // declines it), so the deprecation of this one is silenced here alone.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(sfondo);
        QT_WARNING_POP
        QVERIFY(QTest::qWaitForWindowActive(inizio));
        QCOMPARE(disattivata.count(), 0);
        QVERIFY(inizio->isVisible());
    }
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
