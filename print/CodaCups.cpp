// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The questions to the CUPS scheduler, each over a connection that gives up at its deadline.
#include "CodaCups.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/socket.h>

namespace quotello {
namespace {

// The backends' own words for a printer they have not reached. The reasons stay "none" while a
// network backend retries, so the message is the only sign; the program's jobs ask for English
// messages, so that the words do not depend on the language of the session. Never "Connected to
// printer.": the socket, USB and LPD backends say it for the whole time they stream a job, minutes
// for a class set, and count no pages meanwhile.
constexpr const char* MessaggiIrraggiungibile[] = {
    "Connecting to printer.",
    "Unable to get printer status.",
    "The printer is not connected.",
    "The printer may not exist or is unavailable at this time.",
    "The printer is not responding.",
    "The printer is unreachable at this time.",
    "Unable to locate printer",
    "Unable to connect to printer",
    "Waiting for printer to become available.",
};
// The same where a backend or a driverless printer says it with a reason (without its suffix),
// a keyword whatever the language of its messages.
constexpr const char* MotiviIrraggiungibile[] = {"connecting-to-device", "offline", "timed-out", "shutdown"};

// One connection to the scheduler, known to the print's Interruttore while it lives.
class Connessione {
public:
    Connessione(http_t* http, Interruttore* basta) : http_(http), basta_(basta) {}
    ~Connessione()
    {
        if (basta_)
            basta_->Togli(http_);
        httpClose(http_);
    }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;
    http_t* get() const { return http_; }

private:
    http_t* const http_;
    Interruttore* const basta_;
};
using Http = std::unique_ptr<Connessione>;
using Risposta = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;
using Destinazione = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

bool Interrotta(const Scadenza& scadenza)
{
    return scadenza.basta && scadenza.basta->Interrotto();
}

// libcups asks this once the scheduler has said nothing for the whole bound: 0 ends the request.
int Silenzio(http_t*, void*)
{
    return 0;
}

// A queue that wants a password gets none: libcups would ask on the terminal the program was
// started from, and wait there.
const char* NessunaPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

Http Connetti(const Scheduler& s, const Scadenza& scadenza)
{
    if (Interrotta(scadenza))
        return nullptr;
    // libcups keeps the callback per thread.
    cupsSetPasswordCB2(NessunaPassword, nullptr);
    const int ms = static_cast<int>(scadenza.silenzio.count());
    http_t* http = httpConnect2(s.server.c_str(), s.porta, nullptr, AF_UNSPEC,
                                static_cast<http_encryption_t>(s.cifratura), 1, ms, nullptr);
    if (!http)
        return nullptr;
    // Every wait for a word from the scheduler (the answer's head, its body, room to write) ends
    // after the bound of silence, however long the whole conversation.
    httpSetTimeout(http, static_cast<double>(ms) / 1000.0, Silenzio, nullptr);
    if (scadenza.basta && !scadenza.basta->Aggiungi(http)) {
        httpClose(http);
        return nullptr;
    }
    return std::make_unique<Connessione>(http, scadenza.basta);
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
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 s.utente.c_str());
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

// A request that got no answer was refused by the queue's policy (its answer an HTTP error, a
// password it wanted), or its answer was lost: the scheduler said nothing within the bound, or
// the connection broke. Only a lost answer leaves the request's fate unknown.
bool Vietata(ipp_status_t stato)
{
    switch (stato) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return true;
    default: return false;
    }
}

bool Rifiutata()
{
    return Vietata(cupsLastError());
}

bool Perduta()
{
    return !Rifiutata();
}

// Why a request got nothing: libcups's own words, unless the print was called off here, or the
// scheduler stayed silent for the whole bound (libcups then reports whatever errno held).
std::string Motivo(const char* cosa, const Scadenza& scadenza)
{
    if (Interrotta(scadenza))
        return std::string(cosa) + ": interrotto";
    if (Perduta())
        return std::string(cosa) + ": nessuna risposta entro il limite";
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

// What the queue states of itself that the hand-over follows, asked over the same connection
// (libcups's own look-up of a destination's details would open a connection of its own, to the
// address the scheduler names for the queue, which need not be the one the program reached it by).
struct Regole {
    Carta carta;
    std::string trattenuta;
};

int Intero(ipp_t* collezione, const char* nome)
{
    ipp_attribute_t* a = collezione ? ippFindAttribute(collezione, nome, IPP_TAG_INTEGER) : nullptr;
    return a ? ippGetInteger(a, 0) : 0;
}

// The default paper with its margins, A4 without margins where the queue states none (a raw
// queue), as the page shrinks to fit anyway; and what the queue does with a job nobody asked to
// hold: "no-hold", or a hold of its own. Nothing when the scheduler did not answer.
std::optional<Regole> RegoleDi(http_t* http, const Scheduler& s, const std::string& coda)
{
    ipp_t* domanda = Richiesta(IPP_OP_GET_PRINTER_ATTRIBUTES, s, "printer-uri", Uri("/printers/%s", coda));
    static const char* const Chieste[] = {"media-col-default", "job-hold-until-default"};
    ippAddStrings(domanda, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, Chieste);
    const Risposta risposta = Chiedi(http, domanda);
    if (!Riuscita(risposta))
        return std::nullopt;
    Regole regole{{210, 297, 0, 0, 0, 0}, "no-hold"};
    ipp_attribute_t* media = ippFindAttribute(risposta.get(), "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* col = media ? ippGetCollection(media, 0) : nullptr;
    ipp_attribute_t* misura = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* dimensioni = misura ? ippGetCollection(misura, 0) : nullptr;
    const int larghezza = Intero(dimensioni, "x-dimension"), altezza = Intero(dimensioni, "y-dimension");
    if (larghezza > 0 && altezza > 0)
        regole.carta = {larghezza / 100.0,
                        altezza / 100.0,
                        Intero(col, "media-left-margin") / 100.0,
                        Intero(col, "media-top-margin") / 100.0,
                        Intero(col, "media-right-margin") / 100.0,
                        Intero(col, "media-bottom-margin") / 100.0};
    if (const char* valore = Testo(risposta.get(), "job-hold-until-default"); valore && *valore)
        regole.trattenuta = valore;
    return regole;
}

bool InviaDocumento(http_t* http, const std::string& coda, int lavoro, const std::string& pdf)
{
    if (cupsStartDocument(http, coda.c_str(), lavoro, "scheda.pdf", CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
        return false;
    return cupsFinishDocument(http, coda.c_str()) <= IPP_STATUS_OK_CONFLICTING;
}

// A job of the program as the scheduler lists it, found by its mark.
// One job of a Get-Jobs answer, with those of its attributes that were asked for.
struct Elencato {
    int numero = 0;
    ipp_jstate_t stato = IPP_JSTATE_PENDING;
    int documenti = 0;
    std::string nome;
    std::optional<std::string> uuid;
    // Seconds since the epoch on the scheduler's clock, as CUPS states a job's creation, and the
    // scheduler's own time in the same answer (CUPS gives its clock as the job's
    // "job-printer-up-time").
    std::optional<std::int64_t> creato;
    std::optional<std::int64_t> oraDelloScheduler;
};

// The jobs of a Get-Jobs answer, in the scheduler's order: one group of attributes a job, a
// nameless one between groups. A group without a job number is no job.
std::vector<Elencato> LavoriElencati(ipp_t* risposta)
{
    std::vector<Elencato> lavori;
    Elencato voce;
    const auto fineGruppo = [&] {
        if (voce.numero > 0)
            lavori.push_back(std::move(voce));
        voce = {};
    };
    for (ipp_attribute_t* a = ippFirstAttribute(risposta); a; a = ippNextAttribute(risposta)) {
        const char* nome = ippGetName(a);
        const char* testo = ippGetString(a, 0, nullptr);
        if (!nome)
            fineGruppo();
        else if (std::strcmp(nome, "job-id") == 0)
            voce.numero = ippGetInteger(a, 0);
        else if (std::strcmp(nome, "job-state") == 0)
            voce.stato = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
        else if (std::strcmp(nome, "number-of-documents") == 0)
            voce.documenti = ippGetInteger(a, 0);
        else if (std::strcmp(nome, "job-name") == 0)
            voce.nome = testo ? testo : "";
        else if (std::strcmp(nome, "job-uuid") == 0 && testo)
            voce.uuid = testo;
        else if (std::strcmp(nome, "time-at-creation") == 0)
            voce.creato = ippGetInteger(a, 0);
        else if (std::strcmp(nome, "job-printer-up-time") == 0)
            voce.oraDelloScheduler = ippGetInteger(a, 0);
    }
    fineGruppo();
    return lavori;
}

// Looks for the job marked `uuid` among all the jobs of `coda`, finished ones included, over a
// connection of its own: empty when the scheduler has no such job (the last one so marked where
// it has more); nothing at all when it did not answer.
std::optional<std::optional<Elencato>> CercaMarcato(const Scheduler& s, const std::string& coda,
                                                    const std::string& uuid, const Scadenza& scadenza)
{
    const Http http = Connetti(s, scadenza);
    if (!http)
        return std::nullopt;
    ipp_t* richiesta = Richiesta(IPP_OP_GET_JOBS, s, "printer-uri", Uri("/printers/%s", coda));
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const Chiesti[] = {"job-id", "job-uuid", "job-state", "number-of-documents",
                                          "job-name"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, Chiesti);
    const Risposta risposta = Chiedi(http->get(), richiesta);
    if (!Riuscita(risposta))
        return std::nullopt;
    std::optional<Elencato> trovato;
    for (Elencato& lavoro : LavoriElencati(risposta.get()))
        if (lavoro.uuid == uuid)
            trovato = std::move(lavoro);
    return trovato;
}

// A destination by name, from the scheduler's list over this connection (nullptr when it has
// none of that name): cupsGetNamedDest looks for a name among the network's printers too, over
// connections of its own that no bound ends.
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

// The job's own options (copies, paper, sides) into a request that creates it.
void AggiungiOpzioni(ipp_t* richiesta, const Destinatario& dove)
{
    cups_option_t* opzioni = nullptr;
    int quante = 0;
    for (const auto& [nome, valore] : dove.opzioni)
        quante = cupsAddOption(nome.c_str(), valore.c_str(), quante, &opzioni);
    cupsEncodeOptions2(richiesta, quante, opzioni, IPP_TAG_JOB);
    cupsFreeOptions(quante, opzioni);
}

// The page in one request, as `lp` gives it to a queue that does not let its user release a job.
bool StampaInUnaVolta(http_t* http, const Scheduler& s, const Destinatario& dove, const std::string& coda,
                      const std::string& titolo, const std::string& uuid, const std::string& pdf, int& lavoro)
{
    ipp_t* stampa = Richiesta(IPP_OP_PRINT_JOB, s, "printer-uri", Uri("/printers/%s", coda));
    ippAddString(stampa, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titolo.c_str());
    ippAddString(stampa, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    ippAddString(stampa, IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, uuid.c_str());
    AggiungiOpzioni(stampa, dove);
    const std::string risorsa = "/printers/" + coda;
    const bool inviata = cupsSendRequest(http, stampa, risorsa.c_str(), ippLength(stampa) + pdf.size()) ==
                             HTTP_STATUS_CONTINUE &&
                         cupsWriteRequestData(http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    const Risposta risposta(inviata ? cupsGetResponse(http, risorsa.c_str()) : nullptr, ippDelete);
    ippDelete(stampa);
    ipp_attribute_t* numero =
        Riuscita(risposta) ? ippFindAttribute(risposta.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (numero)
        lavoro = ippGetInteger(numero, 0);
    return numero != nullptr;
}

// A queue whose printer is a driverless one, reached by CUPS's ipp backend: the backend says
// "Connected to printer." only until the printer answers its first question, within a second, so
// there it means a printer that took the connection and answers nothing. The socket, USB and LPD
// backends say the same words for the whole time they stream a job.
bool Driverless(const char* dispositivo)
{
    const std::string_view uri(dispositivo ? dispositivo : "");
    return uri.starts_with("ipp://") || uri.starts_with("ipps://") || uri.starts_with("ippusb://");
}
constexpr const char* ConnessaMuta = "Connected to printer.";

// Whether what a queue states of a printer (its reasons and its message) says that it cannot
// reach it.
bool Irraggiungibile(ipp_attribute_t* motivi, const char* messaggio)
{
    for (int i = 0; motivi && i < ippGetCount(motivi); ++i)
        if (const char* m = ippGetString(motivi, i, nullptr); m && MotivoIrraggiungibile(m))
            return true;
    if (messaggio)
        for (const char* cercato : MessaggiIrraggiungibile)
            if (std::strncmp(messaggio, cercato, std::strlen(cercato)) == 0)
                return true;
    return false;
}

} // namespace

void Interruttore::Interrompi()
{
    const std::lock_guard chiave(mutex_);
    fatto_.store(true);
    for (void* connessione : connessioni_) {
        // The socket the connection holds now (libcups may have connected again meanwhile), and
        // only while it still leads to the scheduler: never a number that went to another file.
        auto* http = static_cast<http_t*>(connessione);
        const int fd = httpGetFd(http);
        const http_addr_t* scheduler = httpGetAddress(http);
        http_addr_t altro{};
        socklen_t lunghezza = sizeof altro;
        if (fd >= 0 && scheduler && getpeername(fd, &altro.addr, &lunghezza) == 0 &&
            httpAddrEqual(&altro, scheduler))
            shutdown(fd, SHUT_RDWR);
    }
    interrotto_.notify_all();
}

bool Interruttore::Attendi(std::chrono::milliseconds quanto)
{
    std::unique_lock chiave(mutex_);
    return interrotto_.wait_for(chiave, quanto, [this] { return fatto_.load(); });
}

bool Interruttore::Aggiungi(void* connessione)
{
    const std::lock_guard chiave(mutex_);
    if (fatto_.load())
        return false;
    connessioni_.push_back(connessione);
    return true;
}

void Interruttore::Togli(void* connessione)
{
    const std::lock_guard chiave(mutex_);
    std::erase(connessioni_, connessione);
}

Scheduler SchedulerAttuale()
{
    return {cupsServer(), ippPort(), static_cast<int>(cupsEncryption()), cupsUser()};
}

Consegnato ConsegnaAllaPredefinita(const Scheduler& s, const std::string& titolo, const std::string& uuid,
                                   const std::function<std::optional<std::string>(const Carta&)>& disegna,
                                   std::chrono::milliseconds limite, Interruttore* basta)
{
    return ConsegnaA(s, {}, titolo, uuid, disegna, limite, basta);
}

Consegnato ConsegnaA(const Scheduler& s, const Destinatario& dove, const std::string& titolo,
                     const std::string& uuid,
                     const std::function<std::optional<std::string>(const Carta&)>& disegna,
                     std::chrono::milliseconds limite, Interruttore* basta,
                     std::chrono::milliseconds attesaEsito)
{
    Consegnato esito;
    const Scadenza scadenza{limite, basta};
    Http http = Connetti(s, scadenza);
    if (!http) {
        esito.motivo = Motivo("scheduler irraggiungibile", scadenza);
        return esito;
    }
    const Destinazione d(dove.nome.empty() ? cupsGetNamedDest(http->get(), nullptr, nullptr)
                                           : DestinazioneNominata(http->get(), dove.nome),
                         [](cups_dest_t* dest) { cupsFreeDests(1, dest); });
    if (!d) {
        esito.motivo = Motivo(
            dove.nome.empty() ? "nessuna destinazione predefinita" : "destinazione sconosciuta", scadenza);
        return esito;
    }
    esito.coda = d->name;
    // A stopped queue would take the job and keep it: for the teacher that is no print.
    const char* accetta = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
    if (CodaFerma(*d) || (accetta && std::strcmp(accetta, "false") == 0)) {
        esito.motivo = "la stampante non stampa: " + esito.coda;
        return esito;
    }
    // Without the queue's own rules (its paper, whether it holds its jobs) nothing is created: a
    // job let go against a queue that holds every job would print at once.
    const std::optional<Regole> regole = RegoleDi(http->get(), s, esito.coda);
    if (!regole) {
        esito.motivo = Motivo("regole della coda non lette", scadenza);
        return esito;
    }
    const Carta& carta = regole->carta;
    const std::string& trattenuta = regole->trattenuta;
    // The drawing is this machine's own work: no wait on the scheduler runs meanwhile.
    const std::optional<std::string> pdf = disegna(carta);
    if (!pdf) {
        esito.motivo = "impossibile disegnare la pagina";
        return esito;
    }
    if (Interrotta(scadenza)) {
        esito.motivo = Motivo("lavoro non creato", scadenza);
        return esito;
    }

    // Created held, so that no half-made job can ever print: not one whose document never
    // arrives, nor one that a scheduler stuck at this moment creates when it wakes up. A
    // scheduler that answers without a job, busy for a moment, is asked once more.
    const std::string risorsa = "/printers/" + esito.coda;
    for (int tentativo = 0;; ++tentativo) {
        ipp_t* crea = Richiesta(IPP_OP_CREATE_JOB, s, "printer-uri", Uri("/printers/%s", esito.coda));
        ippAddString(crea, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, NomeInConsegna);
        ippAddString(crea, IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, uuid.c_str());
        ippAddString(crea, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
        AggiungiOpzioni(crea, dove);
        // The backends' messages about this job in English, whatever the session's language.
        ipp_attribute_t* lingua = ippFindAttribute(crea, "attributes-natural-language", IPP_TAG_LANGUAGE);
        if (lingua)
            ippSetString(crea, &lingua, 0, "en");
        const Risposta creato = Chiedi(http->get(), crea, risorsa);
        if (!creato) {
            // Unanswered, the request may have been read, or be read later: the scheduler is
            // asked whether it made the job.
            esito.forseRimasto = !Rifiutata();
            const auto cercato = esito.forseRimasto && !Interrotta(scadenza)
                                     ? CercaMarcato(s, esito.coda, uuid, scadenza)
                                     : std::nullopt;
            if (!cercato || !*cercato) {
                esito.motivo = Motivo("lavoro non creato", scadenza);
                return esito;
            }
            esito.lavoro = (*cercato)->numero;
            // A connection whose answer was lost is not used again.
            http = Connetti(s, scadenza);
            if (!http) {
                esito.motivo = Motivo("pagina non consegnata", scadenza);
                return esito;
            }
            break;
        }
        ipp_attribute_t* numero = ippFindAttribute(creato.get(), "job-id", IPP_TAG_INTEGER);
        if (Riuscita(creato) && numero) {
            esito.lavoro = ippGetInteger(numero, 0);
            break;
        }
        const ipp_status_t stato = ippGetStatusCode(creato.get());
        const bool passeggero = stato <= IPP_STATUS_OK_CONFLICTING || stato == IPP_STATUS_ERROR_BUSY ||
                                stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                                stato == IPP_STATUS_ERROR_TEMPORARY;
        if (tentativo > 0 || !passeggero || Interrotta(scadenza)) {
            esito.motivo = std::string("lavoro rifiutato: ") + ippErrorString(stato);
            return esito;
        }
    }
    esito.forseRimasto = true;
    if (!InviaDocumento(http->get(), esito.coda, esito.lavoro, *pdf)) {
        const auto cercato =
            Interrotta(scadenza) ? std::nullopt : CercaMarcato(s, esito.coda, uuid, scadenza);
        if (!cercato || !*cercato || (*cercato)->documenti < 1) {
            esito.motivo = Motivo("pagina non consegnata", scadenza);
            return esito;
        }
        http = Connetti(s, scadenza);
        if (!http) {
            esito.motivo = Motivo("lavoro non rilasciato", scadenza);
            return esito;
        }
    }
    // Let go as the destination lets go of any job: at once, or after its own hold (which keeps
    // a queue's "indefinite" as it is); and named as the teacher knows it, in the same request.
    // An answer lost (a network that drops, a scheduler that stalls) is asked after, by the job's
    // mark, again and again until the scheduler answers or the bound passes: a job renamed was
    // let go, one still by its hand-over's name is let go again.
    std::optional<Orologio::time_point> fineEsito;
    for (int rilasci = 0; rilasci < 2 && !Interrotta(scadenza);) {
        if (http) {
            ++rilasci;
            ipp_t* lascia = Richiesta(IPP_OP_SET_JOB_ATTRIBUTES, s, "job-uri", UriLavoro(esito.lavoro));
            ippAddString(lascia, IPP_TAG_JOB, IPP_TAG_NAME, "job-name", nullptr, titolo.c_str());
            ippAddString(lascia, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, trattenuta.c_str());
            const Risposta lasciato = Chiedi(http->get(), lascia);
            if (Riuscita(lasciato)) {
                esito.riuscito = true;
                break;
            }
            if (lasciato ? Vietata(ippGetStatusCode(lasciato.get())) : Rifiutata()) {
                // A policy that does not let the user touch the job: given as `lp` gives it.
                cupsCancelJob2(http->get(), esito.coda.c_str(), esito.lavoro, 0);
                int unaVolta = 0;
                esito.riuscito =
                    StampaInUnaVolta(http->get(), s, dove, esito.coda, titolo, uuid, *pdf, unaVolta);
                if (esito.riuscito)
                    esito.lavoro = unaVolta;
                else
                    esito.motivo = Motivo("lavoro non accettato", scadenza);
                esito.forseRimasto = !esito.riuscito;
                return esito;
            }
            if (lasciato)
                break;
            // A connection whose answer was lost is not used again.
            http.reset();
        }
        if (!fineEsito)
            fineEsito = Orologio::now() + attesaEsito;
        const auto cercato = CercaMarcato(s, esito.coda, uuid, scadenza);
        if (cercato && (!*cercato || (*cercato)->nome == titolo)) {
            // Gone from a scheduler that keeps no finished jobs, or renamed: it was let go.
            esito.riuscito = true;
            break;
        }
        if (Orologio::now() >= *fineEsito)
            break;
        // Still held by its hand-over's name: the release never arrived, it goes again.
        if (cercato && (http = Connetti(s, scadenza)))
            continue;
        // The scheduler out of reach: a moment's pause, which an interruption ends at once, then
        // the question again.
        Interruttore nessuno;
        (scadenza.basta ? *scadenza.basta : nessuno).Attendi(std::chrono::seconds(1));
    }
    if (!esito.riuscito && esito.motivo.empty())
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
    // The printer at work on the job (a class's member), as the scheduler states it with the job.
    static const char* const Chiesti[] = {"job-state", "job-state-reasons", "job-uuid",
                                          "job-printer-state-reasons", "job-printer-state-message"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, Chiesti);
    const Risposta risposta = Chiedi(http->get(), richiesta);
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
        const Risposta elenco = Chiedi(http->get(), finiti);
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
        ipp_t* domanda =
            Richiesta(IPP_OP_GET_PRINTER_ATTRIBUTES, s, "printer-uri", Uri("/printers/%s", coda));
        static const char* const DellaCoda[] = {"printer-state", "printer-state-reasons",
                                                "printer-state-message", "device-uri"};
        ippAddStrings(domanda, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                      DellaCoda);
        const Risposta dellaCoda = Chiedi(http->get(), domanda);
        ipp_attribute_t* statoCoda =
            Riuscita(dellaCoda) ? ippFindAttribute(dellaCoda.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
        if (!statoCoda)
            return stato;
        if (ippGetInteger(statoCoda, 0) != IPP_PSTATE_STOPPED) {
            // Whether the printer is off is only what the queue says of it: the printer at work
            // on the job speaks for it, a job that waits has the queue's own words. The page
            // counts are not read: most backends count nothing until the end, a PPD filter chain
            // counts every page at once, and a driverless queue's filters count the pages they
            // made, not those printed.
            stato.corso = Corso::InCorso;
            ipp_attribute_t* motiviLavoro =
                ippFindAttribute(risposta.get(), "job-printer-state-reasons", IPP_TAG_KEYWORD);
            stato.dispositivoIrraggiungibile =
                Irraggiungibile(ippFindAttribute(dellaCoda.get(), "printer-state-reasons", IPP_TAG_KEYWORD),
                                Testo(dellaCoda.get(), "printer-state-message")) ||
                (motiviLavoro &&
                 Irraggiungibile(motiviLavoro, Testo(risposta.get(), "job-printer-state-message")));
            if (const char* messaggio = Testo(dellaCoda.get(), "printer-state-message");
                messaggio && Driverless(Testo(dellaCoda.get(), "device-uri")) &&
                std::strcmp(messaggio, ConnessaMuta) == 0)
                stato.dispositivoIrraggiungibile = true;
            return stato;
        }
        break;
    }
    }
    // Waiting in a stopped queue, or held since it could not be sent: the teacher is told it did
    // not print, so it must not come out later, unasked, when the printer is back.
    cupsCancelJob2(http->get(), coda.c_str(), lavoro, 0);
    stato.corso = Corso::Fallito;
    return stato;
}

std::optional<int> CancellaAbbandonati(const Scheduler& s, const std::string& nostri,
                                       std::chrono::seconds eta, const Scadenza& scadenza)
{
    const Http http = Connetti(s, scadenza);
    if (!http)
        return std::nullopt;
    ipp_t* richiesta = Richiesta(IPP_OP_GET_JOBS, s, "printer-uri", "ipp://localhost/");
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    ippAddBoolean(richiesta, IPP_TAG_OPERATION, "my-jobs", 1);
    static const char* const Chiesti[] = {"job-id",   "job-name",         "job-state",
                                          "job-uuid", "time-at-creation", "job-printer-up-time"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 6, nullptr, Chiesti);
    const Risposta risposta = Chiedi(http->get(), richiesta);
    if (!Riuscita(risposta))
        return std::nullopt;
    std::vector<int> abbandonati;
    for (const Elencato& lavoro : LavoriElencati(risposta.get())) {
        // A job of another run of the program: its hand-over's name, held, and not marked as one of
        // this run's. Its age is the scheduler's clock against itself, never this machine's, which
        // may be minutes apart from it; one whose age is not told is taken for a recent one.
        const bool diQuesta =
            lavoro.uuid && std::string_view(*lavoro.uuid).substr(0, nostri.size()) == nostri;
        const bool recente = !lavoro.creato || !lavoro.oraDelloScheduler ||
                             *lavoro.oraDelloScheduler - *lavoro.creato < eta.count();
        if (lavoro.nome == NomeInConsegna && lavoro.stato == IPP_JSTATE_HELD && !diQuesta && !recente)
            abbandonati.push_back(lavoro.numero);
    }
    int cancellati = 0;
    for (const int lavoro : abbandonati) {
        const Risposta annullato =
            Chiedi(http->get(), Richiesta(IPP_OP_CANCEL_JOB, s, "job-uri", UriLavoro(lavoro)));
        cancellati += Riuscita(annullato) ? 1 : 0;
    }
    return cancellati;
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
    const Risposta risposta = Chiedi(http->get(), richiesta);
    if (!Riuscita(risposta))
        return std::nullopt;
    std::vector<std::string> trovati;
    for (const Elencato& lavoro : LavoriElencati(risposta.get()))
        if (lavoro.uuid && std::find(uuid.begin(), uuid.end(), *lavoro.uuid) != uuid.end() &&
            cupsCancelJob2(http->get(), coda.c_str(), lavoro.numero, 0) <= IPP_STATUS_OK_CONFLICTING)
            trovati.push_back(*lavoro.uuid);
    return trovati;
}

std::optional<Destinazioni> ElencaDestinazioni(const Scheduler& s, const Scadenza& scadenza)
{
    const Http http = Connetti(s, scadenza);
    if (!http)
        return std::nullopt;
    cups_dest_t* tutte = nullptr;
    const int quante = cupsGetDests2(http->get(), &tutte);
    // No destination at all and an error other than "none added": the scheduler did not answer.
    if (quante == 0 && (Interrotta(scadenza) || (cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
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
