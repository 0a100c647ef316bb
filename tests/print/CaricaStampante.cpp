// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the program where the printing plugin is looked for: copied into a folder laid
// out as the installed tree or the build folder, it gets the printer the way the print commands
// do and tells what it got, with the libraries of printing mapped before and after.
// Output, one item a line: "prima: LIBRARIES", "dopo: LIBRARIES", then "stampante" or
// "errore: WHY".
#include "LibrerieMappate.h"
#include "StampantePredefinita.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

QString LibrerieDiStampa()
{
    QStringList trovate;
    for (const std::string& libreria : quotello::LibrerieMappate("self", {"libQt6PrintSupport", "libcups"}))
        trovate << QString::fromStdString(libreria);
    return trovate.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("prima: %s\n", qPrintable(LibrerieDiStampa()));
    QString esito;
    try {
        esito = quotello::StampantePredefinita() ? QStringLiteral("stampante")
                                                 : QStringLiteral("errore: nessuna");
    } catch (const quotello::ErroreStampante& e) {
        esito = QStringLiteral("errore: ") + QString::fromUtf8(e.what());
    }
    std::printf("dopo: %s\n%s\n", qPrintable(LibrerieDiStampa()), qPrintable(esito));
    return 0;
}
