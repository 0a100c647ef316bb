// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring of the windows. Every connection is direct, so a window's handler goes on only
// after the window that answers has done its part: a closing worksheet window is still on the
// screen when the start window comes back, and the background is gone before the start window.
#include "Programma.h"

#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "Servizi.h"

#include <QApplication>

#include <chrono>

namespace quotello {

Programma::Programma(Servizi& servizi) : servizi_(servizi)
{
}

Programma::~Programma()
{
    delete scheda_.data();
    delete inizio_.data();
    delete sfondo_.data();
}

void Programma::Avvia()
{
    sfondo_ = new FrmSfondo(servizi_);
    connect(sfondo_, &FrmSfondo::InizioRichiesto, this, [this] { MostraInizio(); });
    sfondo_->Copri();
    MostraInizio();
}

FrmInizio& Programma::MostraInizio()
{
    if (!inizio_) {
        inizio_ = new FrmInizio(servizi_);
        connect(inizio_, &FrmInizio::SchedaRichiesta, this,
                [this](const Scelta& scelta) { ApriScheda(scelta); });
        // The start window is closing, and Qt deletes it.
        connect(inizio_, &FrmInizio::FineRichiesta, this, [this] {
            inizio_ = nullptr;
            Esci();
        });
    }
    inizio_->Mostra();
    return *inizio_;
}

FrmStampa& Programma::ApriScheda(const Scelta& scelta)
{
    if (!scheda_) {
        scheda_ = new FrmStampa(servizi_, scelta);
        // The worksheet window is closing, and Qt deletes it: the start window takes its place.
        connect(scheda_, &FrmStampa::InizioRichiesto, this, [this] {
            scheda_ = nullptr;
            MostraInizio();
        });
    }
    scheda_->Mostra();
    return *scheda_;
}

FrmSfondo* Programma::Sfondo() const
{
    return sfondo_;
}

FrmInizio* Programma::Inizio() const
{
    return inizio_;
}

FrmStampa* Programma::Scheda() const
{
    return scheda_;
}

// The program is being left: by the start window's exit, or by a signal (its windows hidden, and
// deleted with the program).
void Programma::Esci()
{
    if (FrmSfondo* sfondo = sfondo_) {
        sfondo_ = nullptr;
        sfondo->Congeda();
        sfondo->close();
    }
    if (terminando_)
        return;
    terminando_ = true;
    // A page handed over meanwhile is not lost: the end waits for it, with no window, as long as a
    // hand-over takes on the slowest road the printing allows (seven requests to a server 2 s
    // away, 4 s each); what is still on its way then is cut off, never prints, and is told once
    // on the terminal or in the session's log.
    servizi_.lavori.Congeda(std::chrono::seconds(30), [this] { emit Terminato(); });
}

void Programma::Interrompi()
{
    // Every window of the program, a message box that is up included (its own loop ends with it).
    const QWidgetList finestre = QApplication::topLevelWidgets();
    for (QWidget* finestra : finestre)
        finestra->hide();
    Esci();
}

} // namespace quotello
