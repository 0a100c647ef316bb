// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Quotello: the background window is loaded first and everything follows from its Load; the
// program ends when no window of it is loaded any more. Command-line arguments are ignored.
#include "Applicazione.h"
#include "Finestre.h"
#include "FonteCasuale.h"
#include "Modulo2.h"
#include "Programma.h"
#include "Servizi.h"
#include "Traduzione.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int, char* argv[])
{
    quotello::Applicazione app(argv[0]);
    // Hidden windows are still loaded: the window services decide when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    quotello::TraduzioneQt(app);

    auto modulo = std::make_unique<quotello::Modulo2>();
    quotello::GeneratoreCasuale fonte;
    quotello::Finestre finestre;
    quotello::Servizi servizi{*modulo, fonte, finestre};
    quotello::Programma programma(servizi);
    QObject::connect(&finestre, &quotello::Finestre::NessunaFinestraCaricata, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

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
