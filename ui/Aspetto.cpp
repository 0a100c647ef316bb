// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the windows' tables of fonts, colours and pictures into Qt settings.
#include "Aspetto.h"

#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace quotello {

QFont Font(Carattere c)
{
    // MS Sans Serif is no outline font anywhere here; fontconfig would give DejaVu Sans, far wider,
    // which cuts "Numeri da 30 a 60" in its label. Arial's metrics are close to MS Sans Serif's.
    // Qt tries a family's substitutes only when nothing answers for the family itself, and on
    // fontconfig its fallback always answers: the family is replaced here, as the font is made.
    static const bool sostituiti = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"));
        return true;
    }();
    Q_UNUSED(sostituiti);
    QFont f(QFont::substitute(QString::fromLatin1(c.famiglia)));
    f.setPointSizeF(c.punti);
    f.setBold(c.grassetto);
    return f;
}

void SfondoOpaco(QWidget* w, Rgb colore)
{
    // Buttons, option buttons included, fill their background from the button colour.
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), Colore(colore));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void ColoriClassici(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(223, 223, 223));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Shadow, Qt::black);
    w->setPalette(p);
}

void ColoreTesto(QWidget* w, Rgb colore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Colore(colore));
    p.setColor(QPalette::ButtonText, Colore(colore));
    w->setPalette(p);
}

void FacciaPulsante(QWidget* w, Rgb colore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, Colore(colore));
    p.setColor(QPalette::Base, Colore(colore));
    w->setPalette(p);
}

QPixmap Disegno(const QString& risorsa, QSize dimensione, qreal rapportoPixel)
{
    QSvgRenderer svg(risorsa);
    QPixmap pixmap(dimensione * rapportoPixel);
    pixmap.setDevicePixelRatio(rapportoPixel);
    pixmap.fill(Qt::transparent);
    QPainter pittore(&pixmap);
    svg.render(&pittore, QRectF(QPointF(0, 0), QSizeF(dimensione)));
    return pixmap;
}

QIcon IconaProgramma()
{
    // The sizes a title bar and a task switcher ask for; each one drawn here is sent to the X
    // server with every window. Desktop menus show the installed scalable icon instead.
    QIcon icona;
    for (int lato : {16, 32, 48})
        icona.addPixmap(Disegno(QStringLiteral(":/quotello.svg"), QSize(lato, lato), 1.0));
    return icona;
}

} // namespace quotello
