// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's Italian translation, from the folder where Qt's own translations are installed.
#include "Traduzione.h"

#include "Sessione.h"

#include <QCoreApplication>

namespace quotello {

bool TraduzioneQt(QCoreApplication& applicazione)
{
    return InstallaTraduzione(applicazione, QStringLiteral("qtbase_it"), CartellaTraduzioniQt());
}

} // namespace quotello
