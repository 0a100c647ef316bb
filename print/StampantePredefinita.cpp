// The CUPS printer lives in a module of its own, loaded at the first print: Qt's print support
// and libcups cost every start some milliseconds and megabytes that a teacher who only looks
// at sheets never needs.
#include "StampantePredefinita.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace quotello {
namespace {

using CreaStampante = Stampante* (*)();

// Where the module stands: beside the installed program's libraries, or beside the program in
// its build folder.
CreaStampante CaricaModulo()
{
    const QString cartella = QCoreApplication::applicationDirPath();
    const QStringList posti{cartella + QStringLiteral("/" QUOTELLO_MODULO_DAL_PROGRAMMA), cartella};
    for (const QString& posto : posti) {
        QLibrary modulo(posto + QStringLiteral("/" QUOTELLO_MODULO_STAMPA));
        if (auto crea = reinterpret_cast<CreaStampante>(modulo.resolve("quotello_nuova_stampante")))
            return crea;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Stampante> StampantePredefinita()
{
    static const CreaStampante crea = CaricaModulo();
    if (!crea)
        throw ErroreStampante("modulo di stampa non trovato");
    return std::unique_ptr<Stampante>(crea());
}

} // namespace quotello
