// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The test bench of the window tests: a fresh shared state, random source and window services
// per case, the windows wired by the program's own wiring, the guard that fails a case at once on
// a message box it did not ask for; the lookup of a control by its object name, and the clicks
// and close requests of a teacher.
#pragma once

#include "Finestre.h"
#include "FonteCasuale.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "Messaggi.h"
#include "Programma.h"
#include "Scheda.h"
#include "Servizi.h"
#include "Stile.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <string_view>

namespace quotello {

// How long the bench waits for a window to become active. On the offscreen platform it is at
// once; on a real X server the window manager gives the activation, and on a busy machine (seen:
// two suites starting side by side) that took longer than QtTest's 5 s. The wait ends as soon as
// the window is active.
inline constexpr int MsAttivazione = 30000;

struct Banco {
    // The program's look, which its application object sets.
    Banco() { InstallaStile(); }

    GuardiaMessaggi guardia;
    GeneratoreCasuale fonte;
    Finestre finestre;
    Servizi servizi{fonte, finestre};
    Programma programma{servizi};

    // Windows closed during the case, which Qt deletes later, go before the services they use.
    ~Banco();

    // Starts the program as main does (the background, then the start window in front of it) and
    // waits for the start window to be active; nullptr if it never becomes so.
    FrmInizio* AvviaProgramma();

    // The object names of the program's windows that are open, background first: a hidden start
    // window is open, a closed window is not, though Qt deletes it only later.
    QStringList Aperte() const;

    // The worksheet window opened as a level button opens it, for a level code and the index of
    // a kind in the start window's list; nullptr if it never becomes active.
    FrmStampa* ApriScheda(std::int16_t livello, std::size_t tipo);

    // The worksheet window opened by a click on one of the start window's level buttons, by its
    // object name; nullptr if it does not open or never becomes active.
    FrmStampa* ApriDaInizio(const QString& pulsante);
};

template <class W> W* Controllo(QObject* finestra, const QString& nome)
{
    W* w = finestra->findChild<W*>(nome);
    if (!w)
        qWarning("no control %s", qPrintable(nome));
    return w;
}

// Clicks a button of a window, by its object name, as the mouse does. False, with a warning, when
// the window has no such button, or a teacher could not click it (hidden or disabled).
[[nodiscard]] bool Clic(QWidget* finestra, const QString& nome);

// Closes a window as a teacher would: one of its buttons or menu commands by object name, or
// "close" for its close box. False when the window has no such way.
bool ChiudiVia(QWidget* finestra, const QString& via);

// Runs deferred deletions, so that closed windows are really gone.
void EliminaRimandate();

// One of the program's own texts, as the windows show it.
inline QString Qs(std::string_view s)
{
    return TestoQt(s);
}

} // namespace quotello
