// The start window: the list of exercise kinds, the four level buttons that open the worksheet
// window, the exit of the program and the "?" menu that starts the companion program.
#pragma once

#include "Controlli.h"
#include "Finestre.h"
#include "Servizi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace quotello {

// The two texts of the credits strip at the foot of the window, which the information program
// shows as well.
inline constexpr const char* CreditiIdeazione = "Ideazione, progettazione e realizzazione";
inline constexpr const char* CreditiAutore = "Progetto Quotello";

class FrmInizio : public Finestra {
    Q_OBJECT
public:
    explicit FrmInizio(Servizi& servizi);

private:
    void FrmInizio_Load();
    void FrmInizio_Deactivate();
    void FrmInizio_QueryUnload();
    void FrmInizio_Unload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command7_Click();
    void mnuEsci_Click();
    void mnuInfo_Click();

    void ScegliLivello(std::int16_t livello);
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
