// Reading the shared values: how a number joins a line, and the level table look-up.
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

} // namespace quotello
