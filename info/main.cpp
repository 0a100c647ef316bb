// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// vedinfo.exe: the information program of Quotello, started by the start window's "?" menu, one
// more instance at each use. It reads no command line and ends when its window closes.
#include "Applicazione.h"
#include "FrmInfo.h"

int main(int, char* argv[])
{
    quotello::Applicazione app(argv[0]);

    quotello::FrmInfo finestra;
    // Shown normally and given the focus: on X11 the window manager weighs this request against
    // the startup id that Quotello passed on, which names the moment "?" was pressed.
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
    return app.exec();
}
