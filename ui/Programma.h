// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that knows the three windows: it creates each of them and wires what it
// announces (show the start window, open the worksheet, the program is being left) to the
// window that answers. The windows themselves know only the window services.
#pragma once

#include <QObject>

namespace quotello {

class FrmInizio;
class FrmSfondo;
class FrmStampa;
struct Servizi;
struct Scelta;

class Programma : public QObject {
    Q_OBJECT
public:
    explicit Programma(Servizi& servizi);

    // Start-up: loads the background window, whose Load shows the start window.
    FrmSfondo& Avvia();
    // Shows the start window, loading it the first time.
    FrmInizio& MostraInizio();
    // Opens the worksheet window afresh, for this level and kind.
    FrmStampa& ApriScheda(const Scelta& scelta);
    // The background window goes (the start window's exit).
    void ScaricaSfondo();

private:
    template <class F, class... A> F& Carica(const A&... argomenti);
    void Collega(FrmSfondo& sfondo);
    void Collega(FrmInizio& inizio);
    void Collega(FrmStampa& scheda);

    Servizi& servizi_;
};

} // namespace quotello
