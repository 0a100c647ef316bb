// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window: generates a sheet when activated, shows the pupils' or the teachers'
// sheet in the grid, holds the count options and the print buttons, and returns to the start
// window however it closes.
#pragma once

#include "Controlli.h"
#include "Finestre.h"
#include "GrigliaScheda.h"
#include "Servizi.h"
#include "StampaScheda.h"

#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace quotello {

class FrmStampa : public Finestra {
    Q_OBJECT
public:
    explicit FrmStampa(Servizi& servizi);

signals:
    // The start window should be shown again: the worksheet window is closing.
    void InizioRichiesto();

protected:
    // "ESCI", the menu's "Esci", the close box and any other close request: the start window
    // comes back before this window goes.
    void closeEvent(QCloseEvent* evento) override;

private:
    void CmdStampaAlunni_Click();
    void CmdStampaDocenti_Click();
    // The message box over this window, for the print commands' messages.
    Avviso AvvisoDellaFinestra();
    // Where a job goes that is still on its way after the click: followed for the whole run.
    Consegna ConsegnaDeiLavori();
    void FrmStampa_Activate();
    // Click of an "Esercizi" option or an "Operazioni" option, with the count it stands for.
    void OptEsercizi_Click(std::int16_t esercizi);
    void OptOperazioni_Click(std::int16_t operazioni);
    void CmdSchedaAlunni_GotFocus();
    void CmdSchedaDocenti_GotFocus();
    void CmdSchedaAlunni_Click();
    void CmdSchedaDocenti_Click();
    void CmdRicomincia_Click();

    Servizi& servizi_;
    QLabel* descrizioneLivello_;
    QLabel* descrizioneTipo_;
    GrigliaScheda griglia_;
    QPushButton* stampaAlunni_ = nullptr;
    QPushButton* stampaDocenti_ = nullptr;
};

} // namespace quotello
