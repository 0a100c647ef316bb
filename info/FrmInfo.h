// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window of the information program that the start window's "?" menu starts: what Quotello
// is for, how a sheet is made, what the levels and the kinds mean, the version, the credits and
// the licence. Esc, the close box and "Chiudi" close it.
#pragma once

#include <QWidget>

namespace quotello {

class FrmInfo : public QWidget {
    Q_OBJECT
public:
    FrmInfo();

private:
    void CmdChiudi_Click();
};

} // namespace quotello
