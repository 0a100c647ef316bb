// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The look of Quotello's coloured controls, over whatever style the desktop gives: the coloured
// command buttons, the coloured drop-down list, the frames, the options whose caption wraps, and
// the buttons left in the standard colours. Every other control, and every other part of these
// (sizes, hit areas, the open list, hover and focus handling), is the desktop style's.
#pragma once

#include <QProxyStyle>

namespace quotello {

class Stile : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of the style it draws over; nullptr: the desktop's default style.
    explicit Stile(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* w = nullptr) const override;
    QRect subElementRect(SubElement elemento, const QStyleOption* opzione, const QWidget* w) const override;
    QRect subControlRect(ComplexControl controllo, const QStyleOptionComplex* opzione, SubControl parte,
                         const QWidget* w) const override;
};

// Sets Quotello's look on the application, over the style it has now.
void InstallaStile();

} // namespace quotello
