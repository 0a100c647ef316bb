// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What both of Quotello's desktop programs need of the session they run in, before and after
// their windows: a screen to open them on and the platform to open them with, the program's icon
// and translations, the session's end (a logout's SIGTERM or SIGHUP, Ctrl+C's SIGINT) brought to
// the event loop, so that a program ends as its own "Esci" ends it, and the end of the process on
// Wayland. Each piece lives here only: neither program keeps a copy of its own.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QCoreApplication;
class QLocale;

namespace quotello {

// Before the application object: why no window could be opened, in the teacher's words, or
// nothing where a screen is reachable. A platform named in QT_QPA_PLATFORM is the caller's choice
// and is not second-guessed.
std::optional<std::string> SenzaSchermo();

// Before the application object, so that Qt picks its platform from it. Where an X server is
// reached (an X11 session, or Xwayland in a Wayland session), Qt's X11 platform first, Wayland
// where it cannot start: a plain Wayland window has no state for what the programs ask of their
// windows (kept out of the switchers, placed on the screen). A platform named in QT_QPA_PLATFORM
// is the caller's choice and is kept.
void PiattaformaPreferita();
// Before the application object of a program that shows no window: Qt's offscreen platform,
// whatever the session names (xcb or wayland in a session's environment reached without one).
void PiattaformaSenzaFinestre();

// The picture of a scalable resource at the sizes title bars and task switchers ask for (16, 32
// and 48 pixels); each one drawn is sent to the X server with every window.
QIcon IconaDa(const QString& svg);
// Every window of the program bears `icona` from now on. Needs a QGuiApplication.
void IconaDelProgramma(const QIcon& icona);

// Loads the translation `nome` from `cartella` and installs it on the application, which then
// owns it; false when it is not there. The second looks the locale's own file up ("qtbase_de").
bool InstallaTraduzione(QCoreApplication& applicazione, const QString& nome, const QString& cartella);
bool InstallaTraduzione(QCoreApplication& applicazione, const QLocale& lingua, const QString& prefisso,
                        const QString& cartella);
// Where Qt keeps its own translations.
QString CartellaTraduzioniQt();

// From now on SIGTERM, SIGHUP and SIGINT no longer end the process: each runs `fine` on the event
// loop of `contesto`'s thread, for as long as `contesto` lives. Called once, on the main thread.
void FineDallaSessione(QObject* contesto, std::function<void()> fine);

// After the event loop, every window gone and nothing left to save: the program's exit code.
// Qt's Wayland client can hang for ever tearing its connection to the compositor down (seen with
// Qt 6.4 and 6.8, about one end in a hundred or two when the compositor closes the last window):
// the display's destructor waits for the client's event thread, which waits inside
// wl_display_read_events for a read that the main thread no longer makes. On Wayland the process
// ends here, its output flushed; elsewhere `codice` comes back, for main to return.
int FineDelProgramma(int codice);

} // namespace quotello
