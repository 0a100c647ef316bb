// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Two monitors side by side, a laptop's and a projector's (this test runs on an offscreen platform
// given two screens, with a window manager's frames): the background covers the monitor the
// program was started on, the one under the pointer, and only that one; the start window comes
// centred on it; the worksheet window opens centred on the monitor where the start window is when
// its level button is pressed, wherever the teacher has moved it; the information window opens
// centred on the monitor of the "?" clicked, the one under the pointer.
#include "Banco.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QCursor>
#include <QScreen>

using namespace quotello;

namespace {

QString Testo(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The screen whose name is given, or nullptr.
QScreen* Schermo(const QString& nome)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == nome)
            return s;
    return nullptr;
}

// A window's frame centred on a screen's available area, within two pixels.
QString Centrata(QWidget* w, QScreen* schermo)
{
    const QRect cornice = w->frameGeometry();
    const QPoint scarto = cornice.center() - schermo->availableGeometry().center();
    if (qAbs(scarto.x()) <= 2 && qAbs(scarto.y()) <= 2)
        return {};
    return QStringLiteral("%1 at %2, not centred on %3 (%4)")
        .arg(w->objectName(), Testo(cornice), schermo->name(), Testo(schermo->availableGeometry()));
}

} // namespace

class TestSchermi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(Schermo(QStringLiteral("portatile")));
        QVERIFY(Schermo(QStringLiteral("proiettore")));
    }

    void aperturaSulloSchermo_data()
    {
        QTest::addColumn<QString>("partenza");
        QTest::addColumn<QString>("spostata");
        QTest::newRow("started on the laptop") << "portatile"
                                               << "";
        QTest::newRow("started on the projector") << "proiettore"
                                                  << "";
        QTest::newRow("started on the laptop, start window moved to the projector") << "portatile"
                                                                                    << "proiettore";
        QTest::newRow("started on the projector, start window moved to the laptop") << "proiettore"
                                                                                    << "portatile";
    }

    void aperturaSulloSchermo()
    {
        QFETCH(QString, partenza);
        QFETCH(QString, spostata);
        QScreen* schermoPartenza = Schermo(partenza);
        QVERIFY(schermoPartenza);
        QCursor::setPos(schermoPartenza->geometry().center());
        QCOMPARE(QGuiApplication::screenAt(QCursor::pos()), schermoPartenza);

        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        FrmSfondo* sfondo = b.programma.Sfondo();
        QVERIFY(sfondo);
        QVERIFY(QTest::qWaitForWindowExposed(sfondo));
        QVERIFY2(
            sfondo->geometry() == schermoPartenza->geometry() ||
                sfondo->geometry() == schermoPartenza->availableGeometry(),
            qPrintable(QStringLiteral("the background at %1 on %2 %3")
                           .arg(Testo(sfondo->geometry()), partenza, Testo(schermoPartenza->geometry()))));
        QString difetto = Centrata(inizio, schermoPartenza);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));

        QScreen* schermoScheda = schermoPartenza;
        if (!spostata.isEmpty()) {
            schermoScheda = Schermo(spostata);
            QVERIFY(schermoScheda);
            // Dragged there by its title bar, away from the centre.
            inizio->move(schermoScheda->availableGeometry().topLeft() + QPoint(40, 30));
            QTRY_COMPARE(QGuiApplication::screenAt(inizio->frameGeometry().center()), schermoScheda);
        }
        FrmStampa* scheda = b.ApriDaInizio(QStringLiteral("Command1"));
        QVERIFY(scheda);
        QVERIFY(QTest::qWaitForWindowExposed(scheda));
        difetto = Centrata(scheda, schermoScheda);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
        // The background stays where it was.
        QVERIFY(schermoPartenza->geometry().contains(sfondo->geometry()));
    }

    // Dragged from one monitor to the other, a window is drawn again for the monitor it rests on:
    // whole on it, and as large as it can be there, up to its own size.
    void spostataSullAltroSchermo()
    {
        QScreen* proiettore = Schermo(QStringLiteral("proiettore"));
        QScreen* portatile = Schermo(QStringLiteral("portatile"));
        QCursor::setPos(proiettore->geometry().center());
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QVERIFY(QTest::qWaitForWindowExposed(inizio));
        QCOMPARE(inizio->Scala(), 1.0);
        // Made a little larger by the teacher: a monitor it fits on leaves it so.
        const QSize allargata = inizio->size() + QSize(24, 16);
        inizio->resize(allargata);
        QTRY_COMPARE(inizio->size(), allargata);
        const QSize intera = inizio->frameGeometry().size();
        for (QScreen* verso : {portatile, proiettore}) {
            const QRect area = verso->availableGeometry();
            const bool alSuo = inizio->Scala() == 1.0;
            const QSize prima = inizio->size();
            inizio->move(area.topLeft() + QPoint(40, 30));
            const bool entra = intera.width() <= area.width() && intera.height() <= area.height();
            if (entra) {
                QTest::qWait(600);
                QCOMPARE(inizio->Scala(), 1.0);
                if (alSuo)
                    QCOMPARE(inizio->size(), prima);
            } else {
                QTRY_VERIFY(inizio->Scala() < 1.0);
            }
            const QRect cornice = inizio->frameGeometry();
            QVERIFY2(
                area.contains(cornice),
                qPrintable(QStringLiteral("%1 on %2 %3").arg(Testo(cornice), verso->name(), Testo(area))));
            QVERIFY2(
                entra || cornice.width() >= area.width() - 6 || cornice.height() >= area.height() - 6,
                qPrintable(
                    QStringLiteral("%1 smaller than it could be on %2").arg(Testo(cornice), Testo(area))));
        }
    }

    void informazioni_data()
    {
        QTest::addColumn<QString>("schermo");
        QTest::newRow("laptop") << "portatile";
        QTest::newRow("projector") << "proiettore";
    }

    void informazioni()
    {
        QFETCH(QString, schermo);
        QScreen* s = Schermo(schermo);
        QVERIFY(s);
        QCursor::setPos(s->geometry().center());
        GuardiaMessaggi guardia;
        FrmInfo info;
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        const QString difetto = Centrata(&info, s);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
    }
};

QTEST_MAIN(TestSchermi)
#include "test_schermi.moc"
