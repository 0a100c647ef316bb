// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed texts, sizes and places of the printed page and the messages of the print commands.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quotello {

inline constexpr std::string_view MessaggioFontMancante =
    "Devi installare il font Courier o il font Courier New";
inline constexpr std::string_view MessaggioProblemaStampa = "Problema di stampa nella stampante utilizzata.";

// Both commands sign the page the same way, the teachers' print included.
inline constexpr std::string_view NotaPiedeScheda = "Scheda per alunni stampata con Quotello";

// The only two faces the page is laid out for; compared whole and case-sensitively.
inline constexpr std::array<std::string_view, 2> FacceCourier{"Courier", "Courier New"};

inline constexpr std::string_view RigaNome = "Cognome e nome ...................";
inline constexpr std::string_view PrefissoLivello = "Livello di difficoltà: ";

// Sizes in points.
inline constexpr int PuntiNome = 16;
inline constexpr int PuntiTipo = 12;
inline constexpr int PuntiRigheAlunni = 12;
inline constexpr int PuntiRigheAltre = 10;
inline constexpr int PuntiPiede = 8;

// Places in twips.
struct Posto {
    int x;
    int y;
};
inline constexpr Posto PostoNome{1000, 1000};
inline constexpr Posto PostoTipo{1000, 1500};
inline constexpr Posto PostoArgomento{1000, 15100};
inline constexpr Posto PostoLivello{1000, 15300};
inline constexpr Posto PostoNotaPiede{1000, 15500};

// Where exercise e (index e-1) stands: its column, the base of its band, and the operation k
// that sits on that base: operation o is printed 400 * (o - k) below it, so the first band
// starts at its base and the lower two start above theirs.
struct PostoEsercizio {
    int x;
    int rigaBase;
    int k;
};
inline constexpr int PassoRiga = 400;
inline constexpr std::array<PostoEsercizio, 12> PostiEsercizi{{
    {1000, 2000, 1},
    {3500, 2000, 1},
    {6000, 2000, 1},
    {8500, 2000, 1},
    {1000, 8500, 6},
    {3500, 8500, 6},
    {6000, 8500, 6},
    {8500, 8500, 6},
    {1000, 15000, 11},
    {3500, 15000, 11},
    {6000, 15000, 11},
    {8500, 15000, 11},
}};

} // namespace quotello
