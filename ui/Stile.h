// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The look of Quotello's coloured controls, over whatever style the desktop gives: the coloured
// command buttons, the coloured drop-down list, the frames, the options whose caption wraps, and
// the buttons left in the standard colours; and the focus on every button, option and list that
// has it: a solid outline two device-independent pixels thick, in black or white, whichever
// contrasts more with the control's face. Every other control, and every other part of these
// (sizes, hit areas, the open list, hover), is the desktop style's.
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
    // The indicators of options and check boxes, and the room beside them, at the factor their
    // window is drawn at, and never higher than their control.
    int pixelMetric(PixelMetric metrica, const QStyleOption* opzione = nullptr,
                    const QWidget* w = nullptr) const override;
    void polish(QWidget* w) override;
    void unpolish(QWidget* w) override;

protected:
    // Draws the focus outline over a control once the control has painted itself.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// The focus outline's thickness, in device-independent pixels.
inline constexpr int SpessoreFuoco = 2;
// Where a control's focus outline lies, in the control's own coordinates: inside the edge of the
// coloured buttons and of the list's field, along the border of any other control.
QRect RettangoloFuoco(const QWidget* w);
// The outline's colour on a face: black or white, whichever has the higher contrast with it.
QColor ColoreFuoco(const QColor& faccia);
// The colour a control's focus outline lies on.
QColor FacciaDelControllo(const QWidget* w);

// Whether a control's texts lie whole in the room the style gives them, in the control's own
// font: a label's text, a button's, option's or check box's caption, a frame's caption, every
// item of a list in the list's field.
bool TestoIntero(const QWidget* w);

// Sets Quotello's look on the application, over the style it has now.
void InstallaStile();

} // namespace quotello
