// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks the CUPS scheduler, one blocking question at a time. Every question runs
// on a worker thread, over a connection of its own, and ends by a deadline (or earlier, when the
// caller no longer wants it): no libcups call is ever made from the window's thread, since a
// scheduler that is stuck answers nothing and libcups itself would wait for a minute.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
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

// Until when a question may wait, and the flag that ends it earlier.
struct Scadenza {
    Orologio::time_point termine;
    const std::atomic_bool* basta = nullptr;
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

// Where a document goes and what its job asks of the printer: a destination by name ("" for the
// default one) and the job's options as CUPS names them ("copies", "media", "sides").
struct Destinatario {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> opzioni;
};

// Hands a page over to the default destination. `disegna` draws the page for the destination's
// paper and returns the PDF document, or nothing when it cannot. The scheduler has `limite` to
// tell the destination and its paper, and `limite` again, once the page is drawn, to take it;
// `basta` ends the hand-over earlier. The job is created held, marked with `uuid`, and let go
// only once its document is complete, as the destination's own hold rule says: a job whose
// hand-over breaks halfway never prints.
Consegnato ConsegnaAllaPredefinita(const Scheduler& s, const std::string& titolo, const std::string& uuid,
                                   const std::function<std::optional<std::string>(const Carta&)>& disegna,
                                   std::chrono::milliseconds limite, const std::atomic_bool* basta);
// The same to the destination `dove`, its job with `dove`'s options.
Consegnato ConsegnaA(const Scheduler& s, const Destinatario& dove, const std::string& titolo, const std::string& uuid,
                     const std::function<std::optional<std::string>(const Carta&)>& disegna,
                     std::chrono::milliseconds limite, const std::atomic_bool* basta);

// The destinations the scheduler offers, by name, and the one a job goes to when none is named
// ("" when there is none).
struct Destinazioni {
    std::vector<std::string> nomi;
    std::string predefinita;
};
// Nothing when the scheduler did not answer by the deadline.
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
    // While the job waits or prints: the scheduler says that it cannot reach the printer.
    bool dispositivoIrraggiungibile = false;
};

// Asks about job `lavoro` of `coda`, created with `uuid`. A job that waits in a stopped queue, or
// that the scheduler holds since it could not be sent, is cancelled here. `interrotto` says that
// the scheduler did not answer at some point since the job was last seen: a job it no longer
// knows is then one it lost, even where it keeps no finished jobs.
StatoLavoro Interroga(const Scheduler& s, const std::string& coda, int lavoro, const std::string& uuid,
                      bool interrotto, const Scadenza& scadenza);

// Cancels every unfinished job of `coda` marked with one of `uuid`. Returns the marks whose job
// was found and cancelled, or nothing when the scheduler did not answer.
std::optional<std::vector<std::string>> CancellaMarcati(const Scheduler& s, const std::string& coda,
                                                        const std::vector<std::string>& uuid,
                                                        const Scadenza& scadenza);

} // namespace quotello
