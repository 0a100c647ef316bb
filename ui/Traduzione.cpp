// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's Italian translation, from the folder where Qt's own translations are installed.
#include "Traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quotello {

bool TraduzioneQt(QCoreApplication& applicazione)
{
    auto* traduzione = new QTranslator(&applicazione);
    if (!traduzione->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduzione;
        return false;
    }
    return QCoreApplication::installTranslator(traduzione);
}

} // namespace quotello
