// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring of the windows. Every connection is direct, so a window's handler goes on only
// after the window that answers has done its part: the design's order of steps is kept.
#include "Programma.h"

#include "Finestre.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "Servizi.h"

namespace quotello {

Programma::Programma(Servizi& servizi) : servizi_(servizi)
{
}

template <class F, class... A> F& Programma::Carica(const A&... argomenti)
{
    if (F* caricata = servizi_.finestre.Trova<F>())
        return *caricata;
    auto* f = new F(servizi_, argomenti...);
    // Wired before its Load, which may already ask for another window.
    Collega(*f);
    servizi_.finestre.CaricaCreata(*f);
    return *f;
}

FrmSfondo& Programma::Avvia()
{
    return Carica<FrmSfondo>();
}

FrmInizio& Programma::MostraInizio()
{
    FrmInizio& inizio = Carica<FrmInizio>();
    inizio.Mostra();
    return inizio;
}

FrmStampa& Programma::ApriScheda(const Scelta& scelta)
{
    FrmStampa& scheda = Carica<FrmStampa>(scelta);
    scheda.Mostra();
    return scheda;
}

void Programma::ScaricaSfondo()
{
    servizi_.finestre.Scarica<FrmSfondo>();
}

void Programma::Collega(FrmSfondo& sfondo)
{
    connect(&sfondo, &FrmSfondo::InizioRichiesto, this, [this] { MostraInizio(); });
}

void Programma::Collega(FrmInizio& inizio)
{
    connect(&inizio, &FrmInizio::SchedaRichiesta, this, [this](const Scelta& scelta) { ApriScheda(scelta); });
    connect(&inizio, &FrmInizio::FineRichiesta, this, &Programma::ScaricaSfondo);
}

void Programma::Collega(FrmStampa& scheda)
{
    connect(&scheda, &FrmStampa::InizioRichiesto, this, [this] { MostraInizio(); });
}

} // namespace quotello
