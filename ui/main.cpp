// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Quotello: the background window comes first and the start window in front of it; the program
// ends when the start window closes. Command-line arguments are ignored, but for the version and
// the help a terminal asks for.
#include "Applicazione.h"
#include "Finestre.h"
#include "FonteCasuale.h"
#include "Programma.h"
#include "Servizi.h"
#include "Sessione.h"
#include "Traduzione.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The two questions a terminal may ask, answered there without a window; every other argument is
// ignored, as Qt's own options are.
std::optional<int> RispostaAlTerminale(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view chiesto = argv[1];
    if (chiesto == "--version") {
        std::printf("quotello %s\n", QUOTELLO_VERSIONE);
        return 0;
    }
    if (chiesto == "--help") {
        std::printf("Uso: quotello\n"
                    "Apre le finestre di Quotello: schede di divisioni da mostrare e da stampare.\n"
                    "  --help     questo aiuto\n"
                    "  --version  la versione\n"
                    "Le schede per una classe intera: quotello-classe --help\n");
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> risposta = RispostaAlTerminale(argc, argv))
        return *risposta;
    if (const std::optional<std::string> perche = quotello::SenzaSchermo()) {
        std::fprintf(stderr, "quotello: %s\n", perche->c_str());
        return 1;
    }
    quotello::Applicazione app(argv[0]);
    // The program's wiring tells when it ends: when the start window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    quotello::TraduzioneQt(app);

    quotello::GeneratoreCasuale fonte;
    quotello::Finestre finestre;
    quotello::Servizi servizi{fonte, finestre};
    quotello::Programma programma(servizi);
    QObject::connect(&programma, &quotello::Programma::Terminato, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // A logout (SIGTERM, SIGHUP) or Ctrl+C (SIGINT) ends the program as "ESCI" does, waiting for
    // the prints on their way.
    quotello::FineDallaSessione(&programma, [&programma] { programma.Interrompi(); });

    programma.Avvia();
    // On Wayland the process ends in there (its teardown can hang).
    return quotello::FineDelProgramma(app.exec());
}
