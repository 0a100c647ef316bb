// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of the shape, the colours of the list; the Tab stop of an option group.
#include "Controlli.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace quotello {

void Forma::Imposta(Rgb riempimento, int spessoreBordo)
{
    riempimento_ = Colore(riempimento);
    spessore_ = spessoreBordo;
    update();
}

// A picture of the window, not a control: Qt asks no style to paint a plain widget (its
// paintEvent is empty and no style element is a rounded rectangle), so the shape draws itself.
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

void ElencoColorato::Sfondo(Rgb colore)
{
    QPalette campo = palette();
    campo.setColor(QPalette::Base, Colore(colore));
    setPalette(campo);
    // The open list has a palette of its own: the styles that draw it as a menu give its frame
    // the menus' palette, and its items are drawn on the Window colour, or on Base as a view's.
    QPalette p = view()->palette();
    for (QPalette::ColorRole ruolo : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(ruolo, Colore(colore));
    for (QPalette::ColorRole ruolo : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(ruolo, Qt::black);
    view()->setPalette(p);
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
