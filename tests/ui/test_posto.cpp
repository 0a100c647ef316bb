// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows come on a screen smaller than they are (each run of this test has one screen
// of its own, given to the offscreen platform with the title bar and border of a window manager):
// the start and worksheet windows keep their title bar and menu bar on the screen's available
// area, and the information window fits it whole, its texts scrolling where they must, "Chiudi"
// in sight.
#include "Banco.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmStampa.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace quotello;

namespace {

QString Testo(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect Globale(QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

class TestPosto : public QObject {
    Q_OBJECT

    QRect disponibile_;

private slots:
    void initTestCase()
    {
        disponibile_ = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("available area %s", qPrintable(Testo(disponibile_)));
    }

    void barreSulloSchermo_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::newRow("inizio") << "FrmInizio";
        QTest::newRow("scheda") << "FrmStampa";
    }

    // The title bar (the top of the frame) and the menu bar lie inside the available area.
    void barreSulloSchermo()
    {
        QFETCH(QString, finestra);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* w = inizio;
        if (finestra == QLatin1String("FrmStampa"))
            w = b.ApriDaInizio("Command1");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect cornice = w->frameGeometry();
        QVERIFY2(cornice.top() < w->geometry().top(), "the platform gives the window no title bar");
        QVERIFY2(cornice.top() >= disponibile_.top() && cornice.left() >= disponibile_.left() &&
                     cornice.right() <= disponibile_.right(),
                 qPrintable(QStringLiteral("frame %1 off the available area %2")
                                .arg(Testo(cornice), Testo(disponibile_))));
        auto* menu = w->findChild<QMenuBar*>(QStringLiteral("BarraMenu"));
        QVERIFY(menu);
        QVERIFY2(disponibile_.contains(Globale(menu)),
                 qPrintable(QStringLiteral("menu bar at %1").arg(Testo(Globale(menu)))));
    }

    // The information window inside the available area, "Chiudi" in sight, and every text reached
    // by scrolling: the licence line, the last of them, too.
    void informazioniSulloSchermo()
    {
        GuardiaMessaggi guardia;
        FrmInfo info;
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QVERIFY2(disponibile_.contains(info.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1 off the available area %2")
                                .arg(Testo(info.frameGeometry()), Testo(disponibile_))));
        auto* chiudi = Controllo<QPushButton>(&info, "CmdChiudi");
        QVERIFY(chiudi);
        QVERIFY(chiudi->isVisible());
        QVERIFY(info.geometry().contains(Globale(chiudi)));

        auto* scorrimento = Controllo<QScrollArea>(&info, "Scorrimento");
        QVERIFY(scorrimento);
        const QRect vista = Globale(scorrimento->viewport());
        QVERIFY(info.geometry().contains(vista));
        for (QLabel* etichetta : info.findChildren<QLabel*>()) {
            scorrimento->ensureWidgetVisible(etichetta, 0, 0);
            QVERIFY2(vista.contains(Globale(etichetta)),
                     qPrintable(QStringLiteral("%1 at %2, the visible texts at %3")
                                    .arg(etichetta->objectName(), Testo(Globale(etichetta)), Testo(vista))));
        }
        // The texts scroll only in a window as high as the screen allows.
        if (scorrimento->verticalScrollBar()->maximum() > 0)
            QVERIFY2(
                info.frameGeometry().height() >= disponibile_.height() - 40,
                qPrintable(QStringLiteral("scrolls in a window %1 high").arg(info.frameGeometry().height())));
    }
};

QTEST_MAIN(TestPosto)
#include "test_posto.moc"
