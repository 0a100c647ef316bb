// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sessione.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace quotello {

namespace {

// A Wayland compositor's socket, where the session names one.
bool WaylandRaggiungibile()
{
    const QByteArray nome = qgetenv("WAYLAND_DISPLAY");
    if (nome.isEmpty())
        return false;
    const QString percorso = QDir::isAbsolutePath(QString::fromLocal8Bit(nome))
                                 ? QString::fromLocal8Bit(nome)
                                 : QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + QLatin1Char('/') +
                                       QString::fromLocal8Bit(nome);
    const QFileInfo socket(percorso);
    return socket.exists() && !socket.isDir();
}

bool XRaggiungibile()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connessione = xcb_connect(nullptr, nullptr);
    const bool aperta = xcb_connection_has_error(connessione) == 0;
    xcb_disconnect(connessione);
    return aperta;
}

// The signals reach the event loop through this pair: the handler only writes a byte.
int segnali[2] = {-1, -1};

void AlSegnale(int)
{
    const char uno = 1;
    [[maybe_unused]] const ssize_t scritto = write(segnali[1], &uno, 1);
}

} // namespace

std::optional<std::string> SenzaSchermo()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || XRaggiungibile() || WaylandRaggiungibile())
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const std::string motivo =
        !display.isEmpty() ? "lo schermo " + display.toStdString() + " non risponde"
        : !wayland.isEmpty()
            ? "il desktop " + wayland.toStdString() + " non risponde"
            : "la sessione non indica nessuno schermo (DISPLAY e WAYLAND_DISPLAY sono vuote)";
    return "non posso aprire le finestre: " + motivo +
           ". Avvia il programma dal menu del desktop, o da un terminale aperto nel desktop.";
}

void FineDallaSessione(QObject* contesto, std::function<void()> fine)
{
    if (segnali[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, segnali) != 0)
        return;
    auto* notifica = new QSocketNotifier(segnali[0], QSocketNotifier::Read, contesto);
    QObject::connect(notifica, &QSocketNotifier::activated, contesto, [fine = std::move(fine)] {
        char letto = 0;
        while (read(segnali[0], &letto, 1) > 0) {
        }
        fine();
    });
    struct sigaction azione {};
    azione.sa_handler = AlSegnale;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP})
        sigaction(segnale, &azione, nullptr);
}

} // namespace quotello
