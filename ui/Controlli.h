// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The few controls of the design that Qt Widgets lacks as such: the rounded-rectangle shape,
// the plain frame, the option button whose caption wraps inside it, the coloured command button,
// the drop-down list in its own colour, and a group of options that is one Tab stop.
#pragma once

#include "Aspetto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <initializer_list>

namespace quotello {

// Opaque rounded rectangle with a black border, drawn below the controls created after it.
class Forma : public QWidget {
    Q_OBJECT
public:
    explicit Forma(QWidget* genitore) : QWidget(genitore) {}
    void Imposta(Rgb riempimento, int spessoreBordo);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor riempimento_;
    int spessore_ = 1;
};

// A frame with an optional caption on its top edge, in the frame's own background colour: the
// styles' group boxes tint their inside, which would change the design's colours.
class Cornice : public QGroupBox {
    Q_OBJECT
public:
    explicit Cornice(QWidget* genitore) : QGroupBox(genitore) {}

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The caption keeps its exact text and wraps within the button's width.
class OpzioneACapo : public QRadioButton {
    Q_OBJECT
public:
    explicit OpzioneACapo(QWidget* genitore) : QRadioButton(genitore) {}

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& punto) const override;
};

// A command button with a face in a colour of its own: a flat face, a raised edge (light top
// and left, dark bottom and right) that sinks while the button is down, the caption centred and
// wrapping on the face's width, the focus as a dotted rectangle inside the face. Drawn here in
// device-independent pixels, so every line stays whole at any scale factor; the styles paint a
// gradient of their own over the face colour.
class PulsanteColorato : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteColorato(QWidget* genitore) : QPushButton(genitore) {}
    void Faccia(Rgb colore);
    QColor Faccia() const { return faccia_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor faccia_{Qt::lightGray};
};

// A command button in the standard button colours, as the style draws it. The style keeps a
// picture of every button it drew, keyed by the palette: drawn with the application's own
// palette, every opening of a window finds the pictures of the last one.
class PulsanteStandard : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteStandard(QWidget* genitore) : QPushButton(genitore) {}

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The pick-only drop-down list with its field in a background colour of its own, a sunken edge
// and its arrow button; the styles draw the field as a button with a gradient of their own.
class ElencoColorato : public QComboBox {
    Q_OBJECT
public:
    explicit ElencoColorato(QWidget* genitore) : QComboBox(genitore) {}
    void Sfondo(Rgb colore);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor sfondo_{Qt::white};
};

// Only the selected option of the group takes the Tab key, so the group is one stop; the arrow
// keys still move within it.
void UnaFermataDiTab(std::initializer_list<QRadioButton*> gruppo);

} // namespace quotello
