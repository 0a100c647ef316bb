// The few controls of the design that Qt Widgets lacks as such: the rounded-rectangle shape,
// the plain frame, the option button whose caption wraps inside it, and a group of options that is one Tab
// stop.
#pragma once

#include "Aspetto.h"

#include <QGroupBox>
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

// Only the selected option of the group takes the Tab key, so the group is one stop; the arrow
// keys still move within it.
void UnaFermataDiTab(std::initializer_list<QRadioButton*> gruppo);

} // namespace quotello
