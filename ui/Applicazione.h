// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of Quotello's programs. Neither reads a command line: only the program's
// name reaches Qt, so that not even Qt's own options (-style, -reverse, ...) act. Both carry the
// program's name, its icon and its look.
#pragma once

#include <QApplication>

namespace quotello {

namespace dettaglio {
// Where an X server is reached (an X11 session, or Xwayland in a Wayland session), Qt's X11
// platform first, Wayland where it cannot start; a platform named in QT_QPA_PLATFORM is kept.
// Called before Qt picks its platform.
void PiattaformaPreferita();

// Built before the QApplication that keeps referring to it.
struct SoloIlNome {
    explicit SoloIlNome(char* nome) : valori{nome, nullptr} { PiattaformaPreferita(); }
    int quanti = 1;
    char* valori[2];
};
} // namespace dettaglio

class Applicazione : private dettaglio::SoloIlNome, public QApplication {
public:
    explicit Applicazione(char* nome);
};

} // namespace quotello
