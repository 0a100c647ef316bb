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
    // Opened for the level and kind the start window has chosen.
    FrmStampa(Servizi& servizi, const Scelta& scelta);

    // What the window was opened for, the counts its options set and the sheets it generated.
    const Scelta& SceltaAperta() const { return scelta_; }
    Conteggi ConteggiAttuali() const { return conteggi_; }
    const Schede& SchedeGenerate() const { return schede_; }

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
    // Prints the print buffer with the counts now in force.
    void StampaBuffer(TipoStampa tipo);
    // The message box over this window, for the print commands' messages.
    Avviso AvvisoDellaFinestra();
    // Where a job goes that is still on its way after the click: followed for the whole run.
    Consegna ConsegnaDeiLavori();
    void FrmStampa_Activate();
    // Click of an "Esercizi" option or an "Operazioni" option, with the count it stands for.
    void OptEsercizi_Click(int esercizi);
    void OptOperazioni_Click(int operazioni);
    void CmdSchedaAlunni_GotFocus();
    void CmdSchedaDocenti_GotFocus();
    void CmdSchedaAlunni_Click();
    void CmdSchedaDocenti_Click();
    void CmdRicomincia_Click();

    Servizi& servizi_;
    const Scelta scelta_;
    // What the options set; back to 12 and 10 at every activation.
    Conteggi conteggi_;
    // The sheets generated at the last activation, with the cells a "Cancella scheda" renewed.
    Schede schede_;
    QLabel* descrizioneLivello_;
    QLabel* descrizioneTipo_;
    GrigliaScheda griglia_;
    QPushButton* stampaAlunni_ = nullptr;
    QPushButton* stampaDocenti_ = nullptr;
};

} // namespace quotello
