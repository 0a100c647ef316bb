// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The few controls of the windows that Qt Widgets lacks as such: the rounded-rectangle shape,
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

// The look of the controls below is the application style's (Stile.h); these classes name the
// controls it draws.

// A frame with an optional caption on its top edge, in the frame's own background colour.
class Cornice : public QGroupBox {
    Q_OBJECT
public:
    explicit Cornice(QWidget* genitore) : QGroupBox(genitore) {}
};

// The caption keeps its exact text and wraps within the button's width; the whole button takes
// the click.
class OpzioneACapo : public QRadioButton {
    Q_OBJECT
public:
    explicit OpzioneACapo(QWidget* genitore) : QRadioButton(genitore) {}
};

// A command button with a flat face in a colour of its own (the palette's button colour): a
// raised edge (light top and left, dark bottom and right) that sinks while the button is down,
// the caption centred and wrapping on the face's width, the focus as an outline inside the edge.
class PulsanteColorato : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteColorato(QWidget* genitore) : QPushButton(genitore) {}
    void Faccia(Rgb colore) { FacciaPulsante(this, colore); }
};

// A command button in the standard button colours, the application's, whatever the window's.
class PulsanteStandard : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteStandard(QWidget* genitore) : QPushButton(genitore) {}
};

// The pick-only drop-down list with its field, and its open list, in a background colour of its
// own (the palette's base colour) and black text, a sunken edge and an arrow button in the
// standard colours.
class ElencoColorato : public QComboBox {
    Q_OBJECT
public:
    explicit ElencoColorato(QWidget* genitore) : QComboBox(genitore) {}
    void Sfondo(Rgb colore);
};

// Only the selected option of the group takes the Tab key, so the group is one stop; the arrow
// keys still move within it.
void UnaFermataDiTab(std::initializer_list<QRadioButton*> gruppo);

} // namespace quotello
