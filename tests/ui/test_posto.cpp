// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows come on a screen smaller than they are (each run of this test has one screen
// of its own, given to the offscreen platform with the title bar and border of a window manager):
// the start and worksheet windows keep their title bar and menu bar on the screen's available
// area, and come whole on it, drawn smaller where they must: every control and font scaled by one
// factor, the largest at which the window fits (a font smaller only where its text needs it); and the
// information window fits it whole, its texts scrolling where they must, "Chiudi" in sight.
#include "Banco.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmStampa.h"

#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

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

    void intereSulloSchermo_data() { barreSulloSchermo_data(); }

    // The whole frame on the available area, and the window as its unscaled self (a window of the
    // same kind never shown) drawn at one factor: each control's place and size and each font's
    // size; at the largest factor that fits, the frame as wide or as high as the area, within a
    // pixel or two.
    void intereSulloSchermo()
    {
        QFETCH(QString, finestra);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* w = inizio;
        std::unique_ptr<QWidget> riferimento;
        if (finestra == QLatin1String("FrmStampa")) {
            w = b.ApriDaInizio("Command1");
            QVERIFY(w);
            riferimento = std::make_unique<FrmStampa>(b.servizi, static_cast<FrmStampa*>(w)->SceltaAperta());
        } else {
            riferimento = std::make_unique<FrmInizio>(b.servizi);
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect cornice = w->frameGeometry();
        QVERIFY2(disponibile_.contains(cornice),
                 qPrintable(QStringLiteral("frame %1 off the available area %2")
                                .arg(Testo(cornice), Testo(disponibile_))));
        auto* area = Controllo<QWidget>(w, "AreaCliente");
        auto* areaIntera = Controllo<QWidget>(riferimento.get(), "AreaCliente");
        QVERIFY(area && areaIntera);
        const qreal fattore = qreal(area->width()) / areaIntera->width();
        qInfo("%s drawn at %.3f, frame %s", qPrintable(finestra), fattore, qPrintable(Testo(cornice)));
        QVERIFY(fattore <= 1.0);
        QVERIFY2(qAbs(area->height() - areaIntera->height() * fattore) <= 1.0,
                 qPrintable(QStringLiteral("client area %1x%2").arg(area->width()).arg(area->height())));
        // A pixel spared at each side, and the factor found within a pixel.
        if (fattore < 1.0)
            QVERIFY2(cornice.width() >= disponibile_.width() - 3 ||
                         cornice.height() >= disponibile_.height() - 3,
                     qPrintable(QStringLiteral("frame %1 smaller than it could be").arg(Testo(cornice))));
        int confrontati = 0;
        QStringList fuoriScala;
        for (QWidget* intero : areaIntera->findChildren<QWidget*>()) {
            if (intero->objectName().isEmpty() || intero->objectName().startsWith(QLatin1String("qt_")))
                continue;
            auto* c = area->findChild<QWidget*>(intero->objectName());
            QVERIFY2(c, qPrintable(intero->objectName()));
            ++confrontati;
            const QRect r = c->geometry(), atteso = intero->geometry();
            auto vicino = [fattore](int visto, int intera) { return qAbs(visto - intera * fattore) <= 1.5; };
            if (!vicino(r.left(), atteso.left()) || !vicino(r.top(), atteso.top()) ||
                !vicino(r.width(), atteso.width()) || !vicino(r.height(), atteso.height()))
                fuoriScala
                    << QStringLiteral("%1 at %2, unscaled %3").arg(c->objectName(), Testo(r), Testo(atteso));
            // Each font at the factor; smaller only where the text would not hold at the factor's
            // size, and then no more than a tenth of a point smaller than the text needs (whether
            // it is whole the text-fitting test measures on its own).
            const qreal punti = c->font().pointSizeF(), puntiInteri = intero->font().pointSizeF();
            auto sta = [c](qreal dimensione) {
                const QFont adattato = c->font();
                QFont prova = adattato;
                prova.setPointSizeF(dimensione);
                c->setFont(prova);
                const bool tutto = TestoIntero(c);
                c->setFont(adattato);
                return tutto;
            };
            const bool ristretto = punti < puntiInteri * fattore - 0.01 * puntiInteri;
            if (ristretto && sta(puntiInteri * fattore))
                fuoriScala << QStringLiteral("%1 in %2 pt, unscaled %3 pt, though its text holds at %4 pt")
                                  .arg(c->objectName())
                                  .arg(punti)
                                  .arg(puntiInteri)
                                  .arg(puntiInteri * fattore);
            else if (ristretto && sta(punti + 0.1))
                fuoriScala << QStringLiteral("%1 in %2 pt, though its text holds at %3 pt")
                                  .arg(c->objectName())
                                  .arg(punti)
                                  .arg(punti + 0.1);
            else if (!ristretto && qAbs(punti - puntiInteri * fattore) > 0.01 * puntiInteri)
                fuoriScala << QStringLiteral("%1 in %2 pt, unscaled %3 pt")
                                  .arg(c->objectName())
                                  .arg(punti)
                                  .arg(puntiInteri);
            if (c->isVisibleTo(w) && !disponibile_.contains(Globale(c)))
                fuoriScala
                    << QStringLiteral("%1 off the screen at %2").arg(c->objectName(), Testo(Globale(c)));
        }
        QVERIFY(confrontati > 10);
        QVERIFY2(fuoriScala.isEmpty(), qPrintable(fuoriScala.join(QLatin1Char('\n'))));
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
