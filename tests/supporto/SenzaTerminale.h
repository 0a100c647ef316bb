// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A program a test starts never reads the terminal the suite was started from: its standard input
// is empty and it runs in a session of its own, with no controlling terminal, so that nothing it
// runs (lp asking for a password, a prompt) waits for someone to type. The suite then runs the
// same in a terminal and without one.
#pragma once

#include <QProcess>

#include <functional>

#include <unistd.h>

namespace quotello {

// `poi` runs in the child too, after it has left the terminal.
inline void SenzaTerminale(QProcess& p, std::function<void()> poi = {})
{
    p.setStandardInputFile(QProcess::nullDevice());
    p.setChildProcessModifier([poi = std::move(poi)] {
        setsid();
        if (poi)
            poi();
    });
}

} // namespace quotello
