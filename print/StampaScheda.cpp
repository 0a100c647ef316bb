// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The print commands and the page: everything goes through the Stampante operations, in the
// order the page is laid out.
#include "StampaScheda.h"

#include "TestiStampa.h"

#include <charconv>

namespace quotello {
namespace {

void Scrivi(Stampante& s, Posto posto, std::string_view testo)
{
    s.CurrentX(posto.x);
    s.CurrentY(posto.y);
    s.Print(std::string(testo));
}

int Numero(std::string_view testo)
{
    int n = 0;
    std::from_chars(testo.data(), testo.data() + testo.size(), n);
    return n;
}

// Exercises 1..NumEsercizi, each from its first operation down. An empty cell is skipped
// altogether (no position, no text): it would print nothing anyway.
void RigheEsercizi(Modulo2& m, Stampante& s)
{
    s.FontSize(m.TipoStampa == TipoStampaAlunni ? PuntiRigheAlunni : PuntiRigheAltre);
    for (int e = 1; e <= m.NumEsercizi; ++e) {
        const PostoEsercizio& posto = PostiEsercizi.at(e - 1);
        for (int o = 1; o <= m.NumOperazioni; ++o) {
            m.RigaBase = posto.rigaBase;
            const std::string& riga = m.SchedaStampa.at(e).at(o);
            if (riga.empty())
                continue;
            s.CurrentX(posto.x);
            s.CurrentY(Numero(m.RigaBase) + PassoRiga * (o - posto.k));
            s.Print(riga);
        }
    }
}

void PiePagina(Modulo2& m, Stampante& s)
{
    s.FontSize(PuntiPiede);
    Scrivi(s, PostoArgomento, m.Argomento);
    Scrivi(s, PostoLivello, std::string(PrefissoLivello) + m.DescrLivello);
    Scrivi(s, PostoNotaPiede, m.NotaPiede);
}

void Comando(Modulo2& m, std::int16_t tipo, Stampante& stampante, const Avviso& avviso)
{
    m.TipoStampa = tipo;
    m.NotaPiede = NotaPiedeScheda;
    StampaScheda(m, stampante, avviso);
}

void Comando(Modulo2& m, std::int16_t tipo, const FabbricaStampante& fabbrica, const Avviso& avviso,
             const Consegna& consegna)
{
    m.TipoStampa = tipo;
    m.NotaPiede = NotaPiedeScheda;
    std::unique_ptr<Stampante> stampante;
    try {
        stampante = fabbrica();
    } catch (const ErroreStampante&) {
    }
    if (!stampante) {
        avviso(std::string(MessaggioProblemaStampa));
        return;
    }
    StampaScheda(m, *stampante, avviso);
    std::unique_ptr<Lavoro> lavoro = stampante->LavoroConsegnato();
    if (lavoro && consegna)
        consegna(std::move(lavoro));
}

} // namespace

void StampaAlunni(Modulo2& m, Stampante& stampante, const Avviso& avviso)
{
    Comando(m, TipoStampaAlunni, stampante, avviso);
}

void StampaDocenti(Modulo2& m, Stampante& stampante, const Avviso& avviso)
{
    Comando(m, TipoStampaDocenti, stampante, avviso);
}

void StampaAlunni(Modulo2& m, const FabbricaStampante& fabbrica, const Avviso& avviso,
                  const Consegna& consegna)
{
    Comando(m, TipoStampaAlunni, fabbrica, avviso, consegna);
}

void StampaDocenti(Modulo2& m, const FabbricaStampante& fabbrica, const Avviso& avviso,
                   const Consegna& consegna)
{
    Comando(m, TipoStampaDocenti, fabbrica, avviso, consegna);
}

std::optional<std::string> CercaCourier(Stampante& stampante)
{
    const int n = stampante.FontCount();
    for (int i = 0; i < n; ++i) {
        std::string nome = stampante.Fonts(i);
        for (std::string_view courier : FacceCourier)
            if (nome == courier)
                return nome;
    }
    return std::nullopt;
}

void Intestazione(Modulo2& m, Stampante& stampante)
{
    stampante.CurrentX(PostoNome.x);
    stampante.CurrentY(PostoNome.y);
    stampante.FontSize(PuntiNome);
    stampante.Print(std::string(RigaNome));
    stampante.CurrentX(PostoTipo.x);
    stampante.CurrentY(PostoTipo.y);
    stampante.FontSize(PuntiTipo);
    stampante.Print(m.DescrTipo);
}

void StampaScheda(Modulo2& m, Stampante& stampante, const Avviso& avviso)
{
    // Whatever step fails, the half-made page is dropped before the message is shown, and the
    // program goes on with its sheets untouched.
    try {
        const std::optional<std::string> faccia = CercaCourier(stampante);
        if (!faccia) {
            avviso(std::string(MessaggioFontMancante));
            return;
        }
        stampante.FontName(*faccia);
        Intestazione(m, stampante);
        RigheEsercizi(m, stampante);
        PiePagina(m, stampante);
        stampante.EndDoc();
    } catch (const ErroreStampante&) {
        stampante.KillDoc();
        avviso(std::string(MessaggioProblemaStampa));
    }
}

} // namespace quotello
