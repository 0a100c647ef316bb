// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks the CUPS scheduler, one blocking question at a time. Every question runs
// on a worker thread, over a connection of its own, and ends when the scheduler has been silent
// for a bound (or earlier, when the caller no longer wants it): no libcups call is ever made from
// the window's thread, since a scheduler that is stuck answers nothing and libcups itself would
// wait for a minute. libcups never asks for a password: a queue that wants one refuses.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quotello {

using Orologio = std::chrono::steady_clock;

// The scheduler the window's thread would ask: CUPS_SERVER, client.conf or the local one. Taken
// there, as each thread of libcups keeps its own.
struct Scheduler {
    std::string server;
    int porta = 0;
    int cifratura = 0;
    // Whose jobs they are, for the scheduler's per-user rules.
    std::string utente;
};
Scheduler SchedulerAttuale();

// Ends the questions of a print from another thread: those to come at once, and one that waits
// on its connection within a moment, since its socket is shut down.
class Interruttore {
public:
    void Interrompi();
    bool Interrotto() const { return fatto_.load(); }
    // Waits `quanto`, or less once Interrompi is called; whether it has been.
    bool Attendi(std::chrono::milliseconds quanto);
    // The connections (libcups's http_t) that Interrompi shuts; false, nothing kept, once it has
    // been called.
    bool Aggiungi(void* connessione);
    void Togli(void* connessione);

private:
    std::atomic_bool fatto_{false};
    std::mutex mutex_;
    std::condition_variable interrotto_;
    std::vector<void*> connessioni_;
};

// How long the scheduler may stay silent within a question (waiting to connect, for an answer,
// for the rest of one), and what ends the question earlier.
struct Scadenza {
    std::chrono::milliseconds silenzio;
    Interruttore* basta = nullptr;
};

// The paper of the default destination, in millimetres: its size and its printable margins.
struct Carta {
    double larghezza = 0, altezza = 0;
    double sinistra = 0, sopra = 0, destra = 0, sotto = 0;
};

// The outcome of a hand-over. `coda` is set once a destination was found; `lavoro` once the
// scheduler gave the job its number. `forseRimasto` says that the scheduler may have created a
// job (or may still create one, when it wakes up) that must never print.
struct Consegnato {
    bool riuscito = false;
    std::string motivo;
    std::string coda;
    int lavoro = 0;
    bool forseRimasto = false;
};

// The name a job bears while it is being handed over: a held job of this user by this name was
// left by a hand-over that never ended.
inline constexpr const char* NomeInConsegna = "Scheda Quotello (in consegna)";

// Hands a page over to the default destination. `disegna` draws the page for the destination's
// paper and returns the PDF document, or nothing when it cannot. Each of the scheduler's answers
// may take up to `limite` of silence; drawing is this machine's own time, not the scheduler's;
// `basta` ends the hand-over earlier. The job is created held, marked with `uuid` and named
// NomeInConsegna, and let go, named `titolo`, only once its document is complete, as the
// destination's own hold rule says: a job whose hand-over breaks halfway never prints. Where an
// answer is lost after its request went out, the scheduler is asked what became of the job
// before anything is told. A queue whose policy does not let its user release a job takes it as
// `lp` gives it: in one go, without the hold.
Consegnato ConsegnaAllaPredefinita(const Scheduler& s, const std::string& titolo, const std::string& uuid,
                                   const std::function<std::optional<std::string>(const Carta&)>& disegna,
                                   std::chrono::milliseconds limite, Interruttore* basta);

// Where a document goes and what its job asks of the printer: a destination by name ("" for the
// default one) and the job's options as CUPS names them ("copies", "media", "sides").
struct Destinatario {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> opzioni;
};

// The same to the destination `dove`, its job with `dove`'s options. Where the answer to the
// release is lost, the job's fate is asked again, as often as the network lets it be asked,
// for up to `esito` from the loss: a job that was let go is never reported as not handed over.
Consegnato ConsegnaA(const Scheduler& s, const Destinatario& dove, const std::string& titolo,
                     const std::string& uuid,
                     const std::function<std::optional<std::string>(const Carta&)>& disegna,
                     std::chrono::milliseconds limite, Interruttore* basta,
                     std::chrono::milliseconds esito = std::chrono::seconds(60));

// The destinations the scheduler offers, by name, and the one a job goes to when none is named
// ("" when there is none).
struct Destinazioni {
    std::vector<std::string> nomi;
    std::string predefinita;
};
// Nothing when the scheduler did not answer within the bound of silence.
std::optional<Destinazioni> ElencaDestinazioni(const Scheduler& s, const Scadenza& scadenza);

// Where a followed job stands, as the scheduler tells it.
enum class Corso {
    Finito,      // printed, or let go by its own user
    Fallito,     // aborted, cancelled by the system, stopped, unsendable, or lost by the scheduler
    InCorso,     // pending or processing in a queue that runs
    Trattenuto,  // held until someone releases it
    Sconosciuto, // the scheduler did not answer
};

struct StatoLavoro {
    Corso corso = Corso::Sconosciuto;
    // While the job waits or prints: the scheduler says that it cannot reach the printer (by a
    // reason of the queue's, or of the printer at work on the job, or by its message).
    bool dispositivoIrraggiungibile = false;
};

// Asks about job `lavoro` of `coda`, created with `uuid`. A job that waits in a stopped queue, or
// that the scheduler holds since it could not be sent, is cancelled here. `interrotto` says that
// the scheduler did not answer at some point since the job was last seen: a job it no longer
// knows is then one it lost, even where it keeps no finished jobs.
StatoLavoro Interroga(const Scheduler& s, const std::string& coda, int lavoro, const std::string& uuid,
                      bool interrotto, const Scadenza& scadenza);

// Cancels this user's held jobs named NomeInConsegna on every queue of the scheduler, created at
// least `eta` ago, but those whose mark begins with `nostri`: what an earlier run left when it
// ended halfway through a hand-over. Returns how many, or nothing when the scheduler did not answer.
std::optional<int> CancellaAbbandonati(const Scheduler& s, const std::string& nostri,
                                       std::chrono::seconds eta, const Scadenza& scadenza);

// Cancels every unfinished job of `coda` marked with one of `uuid`. Returns the marks whose job
// was found and cancelled, or nothing when the scheduler did not answer.
std::optional<std::vector<std::string>> CancellaMarcati(const Scheduler& s, const std::string& coda,
                                                        const std::vector<std::string>& uuid,
                                                        const Scadenza& scadenza);

} // namespace quotello
