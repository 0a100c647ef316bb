// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: show the background maximised, disable it, show the start window in front of it.
#include "FrmSfondo.h"

#include <QScreen>

namespace quotello {

FrmSfondo::FrmSfondo(Servizi& servizi) : Finestra(servizi.finestre, QSize(0, 0), {0xC0, 0xFF, 0xC0})
{
    setObjectName(QStringLiteral("frmSfondo"));
    DiFondo();
    connect(this, &Finestra::Load, this, &FrmSfondo::frmSfondo_Load);
    connect(new AscoltoFocus(this), &AscoltoFocus::GotFocus, this, &FrmSfondo::frmSfondo_GotFocus);
}

void FrmSfondo::frmSfondo_Load()
{
    if (QScreen* schermo = screen())
        setGeometry(schermo->geometry());
    setWindowState(Qt::WindowMaximized);
    show();
    Disabilita();
    emit InizioRichiesto();
}

void FrmSfondo::frmSfondo_GotFocus()
{
    emit InizioRichiesto();
}

} // namespace quotello
