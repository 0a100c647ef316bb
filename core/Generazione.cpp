// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The operand draws of the four levels and the twelve exercise-line templates.
#include "Generazione.h"

#include <algorithm>
#include <array>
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

// " " before a number below 10, "" otherwise; written in place so that a sheet allocates nothing.
void Pad(std::string& pad, float n)
{
    const std::size_t lunghezza = n < 10 ? 1 : 0;
    if (pad.size() != lunghezza)
        pad.assign(lunghezza, ' ');
}

constexpr bool Lettera(char c)
{
    return c == 'N' || c == 'D' || c == 'Q' || c == 'C';
}

// A line is built in place: a sheet writes 240 of them, each a few bytes long.
class Riga {
public:
    explicit Riga(const Modulo2& m) : m_(m) {}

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
            Testo(m_.Segno);
        } else {
            Testo(Pad<modello.risposta>());
            Testo<4>("   (");
            Numero<modello.risposta>();
        }
        Testo<1>(")");
    }
    // The pupils' line ends here; the teachers' line goes on with the answer.
    void FineAlunni() { alunni_ = fine_; }
    // Into a sheet cell, reusing the cell's storage: the pupils' line, or both parts.
    void CopiaAlunniIn(std::string& cella) const { Copia(alunni_, cella); }
    void CopiaIn(std::string& cella) const { Copia(fine_, cella); }

private:
    void Copia(const char* fine, std::string& cella) const
    {
        const auto lunghezza = static_cast<std::size_t>(fine - testo_);
        if (cella.size() != lunghezza)
            cella.resize(lunghezza);
        // The two lengths every sheet writes are copied as fixed moves, not through a library call.
        if (lunghezza == LunghezzaRigaAlunni)
            std::memcpy(cella.data(), testo_, LunghezzaRigaAlunni);
        else if (lunghezza == LunghezzaRigaDocenti)
            std::memcpy(cella.data(), testo_, LunghezzaRigaDocenti);
        else
            std::copy(+testo_, fine, cella.begin());
    }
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
    template <char L> const std::string& Pad() const
    {
        if constexpr (L == 'Q')
            return m_.SpQ;
        else if constexpr (L == 'D')
            return m_.SpD;
        else if constexpr (L == 'N')
            return m_.SpN;
        else
            return m_.SpC;
    }
    // An operand never drawn joins as "".
    template <char L> void Numero()
    {
        if constexpr (L == 'Q')
            Operando(m_.Quoziente);
        else if constexpr (L == 'D')
            Operando(m_.Divisore);
        else if constexpr (L == 'N')
            Cifre(m_.Dividendo);
        else
            Cifre(m_.Confronto);
    }
    void Operando(const quotello::Numero& n)
    {
        if (!n.vuoto())
            Cifre(static_cast<int>(n.valore()));
    }
    template <char L> void Campo()
    {
        Testo(Pad<L>());
        Numero<L>();
    }

    const Modulo2& m_;
    char testo_[24];
    char* fine_ = testo_;
    char* alunni_ = testo_;
};

// 0 stands in for a comparison number that would be negative.
std::int16_t NonNegativo(float n)
{
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

// The two lines of the template in row I, from the operands and pads already set; inlined into
// the sheet's loop, since a call for each of its 120 operations shows in the sheet's cost.
template <std::size_t I> [[gnu::always_inline]] inline void Righe(Riga& r)
{
    r.Linea<I>();
    r.FineAlunni();
    r.Risposta<I>();
}

// The lines of the template in row `riga`; false for a row outside the table. The row is picked by
// comparison rather than through a table of pointers, so that its writer can be inlined.
template <std::size_t... I> bool RigheDelModello(std::size_t riga, Riga& r, std::index_sequence<I...>)
{
    return ((riga == I ? (Righe<I>(r), true) : false) || ...);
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
    const Modello* modello = TrovaModello(m.NumTipo);
    const float q = m.Quoziente.valore();
    const float d = m.Divisore.valore();
    const float s = m.Scarto.valore();
    m.Dividendo = static_cast<std::int16_t>(q * d);
    if (modello) {
        switch (modello->confronto) {
        case RegolaConfronto::Nessuno: break;
        case RegolaConfronto::DivisoreMenoScarto: m.Confronto = NonNegativo(d - s); break;
        case RegolaConfronto::DivisorePiuScarto: m.Confronto = static_cast<std::int16_t>(d + s); break;
        case RegolaConfronto::QuozientePiuScarto: m.Confronto = static_cast<std::int16_t>(q + s); break;
        case RegolaConfronto::QuozienteMenoScarto: m.Confronto = NonNegativo(q - s); break;
        }
        if (modello->ChiedeIlSegno())
            m.Segno.assign(1, modello->risposta);
    }
    Allinea(m);
    if (!modello)
        return;

    Riga r(m);
    RigheDelModello(static_cast<std::size_t>(modello->numero - 1), r,
                    std::make_index_sequence<Modelli.size()>{});
    r.CopiaAlunniIn(m.SchedaAlunni[esercizio][operazione]);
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
