// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object shared by quotello and vedinfo.exe.
#include "Applicazione.h"

#include "Aspetto.h"
#include "Sessione.h"
#include "Stile.h"

namespace quotello {

void dettaglio::PiattaformaPreferita()
{
    // A plain Wayland window can be closed from the shell's overview, is listed by its switchers
    // and taskbars, and takes no part in keeping the background behind the others: Wayland offers
    // no state for any of that. Through Xwayland the background keeps every rule it has on X11
    // (out of the switchers, the overview and the taskbar, not closable, clicks on it its own).
    quotello::PiattaformaPreferita();
}

Applicazione::Applicazione(char* nome) : SoloIlNome(nome), QApplication(quanti, valori)
{
    setApplicationName(QStringLiteral("Quotello"));
    IconaDelProgramma(IconaProgramma());
    // The desktop entry's name: a shell matches the windows to it (on Wayland, the app id).
    setDesktopFileName(QStringLiteral("it.quotello.Quotello"));
    InstallaStile();
}

} // namespace quotello
