// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printed page puts each operation, as the teacher's layout has it and as the page
// tests hold the printer's calls and the PDF's words against it.
#pragma once

namespace quotello::test {

struct Posto {
    int x, y; // twips from the printable area's top-left
};

// Operation o of exercise e: four columns, three bands of four exercises, a row every 400 twips,
// operation k(b) of band b on the band's base.
constexpr Posto PostoOperazione(int e, int o)
{
    constexpr int Colonna[4] = {1000, 3500, 6000, 8500};
    constexpr int BaseFascia[3] = {2000, 8500, 15000};
    constexpr int OperazioneSullaBase[3] = {1, 6, 11};
    const int b = (e - 1) / 4;
    return {Colonna[(e - 1) % 4], BaseFascia[b] + 400 * (o - OperazioneSullaBase[b])};
}

} // namespace quotello::test
