// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sessione.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSocketNotifier>
#include <QSvgRenderer>
#include <QTranslator>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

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
    // A relative name is looked up in the runtime folder: "wayland-0" with XDG_RUNTIME_DIR
    // "/run/user/1000" gives "/run/user/1000/wayland-0".
    const QString percorso = QDir::isAbsolutePath(QString::fromLocal8Bit(nome))
                                 ? QString::fromLocal8Bit(nome)
                                 : QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + QLatin1Char('/') +
                                       QString::fromLocal8Bit(nome);
    const QFileInfo socket(percorso);
    // Only the file system is asked; no connection is opened, unlike the test for X below.
    return socket.exists() && !socket.isDir();
}

// Tries a real connection, because DISPLAY may be set while no server answers there.
bool XRaggiungibile()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connessione = xcb_connect(nullptr, nullptr);
    const bool aperta = xcb_connection_has_error(connessione) == 0;
    // xcb_connect returns an object even when it fails, so it is released on both outcomes.
    xcb_disconnect(connessione);
    return aperta;
}

// The signals reach the event loop through this pair: the handler only writes a byte.
int segnali[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed: no Qt, no
// allocation. With the pair's buffer full the write fails at once, and the bytes already waiting
// still wake the loop.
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
    // DISPLAY wins when both variables are set, so the message then names the X screen.
    const std::string motivo =
        !display.isEmpty() ? "lo schermo " + display.toStdString() + " non risponde"
        : !wayland.isEmpty()
            ? "il desktop " + wayland.toStdString() + " non risponde"
            : "la sessione non indica nessuno schermo (DISPLAY e WAYLAND_DISPLAY sono vuote)";
    return "non posso aprire le finestre: " + motivo +
           ". Avvia il programma dal menu del desktop, o da un terminale aperto nel desktop.";
}

void PiattaformaPreferita()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void PiattaformaSenzaFinestre()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QIcon IconaDa(const QString& svg)
{
    QSvgRenderer disegno(svg);
    QIcon icona;
    if (!disegno.isValid())
        return icona;
    for (int lato : {16, 32, 48}) {
        QPixmap pixmap(lato, lato);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter pittore(&pixmap);
        disegno.render(&pittore, QRectF(0, 0, lato, lato));
        // The painter must let go of the pixmap before the icon takes its copy.
        pittore.end();
        icona.addPixmap(pixmap);
    }
    return icona;
}

void IconaDelProgramma(const QIcon& icona)
{
    QGuiApplication::setWindowIcon(icona);
}

bool InstallaTraduzione(QCoreApplication& applicazione, const QString& nome, const QString& cartella)
{
    auto* traduzione = new QTranslator(&applicazione);
    if (!traduzione->load(nome, cartella) || !QCoreApplication::installTranslator(traduzione)) {
        // Without this the failed translator would stay, as a child, until the application ends.
        delete traduzione;
        return false;
    }
    return true;
}

bool InstallaTraduzione(QCoreApplication& applicazione, const QLocale& lingua, const QString& prefisso,
                        const QString& cartella)
{
    auto* traduzione = new QTranslator(&applicazione);
    // Qt tries the locale's more specific names first: for Austrian German and "qtbase",
    // "qtbase_de_AT" before "qtbase_de".
    if (!traduzione->load(lingua, prefisso, QStringLiteral("_"), cartella) ||
        !QCoreApplication::installTranslator(traduzione)) {
        delete traduzione;
        return false;
    }
    return true;
}

QString CartellaTraduzioniQt()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

int FineDelProgramma(int codice)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered
        // output is written out first.
        std::fflush(nullptr);
        std::_Exit(codice);
    }
    return codice;
}

void FineDallaSessione(QObject* contesto, std::function<void()> fine)
{
    // The pair is made once and then kept. If it cannot be made, the signals keep the action they
    // had. Non-blocking ends let the reading loop below stop when nothing is left.
    if (segnali[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, segnali) != 0)
        return;
    auto* notifica = new QSocketNotifier(segnali[0], QSocketNotifier::Read, contesto);
    QObject::connect(notifica, &QSocketNotifier::activated, contesto, [fine = std::move(fine)] {
        char letto = 0;
        // Empties the socket, or the notifier would fire again for the leftover bytes; signals
        // that arrive close together thus end in one call.
        while (read(segnali[0], &letto, 1) > 0) {
        }
        fine();
    });
    // Handlers go in last, when the descriptor they write to already exists.
    struct sigaction azione {};
    azione.sa_handler = AlSegnale;
    sigemptyset(&azione.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, instead of
    // failing with EINTR.
    azione.sa_flags = SA_RESTART;
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP})
        sigaction(segnale, &azione, nullptr);
}

} // namespace quotello
