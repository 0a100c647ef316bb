// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What both of Quotello's desktop programs need of the session they run in, before and after
// their windows: a screen to open them on, and the session's end (a logout's SIGTERM or SIGHUP,
// Ctrl+C's SIGINT) brought to the event loop, so that a program ends as its own "Esci" ends it.
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace quotello {

// Before the application object: why no window could be opened, in the teacher's words, or
// nothing where a screen is reachable. A platform named in QT_QPA_PLATFORM is the caller's choice
// and is not second-guessed.
std::optional<std::string> SenzaSchermo();

// From now on SIGTERM, SIGHUP and SIGINT no longer end the process: each runs `fine` on the event
// loop of `contesto`'s thread, for as long as `contesto` lives. Called once, on the main thread.
void FineDallaSessione(QObject* contesto, std::function<void()> fine);

} // namespace quotello
