// The operand draws of the four levels and the twelve exercise-line templates.
#include "Generazione.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quotello {

namespace {

// The whole part of a non-negative draw scaled to a range.
int ParteIntera(double x)
{
    return static_cast<int>(x);
}

// " " before a number below 10, "" otherwise; written in place so that a sheet allocates nothing.
void Pad(std::string& pad, float n)
{
    const std::size_t lunghezza = n < 10 ? 1 : 0;
    if (pad.size() != lunghezza)
        pad.assign(lunghezza, ' ');
}

// A line is built in place: a sheet writes 240 of them, each a few bytes long.
class Riga {
public:
    // The literals of the templates, copied with their length known at compile time.
    template <std::size_t N> void Testo(const char (&t)[N])
    {
        std::memcpy(fine_, t, N - 1);
        fine_ += N - 1;
    }
    // A pad or a sign: at most a character or two, not worth a library call.
    void Testo(std::string_view t)
    {
        for (std::size_t i = 0; i < t.size(); ++i)
            fine_[i] = t[i];
        fine_ += t.size();
    }
    // Plain decimal digits of a whole number; every number of a line is below 100.
    void Cifre(int n)
    {
        if (n >= 10)
            *fine_++ = static_cast<char>('0' + n / 10 % 10);
        *fine_++ = static_cast<char>('0' + n % 10);
    }
    // A number after its pad; an operand never drawn joins as "".
    void Campo(std::string_view pad, const Numero& n)
    {
        Testo(pad);
        if (!n.vuoto())
            Cifre(static_cast<int>(n.valore()));
    }
    void Campo(std::string_view pad, int n)
    {
        Testo(pad);
        Cifre(n);
    }
    // Into a sheet cell, reusing the cell's storage.
    void CopiaIn(std::string& cella) const
    {
        const auto lunghezza = static_cast<std::size_t>(fine_ - testo_);
        if (cella.size() != lunghezza)
            cella.resize(lunghezza);
        std::copy(+testo_, static_cast<const char*>(fine_), cella.begin());
    }

private:
    char testo_[24];
    char* fine_ = testo_;
};

// 0 stands in for a comparison number that would be negative.
std::int16_t NonNegativo(float n)
{
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

} // namespace

void livello1(Modulo2& m, FonteCasuale& fonte)
{
    fonte.Rimescola();
    const Livello* l = TrovaLivello(m.Livello);
    if (!l)
        return;
    for (;;) {
        const int quoziente = ParteIntera(l->ampiezza * fonte.Estrai()) + l->base;
        const int divisore = ParteIntera(l->ampiezza * fonte.Estrai()) + l->base;
        m.Quoziente = static_cast<float>(quoziente);
        m.Divisore = static_cast<float>(divisore);
        const int prodotto = divisore * quoziente;
        if (prodotto > l->massimoProdotto || prodotto < l->minimoProdotto)
            continue;
        const int scarto = ParteIntera(3 * fonte.Estrai()) + 1;
        m.Scarto = static_cast<float>(scarto);
        if (prodotto + scarto > l->tetto)
            continue;
        return;
    }
}

void Allinea(Modulo2& m)
{
    Pad(m.SpQ, m.Quoziente.valore());
    Pad(m.SpD, m.Divisore.valore());
    Pad(m.SpN, m.Dividendo);
    Pad(m.SpC, m.Confronto);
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
    case 10: m.Segno.assign(1, '='); break;
    case 8:
    case 11: m.Segno.assign(1, '>'); break;
    case 9:
    case 12: m.Segno.assign(1, '<'); break;
    default: break;
    }
    Allinea(m);
    if (tipo < 1 || tipo > 12)
        return;

    Riga r;
    const auto Q = [&] { r.Campo(m.SpQ, m.Quoziente); };
    const auto D = [&] { r.Campo(m.SpD, m.Divisore); };
    const auto N = [&] { r.Campo(m.SpN, m.Dividendo); };
    const auto C = [&] { r.Campo(m.SpC, m.Confronto); };
    // Number templates: which number the blank stands for, and so the answer.
    enum class Risposta { Quoziente, Dividendo, Divisore, Segno } risposta = Risposta::Segno;
    switch (tipo) {
    case 1: N(), r.Testo(" : "), D(), r.Testo(" =  ."), risposta = Risposta::Quoziente; break;
    case 2: r.Testo(" . = "), N(), r.Testo(" : "), D(), risposta = Risposta::Quoziente; break;
    case 3: r.Testo(" . : "), D(), r.Testo(" = "), Q(), risposta = Risposta::Dividendo; break;
    case 4: N(), r.Testo(" :  . = "), D(), risposta = Risposta::Quoziente; break;
    case 5: Q(), r.Testo(" =  . : "), D(), risposta = Risposta::Dividendo; break;
    case 6: Q(), r.Testo(" = "), N(), r.Testo(" :  ."), risposta = Risposta::Divisore; break;
    case 7: N(), r.Testo(" : "), Q(), r.Testo(" . "), D(); break;
    case 8:
    case 9: N(), r.Testo(" : "), Q(), r.Testo(" . "), C(); break;
    case 10: Q(), r.Testo(" . "), N(), r.Testo(" : "), D(); break;
    case 11:
    case 12: C(), r.Testo(" . "), N(), r.Testo(" : "), D(); break;
    }
    r.CopiaIn(m.SchedaAlunni[esercizio][operazione]);

    const auto Parentesi = [&](const std::string& pad, const auto& numero) {
        r.Testo(pad), r.Testo("   ("), r.Campo("", numero), r.Testo(")");
    };
    switch (risposta) {
    case Risposta::Quoziente: Parentesi(m.SpQ, m.Quoziente); break;
    case Risposta::Dividendo: Parentesi(m.SpN, static_cast<int>(m.Dividendo)); break;
    case Risposta::Divisore: Parentesi(m.SpD, m.Divisore); break;
    case Risposta::Segno: r.Testo("    ("), r.Testo(m.Segno), r.Testo(")"); break;
    }
    r.CopiaIn(m.SchedaDocenti[esercizio][operazione]);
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
