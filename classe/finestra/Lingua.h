// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class program's texts are written in Italian; where the desktop's language is not Italian
// its English translation is installed, and Qt's own texts follow the desktop's language.
#pragma once

class QCoreApplication;
class QLocale;

namespace quotello {

// True when the program's texts are now English (the desktop's language is not Italian and the
// translation was found); Qt's own translation is installed where Qt has one for the language.
bool TraduzioneClasse(QCoreApplication& applicazione, const QLocale& lingua);

} // namespace quotello
