// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// quotello-classe: with arguments, the command line; without, the window.
#include "FinestraClasse.h"
#include "Lingua.h"
#include "RigaDiComando.h"
#include "Sessione.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc > 1)
        return quotello::classe::MainRigaDiComando(argc, argv);
    if (const std::optional<std::string> perche = quotello::SenzaSchermo()) {
        std::fprintf(stderr, "quotello-classe: %s\n", perche->c_str());
        return 1;
    }
    // Xwayland where the session has it, as Quotello's own windows.
    quotello::PiattaformaPreferita();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quotello-classe"));
    // The desktop entry's name: a shell matches the windows to it (on Wayland, the app id); on X11
    // the title bars and window lists show the icon each window bears.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.quotello.QuotelloClasse"));
    quotello::IconaDelProgramma(quotello::IconaDa(QStringLiteral(":/it.quotello.QuotelloClasse.svg")));
    quotello::TraduzioneClasse(app, QLocale::system());
    quotello::FinestraClasse finestra(quotello::NuovoMotoreClasse());
    finestra.show();
    // A logout (SIGTERM, SIGHUP) or Ctrl+C (SIGINT) closes the window as File > Esci does,
    // waiting as it does for the prints being handed over, and the program ends then.
    quotello::FineDallaSessione(&finestra, [&finestra] { finestra.Termina(); });
    // On Wayland the process ends in there (its teardown can hang).
    return quotello::FineDelProgramma(app.exec());
}
