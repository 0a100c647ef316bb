// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's colours whatever the desktop theme: every window drawn under a dark palette, as a
// teacher's dark desktop gives it to Qt, is pixel for pixel the window drawn under the style's own
// light palette, but for the controls the design leaves in the standard colours; and the start
// window's list, closed and open, shows black text on its light yellow under both.
#include "Banco.h"
#include "Controlli.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmStampa.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <map>

using namespace quotello;

namespace {

// A dark desktop theme as Qt receives it: dark window, base and button, light text.
QPalette Scura()
{
    QPalette p;
    const QColor fondo(45, 45, 48), campo(30, 30, 30), testo(230, 230, 230);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, fondo);
        p.setColor(g, QPalette::Base, campo);
        p.setColor(g, QPalette::AlternateBase, fondo);
        p.setColor(g, QPalette::Button, fondo);
        p.setColor(g, QPalette::Light, fondo.lighter(150));
        p.setColor(g, QPalette::Midlight, fondo.lighter(125));
        p.setColor(g, QPalette::Mid, fondo.darker(120));
        p.setColor(g, QPalette::Dark, fondo.darker(150));
        p.setColor(g, QPalette::Shadow, Qt::black);
        p.setColor(g, QPalette::Text, testo);
        p.setColor(g, QPalette::WindowText, testo);
        p.setColor(g, QPalette::ButtonText, testo);
        p.setColor(g, QPalette::BrightText, Qt::white);
        p.setColor(g, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::PlaceholderText, testo.darker(150));
        p.setColor(g, QPalette::ToolTipBase, campo);
        p.setColor(g, QPalette::ToolTipText, testo);
    }
    return p;
}

// The controls in the standard colours, which follow the theme: the worksheet window's "ESCI",
// the list's arrow button and a scroll bar. Painted over, as rectangles of the window.
void CopriStandard(QImage& immagine, QWidget* finestra)
{
    QPainter pittore(&immagine);
    pittore.scale(immagine.devicePixelRatio(), immagine.devicePixelRatio());
    auto copri = [&](QWidget* w, QRect r) {
        pittore.fillRect(QRect(w->mapTo(finestra, r.topLeft()), r.size()), Qt::magenta);
    };
    for (QWidget* w : finestra->findChildren<PulsanteStandard*>())
        copri(w, w->rect());
    for (QComboBox* c : finestra->findChildren<QComboBox*>())
        copri(c, QRect(c->width() - 19, 0, 19, c->height()));
    // Where a window is higher than the screen.
    for (QScrollBar* s : finestra->findChildren<QScrollBar*>())
        if (s->isVisible())
            copri(s, s->rect());
}

// The share of a picture's pixels with exactly this colour, in percent.
int Quota(const QImage& immagine, QColor colore)
{
    qsizetype n = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            n += immagine.pixelColor(x, y).rgb() == colore.rgb();
    return static_cast<int>(100 * n / (qsizetype(immagine.width()) * immagine.height()));
}

// Pixels of text on a field: how many are nearly black, and how many are lighter than the field in
// some channel (light text, or another background showing through): black text antialiased on
// the field is never lighter than the field.
struct Inchiostro {
    int scuri = 0;
    int chiari = 0;
};

Inchiostro Leggi(const QImage& immagine, QColor campo)
{
    Inchiostro i;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            i.scuri += c.red() < 60 && c.green() < 60 && c.blue() < 60;
            i.chiari +=
                c.red() > campo.red() + 8 || c.green() > campo.green() + 8 || c.blue() > campo.blue() + 8;
        }
    return i;
}

QImage Foto(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QColor Giallino(255, 255, 192);

} // namespace

class TestColori : public QObject {
    Q_OBJECT

    // Each picture of a window under the style's own palette, by row name.
    std::map<QString, QImage> chiare_;

    // Draws the window of a row under a palette: the theme is set before the program starts.
    QImage Disegna(const QString& finestra, const QPalette& tavolozza)
    {
        QApplication::setPalette(tavolozza);
        QImage immagine;
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        if (!inizio)
            return {};
        QWidget* mostrata = inizio;
        std::unique_ptr<FrmInfo> info;
        if (finestra == QLatin1String("scheda")) {
            mostrata = b.ApriDaInizio("Command2");
        } else if (finestra == QLatin1String("informazioni")) {
            info = std::make_unique<FrmInfo>();
            info->show();
            if (!QTest::qWaitForWindowExposed(info.get()))
                return {};
            mostrata = info.get();
        }
        if (!mostrata)
            return {};
        immagine = Foto(mostrata);
        CopriStandard(immagine, mostrata);
        return immagine;
    }

private slots:
    void initTestCase()
    {
        // The style every desktop falls back to; its own palette is a light one.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void comeColTemaChiaro_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::newRow("inizio") << "inizio";
        QTest::newRow("scheda") << "scheda";
        QTest::newRow("informazioni") << "informazioni";
    }

    void comeColTemaChiaro()
    {
        QFETCH(QString, finestra);
        const QImage chiara = Disegna(finestra, QApplication::style()->standardPalette());
        const QImage scura = Disegna(finestra, Scura());
        QVERIFY(!chiara.isNull());
        QCOMPARE(scura.size(), chiara.size());
        int diversi = 0;
        QPoint primo;
        for (int y = 0; y < chiara.height(); ++y)
            for (int x = 0; x < chiara.width(); ++x)
                if (chiara.pixel(x, y) != scura.pixel(x, y) && diversi++ == 0)
                    primo = QPoint(x, y);
        if (diversi > 0) {
            chiara.save(QStringLiteral("colori-%1-chiara.png").arg(finestra));
            scura.save(QStringLiteral("colori-%1-scura.png").arg(finestra));
        }
        QVERIFY2(diversi == 0,
                 qPrintable(QStringLiteral("%1 pixels differ under the dark theme, the first at "
                                           "%2,%3: %4 instead of %5")
                                .arg(diversi)
                                .arg(primo.x())
                                .arg(primo.y())
                                .arg(QColor(scura.pixel(primo)).name(), QColor(chiara.pixel(primo)).name())));
    }

    void elenco_data()
    {
        QTest::addColumn<bool>("scuro");
        QTest::newRow("tema chiaro") << false;
        QTest::newRow("tema scuro") << true;
    }

    // The list's field and its open list: black text on the light yellow, nothing lighter.
    void elenco()
    {
        QFETCH(bool, scuro);
        QApplication::setPalette(scuro ? Scura() : QApplication::style()->standardPalette());
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* lista = Controllo<QComboBox>(inizio, "Combo1");
        QVERIFY(lista);

        // The field, inside its sunken edge, left of the arrow button.
        const QImage campo = Foto(lista).copy(QRect(3, 3, lista->width() - 24, lista->height() - 6));
        QVERIFY2(Quota(campo, Giallino) >= 60, "the field is not light yellow");
        Inchiostro i = Leggi(campo, Giallino);
        QVERIFY2(i.scuri > 100, "no black text in the field");
        QCOMPARE(i.chiari, 0);

        lista->showPopup();
        QWidget* aperta = lista->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(aperta));
        // The items but the one under the pointer or selected, which the theme highlights.
        const int altezza = lista->view()->sizeHintForRow(0);
        QVERIFY(altezza > 0);
        const QRect voci = lista->view()
                               ->visualRect(lista->model()->index(1, 0))
                               .united(lista->view()->visualRect(lista->model()->index(2, 0)));
        const QImage elenco = Foto(lista->view()->viewport()).copy(voci.adjusted(2, 1, -2, -1));
        QVERIFY2(
            Quota(elenco, Giallino) >= 60,
            qPrintable(
                QStringLiteral("the open list is %1, not light yellow").arg(elenco.pixelColor(1, 1).name())));
        i = Leggi(elenco, Giallino);
        QVERIFY2(i.scuri > 100, "no black text in the open list");
        QCOMPARE(i.chiari, 0);
        lista->hidePopup();
    }
};

QTEST_MAIN(TestColori)
#include "test_colori.moc"
