// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The operand draws of the four levels and the twelve exercise-line templates.
#include "Generazione.h"

#include <cassert>
#include <cstring>
#include <string_view>
#include <utility>

namespace quotello {

namespace {

// The whole part of a non-negative draw scaled to a range.
int ParteIntera(double x)
{
    return static_cast<int>(x);
}

constexpr bool Lettera(char c)
{
    return c == 'N' || c == 'D' || c == 'Q' || c == 'C';
}

// The numbers a line can show, each known once its template and operands are.
struct Numeri {
    int quoziente;
    int divisore;
    int dividendo;
    int confronto; // only lines that show a comparison number have one
    char segno;    // the answer of a sign line
};

// A line is built in place: a sheet writes 240 of them, each a few bytes long.
class Scrittura {
public:
    explicit Scrittura(const Numeri& n) : n_(n) {}

    // The line of the template in row I of the table, from character P on: a letter is a number
    // after its pad, a run of other characters is copied as it stands. The row is read at compile
    // time, so that each template's line is written by straight code, without a test per character.
    template <std::size_t I, std::size_t P = 0> void Linea()
    {
        constexpr std::string_view riga = Modelli[I].riga;
        if constexpr (P < riga.size()) {
            if constexpr (Lettera(riga[P])) {
                Campo<riga[P]>();
                Linea<I, P + 1>();
            } else {
                constexpr std::size_t fine = FineTesto(riga, P);
                Testo<fine - P>(riga.data() + P);
                Linea<I, fine>();
            }
        }
    }
    // The answer part: the number the blank stands for after its pad, or the sign.
    template <std::size_t I> void Risposta()
    {
        constexpr Modello modello = Modelli[I];
        if constexpr (modello.ChiedeIlSegno()) {
            Testo<5>("    (");
            *fine_++ = n_.segno;
        } else {
            Pad(Numero<modello.risposta>());
            Testo<4>("   (");
            Cifre(Numero<modello.risposta>());
        }
        Testo<1>(")");
    }
    // The pupils' line ends here; the teachers' line goes on with the answer.
    void FineAlunni() { alunni_ = fine_; }
    std::string_view Alunni() const { return {testo_, static_cast<std::size_t>(alunni_ - testo_)}; }
    std::string_view Docenti() const { return {testo_, static_cast<std::size_t>(fine_ - testo_)}; }

private:
    static constexpr std::size_t FineTesto(std::string_view riga, std::size_t da)
    {
        while (da < riga.size() && !Lettera(riga[da]))
            ++da;
        return da;
    }
    // The literals, copied with their length known at compile time.
    template <std::size_t N> void Testo(const char* t)
    {
        std::memcpy(fine_, t, N);
        fine_ += N;
    }
    // " " before a number below 10.
    void Pad(int n)
    {
        if (n < 10)
            *fine_++ = ' ';
    }
    // Plain decimal digits of a whole number; every number of a line is below 100.
    void Cifre(int n)
    {
        if (n >= 10)
            *fine_++ = static_cast<char>('0' + n / 10 % 10);
        *fine_++ = static_cast<char>('0' + n % 10);
    }
    template <char L> int Numero() const
    {
        if constexpr (L == 'Q')
            return n_.quoziente;
        else if constexpr (L == 'D')
            return n_.divisore;
        else if constexpr (L == 'N')
            return n_.dividendo;
        else
            return n_.confronto;
    }
    template <char L> void Campo()
    {
        Pad(Numero<L>());
        Cifre(Numero<L>());
    }

    const Numeri& n_;
    char testo_[24];
    char* fine_ = testo_;
    char* alunni_ = testo_;
};

// 0 stands in for a comparison number that would be negative.
int NonNegativo(int n)
{
    return n < 0 ? 0 : n;
}

int NumeroDiConfronto(RegolaConfronto regola, const Operandi& o)
{
    switch (regola) {
    case RegolaConfronto::Nessuno: break;
    case RegolaConfronto::DivisoreMenoScarto: return NonNegativo(o.divisore - o.scarto);
    case RegolaConfronto::DivisorePiuScarto: return o.divisore + o.scarto;
    case RegolaConfronto::QuozientePiuScarto: return o.quoziente + o.scarto;
    case RegolaConfronto::QuozienteMenoScarto: return NonNegativo(o.quoziente - o.scarto);
    }
    return 0;
}

// The two lines of the template in row I; inlined into the sheet's loop, since a call for each of
// its 120 operations shows in the sheet's cost.
template <std::size_t I> [[gnu::always_inline]] inline void Righe(Scrittura& s)
{
    s.Linea<I>();
    s.FineAlunni();
    s.Risposta<I>();
}

// The lines of the template in row `riga`. The row is picked by comparison rather than through a
// table of pointers, so that its writer can be inlined.
template <std::size_t... I> void RigheDelModello(std::size_t riga, Scrittura& s, std::index_sequence<I...>)
{
    (void)((riga == I ? (Righe<I>(s), true) : false) || ...);
}

} // namespace

Operandi EstraiOperandi(const Livello& l, FonteCasuale& fonte)
{
    fonte.Rimescola();
    for (;;) {
        const int quoziente = ParteIntera(l.ampiezza * fonte.Estrai()) + l.base;
        const int divisore = ParteIntera(l.ampiezza * fonte.Estrai()) + l.base;
        const int prodotto = divisore * quoziente;
        if (prodotto > l.massimoProdotto || prodotto < l.minimoProdotto)
            continue;
        const int scarto = ParteIntera(3 * fonte.Estrai()) + 1;
        if (prodotto + scarto > l.tetto)
            continue;
        return {quoziente, divisore, scarto};
    }
}

RigheOperazione ScriviOperazione(const Modello& modello, const Operandi& operandi)
{
    const Numeri numeri{operandi.quoziente, operandi.divisore, operandi.quoziente * operandi.divisore,
                        NumeroDiConfronto(modello.confronto, operandi), modello.risposta};
    Scrittura s(numeri);
    RigheDelModello(static_cast<std::size_t>(modello.numero - 1), s,
                    std::make_index_sequence<Modelli.size()>{});
    return {Riga(s.Alunni()), Riga(s.Docenti())};
}

Schede GeneraScheda(const Scelta& scelta, Conteggi conteggi, FonteCasuale& fonte)
{
    assert(conteggi.Valido());
    assert(TrovaModello(scelta.tipo.da) && TrovaModello(scelta.tipo.a) && scelta.tipo.da <= scelta.tipo.a);
    const int da = scelta.tipo.da;
    const int modelli = scelta.tipo.a - da + 1;
    Schede schede;
    for (int e = 1; e <= conteggi.esercizi; ++e) {
        for (int o = 1; o <= conteggi.operazioni; ++o) {
            const Modello& modello = *TrovaModello(ParteIntera(modelli * fonte.Estrai()) + da);
            const Operandi operandi = EstraiOperandi(scelta.livello, fonte);
            RigheOperazione righe = ScriviOperazione(modello, operandi);
            schede.alunni(e, o) = righe.alunni;
            schede.docenti(e, o) = righe.docenti;
        }
    }
    return schede;
}

} // namespace quotello
