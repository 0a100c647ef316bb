// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation is built into the program; Qt's own come from Qt's translations folder.
#include "Lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quotello {
namespace {

bool Installa(QCoreApplication& applicazione, const QString& nome, const QString& cartella)
{
    auto* traduzione = new QTranslator(&applicazione);
    if (!traduzione->load(nome, cartella) || !QCoreApplication::installTranslator(traduzione)) {
        delete traduzione;
        return false;
    }
    return true;
}

} // namespace

bool TraduzioneClasse(QCoreApplication& applicazione, const QLocale& lingua)
{
    const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (lingua.language() == QLocale::Italian) {
        Installa(applicazione, QStringLiteral("qtbase_it"), qt);
        return false;
    }
    // Qt's texts in the desktop's own language where Qt has them (English needs none).
    if (lingua.language() != QLocale::English && lingua.language() != QLocale::C) {
        auto* traduzione = new QTranslator(&applicazione);
        if (!traduzione->load(lingua, QStringLiteral("qtbase"), QStringLiteral("_"), qt) ||
            !QCoreApplication::installTranslator(traduzione))
            delete traduzione;
    }
    return Installa(applicazione, QStringLiteral("quotello-classe_en"), QStringLiteral(":/i18n"));
}

} // namespace quotello
