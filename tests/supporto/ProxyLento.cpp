// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The slow proxy: one thread accepts, two per connection carry the requests up and the answers
// down, reading HTTP/1.1 framing (Content-Length or chunked) to know where each message ends and
// which IPP operation each answer belongs to.
#include "ProxyLento.h"

#include <cups/ipp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <optional>

namespace quotello {

// Both ends of one client's connection and the operations whose answers are awaited, in order.
struct ProxyLento::Collegamento {
    int cliente = -1;
    int scheduler = -1;
    std::mutex mutex;
    std::condition_variable nuova;
    std::deque<std::string> operazioni;
    bool chiuso = false;

    ~Collegamento()
    {
        if (cliente >= 0)
            close(cliente);
        if (scheduler >= 0)
            close(scheduler);
    }
    void Rompi()
    {
        const std::lock_guard chiave(mutex);
        chiuso = true;
        shutdown(cliente, SHUT_RDWR);
        shutdown(scheduler, SHUT_RDWR);
        nuova.notify_all();
    }
};

namespace {

// Reads one direction of a connection, with what was read ahead kept.
class Lettore {
public:
    Lettore(int fd, const std::atomic_bool& fine) : fd_(fd), fine_(fine) {}

    // Up to the next "\r\n" (included); nothing at the end of the stream.
    std::optional<std::string> Riga()
    {
        for (;;) {
            const auto fine = buffer_.find("\r\n");
            if (fine != std::string::npos) {
                std::string riga = buffer_.substr(0, fine + 2);
                buffer_.erase(0, fine + 2);
                return riga;
            }
            if (!Riempi())
                return std::nullopt;
        }
    }
    // Up to `n` bytes, at least one; nothing at the end of the stream.
    std::optional<std::string> Blocco(std::size_t n)
    {
        if (buffer_.empty() && !Riempi())
            return std::nullopt;
        std::string blocco = buffer_.substr(0, n);
        buffer_.erase(0, blocco.size());
        return blocco;
    }

private:
    bool Riempi()
    {
        char dati[16384];
        while (!fine_.load()) {
            pollfd p{fd_, POLLIN, 0};
            const int pronto = poll(&p, 1, 100);
            if (pronto < 0)
                return false;
            if (pronto == 0)
                continue;
            const ssize_t letti = read(fd_, dati, sizeof dati);
            if (letti <= 0)
                return false;
            buffer_.append(dati, static_cast<std::size_t>(letti));
            return true;
        }
        return false;
    }

    const int fd_;
    const std::atomic_bool& fine_;
    std::string buffer_;
};

bool Scrivi(int fd, const std::string& dati)
{
    std::size_t scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = send(fd, dati.data() + scritti, dati.size() - scritti, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        scritti += static_cast<std::size_t>(n);
    }
    return true;
}

// A message's head, up to its empty line: the start line and the fields.
struct Testa {
    std::string testo;
    long long lunghezza = -1; // Content-Length, -1 when absent
    bool aPezzi = false;      // chunked
};

std::optional<Testa> LeggiTesta(Lettore& l)
{
    Testa t;
    for (;;) {
        const auto riga = l.Riga();
        if (!riga)
            return std::nullopt;
        t.testo += *riga;
        if (*riga == "\r\n")
            break;
        std::string minuscola = *riga;
        for (char& c : minuscola)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (minuscola.rfind("content-length:", 0) == 0)
            t.lunghezza = std::stoll(minuscola.substr(15));
        else if (minuscola.rfind("transfer-encoding:", 0) == 0 &&
                 minuscola.find("chunked") != std::string::npos)
            t.aPezzi = true;
    }
    return t;
}

// Passes a message's body on as it comes (or only reads it, `verso` -1), calling `inizio` with its
// first bytes as soon as there are four of them. False when the stream broke.
template <class Inizio, class Scrittore>
bool PassaCorpo(Lettore& l, const Testa& t, int verso, Inizio&& inizio, Scrittore&& scrivi)
{
    std::string primi;
    bool detto = false;
    const auto passa = [&](const std::string& dati, bool contenuto) {
        if (contenuto && !detto) {
            primi += dati.substr(0, 4 - std::min<std::size_t>(4, primi.size()));
            if (primi.size() >= 4) {
                inizio(primi);
                detto = true;
            }
        }
        if (verso >= 0)
            return Scrivi(verso, dati);
        return scrivi(dati);
    };
    if (t.aPezzi) {
        for (;;) {
            const auto riga = l.Riga();
            if (!riga || !passa(*riga, false))
                return false;
            const long long pezzo = std::stoll(*riga, nullptr, 16);
            if (pezzo == 0) {
                // Trailers, up to the empty line.
                for (;;) {
                    const auto coda = l.Riga();
                    if (!coda || !passa(*coda, false))
                        return false;
                    if (*coda == "\r\n")
                        break;
                }
                break;
            }
            for (long long resto = pezzo; resto > 0;) {
                const auto blocco = l.Blocco(static_cast<std::size_t>(resto));
                if (!blocco || !passa(*blocco, true))
                    return false;
                resto -= static_cast<long long>(blocco->size());
            }
            const auto fineRiga = l.Riga();
            if (!fineRiga || !passa(*fineRiga, false))
                return false;
        }
    } else {
        for (long long resto = std::max(0LL, t.lunghezza); resto > 0;) {
            const auto blocco = l.Blocco(static_cast<std::size_t>(resto));
            if (!blocco || !passa(*blocco, true))
                return false;
            resto -= static_cast<long long>(blocco->size());
        }
    }
    if (!detto)
        inizio(primi);
    return true;
}

template <class Inizio> bool PassaCorpo(Lettore& l, const Testa& t, int verso, Inizio&& inizio)
{
    return PassaCorpo(l, t, verso, inizio, [](const std::string&) { return true; });
}

std::string Operazione(const std::string& primi)
{
    if (primi.size() < 4)
        return {};
    const int codice = (static_cast<unsigned char>(primi[2]) << 8) | static_cast<unsigned char>(primi[3]);
    return ippOpString(static_cast<ipp_op_t>(codice));
}

} // namespace

ProxyLento::ProxyLento(const QString& scheduler) : scheduler_(scheduler.toStdString())
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    const int si = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
        listen(s, 64) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0) {
        if (s >= 0)
            close(s);
        return;
    }
    ascolto_ = s;
    porta_ = ntohs(indirizzo.sin_port);
    ascoltatore_ = std::thread([this] { Ascolta(); });
}

ProxyLento::~ProxyLento()
{
    fine_.store(true);
    {
        const std::lock_guard chiave(mutex_);
        sveglia_.notify_all();
    }
    if (ascoltatore_.joinable())
        ascoltatore_.join();
    for (std::thread& f : fili_)
        f.join();
    if (ascolto_ >= 0)
        close(ascolto_);
}

QString ProxyLento::Indirizzo() const
{
    return QStringLiteral("127.0.0.1:%1").arg(porta_);
}

void ProxyLento::Imposta(int msDistanza, std::vector<Ritardo> ritardi)
{
    const std::lock_guard chiave(mutex_);
    distanza_ = msDistanza;
    ritardi_ = std::move(ritardi);
}

int ProxyLento::Passate(const std::string& operazione) const
{
    const std::lock_guard chiave(mutex_);
    return static_cast<int>(std::count(passate_.begin(), passate_.end(), operazione));
}

int ProxyLento::Perse(const std::string& operazione) const
{
    const std::lock_guard chiave(mutex_);
    return static_cast<int>(std::count(perse_.begin(), perse_.end(), operazione));
}

bool ProxyLento::Attendi(int ms)
{
    std::unique_lock chiave(mutex_);
    return !sveglia_.wait_for(chiave, std::chrono::milliseconds(ms), [this] { return fine_.load(); });
}

namespace {

// A rule that holds its request back: a delay, or a drop that comes as the request arrives.
bool DellaRichiesta(const Ritardo& r)
{
    return r.msRichiesta > 0 || (r.msCaduta > 0 && !r.persa);
}

} // namespace

bool ProxyLento::RichiesteInRitardo() const
{
    const std::lock_guard chiave(mutex_);
    return std::any_of(ritardi_.begin(), ritardi_.end(), DellaRichiesta);
}

int ProxyLento::RitardoRichiesta(const std::string& operazione)
{
    std::unique_lock chiave(mutex_);
    for (Ritardo& r : ritardi_)
        if ((r.operazione.empty() || r.operazione == operazione) && r.volte != 0 && DellaRichiesta(r)) {
            if (r.msCaduta == 0)
                return r.msRichiesta;
            // The drop, then the request alone later still, as TCP sends it again only after a
            // pause that grows with each try.
            if (r.volte > 0)
                --r.volte;
            const int ms = r.msCaduta, dopo = r.msRichiesta;
            chiave.unlock();
            Cade(ms);
            return dopo;
        }
    return 0;
}

void ProxyLento::Cade(int ms)
{
    {
        const std::lock_guard chiave(mutex_);
        cadutaFino_ = std::max(cadutaFino_, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
    }
    AttendiLaLinea();
}

bool ProxyLento::AttendiLaLinea()
{
    std::unique_lock chiave(mutex_);
    while (!fine_.load() && std::chrono::steady_clock::now() < cadutaFino_)
        sveglia_.wait_until(chiave, cadutaFino_);
    return !fine_.load();
}

Ritardo ProxyLento::Regola(const std::string& operazione)
{
    const std::lock_guard chiave(mutex_);
    for (Ritardo& r : ritardi_)
        if ((r.operazione.empty() || r.operazione == operazione) && r.volte != 0 && !DellaRichiesta(r)) {
            if (r.volte > 0)
                --r.volte;
            return r;
        }
    return {};
}

void ProxyLento::Ascolta()
{
    while (!fine_.load()) {
        // A connection asked for while the link is down waits in the backlog until it is up.
        if (!AttendiLaLinea())
            break;
        pollfd p{ascolto_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int cliente = accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0)
            continue;
        auto c = std::make_shared<Collegamento>();
        c->cliente = cliente;
        c->scheduler = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un un{};
        un.sun_family = AF_UNIX;
        std::strncpy(un.sun_path, scheduler_.c_str(), sizeof un.sun_path - 1);
        if (c->scheduler < 0 || connect(c->scheduler, reinterpret_cast<sockaddr*>(&un), sizeof un) != 0)
            continue; // the client sees its connection closed, as with a scheduler that is gone
        fili_.emplace_back([this, c] { Salita(c); });
        fili_.emplace_back([this, c] { Discesa(c); });
    }
}

void ProxyLento::Salita(const std::shared_ptr<Collegamento>& c)
{
    Lettore l(c->cliente, fine_);
    for (;;) {
        auto testa = LeggiTesta(l);
        int distanza = 0;
        {
            const std::lock_guard chiave(mutex_);
            distanza = distanza_;
        }
        if (!testa || !Attendi(distanza) || !AttendiLaLinea())
            break;
        // Where a request of some operation is to wait, every request is held back until its
        // operation is known (its body's first bytes); otherwise its head goes on at once.
        const bool trattieni = RichiesteInRitardo();
        if (trattieni) {
            // The client sends the body only after "100 Continue": the proxy says it itself, and
            // the scheduler is not asked to.
            std::string minuscola = testa->testo;
            for (char& car : minuscola)
                car = static_cast<char>(std::tolower(static_cast<unsigned char>(car)));
            const auto attende = minuscola.find("\r\nexpect: 100-continue\r\n");
            if (attende != std::string::npos) {
                testa->testo.erase(attende, std::strlen("\r\nexpect: 100-continue"));
                if (!Scrivi(c->cliente, "HTTP/1.1 100 Continue\r\n\r\n"))
                    break;
            }
        }
        if (!trattieni && !Scrivi(c->scheduler, testa->testo))
            break;
        bool inviato = !trattieni;
        bool nota = false;
        std::string operazione, attesa;
        const auto invia = [&] {
            // Held back: the head and what came of the body go together once the wait is over.
            if (!Attendi(RitardoRichiesta(operazione)) || !Scrivi(c->scheduler, testa->testo + attesa))
                return false;
            inviato = true;
            const std::lock_guard chiave(mutex_);
            passate_.push_back(operazione);
            return true;
        };
        bool passato = PassaCorpo(
            l, *testa, trattieni ? -1 : c->scheduler,
            [&](const std::string& primi) {
                operazione = Operazione(primi);
                nota = true;
                const std::lock_guard chiave(c->mutex);
                c->operazioni.push_back(operazione);
                c->nuova.notify_all();
            },
            [&](const std::string& dati) {
                if (inviato)
                    return AttendiLaLinea() && Scrivi(c->scheduler, dati);
                attesa += dati;
                return !nota || invia();
            });
        if (passato && !inviato)
            passato = invia();
        if (!passato)
            break;
    }
    c->Rompi();
}

void ProxyLento::Discesa(const std::shared_ptr<Collegamento>& c)
{
    Lettore l(c->scheduler, fine_);
    for (;;) {
        const auto testa = LeggiTesta(l);
        if (!testa)
            break;
        // "100 Continue" goes on at once, as an answer to no operation.
        if (testa->testo.rfind("HTTP/1.1 1", 0) == 0) {
            if (!Scrivi(c->cliente, testa->testo))
                break;
            continue;
        }
        std::string operazione;
        {
            std::unique_lock chiave(c->mutex);
            // An answer that comes before its request's body (an early refusal) belongs to it.
            c->nuova.wait_for(chiave, std::chrono::milliseconds(200),
                              [&c] { return !c->operazioni.empty() || c->chiuso; });
            if (!c->operazioni.empty()) {
                operazione = c->operazioni.front();
                c->operazioni.pop_front();
            }
        }
        const Ritardo regola = Regola(operazione);
        int distanza = 0;
        {
            const std::lock_guard chiave(mutex_);
            distanza = distanza_;
        }
        if (regola.persa) {
            PassaCorpo(l, *testa, -1, [](const std::string&) {});
            {
                const std::lock_guard chiave(mutex_);
                perse_.push_back(operazione);
            }
            if (regola.msCaduta > 0) {
                // The connection the answer was lost on stays silent through the drop, as one
                // whose peer is out of reach.
                Cade(regola.msCaduta);
            }
            break;
        }
        if (!Attendi(distanza + regola.msRisposta) || !AttendiLaLinea() ||
            !Scrivi(c->cliente, testa->testo) || !Attendi(regola.msCorpo) ||
            !PassaCorpo(l, *testa, c->cliente, [](const std::string&) {}))
            break;
    }
    c->Rompi();
}

} // namespace quotello
