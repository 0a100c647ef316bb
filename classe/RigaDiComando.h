// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// quotello-classe's command line: a class's sheets to a PDF file without any window, for a
// school's technician or a script. Messages go to standard error in the program's language, the
// pupils' codes to standard output, one "CODE<tab>name" a line.
#pragma once

#include <QStringList>

namespace quotello::classe {

// The exit codes a script can test.
enum Uscita : int {
    UscitaFatto = 0,  // the PDF is written (or --help, --version, --caratteri answered)
    UscitaUso = 2,    // an unknown option, a missing or wrong value, options that exclude each other
    UscitaElenco = 3, // the class list: missing, unreadable, binary, empty, too many names, too long a name
    UscitaCodice = 4, // a code that is wrong or mistyped
    UscitaSalvataggio = 5, // the PDF was not saved: no folder, no permission, a full disk
    // 1 is left to what no message foresees; a shell reports a crash above 128.
    // 1 is left to what no message foresees (a crash reported by the shell is above 128).
};

// The command line's text of --help.
QString AiutoRigaDiComando();

// Runs the arguments (without the program's name) in a running QGuiApplication; returns the exit
// code.
int EseguiRigaDiComando(const QStringList& argomenti);

// main's whole command-line branch: makes the application object on the offscreen platform,
// whatever platform the environment names (so that no display is needed), then runs the arguments.
int MainRigaDiComando(int argc, char** argv);

} // namespace quotello::classe
