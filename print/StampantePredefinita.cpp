// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The CUPS printer lives in a Qt plugin, loaded at the first print: Qt's print support and
// libcups cost every start some milliseconds and megabytes that a teacher who only looks at
// sheets never needs.
#include "StampantePredefinita.h"

#include "ModuloStampa.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace quotello {
namespace {

// Qt looks for the plugin along its library paths, which hold the program's own folder (the
// build folder) and, added here, the installed program's private folder; where that folder is
// missing, Qt leaves it out.
ModuloStampa* CaricaModulo(QString& errore)
{
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/" QUOTELLO_PRIVATA_DAL_PROGRAMMA));
    QPluginLoader caricatore(QStringLiteral(QUOTELLO_PLUGIN_STAMPA));
    // Jobs that the plugin's printer handed over are followed until the program's very end: its
    // code must stay mapped as long as the program runs.
    caricatore.setLoadHints(QLibrary::PreventUnloadHint);
    QObject* plugin = caricatore.instance();
    auto* modulo = qobject_cast<ModuloStampa*>(plugin);
    if (!plugin)
        errore = caricatore.errorString();
    else if (!modulo)
        errore = caricatore.fileName() + QStringLiteral(" non offre una stampante");
    return modulo;
}

} // namespace

std::unique_ptr<Stampante> StampantePredefinita()
{
    static QString errore;
    static const ModuloStampa* const modulo = CaricaModulo(errore);
    if (!modulo)
        throw ErroreStampante("modulo di stampa non caricato: " + errore.toStdString());
    return modulo->NuovaStampante();
}

} // namespace quotello
