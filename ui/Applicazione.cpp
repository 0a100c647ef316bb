// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object shared by quotello and vedinfo.exe.
#include "Applicazione.h"

#include "Aspetto.h"
#include "Stile.h"

namespace quotello {

Applicazione::Applicazione(char* nome) : SoloIlNome(nome), QApplication(quanti, valori)
{
    setApplicationName(QStringLiteral("Quotello"));
    setWindowIcon(IconaProgramma());
    // The desktop entry's name: a shell matches the windows to it (on Wayland, the app id).
    setDesktopFileName(QStringLiteral("it.quotello.Quotello"));
    InstallaStile();
}

} // namespace quotello
