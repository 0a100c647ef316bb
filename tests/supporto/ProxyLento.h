// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A slow road to the private scheduler: a proxy on the loopback that passes HTTP and IPP between
// a client and the scheduler's socket, and delays what the scheduler says as a busy disk or a
// distant school server does: every message by the distance, and by IPP operation the answer as
// a whole, the body after its header, or the answer lost (read from the scheduler, never passed
// on, the connection broken). The client reaches it through CUPS_SERVER set to Indirizzo().
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quotello {

// What happens to the answers to one IPP operation ("Create-Job"), or to every answer ("").
struct Ritardo {
    std::string operazione;
    int msRichiesta = 0; // before the request reaches the scheduler (after the drop, with msCaduta)
    int msRisposta = 0;  // before the answer's header
    int msCorpo = 0;     // between the answer's header and its body
    bool persa = false;  // never passed on; the client's connection is broken
    int volte = -1;      // how many answers it applies to (-1: all)
    // The link drops for this long, as a classroom's Wi-Fi: nothing passes either way and no new
    // connection is taken, then everything held goes on, as TCP sends it again. Where the answer
    // is `persa`, the drop comes once the request has reached the scheduler; otherwise it comes
    // as the request arrives, which reaches the scheduler only after it, and msRichiesta later
    // still, while everything else goes on at once.
    int msCaduta = 0;
};

class ProxyLento {
public:
    // Listens on a free port of the loopback, passing to the unix socket `scheduler`.
    explicit ProxyLento(const QString& scheduler);
    ~ProxyLento();
    ProxyLento(const ProxyLento&) = delete;
    ProxyLento& operator=(const ProxyLento&) = delete;

    bool Pronto() const { return ascolto_ >= 0; }
    // "127.0.0.1:port", for CUPS_SERVER or cupsSetServer.
    QString Indirizzo() const;

    // The distance, one way: each request and each answer waits this long. And the rules by
    // operation, the first that matches applies.
    void Imposta(int msDistanza, std::vector<Ritardo> ritardi);
    // How many answers to the operation were lost so far; and how many requests of it that
    // were held back have reached the scheduler.
    int Perse(const std::string& operazione) const;
    int Passate(const std::string& operazione) const;

private:
    struct Collegamento;
    void Ascolta();
    void Salita(const std::shared_ptr<Collegamento>& c);
    void Discesa(const std::shared_ptr<Collegamento>& c);
    // Waits `ms` unless the proxy ends meanwhile; false when it ends.
    bool Attendi(int ms);
    // The rule for an answer to `operazione`, counted as used; and whether a request waits.
    Ritardo Regola(const std::string& operazione);
    int RitardoRichiesta(const std::string& operazione);
    bool RichiesteInRitardo() const;
    // Starts a drop of the link, and waits until it is over (false when the proxy ends).
    void Cade(int ms);
    bool AttendiLaLinea();

    const std::string scheduler_;
    int ascolto_ = -1;
    int porta_ = 0;
    std::atomic_bool fine_{false};
    mutable std::mutex mutex_;
    std::condition_variable sveglia_;
    int distanza_ = 0;
    std::vector<Ritardo> ritardi_;
    std::chrono::steady_clock::time_point cadutaFino_{};
    std::vector<std::string> perse_;
    std::vector<std::string> passate_;
    std::vector<std::thread> fili_;
    std::thread ascoltatore_;
};

} // namespace quotello
