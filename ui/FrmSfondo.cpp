// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The background: maximised, then disabled, before any other window is shown.
#include "FrmSfondo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace quotello {

FrmSfondo::FrmSfondo(Servizi& servizi)
    : Finestra(servizi.finestre, QSize(0, 0), {0xC0, 0xFF, 0xC0}, Bordo::Ridimensionabile)
{
    setObjectName(QStringLiteral("frmSfondo"));
    // It has no title to be read by.
    setAccessibleName(QStringLiteral("Sfondo di Quotello"));
    setAttribute(Qt::WA_DeleteOnClose);
    DiFondo();
    connect(new AscoltoFocus(this), &AscoltoFocus::GotFocus, this, &FrmSfondo::frmSfondo_GotFocus);
}

void FrmSfondo::Copri()
{
    // The screen the program started on; the others stay free for other programs.
    if (QScreen* schermo = SchermoDiPartenza()) {
        setScreen(schermo);
        setGeometry(schermo->geometry());
    }
    setWindowState(Qt::WindowMaximized);
    show();
    Disabilita();
}

void FrmSfondo::closeEvent(QCloseEvent* evento)
{
    // The session's end asks every window to close, and a refusal would stop the logout: the
    // start window's close, which leaves the program, is asked the same.
    if (congedato_ || qGuiApp->isSavingSession())
        evento->accept();
    else
        evento->ignore();
}

void FrmSfondo::frmSfondo_GotFocus()
{
    emit InizioRichiesto();
}

} // namespace quotello
