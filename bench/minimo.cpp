// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What Quotello shows at start, drawn with plain Qt widgets and nothing of the program: the
// maximised borderless background and, in front of it, the start window with its menu bar, the
// banner, the same texts in the same fonts, the list of kinds, the picture, the five buttons and
// the credits, with the program's icon. The start-up and memory figures of Quotello are measured
// against this program, so that they tell the program's own machinery from what any window with
// these texts and pictures costs.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

#include <algorithm>

namespace {

// Places are in twips: 15 make a pixel at 96 dpi.
QRect Px(int sinistra, int alto, int larghezza, int altezza)
{
    // Adding 7 before the division rounds to the nearest pixel: 7 twips give 0, 8 give 1. The
    // places used below are multiples of 15, so they convert exactly, as 11655 to 777.
    const auto px = [](int twip) { return (twip + 7) / 15; };
    return {px(sinistra), px(alto), px(larghezza), px(altezza)};
}

const QColor Verde(0xC0, 0xFF, 0xC0);
const QColor Rosso(192, 0, 0);
const QColor Azzurro(128, 255, 255);

void Colori(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore, bool pieno = false)
{
    QPalette p = w->palette();
    // Without a colour group the colour goes into all of them, so the background keeps its green
    // even once it is disabled.
    p.setColor(ruolo, colore);
    // Styles may paint the field or list of a combo box with Base instead of Button, so both get
    // the colour.
    if (ruolo == QPalette::Button)
        p.setColor(QPalette::Base, colore);
    w->setPalette(p);
    // A child widget does not paint its Window colour by itself; without this the label
    // backgrounds would stay see-through.
    if (pieno)
        w->setAutoFillBackground(true);
}

QFont Arial(double punti, bool grassetto)
{
    QFont f(QStringLiteral("Arial"));
    // The fractional setter is needed for sizes such as 15.75 and 20.25.
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QPixmap Svg(const QString& file, QSize dimensione, qreal rapporto)
{
    QSvgRenderer svg(file);
    // The pixmap is allocated in device pixels: 300 by 300 at a ratio of 2 makes 600 by 600.
    // Setting the ratio before the painter opens lets the drawing below keep to logical units.
    QPixmap pixmap(dimensione * rapporto);
    pixmap.setDevicePixelRatio(rapporto);
    // A new pixmap holds undefined pixels, so it is cleared before the picture is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter pittore(&pixmap);
    svg.render(&pittore, QRectF(QPointF(0, 0), QSizeF(dimensione)));
    return pixmap;
}

// The rounded banner shapes.
class Rettangolo : public QWidget {
public:
    Rettangolo(QWidget* genitore, QColor riempimento, int bordo)
        : QWidget(genitore), riempimento_(riempimento), bordo_(bordo)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(QPen(Qt::black, bordo_));
        pittore.setBrush(riempimento_);
        // The pen is centred on the outline, so half its width is taken off each side to keep the
        // stroke inside the widget. With a border of 2, a 777 by 127 widget draws a 775 by 125
        // shape, its corner radius 125 / 6, about 20.8.
        const QRectF r = QRectF(rect()).adjusted(bordo_ / 2.0, bordo_ / 2.0, -bordo_ / 2.0, -bordo_ / 2.0);
        const qreal raggio = std::min(r.width(), r.height()) / 6.0;
        pittore.drawRoundedRect(r, raggio, raggio);
    }

private:
    QColor riempimento_;
    int bordo_;
};

// The label belongs to `area`, so callers may drop the pointer. Its background is left unfilled
// and shows what lies beneath unless the caller fills it.
QLabel* Etichetta(QWidget* area, QRect posto, const char* testo, QFont font, QColor colore)
{
    auto* l = new QLabel(QString::fromUtf8(testo), area);
    l->setGeometry(posto);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(font);
    Colori(l, QPalette::WindowText, colore);
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QIcon icona;
    for (int lato : {16, 32, 48})
        icona.addPixmap(Svg(QStringLiteral(":/quotello.svg"), QSize(lato, lato), 1.0));
    QApplication::setWindowIcon(icona);

    // A tool window does not keep the application running, so closing the start window is enough
    // to end the event loop.
    QWidget sfondo(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                                Qt::WindowDoesNotAcceptFocus);
    Colori(&sfondo, QPalette::Window, Verde, true);
    if (QScreen* schermo = sfondo.screen())
        sfondo.setGeometry(schermo->geometry());
    sfondo.setWindowState(Qt::WindowMaximized);
    sfondo.show();
    sfondo.setEnabled(false);

    // CustomizeWindowHint drops the default decorations, leaving just those listed: no minimise or
    // maximise button.
    QWidget inizio(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    inizio.setWindowTitle(QStringLiteral("     STAMPA SCHEDE"));
    Colori(&inizio, QPalette::Window, Verde, true);
    auto* menu = new QMenuBar(&inizio);
    // The bar must stay inside the window, since its height is added to the layout below.
    menu->setNativeMenuBar(false);
    menu->addAction(QStringLiteral("Esci"));
    menu->addAction(QStringLiteral("?"));
    // Asked for after the actions are added, because the hint depends on them.
    const int altezzaMenu = menu->sizeHint().height();
    auto* area = new QWidget(&inizio);
    area->setGeometry(0, altezzaMenu, 792, 554);
    inizio.resize(792, 554 + altezzaMenu);
    menu->setGeometry(0, 0, 792, altezzaMenu);

    // Bottom to top, as the start window draws them.
    auto* bordo = new Rettangolo(area, QColor(0, 192, 192), 2);
    // This shape covers x 6 to 783 and y 8 to 135, the next one x 10 to 787 and y 6 to 129, so a
    // strip of this one stays visible at the left and bottom like a shadow.
    bordo->setGeometry(Px(90, 120, 11655, 1905));
    auto* banda = new Rettangolo(area, Azzurro, 1);
    banda->setGeometry(Px(150, 90, 11655, 1845));
    QLabel* crediti = Etichetta(area, Px(240, 7440, 11265, 495), "Ideazione, progettazione e realizzazione",
                                Arial(18, true), Qt::black);
    Colori(crediti, QPalette::Window, Azzurro, true);
    // Created after the credits label and lying within it, so it is painted on top.
    QLabel* nome = Etichetta(area, Px(7470, 7440, 3555, 495), "Progetto Quotello", Arial(18, true), Rosso);
    Colori(nome, QPalette::Window, Azzurro, true);
    auto* immagine = new QLabel(area);
    immagine->setGeometry(Px(480, 2910, 4500, 4500));
    // The geometry must be set first, as the picture is rendered at the label's size, 300 by 300.
    immagine->setPixmap(Svg(QStringLiteral(":/divisioni.svg"), immagine->size(), inizio.devicePixelRatio()));
    QLabel* titolo = Etichetta(area, Px(435, 450, 11235, 885), " QUOTELLO", Arial(36, true), Rosso);
    titolo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colori(titolo, QPalette::Window, QColor(0, 255, 255), true);
    Etichetta(area, Px(8940, 1125, 2490, 375), "Stampa schede", Arial(15.75, true), Rosso);

    auto* lista = new QComboBox(area);
    lista->setGeometry(Px(360, 2220, 11175, 600));
    lista->setFont(Arial(20.25, false));
    Colori(lista, QPalette::Button, QColor(255, 255, 192));
    lista->addItem(QStringLiteral("Calcolo del numero"));
    lista->addItem(QStringLiteral("Calcolo del segno"));
    lista->addItem(QStringLiteral("Calcolo del numero o del segno secondo casualità"));

    auto* riquadro = new QGroupBox(area);
    riquadro->setGeometry(Px(5070, 2910, 4185, 4455));
    Colori(riquadro, QPalette::Window, Verde, true);
    // Heights are twips from the top of the group box. The first four buttons are 48 pixels apart
    // and 45 high, leaving gaps of 3; the last stands 19 below the fourth.
    const struct {
        const char* testo;
        int alto;
        QColor faccia;
    } pulsanti[] = {
        {"Numero  da 1 a 30", 480, QColor(255, 128, 0)},
        {"Numero da 30 a 60", 1200, QColor(255, 192, 192)},
        {"Numero da 60 a 99", 1920, QColor(255, 128, 128)},
        {"Numero da 1 a 99", 2640, QColor(255, 0, 0)},
        {"ESCI", 3600, QColor(255, 224, 192)},
    };
    for (const auto& p : pulsanti) {
        auto* pulsante = new QPushButton(QString::fromUtf8(p.testo), riquadro);
        pulsante->setGeometry(Px(180, p.alto, 3795, 675));
        pulsante->setFont(Arial(12, true));
        Colori(pulsante, QPalette::Button, p.faccia);
    }

    // Needs the final size set above. On a free area of 1920 by 1080 at the origin, a 792 by 576
    // window moves to (564, 252).
    if (QScreen* schermo = inizio.screen())
        inizio.move(schermo->availableGeometry().center() - inizio.rect().center());
    inizio.show();
    lista->setFocus();
    return app.exec();
}
