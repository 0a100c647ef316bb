// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Quotello: the background window comes first and the start window in front of it; the program
// ends when the start window closes. Command-line arguments are ignored.
#include "Applicazione.h"
#include "Finestre.h"
#include "FonteCasuale.h"
#include "Programma.h"
#include "Servizi.h"
#include "Traduzione.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signals that end a session's programs reach the event loop through this pair.
int segnali[2] = {-1, -1};

void AlSegnale(int)
{
    const char uno = 1;
    [[maybe_unused]] const ssize_t scritto = write(segnali[1], &uno, 1);
}

} // namespace

int main(int, char* argv[])
{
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
    // the prints on their way; from the event loop, where the handler only leaves a byte.
    std::unique_ptr<QSocketNotifier> fine;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, segnali) == 0) {
        fine = std::make_unique<QSocketNotifier>(segnali[0], QSocketNotifier::Read);
        QObject::connect(fine.get(), &QSocketNotifier::activated, &programma, [&programma] {
            char letto = 0;
            while (read(segnali[0], &letto, 1) > 0) {
            }
            programma.Interrompi();
        });
        struct sigaction azione {};
        azione.sa_handler = AlSegnale;
        sigemptyset(&azione.sa_mask);
        azione.sa_flags = SA_RESTART;
        for (const int segnale : {SIGTERM, SIGINT, SIGHUP})
            sigaction(segnale, &azione, nullptr);
    }

    programma.Avvia();
    const int codice = app.exec();
    // Qt's Wayland client can hang for ever tearing its connection to the compositor down (seen
    // with Qt 6.4 and 6.8, about one end in a hundred or two when the compositor closes the last
    // window): the display's destructor waits for the client's event thread, which waits inside
    // wl_display_read_events for a read that the main thread no longer makes. Every window has
    // gone and nothing is left to save: on Wayland the program ends here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(codice);
    }
    return codice;
}
