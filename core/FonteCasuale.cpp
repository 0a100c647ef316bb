// The clock-mixed random source (splitmix64 steps over a 64-bit state).
#include "FonteCasuale.h"

#include <bit>
#include <chrono>
#include <ctime>
#include <utility>

namespace quotello {

float SecondiDallaMezzanotte()
{
    using namespace std::chrono;
    const auto adesso = system_clock::now();
    const std::time_t t = system_clock::to_time_t(adesso);
    std::tm locale{};
    localtime_r(&t, &locale);
    const auto frazione = duration_cast<microseconds>(adesso.time_since_epoch()) % seconds(1);
    return static_cast<float>(locale.tm_hour * 3600 + locale.tm_min * 60 + locale.tm_sec) +
           static_cast<float>(frazione.count()) / 1e6f;
}

GeneratoreCasuale::GeneratoreCasuale(Orologio orologio, std::uint64_t stato)
    : orologio_(std::move(orologio)), stato_(stato)
{
}

std::uint64_t GeneratoreCasuale::Avanza()
{
    std::uint64_t z = (stato_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double GeneratoreCasuale::Estrai()
{
    // The top 53 bits give every double in [0, 1) on a 2^-53 grid, never 1 itself.
    return static_cast<double>(Avanza() >> 11) * 0x1.0p-53;
}

void GeneratoreCasuale::Rimescola()
{
    const auto tempo = std::bit_cast<std::uint32_t>(orologio_());
    stato_ ^= static_cast<std::uint64_t>(tempo) * 0xD6E8FEB86659FD93ull;
    Avanza();
}

} // namespace quotello
