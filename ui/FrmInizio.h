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
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace quotello {

class FrmInizio : public Finestra {
    Q_OBJECT
public:
    explicit FrmInizio(Servizi& servizi);

signals:
    // Open the worksheet window: level and kind are already in the shared state.
    void SchedaRichiesta();
    // The program is being left: the background window goes before the start window.
    void FineRichiesta();

private:
    void FrmInizio_Load();
    void FrmInizio_Deactivate();
    void FrmInizio_QueryUnload();
    void FrmInizio_Unload();
    // Click of a level button, Command1 to Command4, with the button's level code.
    void CommandLivello_Click(std::int16_t livello);
    void Command7_Click();
    void mnuEsci_Click();
    void mnuInfo_Click();

    void ApriScheda();
    void Esci();

    Servizi& servizi_;
    Forma* Shape1;
    Forma* Shape2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Image1;
    QLabel* Label4;
    QLabel* Label7;
    QComboBox* Combo1;
    QGroupBox* Frame1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command7;
    QAction* mnuEsci;
    QAction* mnuInfo;
};

} // namespace quotello
