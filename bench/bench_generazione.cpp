// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What one whole sheet costs against its floor: the same number of uniform draws, no re-seed, no text.
#include "Generazione.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quotello;

// Counts the draws of the real source so that the floor can make just as many.
class FonteContata final : public FonteCasuale {
public:
    double Estrai() override
    {
        ++estratte;
        return vera.Estrai();
    }
    void Rimescola() override { vera.Rimescola(); }
    GeneratoreCasuale vera;
    long estratte = 0;
};

// A sheet of the kind that draws from every template.
Scelta Scelta(std::int16_t livello)
{
    return {*TrovaLivello(livello), TipiEsercizio[2]};
}

long EstrazioniPerScheda(std::int16_t livello)
{
    FonteContata fonte;
    constexpr int prove = 2000;
    for (int i = 0; i < prove; ++i)
        benchmark::DoNotOptimize(GeneraScheda(Scelta(livello), {}, fonte));
    return fonte.estratte / prove;
}

void BM_GeneraScheda(benchmark::State& state)
{
    const quotello::Scelta scelta = Scelta(static_cast<std::int16_t>(state.range(0)));
    GeneratoreCasuale fonte;
    for (auto _ : state) {
        Schede schede = GeneraScheda(scelta, {}, fonte);
        benchmark::DoNotOptimize(schede);
        benchmark::ClobberMemory();
    }
}

void BM_DrawFloor(benchmark::State& state)
{
    const long estrazioni = EstrazioniPerScheda(static_cast<std::int16_t>(state.range(0)));
    GeneratoreCasuale generatore;
    // Drawn through the interface, as the generation draws (its tests script the source), and
    // hidden from the optimiser so that the calls are not devirtualised: the floor is the draws.
    FonteCasuale* fonte = &generatore;
    benchmark::DoNotOptimize(fonte);
    for (auto _ : state) {
        double somma = 0;
        for (long i = 0; i < estrazioni; ++i)
            somma += fonte->Estrai();
        benchmark::DoNotOptimize(somma);
    }
    state.counters["draws"] = static_cast<double>(estrazioni);
}

BENCHMARK(BM_GeneraScheda)->DenseRange(1, 4);
BENCHMARK(BM_DrawFloor)->DenseRange(1, 4);

} // namespace
