// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The real printer: the CUPS default destination. The page is recorded as it is printed; its end
// hands it to a worker thread, which asks the scheduler for the destination and its paper, draws
// the PDF for that paper and submits it; the job is then followed through the queue. The window's
// thread never talks to the scheduler: every outcome comes back through the event loop.
#pragma once

#include "PaginaPdf.h"
#include "Stampante.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quotello {

// How long the program waits before it tells the teacher that the sheet will not come out.
struct LimitiCups {
    // How long the scheduler may stay silent while the page is handed over, however long the
    // whole conversation: a scheduler on this machine or the school's network answers in
    // milliseconds, a busy disk or a distant server holds it for a second or two.
    std::chrono::milliseconds consegna{5000};
    // Where the answer to the job's release is lost (a classroom's Wi-Fi that drops for 20 s,
    // a server that stalls), its fate is asked again for up to this long before anything is
    // told: a page that prints is never reported as failed for a network that came back.
    std::chrono::milliseconds esito{60000};
    // A job in the queue whose printer the scheduler says it cannot reach (switched off,
    // unplugged, on another network: the printer's state reasons, or a backend's words for it)
    // for this long is cancelled: printers wake up from sleep within seconds, and a teacher who
    // hears nothing for longer walks to the printer. A printer that prints without counting its
    // pages is never taken for one that is off.
    std::chrono::milliseconds dispositivo{60000};
    // A held job of this user still named as being handed over is an earlier run's, left there,
    // only once it is this old: another run of the same account, on this machine or another one
    // of the school's, may be handing its own over at this moment.
    std::chrono::seconds abbandonato{600};
};

class StampanteCups final : public Stampante {
public:
    // Touches nothing: the default destination is looked up when the page is handed over.
    explicit StampanteCups(LimitiCups limiti = {}) : limiti_(limiti) {}

    std::int16_t FontCount() override;
    std::string Fonts(int indice) override;
    void FontName(const std::string& nome) override;
    void FontSize(int punti) override;
    void CurrentX(int twip) override;
    void CurrentY(int twip) override;
    void Print(const std::string& testo) override;
    // Ends the page; the job that hands it over starts when it is followed.
    void EndDoc() override;
    void KillDoc() noexcept override;
    std::unique_ptr<Lavoro> LavoroConsegnato() override;

private:
    void Apri();

    const LimitiCups limiti_;
    std::unique_ptr<Lavoro> consegnato_;
    bool aperta_ = false;
    std::vector<std::string> fonts_;
    QString faccia_;
    int punti_ = 12;
    int x_ = 0;
    int y_ = 0;
    // The page is kept until EndDoc: its uniform scale depends on everything printed on it, and
    // a cancelled page must leave nothing behind.
    std::vector<TestoPagina> testi_;
};

// A new CUPS printer. Never throws; failures come from its operations and its job.
std::unique_ptr<Stampante> NuovaStampanteCups(LimitiCups limiti = {});

// A document of its own drawn for the destination's paper, on a worker thread (the PDF's bytes,
// nothing when it cannot be drawn).
using DisegnoPdf = std::function<std::optional<std::string>(const Carta&)>;

// A job that hands `disegna`'s document to `dove` when it is followed, with the same guarantees as
// a page's: never waiting on the window's thread, created held and let go once complete, followed
// through the queue and cancelled when it will not print.
std::unique_ptr<Lavoro> NuovoLavoroCups(Destinatario dove, std::string titolo, DisegnoPdf disegna,
                                        LimitiCups limiti = {});

// How many jobs the program still has to cancel (those of broken hand-overs, and those whose
// failure the teacher was told), waiting for their scheduler to answer.
std::size_t LavoriDaAnnullare();

} // namespace quotello
