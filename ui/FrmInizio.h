// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The start window: the list of exercise kinds, the four level buttons that open the worksheet
// window, the exit of the program and the "?" menu that starts the companion program.
#pragma once

#include "Controlli.h"
#include "Crediti.h"
#include "Finestre.h"
#include "Servizi.h"

#include <QComboBox>

#include <cstdint>

namespace quotello {

class FrmInizio : public Finestra {
    Q_OBJECT
public:
    explicit FrmInizio(Servizi& servizi);

signals:
    // Open the worksheet window for the level of the button pressed and the kind the list shows.
    void SchedaRichiesta(const quotello::Scelta& scelta);
    // The program is being left: the background window goes before the start window.
    void FineRichiesta();

protected:
    // "ESCI", the menu's "Esci", the close box and any other close request: the program ends.
    void closeEvent(QCloseEvent* evento) override;

private:
    // A level button pressed, with its level code: the worksheet window is asked for that level
    // and the kind the list shows.
    void PulsanteLivello_Click(std::int16_t livello);
    void ComandoInfo_Click();

    Servizi& servizi_;
    QComboBox* elencoTipi_;
};

} // namespace quotello
