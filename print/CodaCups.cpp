// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The questions to the CUPS scheduler, each over a connection that gives up at its deadline.
#include "CodaCups.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quotello {
namespace {

// A scheduler on this machine or the school's network connects in milliseconds; this bounds a
// connection that hangs, within what is left of the deadline.
constexpr int MsConnessioneMassima = 2000;
// How often a waiting question looks whether it is still wanted: the program's end never waits
// longer than that for a silent scheduler.
constexpr double SecondiPassoAttesa = 0.05;
// The backends' own words for a printer they have not reached. The reasons stay "none" while a
// network backend retries, so the message is the only sign; the program's jobs ask for English
// messages, so that the words do not depend on the language of the session. A printer that
// answers passes "Connecting" and "Connected" within a second, on to "Preparing to print."; one
// that took the connection and answers nothing stays at "Connected to printer.".
constexpr const char* MessaggiIrraggiungibile[] = {
    "Connecting to printer.",
    "Connected to printer.",
    "Unable to get printer status.",
    "The printer is not connected.",
    "The printer may not exist or is unavailable at this time.",
    "The printer is not responding.",
    "The printer is unreachable at this time.",
    "Unable to locate printer",
    "Unable to connect to printer",
    "Waiting for printer to become available.",
};
// The same where a backend or a driverless printer says it with a reason (without its suffix).
constexpr const char* MotiviIrraggiungibile[] = {"connecting-to-device", "offline", "timed-out", "shutdown"};

using Http = std::unique_ptr<http_t, void (*)(http_t*)>;
using Risposta = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;
using Destinazione = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

bool Scaduta(const Scadenza& scadenza)
{
    return (scadenza.basta && scadenza.basta->load()) || Orologio::now() >= scadenza.termine;
}

// libcups asks this whenever a wait of SecondiPassoAttesa has gone by: 0 ends the request.
int AncoraAttendi(http_t*, void* dati)
{
    return !Scaduta(*static_cast<const Scadenza*>(dati));
}

Http Connetti(const Scheduler& s, const Scadenza& scadenza)
{
    const auto resto =
        std::chrono::duration_cast<std::chrono::milliseconds>(scadenza.termine - Orologio::now()).count();
    if (resto <= 0 || Scaduta(scadenza))
        return Http(nullptr, httpClose);
    const int ms = static_cast<int>(std::min<long long>(resto, MsConnessioneMassima));
    Http http(httpConnect2(s.server.c_str(), s.porta, nullptr, AF_UNSPEC,
                           static_cast<http_encryption_t>(s.cifratura), 1, ms, nullptr),
              httpClose);
    if (http)
        httpSetTimeout(http.get(), SecondiPassoAttesa, AncoraAttendi, const_cast<Scadenza*>(&scadenza));
    return http;
}

std::string Uri(const char* formato, const std::string& nome)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, formato,
                     nome.c_str());
    return uri;
}

std::string UriLavoro(int lavoro)
{
    return Uri("/jobs/%s", std::to_string(lavoro));
}

ipp_t* Richiesta(ipp_op_t operazione, const Scheduler& s, const char* chiave, const std::string& uri)
{
    ipp_t* richiesta = ippNewRequest(operazione);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, chiave, nullptr, uri.c_str());
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, s.utente.c_str());
    return richiesta;
}

// Sends the request and keeps the answer; null when the scheduler did not answer at all.
Risposta Chiedi(http_t* http, ipp_t* richiesta, const std::string& risorsa = "/")
{
    return Risposta(cupsDoRequest(http, richiesta, risorsa.c_str()), ippDelete);
}

bool Riuscita(const Risposta& risposta)
{
    return risposta && ippGetStatusCode(risposta.get()) <= IPP_STATUS_OK_CONFLICTING;
}

// Why a request got nothing: libcups's own words, unless the wait was ended here (the time was
// up, or the print was called off), when libcups reports whatever errno held.
std::string Motivo(const char* cosa, const Scadenza& scadenza)
{
    if (Scaduta(scadenza))
        return std::string(cosa) + (scadenza.basta && scadenza.basta->load() ? ": interrotto"
                                                                            : ": nessuna risposta entro il limite");
    const char* perche = cupsLastErrorString();
    return std::string(cosa) + (perche && *perche ? std::string(": ") + perche : std::string());
}

const char* Testo(ipp_t* risposta, const char* nome)
{
    ipp_attribute_t* a = risposta ? ippFindAttribute(risposta, nome, IPP_TAG_ZERO) : nullptr;
    return a ? ippGetString(a, 0, nullptr) : nullptr;
}

bool HaMotivo(ipp_attribute_t* motivi, const char* motivo)
{
    for (int i = 0; motivi && i < ippGetCount(motivi); ++i)
        if (const char* m = ippGetString(motivi, i, nullptr); m && std::strcmp(m, motivo) == 0)
            return true;
    return false;
}

// A reason with or without its -report, -warning or -error suffix.
bool MotivoIrraggiungibile(const char* motivo)
{
    const std::string_view m(motivo);
    for (const char* cercato : MotiviIrraggiungibile) {
        const std::string_view c(cercato);
        if (m.substr(0, c.size()) == c &&
            (m.size() == c.size() || m.substr(c.size()) == "-report" || m.substr(c.size()) == "-warning" ||
             m.substr(c.size()) == "-error"))
            return true;
    }
    return false;
}

bool CodaFerma(const cups_dest_t& d)
{
    const char* stato = cupsGetOption("printer-state", d.num_options, d.options);
    return stato && std::strcmp(stato, "5") == 0;
}

// The destination's default paper with its margins; A4 without margins when it states none (a raw
// queue), as the page shrinks to fit anyway.
Carta CartaDi(http_t* http, cups_dest_t* d, cups_dinfo_t* info)
{
    cups_size_t misura{};
    if (info && cupsGetDestMediaDefault(http, d, info, CUPS_MEDIA_FLAGS_DEFAULT, &misura) && misura.width > 0 &&
        misura.length > 0)
        return {misura.width / 100.0,  misura.length / 100.0, misura.left / 100.0,
                misura.top / 100.0,    misura.right / 100.0,  misura.bottom / 100.0};
    return {210, 297, 0, 0, 0, 0};
}

// What the destination does with a job nobody asked to hold: "no-hold", or a hold of its own.
std::string TrattenutaDi(http_t* http, cups_dest_t* d, cups_dinfo_t* info)
{
    ipp_attribute_t* a = info ? cupsFindDestDefault(http, d, info, "job-hold-until") : nullptr;
    const char* valore = a ? ippGetString(a, 0, nullptr) : nullptr;
    return valore && *valore ? valore : "no-hold";
}

// A destination by name, from the scheduler's list over this connection (nullptr when it has
// none of that name): cupsGetNamedDest looks for a name among the network's printers too, over
// connections of its own that no deadline ends.
cups_dest_t* DestinazioneNominata(http_t* http, const std::string& nome)
{
    cups_dest_t* tutte = nullptr;
    const int quante = cupsGetDests2(http, &tutte);
    cups_dest_t* copia = nullptr;
    if (cups_dest_t* trovata = cupsGetDest(nome.c_str(), nullptr, quante, tutte))
        cupsCopyDest(trovata, 0, &copia);
    cupsFreeDests(quante, tutte);
    return copia;
}

bool InviaDocumento(http_t* http, const std::string& coda, int lavoro, const std::string& pdf)
{
    if (cupsStartDocument(http, coda.c_str(), lavoro, "scheda.pdf", CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
        return false;
    return cupsFinishDocument(http, coda.c_str()) <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

Scheduler SchedulerAttuale()
{
    return {cupsServer(), ippPort(), static_cast<int>(cupsEncryption()), cupsUser()};
}

Consegnato ConsegnaAllaPredefinita(const Scheduler& s, const std::string& titolo, const std::string& uuid,
                                   const std::function<std::optional<std::string>(const Carta&)>& disegna,
                                   std::chrono::milliseconds limite, const std::atomic_bool* basta)
{
    return ConsegnaA(s, {}, titolo, uuid, disegna, limite, basta);
}

Consegnato ConsegnaA(const Scheduler& s, const Destinatario& dove, const std::string& titolo, const std::string& uuid,
                    const std::function<std::optional<std::string>(const Carta&)>& disegna,
                    std::chrono::milliseconds limite, const std::atomic_bool* basta)
{
    Consegnato esito;
    // The connection's waits read it: it moves on once the page is drawn.
    Scadenza scadenza{Orologio::now() + limite, basta};
    const Http http = Connetti(s, scadenza);
    if (!http) {
        esito.motivo = Motivo("scheduler irraggiungibile", scadenza);
        return esito;
    }
    const Destinazione d(dove.nome.empty() ? cupsGetNamedDest(http.get(), nullptr, nullptr)
                                           : DestinazioneNominata(http.get(), dove.nome),
                         [](cups_dest_t* dest) { cupsFreeDests(1, dest); });
    if (!d) {
        esito.motivo = Motivo(dove.nome.empty() ? "nessuna destinazione predefinita" : "destinazione sconosciuta",
                              scadenza);
        return esito;
    }
    esito.coda = d->name;
    // A stopped queue would take the job and keep it: for the teacher that is no print.
    const char* accetta = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
    if (CodaFerma(*d) || (accetta && std::strcmp(accetta, "false") == 0)) {
        esito.motivo = "la stampante non stampa: " + esito.coda;
        return esito;
    }
    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(cupsCopyDestInfo(http.get(), d.get()),
                                                                      cupsFreeDestInfo);
    const Carta carta = CartaDi(http.get(), d.get(), info.get());
    const std::string trattenuta = TrattenutaDi(http.get(), d.get(), info.get());
    const std::optional<std::string> pdf = disegna(carta);
    if (!pdf) {
        esito.motivo = "impossibile disegnare la pagina";
        return esito;
    }
    // The drawing is this machine's own work: the scheduler's time to take the page starts now.
    scadenza.termine = Orologio::now() + limite;

    // Created held, so that no half-made job can ever print: not one whose document never
    // arrives, nor one that a scheduler stuck at this moment creates when it wakes up. A
    // scheduler that answers without a job, busy for a moment, is asked once more.
    Risposta creato(nullptr, ippDelete);
    ipp_attribute_t* numero = nullptr;
    for (int tentativo = 0;; ++tentativo) {
        ipp_t* crea = Richiesta(IPP_OP_CREATE_JOB, s, "printer-uri", Uri("/printers/%s", esito.coda));
        ippAddString(crea, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titolo.c_str());
        ippAddString(crea, IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, uuid.c_str());
        ippAddString(crea, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
        cups_option_t* opzioni = nullptr;
        int quante = 0;
        for (const auto& [nome, valore] : dove.opzioni)
            quante = cupsAddOption(nome.c_str(), valore.c_str(), quante, &opzioni);
        cupsEncodeOptions2(crea, quante, opzioni, IPP_TAG_JOB);
        cupsFreeOptions(quante, opzioni);
        // The backends' messages about this job in English, whatever the session's language.
        ipp_attribute_t* lingua = ippFindAttribute(crea, "attributes-natural-language", IPP_TAG_LANGUAGE);
        if (lingua)
            ippSetString(crea, &lingua, 0, "en");
        creato = Chiedi(http.get(), crea, "/printers/" + esito.coda);
        // Unanswered, the request may still be read by the scheduler later.
        if (!creato) {
            esito.forseRimasto = true;
            esito.motivo = Motivo("lavoro non creato", scadenza);
            return esito;
        }
        numero = ippFindAttribute(creato.get(), "job-id", IPP_TAG_INTEGER);
        if (Riuscita(creato) && numero)
            break;
        const ipp_status_t stato = ippGetStatusCode(creato.get());
        const bool passeggero = stato <= IPP_STATUS_OK_CONFLICTING || stato == IPP_STATUS_ERROR_BUSY ||
                                stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                                stato == IPP_STATUS_ERROR_TEMPORARY;
        if (tentativo > 0 || !passeggero || Scaduta(scadenza)) {
            esito.motivo = std::string("lavoro rifiutato: ") + ippErrorString(stato);
            return esito;
        }
    }
    esito.lavoro = ippGetInteger(numero, 0);
    esito.forseRimasto = true;
    if (!InviaDocumento(http.get(), esito.coda, esito.lavoro, *pdf)) {
        esito.motivo = Motivo("pagina non consegnata", scadenza);
        return esito;
    }
    // Let go as the destination lets go of any job: at once, or after its own hold.
    Risposta lasciato(nullptr, ippDelete);
    if (trattenuta == "indefinite") {
        esito.riuscito = true;
    } else if (trattenuta == "no-hold") {
        lasciato = Chiedi(http.get(), Richiesta(IPP_OP_RELEASE_JOB, s, "job-uri", UriLavoro(esito.lavoro)));
        esito.riuscito = Riuscita(lasciato);
    } else {
        ipp_t* cambia = Richiesta(IPP_OP_SET_JOB_ATTRIBUTES, s, "job-uri", UriLavoro(esito.lavoro));
        ippAddString(cambia, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, trattenuta.c_str());
        lasciato = Chiedi(http.get(), cambia);
        esito.riuscito = Riuscita(lasciato);
    }
    if (!esito.riuscito)
        esito.motivo = Motivo("lavoro non rilasciato", scadenza);
    esito.forseRimasto = !esito.riuscito;
    return esito;
}

StatoLavoro Interroga(const Scheduler& s, const std::string& coda, int lavoro, const std::string& uuid,
                      bool interrotto, const Scadenza& scadenza)
{
    StatoLavoro stato;
    const Http http = Connetti(s, scadenza);
    if (!http)
        return stato;
    ipp_t* richiesta = Richiesta(IPP_OP_GET_JOB_ATTRIBUTES, s, "job-uri", UriLavoro(lavoro));
    static const char* const Chiesti[] = {"job-state", "job-state-reasons", "job-uuid"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, Chiesti);
    const Risposta risposta = Chiedi(http.get(), richiesta);
    if (!risposta)
        return stato;
    const char* marca = Testo(risposta.get(), "job-uuid");
    if (ippGetStatusCode(risposta.get()) == IPP_STATUS_ERROR_NOT_FOUND || (marca && uuid != marca)) {
        // Gone, or its number given to another job: a scheduler that keeps finished jobs would
        // still show ours had it printed; one that keeps none forgets a printed job at once, and
        // only a break in its answers tells that it lost ours.
        if (marca) {
            stato.corso = Corso::Fallito;
            return stato;
        }
        ipp_t* finiti = Richiesta(IPP_OP_GET_JOBS, s, "printer-uri", "ipp://localhost/");
        ippAddString(finiti, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "completed");
        ippAddInteger(finiti, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
        ippAddString(finiti, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
        const Risposta elenco = Chiedi(http.get(), finiti);
        if (!Riuscita(elenco))
            return stato;
        const bool storia = ippFindAttribute(elenco.get(), "job-id", IPP_TAG_INTEGER) != nullptr;
        stato.corso = storia || interrotto ? Corso::Fallito : Corso::Finito;
        return stato;
    }
    ipp_attribute_t* attributo = ippFindAttribute(risposta.get(), "job-state", IPP_TAG_ENUM);
    if (!attributo)
        return stato;
    ipp_attribute_t* motivi = ippFindAttribute(risposta.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    switch (static_cast<ipp_jstate_t>(ippGetInteger(attributo, 0))) {
    case IPP_JSTATE_COMPLETED: stato.corso = Corso::Finito; return stato;
    // Whoever cancelled their own job knows it did not print.
    case IPP_JSTATE_CANCELED:
        stato.corso = HaMotivo(motivi, "job-canceled-by-user") ? Corso::Finito : Corso::Fallito;
        return stato;
    case IPP_JSTATE_ABORTED: stato.corso = Corso::Fallito; return stato;
    // Held as someone asked (the queue's own default, a release at the copier, the printer
    // itself): the job is theirs now, untouched. A hold the scheduler put on its own, because the
    // job could not be sent, is a printer that does not print.
    case IPP_JSTATE_HELD:
        if (HaMotivo(motivi, "job-hold-until-specified")) {
            stato.corso = Corso::Trattenuto;
            return stato;
        }
        break;
    case IPP_JSTATE_STOPPED: break;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_PROCESSING: {
        ipp_t* domanda = Richiesta(IPP_OP_GET_PRINTER_ATTRIBUTES, s, "printer-uri", Uri("/printers/%s", coda));
        static const char* const DellaCoda[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
        ippAddStrings(domanda, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                      DellaCoda);
        const Risposta dellaCoda = Chiedi(http.get(), domanda);
        ipp_attribute_t* statoCoda =
            Riuscita(dellaCoda) ? ippFindAttribute(dellaCoda.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
        if (!statoCoda)
            return stato;
        if (ippGetInteger(statoCoda, 0) != IPP_PSTATE_STOPPED) {
            stato.corso = Corso::InCorso;
            ipp_attribute_t* dellaStampante =
                ippFindAttribute(dellaCoda.get(), "printer-state-reasons", IPP_TAG_KEYWORD);
            for (int i = 0; dellaStampante && i < ippGetCount(dellaStampante); ++i)
                if (const char* m = ippGetString(dellaStampante, i, nullptr); m && MotivoIrraggiungibile(m))
                    stato.dispositivoIrraggiungibile = true;
            if (const char* messaggio = Testo(dellaCoda.get(), "printer-state-message"))
                for (const char* cercato : MessaggiIrraggiungibile)
                    if (std::strncmp(messaggio, cercato, std::strlen(cercato)) == 0)
                        stato.dispositivoIrraggiungibile = true;
            return stato;
        }
        break;
    }
    }
    // Waiting in a stopped queue, or held since it could not be sent: the teacher is told it did
    // not print, so it must not come out later, unasked, when the printer is back.
    cupsCancelJob2(http.get(), coda.c_str(), lavoro, 0);
    stato.corso = Corso::Fallito;
    return stato;
}

std::optional<std::vector<std::string>> CancellaMarcati(const Scheduler& s, const std::string& coda,
                                                        const std::vector<std::string>& uuid,
                                                        const Scadenza& scadenza)
{
    const Http http = Connetti(s, scadenza);
    if (!http)
        return std::nullopt;
    ipp_t* richiesta = Richiesta(IPP_OP_GET_JOBS, s, "printer-uri", Uri("/printers/%s", coda));
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    static const char* const Chiesti[] = {"job-id", "job-uuid"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, Chiesti);
    const Risposta risposta = Chiedi(http.get(), richiesta);
    if (!Riuscita(risposta))
        return std::nullopt;
    std::vector<std::string> trovati;
    // One group of attributes a job, in the scheduler's order; a nameless one ends each group.
    int numero = 0;
    const char* marca = nullptr;
    const auto fineGruppo = [&] {
        if (numero > 0 && marca && std::find(uuid.begin(), uuid.end(), marca) != uuid.end() &&
            cupsCancelJob2(http.get(), coda.c_str(), numero, 0) <= IPP_STATUS_OK_CONFLICTING)
            trovati.emplace_back(marca);
        numero = 0;
        marca = nullptr;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(risposta.get()); a; a = ippNextAttribute(risposta.get())) {
        const char* nome = ippGetName(a);
        if (!nome)
            fineGruppo();
        else if (std::strcmp(nome, "job-id") == 0)
            numero = ippGetInteger(a, 0);
        else if (std::strcmp(nome, "job-uuid") == 0)
            marca = ippGetString(a, 0, nullptr);
    }
    fineGruppo();
    return trovati;
}

std::optional<Destinazioni> ElencaDestinazioni(const Scheduler& s, const Scadenza& scadenza)
{
    const Http http = Connetti(s, scadenza);
    if (!http)
        return std::nullopt;
    cups_dest_t* tutte = nullptr;
    const int quante = cupsGetDests2(http.get(), &tutte);
    // No destination at all and an error other than "none added": the scheduler did not answer.
    if (quante == 0 && (Scaduta(scadenza) || (cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
                                              cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)))
        return std::nullopt;
    Destinazioni elenco;
    for (int i = 0; i < quante; ++i) {
        if (tutte[i].is_default)
            elenco.predefinita = tutte[i].name;
        // One entry per queue: the user's instances of a queue print there too.
        if (!tutte[i].instance)
            elenco.nomi.emplace_back(tutte[i].name);
    }
    cupsFreeDests(quante, tutte);
    return elenco;
}

} // namespace quotello
