// Drawing of the shape and of the wrapping option button; the Tab stop of an option group.
#include "Controlli.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace quotello {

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
