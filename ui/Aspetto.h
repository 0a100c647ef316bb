// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The units the windows' tables are written in: places and sizes in twips, colours as RGB, fonts
// by name and size, and the few look settings (opaque background, text colour, button face) the
// tables use.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <QWidget>
#include <string_view>

namespace quotello {

// 1/1440 inch: at 96 dpi 15 twips make one device-independent pixel.
inline constexpr int TwipPerPixel = 15;

constexpr int Pixel(int twip)
{
    return (twip + TwipPerPixel / 2) / TwipPerPixel;
}

struct RettangoloTwip {
    int sinistra;
    int alto;
    int larghezza;
    int altezza;
};

constexpr QRect InPixel(RettangoloTwip r)
{
    return {Pixel(r.sinistra), Pixel(r.alto), Pixel(r.larghezza), Pixel(r.altezza)};
}

struct Rgb {
    int r;
    int g;
    int b;
};

inline QColor Colore(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A window font: the family by name (fontconfig supplies the face) and its size in points.
struct Carattere {
    const char* famiglia;
    double punti;
    bool grassetto;
};

QFont Font(Carattere c);

// One of the program's own texts (UTF-8) as Qt shows it.
inline QString TestoQt(std::string_view testo)
{
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// Creates a control with its name as object name, at its place in twips.
template <class W> W* Posa(QWidget* genitore, const char* nome, RettangoloTwip posto)
{
    auto* w = new W(genitore);
    w->setObjectName(QString::fromLatin1(nome));
    w->setGeometry(InPixel(posto));
    return w;
}

void SfondoOpaco(QWidget* w, Rgb colore);
// The colours that the windows' controls take from the system: black text on white fields, the
// classic light and dark edges. Set on a window, whatever the desktop's theme gives.
void ColoriClassici(QWidget* w);
void ColoreTesto(QWidget* w, Rgb colore);
void FacciaPulsante(QWidget* w, Rgb colore);

// The program's icon, drawn from its own SVG at the usual sizes.
QIcon IconaProgramma();
// An SVG resource rendered at the given size in device-independent pixels.
QPixmap Disegno(const QString& risorsa, QSize dimensione, qreal rapportoPixel);

} // namespace quotello
