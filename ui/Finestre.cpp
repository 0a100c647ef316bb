// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window services: life of a window from Load to Unload, the activation rule, Enter routed
// to a button, message boxes and starting another program.
#include "Finestre.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quotello {
namespace {

// On Wayland the compositor alone places, stacks and activates windows.
bool SuWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Adds EWMH states to a window that the X server has not mapped yet: Qt merges the states it finds
// with its own when it maps the window, and offers none of these itself.
void StatiX11(QWindow* finestra, std::initializer_list<const char*> nomi)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connessione = x11->connection();
    auto atomo = [connessione](const char* nome) {
        xcb_intern_atom_reply_t* risposta = xcb_intern_atom_reply(
            connessione, xcb_intern_atom(connessione, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome),
            nullptr);
        const xcb_atom_t a = risposta ? risposta->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(risposta);
        return a;
    };
    std::vector<xcb_atom_t> stati;
    for (const char* nome : nomi)
        stati.push_back(atomo(nome));
    xcb_change_property(connessione, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(finestra->winId()),
                        atomo("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(stati.size()),
                        stati.data());
    xcb_flush(connessione);
}

} // namespace

Finestra::Finestra(Finestre& finestre, QSize clienteTwip, Rgb sfondo)
    : QWidget(nullptr), finestre_(finestre), cliente_(new QWidget(this))
{
    cliente_->setObjectName(QStringLiteral("AreaCliente"));
    cliente_->resize(Pixel(clienteTwip.width()), Pixel(clienteTwip.height()));
    SfondoOpaco(this, sfondo);
    ColoriClassici(this);
    ColoreTesto(this, {0, 0, 0});
    Bordo(true);
    Adatta();
}

void Finestra::Bordo(bool ridimensionabile)
{
    ridimensionabile_ = ridimensionabile;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Adatta();
}

QAction* Finestra::AggiungiComando(const char* nome, const QString& testo)
{
    if (!menu_) {
        menu_ = new QMenuBar(this);
        menu_->setObjectName(QStringLiteral("BarraMenu"));
        // The menu bar lives inside the window, above the client area, on every desktop.
        menu_->setNativeMenuBar(false);
    }
    QAction* comando = menu_->addAction(testo);
    comando->setObjectName(QString::fromLatin1(nome));
    Adatta();
    return comando;
}

void Finestra::Adatta()
{
    const int altezzaMenu = menu_ ? menu_->sizeHint().height() : 0;
    cliente_->move(0, altezzaMenu);
    const QSize totale(cliente_->width(), cliente_->height() + altezzaMenu);
    if (ridimensionabile_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(totale);
    } else {
        setFixedSize(totale);
    }
    if (menu_)
        menu_->setGeometry(0, 0, width(), altezzaMenu);
}

void Finestra::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (menu_)
        menu_->setGeometry(0, 0, width(), menu_->height());
}

void Finestra::Carica()
{
    stato_ = Stato::Caricata;
    finestre_.Registra(this);
    emit Load();
}

void Finestra::Mostra()
{
    // The worksheet window's closing shows the start window from its "Esci", its close request
    // and its Unload, one right after the other: the window comes in front once.
    if (!Caricata() || (isVisible() && finestre_.portataDavanti_ == this))
        return;
    // The compositor keeps a child window in front of its parent and activates it instead of the
    // parent: the disabled window stays behind the others and never takes activation.
    if (finestre_.fondo_ && finestre_.fondo_ != this) {
        winId();
        windowHandle()->setTransientParent(finestre_.fondo_->windowHandle());
    }
    // Ignored on Wayland, where the compositor places the window.
    if (!centrata_) {
        centrata_ = true;
        if (QScreen* schermo = screen())
            move(PostoCentrato(DimensioneConCornice(this), schermo->availableGeometry()));
    }
    show();
    raise();
    activateWindow();
    finestre_.portataDavanti_ = this;
}

void Finestra::Nascondi()
{
    hide();
}

void Finestra::Disabilita()
{
    setEnabled(false);
    if (SuWayland()) {
        // Wayland has no window kept at the bottom and none that refuses activation. An input
        // region outside the window lets every click fall through it, and the windows shown
        // from now on are its children (see Mostra).
        winId();
        windowHandle()->setMask(QRegion(-1, -1, 1, 1));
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
        StatiX11(windowHandle(), {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    }
}

void Finestra::Scarica()
{
    if (stato_ != Stato::Caricata)
        return;
    stato_ = Stato::InChiusura;
    emit QueryUnload();
    emit Unload();
    hide();
    stato_ = Stato::Scaricata;
    finestre_.Rimuovi(this);
}

bool Finestra::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        finestre_.Attivata(this);
    return QWidget::event(evento);
}

void Finestra::closeEvent(QCloseEvent* evento)
{
    // Close box, system menu and logging off: the same close request as Unload, never refused.
    Scarica();
    evento->accept();
}

void Finestra::keyPressEvent(QKeyEvent* evento)
{
    // Outside a QDialog Qt gives Enter to no button: a focused button takes it, else the
    // window's default button. Esc needs nothing: a window that is not a dialog ignores it.
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(evento);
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
    // Sees every press of the program, for the time stamp a started program is given.
    if (QCoreApplication* programma = QCoreApplication::instance())
        programma->installEventFilter(this);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { portataDavanti_ = nullptr; });
}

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

Finestre::~Finestre()
{
    for (const QPointer<Finestra>& f : daEliminare_)
        delete f.data();
    const QList<Finestra*> rimaste = caricate_;
    caricate_.clear();
    qDeleteAll(rimaste);
}

void Finestre::Registra(Finestra* f)
{
    caricate_.append(f);
}

void Finestre::Rimuovi(Finestra* f)
{
    caricate_.removeOne(f);
    if (ultimaAttiva_ == f)
        ultimaAttiva_ = nullptr;
    // Deleted later: the window may be running the very handler that unloaded it. Windows
    // already gone leave the list, which otherwise grows with every opening.
    std::erase_if(daEliminare_, [](const QPointer<Finestra>& p) { return p.isNull(); });
    daEliminare_.emplace_back(f);
    f->deleteLater();
    if (caricate_.isEmpty())
        emit NessunaFinestraCaricata();
}

void Finestre::Attivata(Finestra* f)
{
    // Message boxes, other programs and no window at all come and go in between without a trace:
    // only the last of the program's own windows to be active counts.
    if (!f->isEnabled()) {
        // A disabled window cannot be the active one: activation goes back to the window in
        // front, the one last active or else the one last shown (at start, the start window).
        Finestra* davanti = ultimaAttiva_ && ultimaAttiva_->isVisible() ? ultimaAttiva_.data() : nullptr;
        for (auto altra = caricate_.crbegin(); !davanti && altra != caricate_.crend(); ++altra)
            if ((*altra)->isVisible() && (*altra)->isEnabled())
                davanti = *altra;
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
    if (!f->Caricata() || f == ultimaAttiva_)
        return;
    QPointer<Finestra> precedente = ultimaAttiva_;
    ultimaAttiva_ = f;
    if (precedente && precedente->Caricata())
        emit precedente->Deactivate();
    if (ultimaAttiva_ == f && f->Caricata())
        emit f->Activate();
}

void Finestre::Messaggio(QWidget* sopra, const QString& testo)
{
    if (!sopra)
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

QPoint PostoCentrato(QSize finestra, const QRect& disponibile)
{
    const QPoint centrato = disponibile.center() - QRect(QPoint(), finestra).center();
    return {std::max(centrato.x(), disponibile.left()), std::max(centrato.y(), disponibile.top())};
}

QSize DimensioneConCornice(QWidget* finestra)
{
    finestra->winId();
    const QMargins cornice = finestra->windowHandle()->frameMargins();
    return finestra->size().grownBy(cornice);
}

int AltezzaDisponibile(QWidget* finestra)
{
    QScreen* schermo = finestra->screen();
    if (!schermo)
        return QWIDGETSIZE_MAX;
    finestra->winId();
    const QMargins cornice = finestra->windowHandle()->frameMargins();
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
