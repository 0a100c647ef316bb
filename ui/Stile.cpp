// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The classic look of the coloured controls: flat faces in their own colours, edges one
// device-independent pixel wide, so every line stays whole at any scale factor, with no gradient
// and no antialiasing; the same under a light or a dark desktop theme. The focus outline on every
// control that takes the focus from the keyboard, whatever the desktop style draws of its own.
#include "Stile.h"

#include "Controlli.h"
#include "Finestre.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace quotello {

namespace {

// The classic edge colours, the same on every face colour.
const QColor Luce{255, 255, 255};
const QColor Ombra{0, 0, 0};
const QColor Scuro{128, 128, 128};
const QColor Chiaro{223, 223, 223};

// The arrow button at the right end of the list, inside the field's edge.
constexpr int LarghezzaFreccia = 17;

// Lines one device-independent pixel wide along the inside of a rectangle: the top and left ones
// in one colour, the bottom and right ones (corners included) in the other.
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

// The focus: a solid outline along the inside of the rectangle.
void Contorno(QPainter& pittore, const QRect& r, int spessore, const QColor& colore)
{
    pittore.fillRect(QRect(r.left(), r.top(), r.width(), spessore), colore);
    pittore.fillRect(QRect(r.left(), r.bottom() - spessore + 1, r.width(), spessore), colore);
    pittore.fillRect(QRect(r.left(), r.top(), spessore, r.height()), colore);
    pittore.fillRect(QRect(r.right() - spessore + 1, r.top(), spessore, r.height()), colore);
}

// WCAG's relative luminance of a colour.
double Luminanza(const QColor& c)
{
    auto lineare = [](int canale) {
        const double v = canale / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare(c.red()) + 0.7152 * lineare(c.green()) + 0.0722 * lineare(c.blue());
}

// The controls that show the focus outline when they have it: buttons, options, lists, and
// scrolling areas, along the band their view leaves free.
bool MostraIlFuoco(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// Text in the active colours while enabled, whether or not its window is active.
QColor ColoreTesto(const QStyleOption* o, QPalette::ColorRole ruolo)
{
    return o->palette.color(o->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled, ruolo);
}

// Held down, or checked.
bool Premuto(const QStyleOption* o)
{
    return o->state & (QStyle::State_Sunken | QStyle::State_On);
}

// The controls this style draws are known by their class.
template <class W> bool DiClasse(const QWidget* w)
{
    return qobject_cast<const W*>(w) != nullptr;
}

// The caption of a frame on its top edge, from the frame's left: empty without a caption.
QRect Titolo(const QStyleOptionGroupBox* g)
{
    if (g->text.isEmpty())
        return {};
    const QFontMetrics& misure = g->fontMetrics;
    return {g->rect.left() + 8, g->rect.top(), misure.horizontalAdvance(g->text) + 4, misure.height()};
}

} // namespace

Stile::Stile(QStyle* base) : QProxyStyle(base)
{
}

void Stile::drawPrimitive(PrimitiveElement elemento, const QStyleOption* o, QPainter* p,
                          const QWidget* w) const
{
    if (elemento == PE_PanelButtonCommand && DiClasse<PulsanteColorato>(w)) {
        Rilievo(*p, o->rect, o->palette.color(QPalette::Button), Premuto(o));
        return;
    }
    // Their focus is the outline drawn over them once painted.
    if (elemento == PE_FrameFocusRect && (DiClasse<PulsanteColorato>(w) || DiClasse<ElencoColorato>(w)))
        return;
    QProxyStyle::drawPrimitive(elemento, o, p, w);
}

void Stile::drawControl(ControlElement elemento, const QStyleOption* o, QPainter* p, const QWidget* w) const
{
    const auto* pulsante = qstyleoption_cast<const QStyleOptionButton*>(o);
    if (pulsante && DiClasse<PulsanteColorato>(w)) {
        switch (elemento) {
        case CE_PushButton: {
            proxy()->drawControl(CE_PushButtonBevel, o, p, w);
            QStyleOptionButton didascalia = *pulsante;
            didascalia.rect = proxy()->subElementRect(SE_PushButtonContents, o, w);
            proxy()->drawControl(CE_PushButtonLabel, &didascalia, p, w);
            return;
        }
        case CE_PushButtonBevel: proxy()->drawPrimitive(PE_PanelButtonCommand, o, p, w); return;
        case CE_PushButtonLabel: {
            // A sunken button moves its caption a pixel down and right, as if pressed in.
            const QRect testo = o->rect.translated(Premuto(o) ? QPoint(1, 1) : QPoint());
            p->save();
            p->setPen(ColoreTesto(o, QPalette::ButtonText));
            p->drawText(testo, Qt::AlignCenter | Qt::TextWordWrap, pulsante->text);
            p->restore();
            return;
        }
        default: break;
        }
    }
    if (pulsante && elemento == CE_PushButton && DiClasse<PulsanteStandard>(w)) {
        // The standard colours are the application's, not the window's classic edges. The
        // desktop styles keep a picture of every button they draw, keyed by its palette: with
        // the application's one, every opening of a window finds the pictures of the last one.
        QStyleOptionButton standard = *pulsante;
        standard.palette = QApplication::palette(w);
        QProxyStyle::drawControl(elemento, &standard, p, w);
        return;
    }
    if (pulsante && DiClasse<OpzioneACapo>(w)) {
        if (elemento == CE_RadioButton) {
            // The desktop style draws the indicator, and the focus as it does on an option
            // without a caption; the caption then wraps on the whole width right of the
            // indicator, in two lines, not on every word.
            QStyleOptionButton senzaTesto = *pulsante;
            senzaTesto.text.clear();
            QProxyStyle::drawControl(elemento, &senzaTesto, p, w);
            QStyleOptionButton didascalia = *pulsante;
            didascalia.rect = proxy()->subElementRect(SE_RadioButtonContents, o, w);
            proxy()->drawControl(CE_RadioButtonLabel, &didascalia, p, w);
            return;
        }
        if (elemento == CE_RadioButtonLabel) {
            p->save();
            p->setPen(o->palette.color(QPalette::WindowText));
            p->drawText(o->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, pulsante->text);
            p->restore();
            return;
        }
    }
    if (elemento == CE_MenuBarItem && (o->state & State_Selected) && w && w->hasFocus()) {
        // The menu bar has the keyboard (Alt or F10): the command that Return would run carries
        // the focus outline, over whatever the desktop style draws of it, which may be nothing.
        QProxyStyle::drawControl(elemento, o, p, w);
        Contorno(*p, o->rect, SpessoreFuoco, ColoreFuoco(o->palette.color(QPalette::Window)));
        return;
    }
    const auto* elenco = qstyleoption_cast<const QStyleOptionComboBox*>(o);
    if (elenco && elemento == CE_ComboBoxLabel && DiClasse<ElencoColorato>(w)) {
        const QRect testo = proxy()->subControlRect(CC_ComboBox, elenco, SC_ComboBoxEditField, w);
        p->save();
        p->setPen(ColoreTesto(o, QPalette::Text));
        p->drawText(testo.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, elenco->currentText);
        p->restore();
        return;
    }
    QProxyStyle::drawControl(elemento, o, p, w);
}

void Stile::drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* o, QPainter* p,
                               const QWidget* w) const
{
    if (controllo == CC_ComboBox && DiClasse<ElencoColorato>(w)) {
        // The field in its own colour, sunken in the window like a text box.
        const QRect r = o->rect;
        p->fillRect(r, o->palette.color(QPalette::Base));
        Cornicetta(*p, r, Scuro, Luce);
        Cornicetta(*p, r.adjusted(1, 1, -1, -1), Ombra, Chiaro);
        // The arrow button in the standard button colour, sunken while the list is open.
        const QRect pulsante = proxy()->subControlRect(controllo, o, SC_ComboBoxArrow, w);
        const bool aperto = o->state & State_On;
        const QPalette standard = QApplication::palette(w);
        const QRect faccia = Rilievo(*p, pulsante, standard.color(QPalette::Button), aperto);
        const QPoint centro = faccia.center() + (aperto ? QPoint(1, 1) : QPoint());
        const QColor freccia = standard.color(
            o->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        for (int riga = 0; riga < 4; ++riga)
            p->fillRect(QRect(centro.x() - 3 + riga, centro.y() - 1 + riga, 7 - 2 * riga, 1), freccia);
        return;
    }
    const auto* cornice = qstyleoption_cast<const QStyleOptionGroupBox*>(o);
    if (cornice && controllo == CC_GroupBox && DiClasse<Cornice>(w)) {
        // Etched like a classic frame, a dark line with a light one inside it, in the frame's own
        // background: the desktop styles tint a group box's inside.
        const QRect titolo = Titolo(cornice);
        const QRect esterno = o->rect.adjusted(0, titolo.isNull() ? 0 : titolo.height() / 2, -1, -1);
        p->save();
        p->setPen(o->palette.color(QPalette::Dark));
        p->drawRect(esterno.adjusted(0, 0, -1, -1));
        p->setPen(o->palette.color(QPalette::Light));
        p->drawRect(esterno.adjusted(1, 1, 0, 0));
        if (!titolo.isNull()) {
            p->fillRect(titolo, o->palette.color(QPalette::Window));
            p->setPen(o->palette.color(QPalette::WindowText));
            p->drawText(titolo, Qt::AlignCenter, cornice->text);
        }
        p->restore();
        return;
    }
    QProxyStyle::drawComplexControl(controllo, o, p, w);
}

QRect Stile::subElementRect(SubElement elemento, const QStyleOption* o, const QWidget* w) const
{
    if (DiClasse<PulsanteColorato>(w)) {
        // Inside the two-pixel edge: the caption a pixel in from it, the focus two more.
        if (elemento == SE_PushButtonContents)
            return o->rect.adjusted(3, 3, -3, -3);
        if (elemento == SE_PushButtonFocusRect)
            return o->rect.adjusted(4, 4, -4, -4);
    }
    // The whole option takes the click, its caption whatever its size, a wrapped one included.
    if (elemento == SE_RadioButtonClickRect && DiClasse<QRadioButton>(w))
        return o->rect;
    if (DiClasse<OpzioneACapo>(w)) {
        if (elemento == SE_RadioButtonContents) {
            const int destra = QProxyStyle::subElementRect(SE_RadioButtonIndicator, o, w).right() + 4;
            return {destra, o->rect.top(), o->rect.width() - destra, o->rect.height()};
        }
    }
    return QProxyStyle::subElementRect(elemento, o, w);
}

QRect Stile::subControlRect(ComplexControl controllo, const QStyleOptionComplex* o, SubControl parte,
                            const QWidget* w) const
{
    if (controllo == CC_ComboBox && DiClasse<ElencoColorato>(w)) {
        const QRect dentro = o->rect.adjusted(2, 2, -2, -2);
        switch (parte) {
        case SC_ComboBoxFrame: return o->rect;
        case SC_ComboBoxArrow:
            return {dentro.right() - LarghezzaFreccia + 1, dentro.top(), LarghezzaFreccia, dentro.height()};
        case SC_ComboBoxEditField: return dentro.adjusted(2, 1, -LarghezzaFreccia - 2, -1);
        default: break;
        }
    }
    return QProxyStyle::subControlRect(controllo, o, parte, w);
}

int Stile::pixelMetric(PixelMetric metrica, const QStyleOption* o, const QWidget* w) const
{
    const int base = QProxyStyle::pixelMetric(metrica, o, w);
    const bool opzione = qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w);
    const auto* finestra = w ? qobject_cast<const Finestra*>(w->window()) : nullptr;
    if (!opzione || !finestra)
        return base;
    switch (metrica) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return std::max(1, std::min(qRound(base * finestra->Scala()), w->height()));
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing: return qRound(base * finestra->Scala());
    default: return base;
    }
}

void Stile::polish(QWidget* w)
{
    QProxyStyle::polish(w);
    if (MostraIlFuoco(w))
        w->installEventFilter(this);
}

void Stile::unpolish(QWidget* w)
{
    w->removeEventFilter(this);
    QProxyStyle::unpolish(w);
}

bool Stile::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* w = qobject_cast<QWidget*>(oggetto);
    // Drawn whenever the control has the focus, from the window's opening on: not only once the
    // keyboard has moved it, as the desktop styles do.
    if (evento->type() != QEvent::Paint || !w || !w->hasFocus() || !MostraIlFuoco(w))
        return QProxyStyle::eventFilter(oggetto, evento);
    // The control paints itself first (an event filter sees the event before the control).
    oggetto->event(evento);
    QPainter pittore(w);
    Contorno(pittore, RettangoloFuoco(w), SpessoreFuoco, ColoreFuoco(FacciaDelControllo(w)));
    return true;
}

QRect RettangoloFuoco(const QWidget* w)
{
    // Inside the two-pixel edge; the list's field left of its arrow button.
    if (DiClasse<ElencoColorato>(w))
        return w->rect().adjusted(2, 2, -2 - LarghezzaFreccia, -2);
    if (qobject_cast<const QPushButton*>(w))
        return w->rect().adjusted(2, 2, -2, -2);
    // Round its view, inside its scroll bars.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w))
        return area->viewport()->geometry().adjusted(-SpessoreFuoco, -SpessoreFuoco, SpessoreFuoco,
                                                     SpessoreFuoco) &
               w->rect();
    return w->rect();
}

QColor ColoreFuoco(const QColor& faccia)
{
    // Contrast ratios as WCAG defines them: (lighter + 0.05) / (darker + 0.05).
    const double l = Luminanza(faccia);
    const double colNero = (l + 0.05) / 0.05;
    const double colBianco = 1.05 / (l + 0.05);
    return colNero >= colBianco ? Ombra : Luce;
}

QColor FacciaDelControllo(const QWidget* w)
{
    if (DiClasse<PulsanteStandard>(w))
        return QApplication::palette(w).color(QPalette::Button);
    if (DiClasse<ElencoColorato>(w))
        return w->palette().color(QPalette::Base);
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QComboBox*>(w))
        return w->palette().color(QPalette::Button);
    // Any other control lies on its own background, or on the one it shows through.
    for (const QWidget* q = w; q; q = q->parentWidget())
        if (q->autoFillBackground() || q->isWindow())
            return q->palette().color(q->backgroundRole());
    return w->palette().color(QPalette::Window);
}

namespace {

// The text laid out in its room as the control draws it, whole inside it.
bool Dentro(const QWidget* w, const QString& testo, const QRect& posto, int allineamento)
{
    return testo.isEmpty() ||
           posto.contains(QFontMetrics(w->font()).boundingRect(posto, allineamento, testo));
}

QStyleOptionButton OpzioneDelPulsante(const QAbstractButton* pulsante)
{
    QStyleOptionButton o;
    o.initFrom(pulsante);
    o.text = pulsante->text();
    o.icon = pulsante->icon();
    o.iconSize = pulsante->iconSize();
    return o;
}

} // namespace

bool TestoIntero(const QWidget* w)
{
    const QStyle* stile = w->style();
    if (auto* etichetta = qobject_cast<const QLabel*>(w)) {
        if (!etichetta->pixmap().isNull())
            return true;
        const int m = etichetta->margin();
        return Dentro(w, etichetta->text(), etichetta->contentsRect().adjusted(m, m, -m, -m),
                      int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0));
    }
    const bool radio = qobject_cast<const QRadioButton*>(w);
    if (radio || qobject_cast<const QCheckBox*>(w)) {
        const auto* pulsante = static_cast<const QAbstractButton*>(w);
        const QStyleOptionButton o = OpzioneDelPulsante(pulsante);
        const QRect posto = stile->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, w);
        const int aCapo = qobject_cast<const OpzioneACapo*>(w) ? Qt::TextWordWrap : 0;
        return Dentro(w, pulsante->text(), posto, Qt::AlignLeft | Qt::AlignVCenter | aCapo);
    }
    if (auto* pulsante = qobject_cast<const QPushButton*>(w)) {
        const QStyleOptionButton o = OpzioneDelPulsante(pulsante);
        const int aCapo = DiClasse<PulsanteColorato>(w) ? Qt::TextWordWrap : 0;
        return Dentro(w, pulsante->text(), stile->subElementRect(QStyle::SE_PushButtonContents, &o, w),
                      Qt::AlignCenter | aCapo);
    }
    if (auto* elenco = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(elenco);
        o.editable = elenco->isEditable();
        QRect campo = stile->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, w);
        if (DiClasse<ElencoColorato>(w))
            campo.adjust(2, 0, 0, 0);
        for (int i = 0; i < elenco->count(); ++i)
            if (!Dentro(w, elenco->itemText(i), campo, Qt::AlignLeft | Qt::AlignVCenter))
                return false;
        return true;
    }
    if (auto* cornice = qobject_cast<const QGroupBox*>(w); cornice && !cornice->title().isEmpty()) {
        QStyleOptionGroupBox o;
        o.initFrom(cornice);
        o.text = cornice->title();
        o.fontMetrics = QFontMetrics(w->font());
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect titolo = DiClasse<Cornice>(w) ? Titolo(&o)
                                                  : stile->subControlRect(QStyle::CC_GroupBox, &o,
                                                                          QStyle::SC_GroupBoxLabel, w);
        return w->rect().contains(titolo);
    }
    return true;
}

void InstallaStile()
{
    if (qobject_cast<Stile*>(QApplication::style()))
        return;
    QApplication::setStyle(new Stile(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace quotello
