// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (standard buttons, the context menu of a text field) in Italian, like the
// program's texts, whatever the machine's language.
#pragma once

class QCoreApplication;

namespace quotello {

// Installs Qt's Italian translation on the application, which then owns it. False when the
// translation is not installed (qt6-translations-l10n): Qt's texts then stay English.
bool TraduzioneQt(QCoreApplication& applicazione);

} // namespace quotello
