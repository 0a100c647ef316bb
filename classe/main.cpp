// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// quotello-classe: with arguments, the command line; without, a hint for now.
#include "RigaDiComando.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc > 1)
        return quotello::classe::MainRigaDiComando(argc, argv);
    std::fputs("quotello-classe: indica la classe e il file PDF, per esempio\n"
               "  quotello-classe --livello 2 --tipo segno --alunni classe.txt --pdf schede.pdf\n"
               "quotello-classe --help descrive tutte le opzioni.\n",
               stderr);
    return quotello::classe::UscitaUso;
}
