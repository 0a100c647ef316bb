// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the generation: arbitrary levels, kinds, counts and draw sequences. Every cell written
// must be a sound pair of lines for a real level, and nothing outside the counts may change.
#include "FonteScriptata.h"
#include "LetturaRiga.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace quotello;

// Draws taken from the input, two bytes each; when the input runs out a real generator seeded
// from it goes on, so that the rejection loops always end.
class FonteDaDati final : public FonteCasuale {
public:
    FonteDaDati(const std::uint8_t* dati, std::size_t n)
        : dati_(dati), n_(n), riserva_([] { return 0.0f; }, Seme(dati, n))
    {
    }
    double Estrai() override
    {
        if (n_ >= 2) {
            const unsigned v = dati_[0] | (dati_[1] << 8);
            dati_ += 2;
            n_ -= 2;
            return v / 65536.0;
        }
        return riserva_.Estrai();
    }
    void Rimescola() override { riserva_.Rimescola(); }

private:
    static std::uint64_t Seme(const std::uint8_t* d, std::size_t n)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ d[i]) * 1099511628211ull;
        return h;
    }
    const std::uint8_t* dati_;
    std::size_t n_;
    GeneratoreCasuale riserva_;
};

[[noreturn]] void Guasto(const char* cosa, int e, int o, const std::string& riga)
{
    std::fprintf(stderr, "%s at exercise %d operation %d: '%s'\n", cosa, e, o, riga.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    if (n < 6)
        return 0;
    Modulo2 m;
    std::int16_t livello;
    std::memcpy(&livello, dati, 2);
    const std::int16_t codice = livello % 6; // 0 and 5 stand for "no level": nothing is drawn
    const Livello* scelto = TrovaLivello(codice);
    const std::uint8_t tipo = dati[2];
    // The sheet set up as the windows set it up, for a level and a kind of the start window ...
    PreparaScheda(m, scelto ? *scelto : Livelli[0], TipiEsercizio[tipo % 3]);
    // ... then what no window sets: a level outside 1..4, any range of templates within the grid
    // of numbers, any count the declared grid holds.
    if (!scelto)
        m.Livello = codice;
    if (tipo >= 192) {
        m.TipoDa = static_cast<std::int16_t>(dati[2] % 16 - 2);
        m.TipoA = static_cast<std::int16_t>(dati[3] % 16 - 2);
    }
    m.NumEsercizi = static_cast<std::int16_t>(dati[4] % (UltimoEsercizioDichiarato + 1));
    m.NumOperazioni = static_cast<std::int16_t>(dati[5] % (UltimaOperazioneDichiarata + 1));
    for (auto* s : {&m.SchedaAlunni, &m.SchedaDocenti})
        for (auto& esercizio : *s)
            esercizio.fill("x");

    FonteDaDati fonte(dati + 6, n - 6);
    GeneraScheda(m, fonte);

    const Livello* l = TrovaLivello(m.Livello);
    for (int e = 0; e <= UltimoEsercizioDichiarato; ++e) {
        for (int o = 0; o <= UltimaOperazioneDichiarata; ++o) {
            const std::string& alunni = m.SchedaAlunni[e][o];
            const std::string& docenti = m.SchedaDocenti[e][o];
            const bool dentro = e >= 1 && e <= m.NumEsercizi && o >= 1 && o <= m.NumOperazioni;
            if (alunni == "x" || !dentro) {
                if (alunni != "x" || docenti != "x")
                    Guasto("cell outside the counts written", e, o, docenti);
                continue;
            }
            if (!l)
                continue; // no level: nothing drawn, the empty operands join as ""
            const test::Lettura lettura = test::LeggiRiga(alunni, docenti, *l);
            if (!lettura.errore.empty())
                Guasto(lettura.errore.c_str(), e, o, docenti);
        }
    }
    return 0;
}
