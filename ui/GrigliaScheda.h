// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The 120 labels LblOp1..LblOp120 of the worksheet window that show one sheet, and the display
// that copies what it shows into the print buffer.
#pragma once

#include "Aspetto.h"
#include "Scheda.h"

#include <QLabel>

#include <array>

namespace quotello {

class GrigliaScheda {
public:
    static constexpr int NumeroEtichette = MaxEsercizi * MaxOperazioni;

    // Operation o of exercise e is shown in label 10*(e-1)+o.
    static constexpr int Indice(int esercizio, int operazione)
    {
        return MaxOperazioni * (esercizio - 1) + operazione;
    }
    // Four columns, three bands; consecutive rows overlap by 15 twips so an exercise reads as a block.
    static constexpr RettangoloTwip Posto(int indice)
    {
        constexpr std::array<int, 3> AltoFascia{990, 3195, 5385};
        const int esercizio = (indice - 1) / MaxOperazioni + 1;
        const int operazione = (indice - 1) % MaxOperazioni + 1;
        const int colonna = (esercizio - 1) % 4;
        const int fascia = (esercizio - 1) / 4;
        return {105 + 2175 * colonna, AltoFascia[fascia] + 210 * (operazione - 1), 2145, 225};
    }

    // The labels are created empty on the window's client area; every display copies into the
    // print buffer what it shows.
    GrigliaScheda(QWidget* area, Scheda& schedaStampa);

    void Pulisci();
    // Blanks every label, then shows exercises 1..esercizi, operations 1..operazioni of the
    // sheet and copies them into the print buffer, whose other cells keep what they had.
    void Mostra(const Scheda& scheda, Conteggi conteggi);

private:
    Scheda& schedaStampa_;
    // Indexed 1..120 as their names LblOp1..LblOp120; 0 is unused.
    std::array<QLabel*, NumeroEtichette + 1> etichette_{};
};

} // namespace quotello
