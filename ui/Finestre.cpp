// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window services: the client area under its menu bar, showing in front, the activation rule,
// Enter routed to a button, message boxes and starting another program.
#include "Finestre.h"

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
#include <QVBoxLayout>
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

Finestra::Finestra(Finestre& finestre, QSize clienteTwip, Rgb sfondo, Bordo bordo)
    : QWidget(nullptr), finestre_(finestre), disposizione_(new QVBoxLayout(this)), cliente_(new QWidget(this))
{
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
}

QAction* Finestra::AggiungiComando(const char* nome, const QString& testo)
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
    // Ignored on Wayland, where the compositor places the window.
    if (!centrata_) {
        centrata_ = true;
        if (QScreen* schermo = screen())
            move(PostoCentrato(DimensioneConCornice(this), schermo->availableGeometry()));
    }
    finestre_.ultimaMostrata_ = this;
    show();
    raise();
    activateWindow();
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

bool Finestra::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        finestre_.Attivata(this);
    return QWidget::event(evento);
}

void Finestra::keyPressEvent(QKeyEvent* evento)
{
    // Qt presses a button on Enter only inside a QDialog, or when the button is auto-default,
    // and either way the button it would press is drawn as the default one (the style marks its
    // face), which these windows never show. As a QDialog, moreover, a window is closed by Esc
    // and read out as a dialog by screen readers. So the window routes Enter itself: a focused
    // button takes it, else the window's default button. Esc needs nothing: a window that is not
    // a dialog ignores it.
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
    // Sees every press of the program, for the time stamp a started program is given.
    if (QCoreApplication* programma = QCoreApplication::instance())
        programma->installEventFilter(this);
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

void Finestre::Attivata(Finestra* f)
{
    // Message boxes, other programs and no window at all come and go in between without a trace:
    // only the last of the program's own windows to be active counts.
    if (!f->isEnabled()) {
        // A disabled window cannot be the active one: activation goes back to the window in
        // front, the one last active or else the one last shown (at start, the start window).
        Finestra* davanti = ultimaAttiva_ && ultimaAttiva_->isVisible() ? ultimaAttiva_.data() : nullptr;
        if (!davanti && ultimaMostrata_ && ultimaMostrata_->isVisible() && ultimaMostrata_->isEnabled())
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
