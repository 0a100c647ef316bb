// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// quotello-classe: with arguments, the command line; without, the window.
#include "FinestraClasse.h"
#include "Lingua.h"
#include "RigaDiComando.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    if (argc > 1)
        return quotello::classe::MainRigaDiComando(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quotello-classe"));
    QGuiApplication::setDesktopFileName(QStringLiteral("it.quotello.QuotelloClasse"));
    quotello::TraduzioneClasse(app, QLocale::system());
    quotello::FinestraClasse finestra(quotello::NuovoMotoreClasse());
    finestra.show();
    return app.exec();
}
