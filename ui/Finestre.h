// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter over Qt Widgets: what the three windows may rely on and nothing more.
// A Finestra has the design's client area, an optional menu bar above it, and the events Load,
// Activate, Deactivate, QueryUnload and Unload; Finestre keeps the loaded windows, decides when
// activation really moved between two of them, shows message boxes and starts other programs.
#pragma once

#include "Aspetto.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <utility>
#include <vector>

class QMenuBar;

namespace quotello {

class Finestre;

class Finestra : public QWidget {
    Q_OBJECT
public:
    // The client area has the design's size; a menu bar, if any, sits above it.
    Finestra(Finestre& finestre, QSize clienteTwip, Rgb sfondo);

    // Show modeless: visible, in front, the program's active window. Centred at its first showing.
    // Showing it again before the window system has answered asks nothing more of it.
    void Mostra();
    void Nascondi();
    // Close request, then Unload, then the window goes. Has no effect once it is closing or gone.
    void Scarica();
    // No mouse or keyboard input; never becomes the active window. On Wayland the windows shown
    // afterwards stand in front of it.
    void Disabilita();
    // A borderless top-level window kept below the others, never given the focus, out of the
    // taskbar, the pager and the task switchers: called before it is first shown.
    void DiFondo();

    bool Caricata() const { return stato_ == Stato::Caricata; }
    QWidget* AreaCliente() const { return cliente_; }

    // A command of the menu bar, acting when clicked (no submenu).
    QAction* AggiungiComando(const char* nome, const QString& testo);
    // Enter presses the focused button, or else this one.
    void PulsantePredefinito(QPushButton* pulsante) { predefinito_ = pulsante; }
    // The border without minimise and maximise boxes; a fixed window keeps its size.
    void Bordo(bool ridimensionabile);

signals:
    void Load();
    void Activate();
    void Deactivate();
    void QueryUnload();
    void Unload();

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    friend class Finestre;
    enum class Stato { Creata, Caricata, InChiusura, Scaricata };

    void Carica();
    void Adatta();

    Finestre& finestre_;
    Stato stato_ = Stato::Creata;
    bool centrata_ = false;
    bool ridimensionabile_ = false;
    QWidget* cliente_;
    QMenuBar* menu_ = nullptr;
    QPointer<QPushButton> predefinito_;
};

class Finestre : public QObject {
    Q_OBJECT
public:
    Finestre();
    // Windows still loaded or waiting for deletion go with the registry.
    ~Finestre() override;

    // Creates the window from its design state and raises Load; a loaded one is returned as is.
    template <class F, class... A> F& Carica(A&&... argomenti)
    {
        if (F* f = Trova<F>())
            return *f;
        auto* f = new F(std::forward<A>(argomenti)...);
        CaricaCreata(*f);
        return *f;
    }
    // Raises Load of a window just created, whose owner has connected what it announces.
    void CaricaCreata(Finestra& creata) { creata.Carica(); }
    // Loads the window if needed, then shows it.
    template <class F, class... A> F& Mostra(A&&... argomenti)
    {
        F& f = Carica<F>(std::forward<A>(argomenti)...);
        f.Mostra();
        return f;
    }
    template <class F> void Scarica()
    {
        if (F* f = Trova<F>())
            f->Scarica();
    }
    template <class F> F* Trova() const
    {
        for (Finestra* f : caricate_)
            if (auto* cercata = qobject_cast<F*>(f))
                return cercata;
        return nullptr;
    }
    const QList<Finestra*>& Caricate() const { return caricate_; }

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

signals:
    // The last loaded window has gone: the program ends.
    void NessunaFinestraCaricata();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    friend class Finestra;

    void Registra(Finestra* f);
    void Rimuovi(Finestra* f);
    void Attivata(Finestra* f);

    QList<Finestra*> caricate_;
    std::vector<QPointer<Finestra>> daEliminare_;
    QPointer<Finestra> ultimaAttiva_;
    QString cartellaPrivata_ = CartellaPrivataPredefinita();
    // The window system's time of the user's last press, which a started program's window shows
    // to the window manager to be given the focus.
    quint64 ultimoIstante_ = 0;
    int avvii_ = 0;
    // On Wayland, the disabled window that the others are shown in front of.
    QPointer<Finestra> fondo_;
    // The window last brought in front, until the window system moves activation anywhere.
    QPointer<Finestra> portataDavanti_;
};

// Where a window whose frame has this size is placed at its first showing: centred in the
// screen's available area (the screen less its panels); one larger than that area keeps its top
// left corner, so its title bar and menu bar, on it.
QPoint PostoCentrato(QSize finestra, const QRect& disponibile);
// A window's size with the frame the window system has told, if any.
QSize DimensioneConCornice(QWidget* finestra);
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
