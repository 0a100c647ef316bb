// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the shared values (how a number joins a line, the level table look-up) and the set-ups
// of the shared state that the windows make before a sheet is generated.
#include "Modulo2.h"

#include <cmath>

namespace quotello {

std::string Cifre(long n)
{
    return std::to_string(n);
}

std::string Numero::testo() const
{
    if (!valore_)
        return {};
    // Every number put into a line is whole, so it is written without a fraction.
    return Cifre(std::lround(*valore_));
}

const Livello* TrovaLivello(std::int16_t codice)
{
    for (const Livello& l : Livelli)
        if (l.codice == codice)
            return &l;
    return nullptr;
}

void ScegliLivello(Modulo2& m, const Livello& livello)
{
    m.DescrLivello = std::string(livello.descrizione);
    m.Livello = livello.codice;
}

void ApplicaTipo(Modulo2& m, const TipoEsercizio& tipo)
{
    m.TipoDa = tipo.da;
    m.TipoA = tipo.a;
    m.DescrTipo = std::string(tipo.descrizione);
    m.Argomento = std::string(ArgomentoDivisioni);
}

void ConteggiIniziali(Modulo2& m)
{
    m.NumOperazioni = 10;
    m.NumEsercizi = 12;
    m.TipoStampa = 0;
}

void PreparaScheda(Modulo2& m, const Livello& livello, const TipoEsercizio& tipo)
{
    ScegliLivello(m, livello);
    ApplicaTipo(m, tipo);
    ConteggiIniziali(m);
}

} // namespace quotello
