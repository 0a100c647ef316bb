// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The private CUPS scheduler of the print tests, for the end-to-end scripts: once its default
// queue is ready it writes CUPS_SERVER=<socket> and LAVORI=<folder of the jobs> into the file
// named on the command line, then waits for SIGTERM or SIGINT and removes everything it made.
#include "CupsPrivato.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

int segnale[2] = {-1, -1};

void Fine(int)
{
    const char c = 0;
    [[maybe_unused]] const auto scritti = write(segnale[1], &c, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    // Installed before the scheduler starts, so that a stop asked for meanwhile still cleans up;
    // handlers, unlike a blocked signal mask, do not pass on to cupsd.
    if (pipe(segnale) != 0)
        return 1;
    struct sigaction azione = {};
    azione.sa_handler = Fine;
    sigaction(SIGTERM, &azione, nullptr);
    sigaction(SIGINT, &azione, nullptr);

    quotello::CupsPrivato cups;
    if (!cups.Pronto()) {
        std::fprintf(stderr, "private scheduler: %s\n", qPrintable(cups.Errore()));
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("CUPS_SERVER=%1\nLAVORI=%2\n")
                       .arg(cups.Socket(), cups.CartellaLavori())
                       .toLocal8Bit()) < 0 ||
        !file.commit())
        return 1;

    char c;
    while (read(segnale[0], &c, 1) < 0 && errno == EINTR) {
    }
    return 0;
}
