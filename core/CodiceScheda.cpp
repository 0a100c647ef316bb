// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the reprint code: base 31 digits and a weighted check modulo 31.
#include "CodiceScheda.h"

#include "FonteSemenzata.h"

#include <array>
#include <cassert>

namespace quotello {
namespace {

// Packs a sheet's choices and seed into one number, writes it as seven base 31 digits plus a check
// digit, and undoes this when a code is typed back. Writing first refuses fields outside the
// format; reading decodes UTF-8, drops separators, then tests length, check and seed range before
// unpacking. The packing order in ScriviCodice and the unpacking order in LeggiCodice mirror each
// other and must change together, or printed codes would read back as other sheets.
constexpr std::uint64_t Base = AlfabetoCodice.size();
// With a prime base, a weight of 1 to 8 times a nonzero digit difference is never a multiple of
// 31, so one wrong character always upsets the check.
static_assert(Base == 31, "the check needs a prime number of characters");
constexpr std::uint64_t Scelte = 4 * 3 * 3 * 2 * 4;
// 8 is the check's own weight; 4 * 8 = 32 = 1 modulo 31.
constexpr std::uint64_t InversoDiOtto = 4;

constexpr std::uint64_t Potenza(std::uint64_t b, int e)
{
    std::uint64_t r = 1;
    for (int i = 0; i < e; ++i)
        r *= b;
    return r;
}
// 2^26 * 288 = 19327352832, below 31^7 = 27512614111. The numbers left over are those LeggiCodice
// reports as Sconosciuto.
static_assert(SemiCodice * Scelte <= Potenza(Base, LunghezzaCodice - 1), "the number fits 7 digits");

int IndiceEsercizi(int esercizi)
{
    return esercizi == 4 ? 0 : esercizi == 8 ? 1 : esercizi == 12 ? 2 : -1;
}

int IndiceOperazioni(int operazioni)
{
    return operazioni == 5 ? 0 : operazioni == 10 ? 1 : -1;
}

int Valore(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        c = c - U'a' + U'A';
    // The bound comes before the narrowing to char, which could otherwise turn a character beyond
    // ASCII into a letter of the alphabet.
    const std::size_t dove = c < 128 ? AlfabetoCodice.find(static_cast<char>(c)) : std::string_view::npos;
    return dove == std::string_view::npos ? -1 : static_cast<int>(dove);
}

// One character of UTF-8 from `testo` at `i`, which moves past it; a broken sequence reads as
// U+FFFD.
char32_t Carattere(std::string_view testo, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(testo[i++]);
    if (b < 0x80)
        return b;
    int seguito = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (seguito < 0)
        return U'\uFFFD';
    char32_t c = b & (0x3F >> seguito);
    for (; seguito > 0; --seguito) {
        // The offending byte is not consumed, so the next call starts from it.
        if (i >= testo.size() || (static_cast<unsigned char>(testo[i]) & 0xC0) != 0x80)
            return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(testo[i++]) & 0x3F);
    }
    return c;
}

} // namespace

bool CodificabileCodice(const DatiCodice& d)
{
    return d.livello >= 1 && d.livello <= 4 && d.tipo >= 0 && d.tipo <= 2 &&
           IndiceEsercizi(d.conteggi.esercizi) >= 0 && IndiceOperazioni(d.conteggi.operazioni) >= 0 &&
           d.seme < SemiCodice;
}

std::optional<std::string> ScriviCodice(const DatiCodice& d)
{
    if (!CodificabileCodice(d))
        return std::nullopt;
    // Mixed radix, last field fastest: level 2, kind 1, 8 exercises, 10 operations and both rules
    // give 4, 13, 27, then 27 * 4 + 3 = 111.
    const std::uint64_t scelte =
        ((((static_cast<std::uint64_t>(d.livello - 1) * 3 + static_cast<std::uint64_t>(d.tipo)) * 3 +
           static_cast<std::uint64_t>(IndiceEsercizi(d.conteggi.esercizi))) *
              2 +
          static_cast<std::uint64_t>(IndiceOperazioni(d.conteggi.operazioni))) *
         4) +
        (d.regole.senzaRipetute ? 1u : 0u) + (d.regole.senzaBanali ? 2u : 0u);
    std::uint64_t v = d.seme * Scelte + scelte;
    std::array<std::uint64_t, LunghezzaCodice> cifre{};
    // Filled from the least significant digit backwards; the last place stays free for the check.
    for (int i = LunghezzaCodice - 2; i >= 0; --i) {
        cifre[static_cast<std::size_t>(i)] = v % Base;
        v /= Base;
    }
    std::uint64_t somma = 0;
    for (std::size_t i = 0; i + 1 < cifre.size(); ++i)
        somma += (i + 1) * cifre[i];
    // Solves somma + 8 * check = 0 modulo 31. With seed 1 and choices 111, V is 399, digits 12 and
    // 27 in places 6 and 7; the sum 261 leaves 13, and 18 * 4 modulo 31 gives 10: "2222-2EWC".
    cifre.back() = (Base - somma % Base) % Base * InversoDiOtto % Base;
    std::string codice;
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        if (i == 4)
            codice += '-';
        codice += AlfabetoCodice[cifre[i]];
    }
    return codice;
}

LetturaCodice LeggiCodice(std::string_view testo)
{
    LetturaCodice lettura;
    std::array<std::uint64_t, LunghezzaCodice> cifre{};
    int n = 0;
    for (std::size_t i = 0; i < testo.size();) {
        const char32_t c = Carattere(testo, i);
        if (c == U' ' || c == U'-' || c == U'\t' || c == U'\u00A0')
            continue;
        const int v = Valore(c);
        if (v < 0) {
            lettura.errore = ErroreCodice::Carattere;
            lettura.carattere = c;
            return lettura;
        }
        // Extra characters are counted but not stored, so the length error can tell the real
        // number.
        if (n < LunghezzaCodice)
            cifre[static_cast<std::size_t>(n)] = static_cast<std::uint64_t>(v);
        ++n;
    }
    lettura.lunghezza = n;
    if (n == 0) {
        lettura.errore = ErroreCodice::Vuoto;
        return lettura;
    }
    if (n != LunghezzaCodice) {
        lettura.errore = ErroreCodice::Lunghezza;
        return lettura;
    }
    std::uint64_t somma = 0, v = 0;
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        somma += (i + 1) * cifre[i];
        if (i + 1 < cifre.size())
            v = v * Base + cifre[i];
    }
    if (somma % Base != 0) {
        lettura.errore = ErroreCodice::Controllo;
        return lettura;
    }
    DatiCodice d;
    d.seme = static_cast<std::uint32_t>(v / Scelte);
    std::uint64_t scelte = v % Scelte;
    if (v / Scelte >= SemiCodice) {
        lettura.errore = ErroreCodice::Sconosciuto;
        return lettura;
    }
    // Fields come off in reverse order of packing: 111 gives both rules, then 27 gives 10
    // operations, 13 gives 8 exercises, 4 gives kind 1 and level 2.
    d.regole.senzaBanali = (scelte & 2) != 0;
    d.regole.senzaRipetute = (scelte & 1) != 0;
    scelte /= 4;
    d.conteggi.operazioni = scelte % 2 == 0 ? 5 : 10;
    scelte /= 2;
    d.conteggi.esercizi = static_cast<int>(4 * (scelte % 3 + 1));
    scelte /= 3;
    d.tipo = static_cast<int>(scelte % 3);
    d.livello = static_cast<std::int16_t>(scelte / 3 + 1);
    lettura.dati = d;
    return lettura;
}

Scelta SceltaDelCodice(const DatiCodice& dati)
{
    // The table lookups below rely on this; data from a successful LeggiCodice meets it.
    assert(CodificabileCodice(dati));
    return {*TrovaLivello(dati.livello), TipiEsercizio[static_cast<std::size_t>(dati.tipo)]};
}

Schede SchedeDelCodice(const DatiCodice& dati)
{
    // A fresh source for each call, so the draws start from the code's seed every time.
    FonteSemenzata fonte(dati.seme);
    return GeneraSchedaConRegole(SceltaDelCodice(dati), dati.conteggi, dati.regole, fonte);
}

} // namespace quotello
