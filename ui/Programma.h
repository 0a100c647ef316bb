// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that knows the three windows: it creates each of them and wires what it
// announces (show the start window, open the worksheet, the program is being left) to the
// window that answers. The windows themselves know only the window services.
#pragma once

#include <QObject>
#include <QPointer>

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
    // The windows still open go with it.
    ~Programma() override;

    // Start-up: the background covers the screen, disabled, then the start window comes in
    // front of it.
    void Avvia();
    // Shows the start window, creating it the first time.
    FrmInizio& MostraInizio();
    // Opens the worksheet window afresh, for this level and kind.
    FrmStampa& ApriScheda(const Scelta& scelta);

    // The program's windows while they are open; nullptr before they are opened and from the
    // moment they close (Qt deletes a closed window a little later).
    FrmSfondo* Sfondo() const;
    FrmInizio* Inizio() const;
    FrmStampa* Scheda() const;

    // The session ends the program (a logout's signal): every window goes at once, without a
    // word, and the program ends as by "ESCI".
    void Interrompi();

signals:
    // The start window has closed, the background before it, and the prints on their way have
    // left the program (bounded): the program ends.
    void Terminato();

private:
    void Esci();

    Servizi& servizi_;
    QPointer<FrmSfondo> sfondo_;
    QPointer<FrmInizio> inizio_;
    QPointer<FrmStampa> scheda_;
    bool terminando_ = false;
};

} // namespace quotello
