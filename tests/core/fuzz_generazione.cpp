// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the generation: every level, any range of templates, any counts, arbitrary draw
// sequences. Every cell within the counts must be a sound pair of lines for the level, and
// nothing outside the counts may be written.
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
    const Livello& livello = Livelli[dati[0] % Livelli.size()];
    // A kind of the start window's list, or any range of templates within the table.
    TipoEsercizio tipo = TipiEsercizio[dati[1] % TipiEsercizio.size()];
    if (dati[1] >= 192) {
        const int da = dati[2] % 12 + 1;
        tipo.da = static_cast<std::int16_t>(da);
        tipo.a = static_cast<std::int16_t>(da + dati[3] % (13 - da));
    }
    const Conteggi conteggi{dati[4] % (MaxEsercizi + 1), dati[5] % (MaxOperazioni + 1)};

    FonteDaDati fonte(dati + 6, n - 6);
    const Schede nuove = GeneraScheda({livello, tipo}, conteggi, fonte);
    Schede schede;
    for (Scheda* s : {&schede.alunni, &schede.docenti})
        for (int e = 1; e <= MaxEsercizi; ++e)
            for (int o = 1; o <= MaxOperazioni; ++o)
                (*s)(e, o) = Riga("x");
    schede.Rinnova(nuove, conteggi);

    for (int e = 1; e <= MaxEsercizi; ++e) {
        for (int o = 1; o <= MaxOperazioni; ++o) {
            const std::string alunni(schede.alunni(e, o).Testo());
            const std::string docenti(schede.docenti(e, o).Testo());
            const bool dentro = e <= conteggi.esercizi && o <= conteggi.operazioni;
            if (!dentro) {
                if (alunni != "x" || docenti != "x" || !nuove.alunni(e, o).Vuota() ||
                    !nuove.docenti(e, o).Vuota())
                    Guasto("cell outside the counts written", e, o, docenti);
                continue;
            }
            const test::Lettura lettura = test::LeggiRiga(alunni, docenti, livello);
            if (!lettura.errore.empty())
                Guasto(lettura.errore.c_str(), e, o, docenti);
        }
    }
    return 0;
}
