// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of the shape, the frame, the wrapping option button, the coloured button and the
// coloured list; the Tab stop of an option group.
#include "Controlli.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace quotello {

namespace {

// The classic edge colours, the same on every face colour.
const QColor Luce{255, 255, 255};
const QColor Ombra{0, 0, 0};
const QColor Scuro{128, 128, 128};
const QColor Chiaro{223, 223, 223};

// Lines one device-independent pixel wide along the inside of a rectangle: the top and left ones
// in one colour, the bottom and right ones (corners included) in the other. Whole pixels at every
// scale factor, with no antialiasing to blur them.
void Cornicetta(QPainter& pittore, const QRect& r, const QColor& altoSinistra, const QColor& bassoDestra)
{
    pittore.fillRect(QRect(r.left(), r.top(), r.width(), 1), altoSinistra);
    pittore.fillRect(QRect(r.left(), r.top(), 1, r.height()), altoSinistra);
    pittore.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bassoDestra);
    pittore.fillRect(QRect(r.right(), r.top(), 1, r.height()), bassoDestra);
}

// A button face with its edge: raised, or sunken while the button is down. Returns the inside
// of the edge.
QRect Rilievo(QPainter& pittore, const QRect& r, const QColor& faccia, bool giu)
{
    pittore.fillRect(r, faccia);
    if (giu) {
        Cornicetta(pittore, r, Ombra, Luce);
        Cornicetta(pittore, r.adjusted(1, 1, -1, -1), Scuro, faccia);
    } else {
        Cornicetta(pittore, r, Luce, Ombra);
        Cornicetta(pittore, r.adjusted(1, 1, -1, -1), faccia, Scuro);
    }
    return r.adjusted(2, 2, -2, -2);
}

// The focus: every other pixel of the rectangle's outline.
void RettangoloPunteggiato(QPainter& pittore, const QRect& r, const QColor& colore)
{
    for (int x = r.left(); x <= r.right(); x += 2) {
        pittore.fillRect(QRect(x, r.top(), 1, 1), colore);
        pittore.fillRect(QRect(x, r.bottom(), 1, 1), colore);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        pittore.fillRect(QRect(r.left(), y, 1, 1), colore);
        pittore.fillRect(QRect(r.right(), y, 1, 1), colore);
    }
}

QColor ColoreTestoDi(const QWidget* w, QPalette::ColorRole ruolo)
{
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, ruolo);
}

} // namespace

void Forma::Imposta(Rgb riempimento, int spessoreBordo)
{
    riempimento_ = Colore(riempimento);
    spessore_ = spessoreBordo;
    update();
}

void Forma::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(Qt::black, spessore_));
    pittore.setBrush(riempimento_);
    const qreal meta = spessore_ / 2.0;
    const QRectF bordo = QRectF(rect()).adjusted(meta, meta, -meta, -meta);
    const qreal raggio = std::min(bordo.width(), bordo.height()) / 6.0;
    pittore.drawRoundedRect(bordo, raggio, raggio);
}

void Cornice::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QFontMetrics misure(font());
    const QString titolo = title();
    const int bordo = titolo.isEmpty() ? 0 : misure.height() / 2;
    // Etched like a classic frame: a dark line with a light one inside it.
    const QRect esterno = rect().adjusted(0, bordo, -1, -1);
    pittore.setPen(palette().color(QPalette::Dark));
    pittore.drawRect(esterno.adjusted(0, 0, -1, -1));
    pittore.setPen(palette().color(QPalette::Light));
    pittore.drawRect(esterno.adjusted(1, 1, 0, 0));
    if (!titolo.isEmpty()) {
        const QRect testo(8, 0, misure.horizontalAdvance(titolo) + 4, misure.height());
        pittore.fillRect(testo, palette().color(QPalette::Window));
        pittore.setPen(palette().color(QPalette::WindowText));
        pittore.drawText(testo, Qt::AlignCenter, titolo);
    }
}

void OpzioneACapo::paintEvent(QPaintEvent*)
{
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const QString testo = opzione.text;
    opzione.text.clear();
    pittore.drawControl(QStyle::CE_RadioButton, opzione);
    opzione.text = testo;
    // The caption takes the whole width right of the indicator, so that it wraps as the design's
    // two lines and not on every word.
    const QRect indicatore = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opzione, this);
    const QRect area(indicatore.right() + 4, 0, width() - indicatore.right() - 4, height());
    pittore.setPen(palette().color(QPalette::WindowText));
    pittore.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, testo);
}

bool OpzioneACapo::hitButton(const QPoint& punto) const
{
    return rect().contains(punto);
}

void PulsanteColorato::Faccia(Rgb colore)
{
    faccia_ = Colore(colore);
    update();
}

void PulsanteColorato::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const bool giu = isDown() || isChecked();
    const QRect dentro = Rilievo(pittore, rect(), faccia_, giu);
    // A sunken button moves its caption a pixel down and right, as if pressed into the window.
    const QRect testo = dentro.adjusted(1, 1, -1, -1).translated(giu ? QPoint(1, 1) : QPoint());
    pittore.setFont(font());
    pittore.setPen(ColoreTestoDi(this, QPalette::ButtonText));
    pittore.drawText(testo, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus())
        RettangoloPunteggiato(pittore, dentro.adjusted(2, 2, -2, -2), Ombra);
}

void PulsanteStandard::paintEvent(QPaintEvent*)
{
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    opzione.palette = QApplication::palette(this);
    pittore.drawControl(QStyle::CE_PushButton, opzione);
}

void ElencoColorato::Sfondo(Rgb colore)
{
    sfondo_ = Colore(colore);
    // The open list has a palette of its own: the styles that draw it as a menu give its frame
    // the menus' palette, and its items are drawn on the Window colour, or on Base as a view's.
    QPalette p = view()->palette();
    for (QPalette::ColorRole ruolo : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(ruolo, sfondo_);
    for (QPalette::ColorRole ruolo : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(ruolo, Qt::black);
    view()->setPalette(p);
    update();
}

void ElencoColorato::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QRect r = rect();
    // The field, sunken in the window like a text box.
    pittore.fillRect(r, sfondo_);
    Cornicetta(pittore, r, Scuro, Luce);
    Cornicetta(pittore, r.adjusted(1, 1, -1, -1), Ombra, Chiaro);
    const QRect dentro = r.adjusted(2, 2, -2, -2);

    // The arrow button at the right end, in the standard button colour.
    constexpr int LarghezzaFreccia = 17;
    const QRect pulsante(dentro.right() - LarghezzaFreccia + 1, dentro.top(), LarghezzaFreccia,
                         dentro.height());
    const bool aperto = view() && view()->isVisible();
    const QPalette standard = QApplication::palette(this);
    const QRect faccia = Rilievo(pittore, pulsante, standard.color(QPalette::Button), aperto);
    const QPoint centro = faccia.center() + (aperto ? QPoint(1, 1) : QPoint());
    const QColor freccia =
        standard.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    for (int riga = 0; riga < 4; ++riga)
        pittore.fillRect(QRect(centro.x() - 3 + riga, centro.y() - 1 + riga, 7 - 2 * riga, 1), freccia);

    const QRect testo = dentro.adjusted(2, 1, -LarghezzaFreccia - 2, -1);
    pittore.setFont(font());
    pittore.setPen(ColoreTestoDi(this, QPalette::Text));
    pittore.drawText(testo.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
    if (hasFocus())
        RettangoloPunteggiato(pittore, testo, Ombra);
}

void UnaFermataDiTab(std::initializer_list<QRadioButton*> gruppo)
{
    const std::vector<QRadioButton*> opzioni(gruppo);
    auto aggiorna = [opzioni] {
        for (QRadioButton* o : opzioni)
            o->setFocusPolicy(o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* o : opzioni)
        QObject::connect(o, &QRadioButton::toggled, o, aggiorna);
    aggiorna();
}

} // namespace quotello
