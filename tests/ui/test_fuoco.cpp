// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The focus a teacher sees: on every button, option and list of the three windows, on a light and
// a dark desktop palette, at scale factors 1, 1.5 and 2, a control with the focus differs from
// itself without it by a solid outline at least two device-independent pixels thick on each side,
// every pixel of which contrasts with what it covers by at least 3:1 (WCAG's focus appearance);
// the control that has the focus when a window opens shows it before any key is pressed; and the
// menu bar, once Alt or F10 has given it the keyboard, shows the same outline on the command that
// Return would run.
#include "Banco.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmStampa.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QSignalSpy>
#include <QStyleFactory>

#include <cmath>
#include <memory>

using namespace quotello;

namespace {

// A dark desktop theme as Qt receives it.
QPalette Scura()
{
    QPalette p(QColor(53, 53, 53), QColor(45, 45, 48));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    for (QPalette::ColorRole ruolo : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(ruolo, QColor(230, 230, 230));
    return p;
}

double Luminanza(QRgb c)
{
    auto lineare = [](int canale) {
        const double v = canale / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare(qRed(c)) + 0.7152 * lineare(qGreen(c)) + 0.0722 * lineare(qBlue(c));
}

double Contrasto(QRgb a, QRgb b)
{
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A control as its window shows it, what lies over it included, at a device pixel ratio.
QImage Disegno(QWidget* w, qreal rapporto)
{
    QWidget* finestra = w->window();
    QPixmap pixmap(finestra->size() * rapporto);
    pixmap.setDevicePixelRatio(rapporto);
    pixmap.fill(Qt::magenta);
    finestra->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QPoint posto = w->mapTo(finestra, QPoint());
    const QRect area(qRound(posto.x() * rapporto), qRound(posto.y() * rapporto),
                     qRound(w->width() * rapporto), qRound(w->height() * rapporto));
    return pixmap.toImage().copy(area).convertToFormat(QImage::Format_RGB32);
}

// What tells the focus on a control: the picture with it against the picture without it. The
// pixels that changed must hold, along the border of the box they fill, a band at least this
// thick on every side, each of its pixels changed with a contrast of at least 3:1. Empty when so.
QString Difetto(const QImage& con, const QImage& senza, int spessore)
{
    if (con.size() != senza.size())
        return QStringLiteral("pictures of different sizes");
    QRect cambiati;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x)
            if (con.pixel(x, y) != senza.pixel(x, y))
                cambiati |= QRect(x, y, 1, 1);
    if (cambiati.isNull())
        return QStringLiteral("the focus shows nothing");
    if (cambiati.width() < 3 * spessore || cambiati.height() < 3 * spessore)
        return QStringLiteral("the focus covers only %1x%2 pixels")
            .arg(cambiati.width())
            .arg(cambiati.height());
    const QRect dentro = cambiati.adjusted(spessore, spessore, -spessore, -spessore);
    for (int y = cambiati.top(); y <= cambiati.bottom(); ++y)
        for (int x = cambiati.left(); x <= cambiati.right(); ++x) {
            if (dentro.contains(x, y))
                continue;
            const double c = Contrasto(con.pixel(x, y), senza.pixel(x, y));
            if (c < 3.0)
                return QStringLiteral("the outline at %1,%2 is %3 over %4: contrast %5")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(con.pixel(x, y)).name(), QColor(senza.pixel(x, y)).name())
                    .arg(c, 0, 'f', 2);
        }
    return {};
}

// The controls of a window that can have the focus, in the order Tab visits them.
QList<QWidget*> Controlli(QWidget* finestra)
{
    QList<QWidget*> controlli;
    for (QWidget* w : finestra->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QAbstractScrollArea*>(w)) &&
            w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            controlli << w;
    return controlli;
}

} // namespace

class TestFuoco : public QObject {
    Q_OBJECT

    // The window of a row, open with every control a teacher can reach shown (both print buttons).
    QWidget* Apri(Banco& b, const QString& finestra, std::unique_ptr<FrmInfo>& info)
    {
        FrmInizio* inizio = b.AvviaProgramma();
        if (!inizio || finestra == QLatin1String("inizio"))
            return inizio;
        if (finestra == QLatin1String("informazioni")) {
            info = std::make_unique<FrmInfo>();
            info->show();
            info->activateWindow();
            if (!QTest::qWaitForWindowActive(info.get()))
                return nullptr;
            return info.get();
        }
        FrmStampa* scheda = b.ApriDaInizio(QStringLiteral("Command2"));
        if (!scheda || !Clic(scheda, QStringLiteral("CmdSchedaAlunni")) ||
            !Clic(scheda, QStringLiteral("CmdSchedaDocenti")))
            return nullptr;
        return scheda;
    }

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void contornoVisibile_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<bool>("scuro");
        QTest::addColumn<qreal>("rapporto");
        for (const char* finestra : {"inizio", "scheda", "informazioni"})
            for (bool scuro : {false, true})
                for (qreal rapporto : {1.0, 1.5, 2.0})
                    QTest::addRow("%s, %s, %g", finestra, scuro ? "scuro" : "chiaro", rapporto)
                        << QString::fromLatin1(finestra) << scuro << rapporto;
    }

    // Every control, with the focus and without it (the focus on the next control).
    void contornoVisibile()
    {
        QFETCH(QString, finestra);
        QFETCH(bool, scuro);
        QFETCH(qreal, rapporto);
        QApplication::setPalette(scuro ? Scura() : QApplication::style()->standardPalette());
        Banco b;
        std::unique_ptr<FrmInfo> info;
        QWidget* w = Apri(b, finestra, info);
        QVERIFY(w);
        const QList<QWidget*> controlli = Controlli(w);
        QVERIFY2(controlli.size() >= (finestra == QLatin1String("informazioni") ? 1 : 6),
                 qPrintable(QString::number(controlli.size())));
        QStringList difetti;
        for (qsizetype i = 0; i < controlli.size(); ++i) {
            QWidget* c = controlli[i];
            c->setFocus(Qt::TabFocusReason);
            QVERIFY2(c->hasFocus(), qPrintable(c->objectName()));
            const QImage con = Disegno(c, rapporto);
            // Without it: the focus elsewhere, or nowhere in a window of one control.
            if (controlli.size() > 1)
                controlli[(i + 1) % controlli.size()]->setFocus(Qt::TabFocusReason);
            else
                c->clearFocus();
            QVERIFY(!c->hasFocus());
            const QString difetto = Difetto(con, Disegno(c, rapporto), qFloor(2 * rapporto));
            if (!difetto.isEmpty())
                difetti << c->objectName() + QStringLiteral(": ") + difetto;
        }
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
    }

    void barraDeiMenu_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("tasto");
        QTest::addColumn<bool>("scuro");
        QTest::addColumn<qreal>("rapporto");
        QTest::addColumn<int>("destra");
        QTest::addColumn<QString>("comando");
        QTest::newRow("inizio, Alt, chiaro, 1") << "inizio"
                                                << "Alt" << false << 1.0 << 0 << "mnuEsci";
        QTest::newRow("inizio, Alt, scuro, 1.5, one right") << "inizio"
                                                            << "Alt" << true << 1.5 << 1 << "mnuInfo";
        QTest::newRow("inizio, F10, chiaro, 2, one right") << "inizio"
                                                           << "F10" << false << 2.0 << 1 << "mnuInfo";
        QTest::newRow("inizio, F10, scuro, 1, round the end") << "inizio"
                                                              << "F10" << true << 1.0 << 2 << "mnuEsci";
        QTest::newRow("scheda, Alt, chiaro, 2") << "scheda"
                                                << "Alt" << false << 2.0 << 0 << "mnuEsci";
        QTest::newRow("scheda, F10, scuro, 1.5") << "scheda"
                                                 << "F10" << true << 1.5 << 0 << "mnuEsci";
    }

    // Alt or F10 gives the menu bar the keyboard: the outline lies round the command Return then
    // runs, and only there.
    void barraDeiMenu()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, tasto);
        QFETCH(bool, scuro);
        QFETCH(qreal, rapporto);
        QFETCH(int, destra);
        QFETCH(QString, comando);
        QApplication::setPalette(scuro ? Scura() : QApplication::style()->standardPalette());
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* w = inizio;
        if (finestra == QLatin1String("scheda"))
            w = b.ApriDaInizio(QStringLiteral("Command2"));
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        auto* barra = w->findChild<QMenuBar*>(QStringLiteral("BarraMenu"));
        QVERIFY(barra);
        QAction* atteso = w->findChild<QAction*>(comando);
        QVERIFY(atteso);
        QWidget* prima = w->focusWidget();
        QVERIFY(prima);
        const QImage senza = Disegno(barra, rapporto);
        if (tasto == QLatin1String("Alt"))
            QTest::keyClick(prima, Qt::Key_Alt, Qt::AltModifier);
        else
            QTest::keyClick(prima, Qt::Key_F10);
        QVERIFY2(barra->hasFocus(), qPrintable(tasto + QStringLiteral(" left the keyboard on ") +
                                               QApplication::focusWidget()->objectName()));
        for (int i = 0; i < destra; ++i)
            QTest::keyClick(barra, Qt::Key_Right);
        QCOMPARE(barra->activeAction(), atteso);
        const QImage con = Disegno(barra, rapporto);
        const QRect posto = barra->actionGeometry(atteso);
        const QRect voce(qFloor(posto.x() * rapporto), qFloor(posto.y() * rapporto),
                         qCeil(posto.width() * rapporto), qCeil(posto.height() * rapporto));
        const QString difetto = Difetto(con.copy(voce), senza.copy(voce), qFloor(2 * rapporto));
        QVERIFY2(difetto.isEmpty(), qPrintable(comando + QStringLiteral(": ") + difetto));
        // Nothing changed outside the command with the keyboard (a pixel's rounding aside).
        const QRect intorno = voce.adjusted(-1, -1, 1, 1);
        for (int y = 0; y < con.height(); ++y)
            for (int x = 0; x < con.width(); ++x)
                if (!intorno.contains(x, y) && con.pixel(x, y) != senza.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed outside %3 at %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(comando)
                                         .arg(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(voce.x())
                                                  .arg(voce.y())
                                                  .arg(voce.width())
                                                  .arg(voce.height()))));
        QSignalSpy eseguito(atteso, &QAction::triggered);
        // The information program is not there: its message box is closed at once.
        ChiusoreMessaggi chiudi;
        QTest::keyClick(barra, Qt::Key_Return);
        QCOMPARE(eseguito.size(), 1);
    }

    void allApertura_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("primo");
        QTest::newRow("inizio") << "inizio"
                                << "Combo1";
        QTest::newRow("scheda") << "scheda"
                                << "Opt10";
        QTest::newRow("informazioni") << "informazioni"
                                      << "";
    }

    // The window as it opens, no key pressed: the control with the focus shows it.
    void allApertura()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, primo);
        Banco b;
        QWidget* w = nullptr;
        std::unique_ptr<FrmInfo> info;
        if (finestra == QLatin1String("scheda")) {
            QVERIFY(b.AvviaProgramma());
            w = b.ApriDaInizio(QStringLiteral("Command2"));
        } else {
            w = Apri(b, finestra, info);
        }
        QVERIFY(w);
        QWidget* fuoco = w->focusWidget();
        QVERIFY(fuoco);
        if (!primo.isEmpty())
            QCOMPARE(fuoco->objectName(), primo);
        QVERIFY(fuoco->hasFocus());
        const QImage con = Disegno(fuoco, 1.0);
        fuoco->clearFocus();
        const QString difetto = Difetto(con, Disegno(fuoco, 1.0), 2);
        QVERIFY2(difetto.isEmpty(), qPrintable(fuoco->objectName() + QStringLiteral(": ") + difetto));
    }
};

QTEST_MAIN(TestFuoco)
#include "test_fuoco.moc"
