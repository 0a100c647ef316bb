// The operand draws of the four levels and the twelve exercise-line templates.
#include "Generazione.h"

#include <cmath>

namespace quotello {

namespace {

float ParteIntera(double x) { return static_cast<float>(std::floor(x)); }

std::string Pad(float n) { return n < 10 ? " " : ""; }

// 0 stands in for a comparison number that would be negative.
std::int16_t NonNegativo(float n) { return static_cast<std::int16_t>(n < 0 ? 0 : n); }

} // namespace

void livello1(Modulo2& m, FonteCasuale& fonte)
{
    fonte.Rimescola();
    const Livello* l = TrovaLivello(m.Livello);
    if (!l)
        return;
    for (;;) {
        m.Quoziente = ParteIntera(l->ampiezza * fonte.Estrai()) + l->base;
        m.Divisore = ParteIntera(l->ampiezza * fonte.Estrai()) + l->base;
        const float prodotto = m.Divisore.valore() * m.Quoziente.valore();
        if (prodotto > l->massimoProdotto || prodotto < l->minimoProdotto)
            continue;
        m.Scarto = ParteIntera(3 * fonte.Estrai()) + 1;
        if (prodotto + m.Scarto.valore() > l->tetto)
            continue;
        return;
    }
}

void Allinea(Modulo2& m)
{
    m.SpQ = Pad(m.Quoziente.valore());
    m.SpD = Pad(m.Divisore.valore());
    m.SpN = Pad(m.Dividendo);
    m.SpC = Pad(m.Confronto);
}

void ScriviOperazione(Modulo2& m, int esercizio, int operazione)
{
    const int tipo = m.NumTipo;
    const float q = m.Quoziente.valore();
    const float d = m.Divisore.valore();
    const float s = m.Scarto.valore();
    m.Dividendo = static_cast<std::int16_t>(q * d);
    switch (tipo) {
    case 8: m.Confronto = NonNegativo(d - s); break;
    // The "<" line of the shape of templates 7 and 8: its answer is the relation that holds.
    case 9: m.Confronto = static_cast<std::int16_t>(d + s); break;
    case 11: m.Confronto = static_cast<std::int16_t>(q + s); break;
    case 12: m.Confronto = NonNegativo(q - s); break;
    default: break;
    }
    switch (tipo) {
    case 7:
    case 10: m.Segno = "="; break;
    case 8:
    case 11: m.Segno = ">"; break;
    case 9:
    case 12: m.Segno = "<"; break;
    default: break;
    }
    Allinea(m);
    if (tipo < 1 || tipo > 12)
        return;

    const std::string Q = m.SpQ + m.Quoziente.testo();
    const std::string D = m.SpD + m.Divisore.testo();
    const std::string N = m.SpN + Cifre(m.Dividendo);
    const std::string C = m.SpC + Cifre(m.Confronto);
    const auto numero = [](const std::string& pad, const std::string& cifre) {
        return pad + "   (" + cifre + ")";
    };

    std::string alunni;
    std::string risposta;
    switch (tipo) {
    case 1:
        alunni = N + " : " + D + " =  .";
        risposta = numero(m.SpQ, m.Quoziente.testo());
        break;
    case 2:
        alunni = " . = " + N + " : " + D;
        risposta = numero(m.SpQ, m.Quoziente.testo());
        break;
    case 3:
        alunni = " . : " + D + " = " + Q;
        risposta = numero(m.SpN, Cifre(m.Dividendo));
        break;
    case 4:
        alunni = N + " :  . = " + D;
        risposta = numero(m.SpQ, m.Quoziente.testo());
        break;
    case 5:
        alunni = Q + " =  . : " + D;
        risposta = numero(m.SpN, Cifre(m.Dividendo));
        break;
    case 6:
        alunni = Q + " = " + N + " :  .";
        risposta = numero(m.SpD, m.Divisore.testo());
        break;
    case 7: alunni = N + " : " + Q + " . " + D; break;
    case 8:
    case 9: alunni = N + " : " + Q + " . " + C; break;
    case 10: alunni = Q + " . " + N + " : " + D; break;
    case 11:
    case 12: alunni = C + " . " + N + " : " + D; break;
    }
    if (tipo >= 7)
        risposta = "    (" + m.Segno + ")";

    m.SchedaAlunni[esercizio][operazione] = alunni;
    m.SchedaDocenti[esercizio][operazione] = alunni + risposta;
}

void GeneraScheda(Modulo2& m, FonteCasuale& fonte)
{
    const int da = m.TipoDa.value_or(0);
    for (int e = 1; e <= m.NumEsercizi; ++e) {
        for (int o = 1; o <= m.NumOperazioni; ++o) {
            m.NumTipo = static_cast<std::int16_t>(ParteIntera((m.TipoA - da + 1) * fonte.Estrai()) + da);
            livello1(m, fonte);
            ScriviOperazione(m, e, o);
        }
    }
}

} // namespace quotello
