// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation is built into the program; Qt's own come from Qt's translations folder.
#include "Lingua.h"

#include "Sessione.h"

#include <QCoreApplication>
#include <QLocale>

namespace quotello {

bool TraduzioneClasse(QCoreApplication& applicazione, const QLocale& lingua)
{
    const QString qt = CartellaTraduzioniQt();
    if (lingua.language() == QLocale::Italian) {
        InstallaTraduzione(applicazione, QStringLiteral("qtbase_it"), qt);
        return false;
    }
    // Qt's texts in the desktop's own language where Qt has them (English needs none).
    if (lingua.language() != QLocale::English && lingua.language() != QLocale::C)
        InstallaTraduzione(applicazione, lingua, QStringLiteral("qtbase"), qt);
    return InstallaTraduzione(applicazione, QStringLiteral("quotello-classe_en"), QStringLiteral(":/i18n"));
}

} // namespace quotello
