// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window services: the client area under its menu bar, showing in front, the activation rule,
// Enter routed to a button, message boxes and starting another program.
#include "Finestre.h"

#include "Stile.h"

#include <QAbstractNativeEventFilter>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace quotello {
namespace {

// On Wayland the compositor alone places, stacks and activates windows.
bool SuWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The program's connection to the X server; nullptr on any other window system.
xcb_connection_t* ConnessioneX11()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
}

xcb_atom_t Atomo(xcb_connection_t* connessione, const char* nome)
{
    xcb_intern_atom_reply_t* risposta = xcb_intern_atom_reply(
        connessione, xcb_intern_atom(connessione, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome),
        nullptr);
    const xcb_atom_t a = risposta ? risposta->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(risposta);
    return a;
}

// The workspace number of a window that is on every workspace (_NET_WM_DESKTOP).
constexpr std::uint32_t TutteLeScrivanie = 0xFFFFFFFF;

// Marks a window that the X server has not mapped yet as one the user cannot pick, close, move,
// resize or minimise, and that lies on every workspace. Qt merges the EWMH states it finds with
// its own when it maps the window, and offers none of these itself; it writes the Motif hints only
// when the window's flags change.
void FuoriDallaPortata(QWindow* finestra)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione)
        return;
    const auto id = static_cast<xcb_window_t>(finestra->winId());
    // Out of the taskbar and the pager, and out of KDE's task switcher, which has a state of its
    // own; sticky, so that a window of the program moved to another workspace has it behind it there.
    std::vector<xcb_atom_t> stati;
    for (const char* nome : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                             "_KDE_NET_WM_STATE_SKIP_SWITCHER", "_NET_WM_STATE_STICKY"})
        stati.push_back(Atomo(connessione, nome));
    xcb_change_property(connessione, XCB_PROP_MODE_APPEND, id, Atomo(connessione, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(stati.size()), stati.data());
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, id, Atomo(connessione, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &TutteLeScrivanie);
    // Never given the focus (the "no input" model of the ICCCM): without WM_TAKE_FOCUS among its
    // protocols. With it, a window manager takes the window for one that focuses itself, gives
    // it the turn when the focused window is minimised, and, answered nothing, keeps naming the
    // minimised window as the active one (muffin does): a window list's button then takes each
    // click for "minimise the active window", and the window never comes back.
    const xcb_atom_t protocolli = Atomo(connessione, "WM_PROTOCOLS");
    const xcb_atom_t prendiFuoco = Atomo(connessione, "WM_TAKE_FOCUS");
    xcb_get_property_reply_t* risposta = xcb_get_property_reply(
        connessione, xcb_get_property(connessione, 0, id, protocolli, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (risposta && risposta->type == XCB_ATOM_ATOM && risposta->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(risposta));
        std::vector<xcb_atom_t> restanti(v, v + xcb_get_property_value_length(risposta) / 4);
        std::erase(restanti, prendiFuoco);
        xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, id, protocolli, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(restanti.size()), restanti.data());
    }
    std::free(risposta);
    // The Motif hints: functions and decorations given (flags 1 and 2), none of either. Qt writes
    // "every function" for a window without a frame, which leaves a close box in the overviews.
    const std::uint32_t motif[5] = {1 | 2, 0, 0, 0, 0};
    const xcb_atom_t atomoMotif = Atomo(connessione, "_MOTIF_WM_HINTS");
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, id, atomoMotif, atomoMotif, 32, 5, motif);
    xcb_flush(connessione);
}

// The root window of the screen that holds a window; none when the server does not answer.
xcb_window_t RadiceDi(xcb_connection_t* connessione, xcb_window_t id)
{
    xcb_get_geometry_reply_t* geometria =
        xcb_get_geometry_reply(connessione, xcb_get_geometry(connessione, id), nullptr);
    const xcb_window_t radice = geometria ? geometria->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometria);
    return radice;
}

// A property of `quanti` 32-bit cardinals of a window; empty when it is not set so.
std::vector<std::uint32_t> Cardinali(xcb_connection_t* connessione, xcb_window_t id, xcb_atom_t nome,
                                     std::uint32_t quanti)
{
    xcb_get_property_reply_t* risposta = xcb_get_property_reply(
        connessione, xcb_get_property(connessione, 0, id, nome, XCB_ATOM_CARDINAL, 0, quanti), nullptr);
    std::vector<std::uint32_t> valori;
    if (risposta && risposta->type == XCB_ATOM_CARDINAL && risposta->format == 32 &&
        xcb_get_property_value_length(risposta) == static_cast<int>(4 * quanti)) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(risposta));
        valori.assign(v, v + quanti);
    }
    std::free(risposta);
    return valori;
}

// Whether the X server still has a window mapped: a window manager that keeps a minimised window
// mapped (muffin does) never hears of the map by which Qt restores it.
bool AncoraMappata(QWindow* finestra)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione || !finestra->handle())
        return false;
    xcb_get_window_attributes_reply_t* risposta = xcb_get_window_attributes_reply(
        connessione, xcb_get_window_attributes(connessione, static_cast<xcb_window_t>(finestra->winId())),
        nullptr);
    const bool mappata = risposta && risposta->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(risposta);
    return mappata;
}

// Sends the X11 window manager a request about a window, as the root window's client message
// `tipo` with its first two values.
void ChiediAlGestore(QWindow* finestra, const char* tipo, std::uint32_t primo, std::uint32_t secondo)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione || !finestra->handle())
        return;
    const auto id = static_cast<xcb_window_t>(finestra->winId());
    const xcb_window_t radice = RadiceDi(connessione, id);
    if (radice == XCB_WINDOW_NONE)
        return;
    xcb_client_message_event_t messaggio{};
    messaggio.response_type = XCB_CLIENT_MESSAGE;
    messaggio.format = 32;
    messaggio.window = id;
    messaggio.type = Atomo(connessione, tipo);
    messaggio.data.data32[0] = primo;
    messaggio.data.data32[1] = secondo;
    xcb_send_event(connessione, 0, radice,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&messaggio));
    xcb_flush(connessione);
}

// Asks the X11 window manager to bring a window back as a pager asks it (_NET_ACTIVE_WINDOW from
// a pager, at the current time): activating a minimised window restores it. A window that refuses
// the focus is not given it.
void ChiediRitorno(QWindow* finestra)
{
    ChiediAlGestore(finestra, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
}

// The workspace a mapped window is on, as the X11 window manager writes it; nothing when unknown.
std::optional<std::uint32_t> ScrivaniaDi(QWindow* finestra)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione || !finestra->handle())
        return std::nullopt;
    const std::vector<std::uint32_t> v = Cardinali(connessione, static_cast<xcb_window_t>(finestra->winId()),
                                                   Atomo(connessione, "_NET_WM_DESKTOP"), 1);
    return v.empty() ? std::nullopt : std::optional(v[0]);
}

// Asks the X11 window manager to keep a mapped window on every workspace, as an application asks
// it (_NET_WM_DESKTOP).
void ChiediTutteLeScrivanie(QWindow* finestra)
{
    ChiediAlGestore(finestra, "_NET_WM_DESKTOP", TutteLeScrivanie, 1);
}

// Whether the X11 window manager is showing the desktop (_NET_SHOWING_DESKTOP on the root): it
// hides the windows one at a time, and brings them back itself when the mode ends.
bool ScrivaniaMostrata(QWindow* finestra)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione || !finestra->handle())
        return false;
    const xcb_window_t radice = RadiceDi(connessione, static_cast<xcb_window_t>(finestra->winId()));
    if (radice == XCB_WINDOW_NONE)
        return false;
    const std::vector<std::uint32_t> modo =
        Cardinali(connessione, radice, Atomo(connessione, "_NET_SHOWING_DESKTOP"), 1);
    return !modo.empty() && modo[0] != 0;
}

// The frame that the X11 window manager declares on a window (_NET_FRAME_EXTENTS: left, right,
// top, bottom, in the screen's pixels), in the window's device-independent pixels. Qt keeps the
// frame it read last until the window is next configured: read before the window manager had
// framed the window, it stays unknown, or the frame window's size, invisible borders and all.
std::optional<QMargins> CorniceDichiarata(QWindow* finestra)
{
    xcb_connection_t* connessione = ConnessioneX11();
    if (!connessione || !finestra->handle())
        return std::nullopt;
    static const xcb_atom_t estensioni = Atomo(connessione, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> v =
        Cardinali(connessione, static_cast<xcb_window_t>(finestra->winId()), estensioni, 4);
    if (v.empty())
        return std::nullopt;
    const qreal rapporto = finestra->devicePixelRatio();
    auto dip = [rapporto](std::uint32_t pixel) { return qCeil(pixel / rapporto); };
    return QMargins(dip(v[0]), dip(v[2]), dip(v[1]), dip(v[3]));
}

// The window manager's declared frames as they change: the windows framed before they knew it
// are fitted again. And, told to `scrivania`, the workspace of each window as it changes; to
// `mostrata`, the window manager's "show desktop" as it begins and ends.
class AscoltoCornici : public QAbstractNativeEventFilter {
public:
    AscoltoCornici(xcb_connection_t* connessione, std::function<void(xcb_window_t)> scrivania,
                   std::function<void()> mostrata)
        : estensioni_(Atomo(connessione, "_NET_FRAME_EXTENTS")),
          scrivania_(Atomo(connessione, "_NET_WM_DESKTOP")),
          mostrata_(Atomo(connessione, "_NET_SHOWING_DESKTOP")), scrivaniaCambiata_(std::move(scrivania)),
          mostrataCambiata_(std::move(mostrata))
    {
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((evento->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* cambio = static_cast<const xcb_property_notify_event_t*>(messaggio);
        if (cambio->atom == scrivania_) {
            scrivaniaCambiata_(cambio->window);
            return false;
        }
        if (cambio->atom == mostrata_) {
            mostrataCambiata_();
            return false;
        }
        if (cambio->atom != estensioni_)
            return false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Finestra*>(w); f && w->internalWinId() == cambio->window)
                QMetaObject::invokeMethod(f, &Finestra::CorniceCambiata, Qt::QueuedConnection);
        return false;
    }

private:
    xcb_atom_t estensioni_;
    xcb_atom_t scrivania_;
    xcb_atom_t mostrata_;
    std::function<void(xcb_window_t)> scrivaniaCambiata_;
    std::function<void()> mostrataCambiata_;
};

// The property where a menu command keeps the name a screen reader reads it by.
constexpr char NomeDelComando[] = "quotello_nomeAccessibile";

// A command of the menu bar read by the name it was given: a menu item of its bar, where the bar
// draws it, pressed from the reader as by a click.
class ComandoAccessibile : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ComandoAccessibile(QAction* comando) : QAccessibleObject(comando) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Barra()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QWindow* window() const override
    {
        QMenuBar* barra = Barra();
        return barra ? barra->window()->windowHandle() : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Comando()->property(NomeDelComando).toString() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenuBar* barra = Barra();
        s.disabled = !Comando()->isEnabled();
        s.invisible = !barra || !barra->isVisible() || !Comando()->isVisible();
        s.focusable = true;
        s.focused = barra && barra->hasFocus() && barra->activeAction() == Comando();
        s.hotTracked = barra && barra->activeAction() == Comando();
        return s;
    }
    QRect rect() const override
    {
        QMenuBar* barra = Barra();
        if (!barra)
            return {};
        const QRect posto = barra->actionGeometry(Comando());
        return {barra->mapToGlobal(posto.topLeft()), posto.size()};
    }
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& azione) override
    {
        if (azione == pressAction() && Comando()->isEnabled())
            Comando()->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAction* Comando() const { return static_cast<QAction*>(object()); }
    QMenuBar* Barra() const { return qobject_cast<QMenuBar*>(Comando()->parent()); }
};

// Qt reads a top-level QWidget as a client area ("filler" on the accessibility bus) and a menu
// command by its text alone.
QAccessibleInterface* Accessibile(const QString& classe, QObject* oggetto)
{
    if (auto* comando = qobject_cast<QAction*>(oggetto))
        return comando->property(NomeDelComando).toString().isEmpty() ? nullptr
                                                                      : new ComandoAccessibile(comando);
    auto* w = qobject_cast<QWidget*>(oggetto);
    const QLatin1String nomeClasse(oggetto->metaObject()->className());
    if (w && w->isWindow() && classe == nomeClasse && nomeClasse.startsWith(QLatin1String("quotello::")))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

} // namespace

void RegistraAccessibili()
{
    static bool registrati = false;
    if (!registrati) {
        registrati = true;
        QAccessible::installFactory(Accessibile);
    }
}

std::optional<QMargins> CorniceNota(QWidget* finestra)
{
    finestra->winId();
    QWindow* w = finestra->windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return CorniceDichiarata(w);
    const QMargins cornice = w->frameMargins();
    if (cornice.isNull() || cornice.left() < 0 || cornice.top() < 0 || cornice.right() < 0 ||
        cornice.bottom() < 0)
        return std::nullopt;
    return cornice;
}

Finestra::Finestra(Finestre& finestre, QSize clienteTwip, Rgb sfondo, Bordo bordo)
    : QWidget(nullptr), finestre_(finestre), disposizione_(new QVBoxLayout(this)), cliente_(new QWidget(this))
{
    RegistraAccessibili();
    cliente_->setObjectName(QStringLiteral("AreaCliente"));
    cliente_->setFixedSize(Pixel(clienteTwip.width()), Pixel(clienteTwip.height()));
    disposizione_->setContentsMargins(0, 0, 0, 0);
    disposizione_->setSpacing(0);
    disposizione_->addWidget(cliente_, 0, Qt::AlignLeft | Qt::AlignTop);
    // A fixed window is as large as its menu bar and client area; a resizable one may be made
    // smaller or larger by the user, its controls staying where they are.
    disposizione_->setSizeConstraint(bordo == Bordo::Fisso ? QLayout::SetFixedSize
                                                           : QLayout::SetNoConstraint);
    SfondoOpaco(this, sfondo);
    ColoriClassici(this);
    ColoreTesto(this, {0, 0, 0});
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(sizeHint());
    // A window being dragged moves many times a second: the monitor it rests on is looked at once
    // it has stopped.
    spostamento_.setSingleShot(true);
    spostamento_.setInterval(300);
    connect(&spostamento_, &QTimer::timeout, this, &Finestra::SchermoCambiato);
    // Looked at once the window system has shrunk the screen and the window manager has placed
    // the windows again.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this,
            [this] { QTimer::singleShot(300, this, &Finestra::MonitorTolto); });
}

QAction* Finestra::AggiungiComando(const char* nome, const QString& testo, const QString& nomeAccessibile)
{
    if (!menu_) {
        menu_ = new QMenuBar(this);
        menu_->setObjectName(QStringLiteral("BarraMenu"));
        // The menu bar lives inside the window, above the client area, on every desktop.
        menu_->setNativeMenuBar(false);
        disposizione_->setMenuBar(menu_);
    }
    QAction* comando = menu_->addAction(testo);
    comando->setObjectName(QString::fromLatin1(nome));
    if (!nomeAccessibile.isEmpty())
        comando->setProperty(NomeDelComando, nomeAccessibile);
    resize(sizeHint());
    return comando;
}

void Finestra::Mostra()
{
    Finestra* fondo = finestre_.fondo_;
    // The compositor keeps a child window in front of its parent and activates it instead of the
    // parent: the disabled window stays behind the others and never takes activation.
    if (fondo && fondo != this) {
        winId();
        windowHandle()->setTransientParent(fondo->windowHandle());
    }
    // The place is ignored on Wayland, where the compositor places the window.
    if (!centrata_) {
        centrata_ = true;
        if (QScreen* schermo = finestre_.SchermoDiApertura(this)) {
            setScreen(schermo);
            disponibile_ = schermo->availableGeometry();
            winId();
            corniceStimata_ = !CorniceNota(this);
            Adatta(disponibile_, CorniceAttesa(this));
            move(PostoCentrato(DimensioneConCornice(this), disponibile_));
        }
    } else if (!isVisible() && postoNascosto_ && windowHandle()) {
        // Shown again where it was when hidden, the client area's place given as such. A window
        // manager that lets a hidden window go may leave it where its frame was (marco does),
        // which Qt then takes for the window's place: shown from there, it would come a frame
        // higher and further left each time.
        setGeometry(QRect(*postoNascosto_, size()));
    }
    finestre_.ultimaMostrata_ = this;
    show();
    raise();
    activateWindow();
}

QScreen* Finestra::SchermoDiPartenza() const
{
    return finestre_.SchermoDiPartenza();
}

void Finestra::Adatta(const QRect& disponibile, QSize cornice)
{
    ensurePolished();
    disposizione_->activate();
    resize(sizeHint());
    // A pixel to spare at each side: at a fractional scale factor the window system rounds the
    // frame's pixels and the window's apart.
    const QSize spazio = disponibile.size() - cornice - QSize(2, 2);
    if (width() > 0 && height() > 0 && !(scala_ >= 1.0 && EntraInScala(scala_, spazio)))
        DisegnaInScala(ScalaCheEntra(spazio));
    AdattaTesti();
}

qreal Finestra::ScalaCheEntra(QSize spazio)
{
    // The size the window has at factor 1, within a pixel or two: a first guess.
    const QSizeF intera = QSizeF(size()) / scala_;
    const qreal stima = std::min({1.0, spazio.width() / intera.width(), spazio.height() / intera.height()});
    // The menu bar's height and the controls' edges follow the factor in whole pixels, and the
    // menu bar's font its face's own steps, so the guess may come out a few pixels too large or
    // too small: the largest factor that fits lies between one that fits and one that does not,
    // found by widening steps from the guess, then searched by halves until they are less than a
    // pixel of the window's larger side apart.
    constexpr qreal Minima = 0.1;
    qreal entro = 0.0;
    qreal fuori = 0.0;
    if (EntraInScala(stima, spazio)) {
        entro = stima;
        for (qreal passo = 0.01; fuori == 0.0 && entro < 1.0; passo *= 2) {
            const qreal prova = std::min(1.0, entro + passo);
            (EntraInScala(prova, spazio) ? entro : fuori) = prova;
        }
        if (fuori == 0.0)
            return 1.0;
    } else {
        fuori = stima;
        for (qreal passo = 0.01; entro == 0.0 && fuori > Minima; passo *= 2) {
            const qreal prova = std::max(Minima, fuori - passo);
            (EntraInScala(prova, spazio) ? entro : fuori) = prova;
        }
        if (entro == 0.0)
            return Minima;
    }
    const qreal lato = std::max(intera.width(), intera.height());
    while ((fuori - entro) * lato > 0.5) {
        const qreal meta = (entro + fuori) / 2;
        (EntraInScala(meta, spazio) ? entro : fuori) = meta;
    }
    return entro;
}

bool Finestra::EntraInScala(qreal scala, QSize spazio)
{
    if (scala != scala_)
        DisegnaInScala(scala);
    return width() <= spazio.width() && height() <= spazio.height();
}

void Finestra::RegistraOriginali()
{
    if (!originali_.empty())
        return;
    clienteOriginale_ = cliente_->size();
    originali_.push_back({this, {}, font(), testAttribute(Qt::WA_SetFont)});
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->isWindow())
            originali_.push_back({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont)});
}

void Finestra::DisegnaInScala(qreal scala)
{
    RegistraOriginali();
    scala_ = scala;
    auto in = [scala](int v) { return qRound(v * scala); };
    for (const Originale& o : originali_) {
        QWidget* w = o.controllo;
        if (!w)
            continue;
        // The window's font is the one every control without a font of its own inherits, the
        // menu bar's among them.
        if (w == this || o.carattereProprio) {
            QFont carattere = o.carattere;
            if (carattere.pointSizeF() > 0)
                carattere.setPointSizeF(carattere.pointSizeF() * scala);
            else
                carattere.setPixelSize(std::max(1, in(carattere.pixelSize())));
            w->setFont(carattere);
        }
        // The controls placed on the client area keep their proportions: each edge is scaled, so
        // that controls that touch still touch.
        QWidget* genitore = w->parentWidget();
        if (w == this || w == cliente_ || !cliente_->isAncestorOf(w) || (genitore && genitore->layout()))
            continue;
        const QRect& r = o.posto;
        w->setGeometry(QRect(QPoint(in(r.left()), in(r.top())),
                             QPoint(in(r.left() + r.width()) - 1, in(r.top() + r.height()) - 1)));
        // A picture is shown at its control's size.
        if (auto* figura = qobject_cast<QLabel*>(w); figura && !figura->pixmap().isNull())
            figura->setScaledContents(true);
    }
    cliente_->setFixedSize(in(clienteOriginale_.width()), in(clienteOriginale_.height()));
    disposizione_->activate();
    resize(sizeHint());
}

void Finestra::AdattaTesti()
{
    RegistraOriginali();
    for (const Originale& o : originali_) {
        QWidget* w = o.controllo;
        if (!w || w == this || !o.carattereProprio || o.carattere.pointSizeF() <= 0)
            continue;
        QFont carattere = o.carattere;
        const qreal progetto = o.carattere.pointSizeF() * scala_;
        carattere.setPointSizeF(progetto);
        w->setFont(carattere);
        if (TestoIntero(w))
            continue;
        // The largest size that holds the text, within a twentieth of a point; the smallest that
        // a face draws at all if none does.
        constexpr qreal Minimo = 1.0;
        qreal entro = Minimo;
        qreal fuori = progetto;
        while (fuori - entro > 0.05) {
            const qreal meta = (entro + fuori) / 2;
            carattere.setPointSizeF(meta);
            w->setFont(carattere);
            (TestoIntero(w) ? entro : fuori) = meta;
        }
        carattere.setPointSizeF(entro);
        w->setFont(carattere);
    }
}

void Finestra::Disabilita()
{
    setEnabled(false);
    if (SuWayland()) {
        // Wayland has no window kept at the bottom and none that refuses activation: the windows
        // shown from now on are its children (see Mostra), which the compositor keeps in front of
        // it, and the activation a click on it gives is handed back (Finestre::Attivata). Its
        // clicks stay its own: one let through would reach, and raise over the worksheet, another
        // program's window that the green covers.
        winId();
        finestre_.fondo_ = this;
    }
}

void Finestra::DiFondo()
{
    // A plain top-level window: Qt makes a tool window transient for its whole window group,
    // which GNOME's, KDE's and Xfce's window managers keep above every other window of the
    // group, whatever "below" says. Refusing the focus keeps a click from activating it; the
    // bottom layer keeps it from being raised.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                   Qt::WindowDoesNotAcceptFocus);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        winId();
        FuoriDallaPortata(windowHandle());
    }
    finestre_.sfondo_ = this;
}

bool Finestra::event(QEvent* evento)
{
    // Once the window system has framed the window (by its first painting, or its activation):
    // fitted again with its real frame, larger or smaller, and centred again, after the event.
    const bool dopoLaCornice = evento->type() == QEvent::Paint || evento->type() == QEvent::Move ||
                               evento->type() == QEvent::WindowActivate;
    if (corniceStimata_ && dopoLaCornice)
        QMetaObject::invokeMethod(this, &Finestra::CorniceCambiata, Qt::QueuedConnection);
    // Moved to another monitor: fitted to it once it rests there.
    if (evento->type() == QEvent::Move && centrata_ && isVisible() && !SuWayland())
        spostamento_.start();
    // Where the client area was as the window went, before the window manager has let it go.
    if (evento->type() == QEvent::Hide && !evento->spontaneous())
        postoNascosto_ = geometry().topLeft();
    if (evento->type() == QEvent::WindowActivate)
        finestre_.Attivata(this);
    else if (evento->type() == QEvent::WindowStateChange ||
             (evento->type() == QEvent::Resize && this == finestre_.sfondo_))
        finestre_.riallineamento_.start();
    return QWidget::event(evento);
}

void Finestra::SchermoCambiato()
{
    QScreen* schermo = SchermoDi(this);
    if (!schermo || !isVisible() || schermo->availableGeometry() == disponibile_)
        return;
    disponibile_ = schermo->availableGeometry();
    const qreal prima = scala_;
    const QMargins m = CorniceNota(this).value_or(QMargins());
    const QSize attesa = CorniceAttesa(this);
    // At its own size and whole on the new monitor, it keeps the size the teacher gave it.
    const QSize conCornice = size() + attesa;
    if (scala_ >= 1.0 && conCornice.width() <= disponibile_.width() &&
        conCornice.height() <= disponibile_.height())
        return;
    Adatta(disponibile_, attesa);
    if (scala_ == prima)
        return;
    // Its top left corner stays where the teacher put it, unless the new size leaves a part of
    // the window off the monitor.
    const QSize cornice = size().grownBy(m);
    const QPoint angolo = geometry().topLeft() - QPoint(m.left(), m.top());
    const QPoint posto(
        std::clamp(angolo.x(), disponibile_.left(),
                   std::max(disponibile_.left(), disponibile_.right() + 1 - cornice.width())),
        std::clamp(angolo.y(), disponibile_.top(),
                   std::max(disponibile_.top(), disponibile_.bottom() + 1 - cornice.height())));
    setGeometry(QRect(posto + QPoint(m.left(), m.top()), size()));
}

void Finestra::MonitorTolto()
{
    QScreen* schermo = finestre_.SchermoDiPartenza();
    if (!schermo)
        return;
    if (this == finestre_.sfondo_) {
        setScreen(schermo);
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(schermo->geometry());
        return;
    }
    auto intera = [](const QRect& posto) {
        const QList<QScreen*> schermi = QGuiApplication::screens();
        return std::any_of(schermi.begin(), schermi.end(),
                           [&posto](QScreen* s) { return s->geometry().contains(posto); });
    };
    if (!isVisible()) {
        // Shown again centred on a monitor that remains, not where it was.
        if (postoNascosto_ && !intera(QRect(*postoNascosto_, size()))) {
            postoNascosto_.reset();
            centrata_ = false;
        }
        return;
    }
    if (intera(frameGeometry()))
        return;
    setScreen(schermo);
    disponibile_ = schermo->availableGeometry();
    Adatta(disponibile_, CorniceAttesa(this));
    move(PostoCentrato(DimensioneConCornice(this), disponibile_));
}

void Finestra::CorniceCambiata()
{
    if (!corniceStimata_ || !isVisible() || !windowHandle())
        return;
    const std::optional<QMargins> m = CorniceNota(this);
    if (!m)
        return;
    corniceStimata_ = false;
    const qreal prima = scala_;
    Adatta(disponibile_, QSize(m->left() + m->right(), m->top() + m->bottom()));
    // Centred again, the client area's place given as such: Qt places a window by its frame
    // with the frame it last read, which may still be none.
    if (scala_ != prima)
        setGeometry(
            QRect(PostoCentrato(size().grownBy(*m), disponibile_) + QPoint(m->left(), m->top()), size()));
}

void Finestra::keyPressEvent(QKeyEvent* evento)
{
    // Qt presses a button on Enter only inside a QDialog, or when the button is auto-default,
    // and either way the button it would press is drawn as the default one (the style marks its
    // face), which these windows never show. As a QDialog, moreover, a window is closed by Esc
    // and read out as a dialog by screen readers. So the window routes Enter itself: a focused
    // button takes it, else the window's default button. Esc needs nothing: a window that is not
    // a dialog ignores it.
    if (evento->key() == Qt::Key_F10 && evento->modifiers() == Qt::NoModifier && menu_ &&
        menu_->isVisible()) {
        // F10 gives the menu bar the keyboard, as the desktops' menu bars take it. Qt's menu bar
        // knows only Alt pressed alone and released, which it hears as a shortcut override of the
        // window and then as a key release: it is told those.
        QKeyEvent alt(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &alt);
        QKeyEvent lasciato(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(this, &lasciato);
        evento->accept();
        return;
    }
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(evento);
        return;
    }
    // A held key presses once: its repeats (and those of an Enter that closed a message box and
    // is still held) press nothing, as Space does on a button.
    if (evento->isAutoRepeat()) {
        evento->accept();
        return;
    }
    if (auto* pulsante = qobject_cast<QPushButton*>(focusWidget()))
        pulsante->click();
    else if (predefinito_)
        predefinito_->click();
    evento->accept();
}

Finestre::Finestre()
{
    // A window manager minimises windows one at a time, and hides them all for its "show desktop":
    // the background is looked at once the states of a whole round have come.
    riallineamento_.setSingleShot(true);
    riallineamento_.setInterval(200);
    connect(&riallineamento_, &QTimer::timeout, this, &Finestre::Riallinea);
    // Sees every press of the program, for the time stamp a started program is given.
    if (QCoreApplication* programma = QCoreApplication::instance())
        programma->installEventFilter(this);
    if (xcb_connection_t* connessione = ConnessioneX11()) {
        // The background put on one workspace (an overview's drag, a pager, a window's menu) is
        // asked back onto all of them; a few times at most in a row, for a window manager that
        // keeps answering with one workspace.
        cornici_ = std::make_unique<AscoltoCornici>(
            connessione,
            [this](xcb_window_t id) {
                if (!sfondo_ || sfondo_->internalWinId() != id)
                    return;
                const std::optional<std::uint32_t> scrivania = ScrivaniaDi(sfondo_->windowHandle());
                if (!scrivania)
                    return;
                if (*scrivania == TutteLeScrivanie)
                    richiesteScrivania_ = 0;
                else if (richiesteScrivania_++ < 5)
                    ChiediTutteLeScrivanie(sfondo_->windowHandle());
            },
            [this] { riallineamento_.start(); });
        qGuiApp->installNativeEventFilter(cornici_.get());
    }
}

Finestre::~Finestre() = default;

bool Finestre::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: ultimoIstante_ = static_cast<QInputEvent*>(evento)->timestamp(); break;
    default: break;
    }
    return QObject::eventFilter(oggetto, evento);
}

void Finestre::Riallinea()
{
    // "Show desktop" hides every window, and a window brought back alone (its taskbar button)
    // leaves the others minimised: the background, which has no button of its own, comes back
    // with whichever window of the program is on the screen.
    if (!sfondo_ || !sfondo_->isVisible())
        return;
    bool altraSulloSchermo = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        altraSulloSchermo |=
            w != sfondo_ && qobject_cast<Finestra*>(w) && w->isVisible() && !w->isMinimized();
    QScreen* schermo = sfondo_->screen();
    if (sfondo_->isMinimized()) {
        // While the desktop is shown, a window not hidden yet is one whose turn has not come: the
        // background brought back then would end the mode, and bring the others back with it.
        if (altraSulloSchermo && !ScrivaniaMostrata(sfondo_->windowHandle())) {
            const bool mappata = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                 AncoraMappata(sfondo_->windowHandle());
            sfondo_->setWindowState((sfondo_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            // Restored by a map, a minimised window that its window manager keeps mapped stays
            // minimised: that window manager is asked to bring it back.
            if (mappata)
                ChiediRitorno(sfondo_->windowHandle());
            correzioni_ = 3;
        }
    } else if (!altraSulloSchermo && ScrivaniaMostrata(sfondo_->windowHandle())) {
        // The desktop shown with every other window of the program gone: the background goes
        // too, where the window manager leaves it in place (xfwm4 leaves a window out of the
        // taskbar), and comes back with them as above.
        sfondo_->setWindowState(sfondo_->windowState() | Qt::WindowMinimized);
    } else if (correzioni_ > 0 && schermo && !sfondo_->geometry().contains(schermo->availableGeometry())) {
        // Some window managers forget the maximised state of a window they minimise, and refuse to
        // maximise one that offers no such action: once back, it is given the screen it covered,
        // as a plain window. A few times only: a window manager that keeps it within its panels
        // has the last word.
        --correzioni_;
        sfondo_->setWindowState(sfondo_->windowState() & ~Qt::WindowMaximized);
        sfondo_->setGeometry(schermo->geometry());
    }
}

void Finestre::Attivata(Finestra* f)
{
    // Message boxes, other programs and no window at all come and go in between without a trace:
    // only the last of the program's own windows to be active counts.
    if (!f->isEnabled()) {
        // A disabled window cannot be the active one: activation goes back to the window in
        // front, the one last active or else the one last shown (at start, the start window).
        // A minimised window stays so until the user restores it.
        auto sulloSchermo = [](Finestra* w) { return w && w->isVisible() && !w->isMinimized(); };
        Finestra* davanti = sulloSchermo(ultimaAttiva_) ? ultimaAttiva_.data() : nullptr;
        if (!davanti && sulloSchermo(ultimaMostrata_) && ultimaMostrata_->isEnabled())
            davanti = ultimaMostrata_;
        if (davanti) {
            davanti->raise();
            davanti->activateWindow();
            // On Wayland the request needs a token that Qt asks for with the serial of the last
            // input, which a compositor's own activation (its task switcher, its overview, the
            // race of two windows mapped at start) does not give: the compositor refuses it. A
            // child window mapped again while its parent has the keyboard takes it.
            if (SuWayland()) {
                davanti->hide();
                davanti->show();
            }
        }
        return;
    }
    if (!f->isVisible() || f == ultimaAttiva_)
        return;
    QPointer<Finestra> precedente = ultimaAttiva_;
    ultimaAttiva_ = f;
    if (precedente && precedente->isVisible())
        emit precedente->Disattivata();
    if (ultimaAttiva_ == f)
        emit f->Attivata();
}

void Finestre::Messaggio(QWidget* sopra, const QString& testo)
{
    // A closed window is hidden until Qt deletes it: a box over it would stand alone.
    if (!sopra && ultimaAttiva_ && ultimaAttiva_->isVisible())
        sopra = ultimaAttiva_.data();
    QMessageBox scatola(QMessageBox::NoIcon, QStringLiteral("Quotello"), testo, QMessageBox::Ok, sopra);
    scatola.setObjectName(QStringLiteral("Messaggio"));
    scatola.exec();
    // Without a window manager to hand it back (offscreen, a bare X server) nothing is active
    // once the box has gone, and the keyboard would reach no window of the program.
    if (sopra && sopra->window()->isVisible())
        sopra->window()->activateWindow();
}

QString Finestre::CartellaPrivataPredefinita()
{
    const QString programma = QCoreApplication::applicationDirPath();
    const QString installata =
        QDir::cleanPath(programma + QStringLiteral("/" QUOTELLO_PRIVATA_DAL_PROGRAMMA));
    return QFileInfo(installata).isDir() ? installata : programma;
}

QScreen* Finestre::SchermoDiPartenza()
{
    if (!partenza_)
        partenza_ = QGuiApplication::screenAt(QCursor::pos());
    if (!partenza_)
        partenza_ = QGuiApplication::primaryScreen();
    return partenza_;
}

QScreen* Finestre::SchermoDiApertura(const Finestra* nuova)
{
    for (Finestra* apre : {ultimaAttiva_.data(), ultimaMostrata_.data()})
        if (apre && apre != nuova && apre->isVisible())
            if (QScreen* schermo = SchermoDi(apre))
                return schermo;
    return SchermoDiPartenza();
}

QScreen* SchermoDi(const QWidget* finestra)
{
    if (QScreen* schermo = QGuiApplication::screenAt(finestra->frameGeometry().center()))
        return schermo;
    return finestra->screen();
}

QSize CorniceAttesa(QWidget* finestra)
{
    if (const std::optional<QMargins> cornice = CorniceNota(finestra))
        return {cornice->left() + cornice->right(), cornice->top() + cornice->bottom()};
    if (QGuiApplication::platformName() == QLatin1String("xcb") || SuWayland()) {
        // A title bar and borders as the desktops here draw them.
        constexpr int BarraDelTitolo = 40;
        constexpr int Bordi = 10;
        return {Bordi, BarraDelTitolo};
    }
    return {};
}

QPoint PostoCentrato(QSize finestra, const QRect& disponibile)
{
    const QPoint centrato = disponibile.center() - QRect(QPoint(), finestra).center();
    return {std::max(centrato.x(), disponibile.left()), std::max(centrato.y(), disponibile.top())};
}

QSize DimensioneConCornice(QWidget* finestra)
{
    return finestra->size().grownBy(CorniceNota(finestra).value_or(QMargins()));
}

int AltezzaDisponibile(QWidget* finestra)
{
    QScreen* schermo = finestra->screen();
    if (!schermo)
        return QWIDGETSIZE_MAX;
    const QMargins cornice = CorniceNota(finestra).value_or(QMargins());
    // A title bar and a border as the desktops here draw them.
    constexpr int BarraDelTitolo = 40;
    return schermo->availableGeometry().height() - std::max(cornice.top() + cornice.bottom(), BarraDelTitolo);
}

QString TrovaProgramma(const QString& nome, const QString& cartellaPrivata, const QByteArray& percorso,
                       const QString& corrente)
{
    QStringList cartelle{cartellaPrivata};
    for (const QByteArray& voce : percorso.split(':')) {
        const QString cartella = QFile::decodeName(voce);
        cartelle << (cartella.isEmpty() ? corrente : QDir(corrente).absoluteFilePath(cartella));
    }
    for (const QString& cartella : std::as_const(cartelle)) {
        if (cartella.isEmpty())
            continue;
        const QFileInfo candidato(QDir(cartella).filePath(nome));
        if (candidato.isFile() && candidato.isExecutable())
            return QDir::cleanPath(candidato.absoluteFilePath());
    }
    return {};
}

bool Finestre::Avvia(const QString& programma)
{
    // Without PATH the C library's own default, which never names the current folder.
    const QByteArray percorso =
        qEnvironmentVariableIsSet("PATH") ? qgetenv("PATH") : QByteArrayLiteral("/bin:/usr/bin");
    const QString trovato = TrovaProgramma(programma, cartellaPrivata_, percorso, QDir::currentPath());
    if (trovato.isEmpty())
        return false;

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // What the desktop gave Quotello at its own start was spent on its own first window.
    ambiente.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    ambiente.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    // On X11 a startup id that carries the time of the press lets the window manager give the new
    // window the focus rather than keep it from a program that "steals" it. Wayland's activation
    // tokens are asked of the compositor, which Qt 6 offers no public call for: there the
    // companion's own request for the focus is all.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QString id = QStringLiteral("quotello-%1-%2-%3")
                         .arg(QCoreApplication::applicationPid())
                         .arg(++avvii_)
                         .arg(QFileInfo(programma).fileName());
        if (ultimoIstante_ != 0)
            id += QStringLiteral("_TIME%1").arg(ultimoIstante_);
        ambiente.insert(QStringLiteral("DESKTOP_STARTUP_ID"), id);
    }

    QProcess avvio;
    avvio.setProgram(trovato);
    avvio.setProcessEnvironment(ambiente);
    return avvio.startDetached();
}

AscoltoFocus::AscoltoFocus(QWidget* controllo) : QObject(controllo)
{
    controllo->installEventFilter(this);
}

bool AscoltoFocus::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
        emit GotFocus();
    return QObject::eventFilter(oggetto, evento);
}

} // namespace quotello
