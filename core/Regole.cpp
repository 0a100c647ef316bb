// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's rules as rejection of whole operations, and the count of lines a level can give.
#include "Regole.h"

#include "Generazione.h"

#include <array>
#include <atomic>
#include <cassert>
#include <set>
#include <string>
#include <vector>

namespace quotello {
namespace {

// With the level table as it stands, this can hold only at level 1, whose operands start at 1; the
// other levels start at 5.
bool Banale(const Operandi& o)
{
    return o.quoziente == 1 || o.divisore == 1;
}

// Walks the same operand ranges and limits as EstraiOperandi and must stay in step with them,
// since the caller's redraw loop relies on an exact count. The set merges equal lines: a template
// without a comparison number gives one line for all three offsets, and so does template 8 with
// divisor 1, where offsets 1, 2 and 3 all show 0.
int Conta(const Livello& l, const TipoEsercizio& tipo, bool senzaBanali)
{
    std::set<std::string> righe;
    for (int q = l.base; q < l.base + l.ampiezza; ++q)
        for (int d = l.base; d < l.base + l.ampiezza; ++d)
            for (int s = 1; s <= 3; ++s) {
                const int prodotto = q * d;
                if (prodotto < l.minimoProdotto || prodotto > l.massimoProdotto || prodotto + s > l.tetto)
                    continue;
                const Operandi o{q, d, s};
                if (senzaBanali && Banale(o))
                    continue;
                for (int t = tipo.da; t <= tipo.a; ++t)
                    righe.insert(std::string(ScriviOperazione(*TrovaModello(t), o).alunni.Testo()));
            }
    return static_cast<int>(righe.size());
}

// How often each pupils' line already stands on the sheet being drawn.
class Usate {
public:
    // A linear search is enough, as a sheet holds at most 120 lines.
    int Volte(const Riga& riga) const
    {
        for (const auto& [r, n] : righe_)
            if (r == riga)
                return n;
        return 0;
    }
    void Aggiungi(const Riga& riga)
    {
        for (auto& [r, n] : righe_)
            if (r == riga) {
                ++n;
                return;
            }
        righe_.emplace_back(riga, 1);
    }

private:
    std::vector<std::pair<Riga, int>> righe_;
};

} // namespace

// A stored 0 means not yet counted. Two threads may both count, but they store the same number, so
// relaxed order suffices.
int RigheDiverse(const Livello& livello, const TipoEsercizio& tipo, bool senzaBanali)
{
    // Counted once per level, kind and rule: the count walks every operand the level accepts.
    static std::array<std::atomic<int>, Livelli.size() * TipiEsercizio.size() * 2> contate{};
    std::size_t l = 0, t = TipiEsercizio.size();
    for (std::size_t i = 0; i < Livelli.size(); ++i)
        if (Livelli[i].codice == livello.codice)
            l = i;
    for (std::size_t i = 0; i < TipiEsercizio.size(); ++i)
        if (TipiEsercizio[i].da == tipo.da && TipiEsercizio[i].a == tipo.a)
            t = i;
    // Comparing addresses keeps a caller's own Livello, even one reusing a table code, from
    // getting the count of the table's ranges.
    if (t == TipiEsercizio.size() || &Livelli[l] != &livello)
        return Conta(livello, tipo, senzaBanali);
    // Level 2 with the third kind and no trivial divisions gives (1 * 3 + 2) * 2 + 1 = 11, out of
    // slots 0 to 23.
    std::atomic<int>& voce = contate[(l * TipiEsercizio.size() + t) * 2 + (senzaBanali ? 1 : 0)];
    int n = voce.load(std::memory_order_relaxed);
    if (n == 0) {
        n = Conta(livello, tipo, senzaBanali);
        voce.store(n, std::memory_order_relaxed);
    }
    return n;
}

Schede GeneraSchedaConRegole(const Scelta& scelta, Conteggi conteggi, Regole regole, FonteCasuale& fonte)
{
    if (!regole.senzaRipetute && !regole.senzaBanali)
        return GeneraScheda(scelta, conteggi, fonte);
    assert(conteggi.Valido());
    const int da = scelta.tipo.da;
    const int modelli = scelta.tipo.a - da + 1;
    // Too high a count would leave the loop below searching forever for an unused line; too low a
    // one would allow repeats early. The 1 just keeps the division valid when repeats are allowed.
    const int diverse =
        regole.senzaRipetute ? RigheDiverse(scelta.livello, scelta.tipo, regole.senzaBanali) : 1;
    Usate usate;
    int fatte = 0;
    Schede schede;
    for (int e = 1; e <= conteggi.esercizi; ++e) {
        for (int o = 1; o <= conteggi.operazioni; ++o) {
            // A line may stand once more than the round of lines the sheet has gone through.
            const int ammesse = 1 + fatte / diverse;
            // With 50 different lines, cells 0 to 49 allow each line once and cells 50 to 99
            // twice, so an acceptable line remains at each cell.
            for (;;) {
                const Modello& modello = *TrovaModello(static_cast<int>(modelli * fonte.Estrai()) + da);
                const Operandi operandi = EstraiOperandi(scelta.livello, fonte);
                if (regole.senzaBanali && Banale(operandi))
                    continue;
                RigheOperazione righe = ScriviOperazione(modello, operandi);
                if (regole.senzaRipetute) {
                    if (usate.Volte(righe.alunni) >= ammesse)
                        continue;
                    usate.Aggiungi(righe.alunni);
                }
                schede.alunni(e, o) = righe.alunni;
                schede.docenti(e, o) = righe.docenti;
                break;
            }
            // Counts filled cells, not rejected draws, so the allowance rises only after a full
            // round.
            ++fatte;
        }
    }
    return schede;
}

} // namespace quotello
