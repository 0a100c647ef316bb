// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The print commands and the page: everything goes through the Stampante operations, in the
// order the page is laid out.
#include "StampaScheda.h"

#include "TestiStampa.h"

namespace quotello {
namespace {

void Scrivi(Stampante& s, Posto posto, std::string_view testo)
{
    s.CurrentX(posto.x);
    s.CurrentY(posto.y);
    s.Print(std::string(testo));
}

// The name line and the kind line.
void Intestazione(const Pagina& pagina, Stampante& s)
{
    s.CurrentX(PostoNome.x);
    s.CurrentY(PostoNome.y);
    s.FontSize(PuntiNome);
    s.Print(std::string(RigaNome));
    s.CurrentX(PostoTipo.x);
    s.CurrentY(PostoTipo.y);
    s.FontSize(PuntiTipo);
    s.Print(pagina.tipo);
}

// Exercises 1..esercizi, each from its first operation down. An empty cell is skipped
// altogether (no position, no text): it would print nothing anyway.
void RigheEsercizi(const Pagina& pagina, Stampante& s)
{
    s.FontSize(pagina.puntiRighe);
    for (int e = 1; e <= pagina.conteggi.esercizi; ++e) {
        const PostoEsercizio& posto = PostiEsercizi.at(static_cast<std::size_t>(e - 1));
        for (int o = 1; o <= pagina.conteggi.operazioni; ++o) {
            const Riga& riga = pagina.righe(e, o);
            if (riga.Vuota())
                continue;
            s.CurrentX(posto.x);
            s.CurrentY(posto.rigaBase + PassoRiga * (o - posto.k));
            s.Print(std::string(riga.Testo()));
        }
    }
}

void PiePagina(const Pagina& pagina, Stampante& s)
{
    s.FontSize(PuntiPiede);
    Scrivi(s, PostoArgomento, pagina.argomento);
    Scrivi(s, PostoLivello, std::string(PrefissoLivello) + pagina.livello);
    Scrivi(s, PostoNotaPiede, pagina.nota);
}

} // namespace

Pagina Pagina::Di(TipoStampa tipo, const Scelta& scelta, Conteggi conteggi, const Scheda& schedaStampa)
{
    return {std::string(scelta.tipo.descrizione),
            std::string(scelta.livello.descrizione),
            std::string(ArgomentoDivisioni),
            std::string(NotaPiedeScheda),
            tipo == TipoStampa::Alunni ? PuntiRigheAlunni : PuntiRigheAltre,
            conteggi,
            schedaStampa};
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

void Stampa(const Pagina& pagina, Stampante& stampante, const Avviso& avviso)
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
        Intestazione(pagina, stampante);
        RigheEsercizi(pagina, stampante);
        PiePagina(pagina, stampante);
        stampante.EndDoc();
    } catch (const ErroreStampante&) {
        stampante.KillDoc();
        avviso(std::string(MessaggioProblemaStampa));
    }
}

void Stampa(const Pagina& pagina, const FabbricaStampante& fabbrica, const Avviso& avviso,
            const Consegna& consegna)
{
    std::unique_ptr<Stampante> stampante;
    try {
        stampante = fabbrica();
    } catch (const ErroreStampante&) {
    }
    if (!stampante) {
        avviso(std::string(MessaggioProblemaStampa));
        return;
    }
    Stampa(pagina, *stampante, avviso);
    std::unique_ptr<Lavoro> lavoro = stampante->LavoroConsegnato();
    if (lavoro && consegna)
        consegna(std::move(lavoro));
}

} // namespace quotello
