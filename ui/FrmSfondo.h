// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The background window: the first window of the program, a disabled light-green surface over
// the whole screen behind the others, without border or taskbar button.
#pragma once

#include "Finestre.h"
#include "Servizi.h"

namespace quotello {

class FrmSfondo : public Finestra {
    Q_OBJECT
public:
    explicit FrmSfondo(Servizi& servizi);

    // Shows the window maximised and disables it: from then on it takes no input.
    void Copri();
    // The program is being left: the next close request is granted. Until then every one is
    // refused, whoever makes it (a shell's overview, a taskbar's menu, a window manager's command).
    void Congeda() { congedato_ = true; }

signals:
    // The start window should come in front of the background.
    void InizioRichiesto();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void frmSfondo_GotFocus();

    bool congedato_ = false;
};

} // namespace quotello
