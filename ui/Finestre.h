// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter over Qt Widgets: what the three windows may rely on and nothing more.
// A Finestra has a client area of a fixed size in twips, an optional menu bar above it, and the
// program's own activation: Attivata and Disattivata come only when activation moves from one of
// the program's windows to another. Closing is Qt's: close() or the close box raise closeEvent,
// which each window answers. Finestre holds the activation rule, shows message boxes and starts
// other programs.
#pragma once

#include "Aspetto.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractNativeEventFilter;
class QMenuBar;
class QScreen;
class QVBoxLayout;

namespace quotello {

class Finestre;

class Finestra : public QWidget {
    Q_OBJECT
public:
    enum class Bordo { Ridimensionabile, Fisso };
    // A window without minimise and maximise boxes. A fixed window keeps its size; in a resizable
    // one the controls keep their places from the top-left corner.
    Finestra(Finestre& finestre, QSize clienteTwip, Rgb sfondo, Bordo bordo);

    // Show modeless: visible, in front, the program's active window. At its first showing it is
    // centred on the screen of the program's window that opened it (the one active, else the one
    // last shown, else the screen the program started on), and drawn smaller, layout, fonts and
    // all, where it would not fit that screen's available area whole.
    void Mostra();
    // No mouse or keyboard input; never becomes the active window. On Wayland the windows shown
    // afterwards stand in front of it.
    void Disabilita();
    // A borderless top-level window kept below the others, never given the focus, out of the
    // taskbar, the pager and the task switchers: called before it is first shown.
    void DiFondo();

    QWidget* AreaCliente() const { return cliente_; }
    // The factor the window is drawn at: 1, or less where its screen is too small for it.
    qreal Scala() const { return scala_; }

    // Fitted again, once, with the frame the window system tells once it has framed the window.
    void CorniceCambiata();
    // Every text whole in its control: each control in its font at the window's factor where that
    // holds its text, else in the largest smaller size that does. Called again whenever the window
    // changes a text.
    void AdattaTesti();

    // A command of the menu bar, acting when clicked (no submenu). A screen reader reads it by
    // its text, or by `nomeAccessibile` where the text is only a sign ("?").
    QAction* AggiungiComando(const char* nome, const QString& testo, const QString& nomeAccessibile = {});
    // Enter presses the focused button, or else this one.
    void PulsantePredefinito(QPushButton* pulsante) { predefinito_ = pulsante; }

signals:
    // Activation came to this window from another window of the program. Message boxes, other
    // programs and no active window at all in between leave no trace.
    void Attivata();
    // Activation went from this window to another window of the program.
    void Disattivata();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    // The screen the program started on (see Finestre::SchermoDiPartenza).
    QScreen* SchermoDiPartenza() const;

private:
    // Draws the window at the largest factor, up to 1, at which it fits the area whole with a
    // frame of this size, within a pixel.
    void Adatta(const QRect& disponibile, QSize cornice);
    // The largest factor, up to 1, at which the window fits this room, within a pixel.
    qreal ScalaCheEntra(QSize spazio);
    // Draws the window at a factor and tells whether it then fits this room whole.
    bool EntraInScala(qreal scala, QSize spazio);
    // Takes the controls as they were made, before any scaling or fitting, once.
    void RegistraOriginali();
    // Draws the window's controls at this factor of the places, sizes and fonts they were made with.
    void DisegnaInScala(qreal scala);
    // Moved onto another monitor: drawn at the largest factor, up to 1, at which it fits that
    // monitor's available area whole.
    void SchermoCambiato();
    // A monitor gone (a projector unplugged): the background covers the screen the program now
    // starts on; a window no longer whole on any monitor is fitted and centred on that screen; a
    // hidden one is, when next shown.
    void MonitorTolto();

    Finestre& finestre_;
    bool centrata_ = false;
    qreal scala_ = 1.0;
    // Fitted to its screen with a frame the window system had not told yet: fitted again, once,
    // when the frame is known.
    bool corniceStimata_ = false;
    QRect disponibile_;
    QTimer spostamento_;
    // Where the client area was when the window was last hidden.
    std::optional<QPoint> postoNascosto_;
    struct Originale {
        QPointer<QWidget> controllo;
        QRect posto;
        QFont carattere;
        bool carattereProprio;
    };
    // The controls as they were made, before any scaling; the client area's own size first.
    std::vector<Originale> originali_;
    QSize clienteOriginale_;
    QVBoxLayout* disposizione_;
    QWidget* cliente_;
    QMenuBar* menu_ = nullptr;
    QPointer<QPushButton> predefinito_;
};

// The services the windows share: the activation rule, message boxes, starting other programs.
class Finestre : public QObject {
    Q_OBJECT
public:
    Finestre();
    ~Finestre() override;

    // Modal, the text and an OK button only, no icon, "Quotello" as caption.
    // Without a window named, over the program's window that was active last (a late print
    // problem whose window has gone comes over the window that took its place).
    void Messaggio(QWidget* sopra, const QString& testo);
    // Starts a program by bare file name without waiting for it: looked for in the program's
    // private folder, then along PATH (TrovaProgramma). False when it cannot be started.
    bool Avvia(const QString& programma);
    // The private folder: lib/quotello of the installed program, or the build folder the program
    // runs from. Tests point it elsewhere.
    void CartellaPrivata(const QString& cartella) { cartellaPrivata_ = cartella; }
    static QString CartellaPrivataPredefinita();
    // The screen the program started on: the one under the pointer when first asked (where the
    // teacher started it from), else the primary screen. The same for the whole run.
    QScreen* SchermoDiPartenza();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    friend class Finestra;

    // Qt activated this window of the program.
    void Attivata(Finestra* f);
    // The screen a window opens on: that of the program's window that opens it, the active one
    // or else the one last shown; at start, the screen the program started on.
    QScreen* SchermoDiApertura(const Finestra* nuova);
    // The background minimised comes back with the program's other windows.
    void Riallinea();

    QPointer<Finestra> ultimaAttiva_;
    // The window last shown, which takes activation back from a disabled one.
    QPointer<Finestra> ultimaMostrata_;
    QString cartellaPrivata_ = CartellaPrivataPredefinita();
    // The window system's time of the user's last press, which a started program's window shows
    // to the window manager to be given the focus.
    quint64 ultimoIstante_ = 0;
    int avvii_ = 0;
    // On Wayland, the disabled window that the others are shown in front of.
    QPointer<Finestra> fondo_;
    QPointer<QScreen> partenza_;
    // The window kept below the others (DiFondo), and the look at it after windows' states change.
    QPointer<Finestra> sfondo_;
    QTimer riallineamento_;
    // How many more times the background just brought back from minimised is given its screen.
    int correzioni_ = 0;
    // How many times in a row the background put on one workspace was asked back onto all.
    int richiesteScrivania_ = 0;
    // On X11, the frames the window manager declares (and the workspaces of the windows).
    std::unique_ptr<QAbstractNativeEventFilter> cornici_;
};

// What a screen reader is told of the program's windows: each top-level window of the program
// is a window, named by its title or its own accessible name, and a menu command given a name of
// its own is read by that name. Set once for the application; every window calls it.
void RegistraAccessibili();

// The frame the window system has told for a window: on X11 the one the window manager declares,
// elsewhere Qt's; nothing while it is not known.
std::optional<QMargins> CorniceNota(QWidget* finestra);
// Where a window whose frame has this size is placed at its first showing: centred in the
// screen's available area (the screen less its panels); one larger than that area keeps its top
// left corner, so its title bar and menu bar, on it.
QPoint PostoCentrato(QSize finestra, const QRect& disponibile);
// A window's size with the frame the window system has told, if any.
QSize DimensioneConCornice(QWidget* finestra);
// What a window's frame adds to its width and height: the frame the window system has told, or,
// where it frames windows only once they are mapped (X11, Wayland), a title bar and borders as the
// desktops draw them.
QSize CorniceAttesa(QWidget* finestra);
// The screen that holds most of a window, by its frame's centre.
QScreen* SchermoDi(const QWidget* finestra);
// The height a window may take on its screen: the available area less its frame, or a title bar's
// height where the window system has not told the frame yet.
int AltezzaDisponibile(QWidget* finestra);

// Where a bare program name is found: the private folder first, then each folder of the search
// path in turn. An empty entry or "." of the search path is the current folder, as for the
// shell; the current folder is never searched otherwise. Only an executable file counts.
// Returns the absolute path, or nothing.
QString TrovaProgramma(const QString& nome, const QString& cartellaPrivata, const QByteArray& percorso,
                       const QString& corrente);

// GotFocus of a control: the focus arrives by mouse press (before the click) or keyboard.
// Focus coming back with the window's reactivation is not a new GotFocus.
class AscoltoFocus : public QObject {
    Q_OBJECT
public:
    explicit AscoltoFocus(QWidget* controllo);

signals:
    void GotFocus();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

} // namespace quotello
