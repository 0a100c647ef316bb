// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Following the jobs handed to the printer, one list for the whole run.
#include "LavoriInCorso.h"

#include <QLoggingCategory>

#include <algorithm>

namespace quotello {
namespace {

// The same category as the printer's: whoever looks after the machine reads it beside the rest.
Q_LOGGING_CATEGORY(RegistroUscita, "quotello.stampa", QtWarningMsg)

} // namespace

LavoriInCorso::LavoriInCorso()
{
    limiteUscita_.setSingleShot(true);
    // The bound has passed: the program ends with what has not left yet, and says so once, on
    // the terminal it was started from or in the session's log, since no window is left to.
    connect(&limiteUscita_, &QTimer::timeout, this, [this] {
        const int rimasti = inUscita_;
        if (rimasti > 0)
            qCWarning(RegistroUscita,
                      "the program ends with %d print(s) still being handed over to the printer: they "
                      "may not print",
                      rimasti);
        inUscita_ = 1;
        Congedato();
    });
}

LavoriInCorso::~LavoriInCorso() = default;

void LavoriInCorso::Segui(std::unique_ptr<Lavoro> lavoro, std::function<void()> seFallisce)
{
    if (!lavoro)
        return;
    Lavoro* seguito = lavoro.get();
    lavori_.push_back({std::move(lavoro), std::move(seFallisce)});
    // The end is told from inside the job: it is dealt with once the job's own call is over.
    seguito->Segui([this, seguito](bool fallito) {
        QMetaObject::invokeMethod(
            this, [this, seguito, fallito] { Finito(seguito, fallito); }, Qt::QueuedConnection);
    });
}

void LavoriInCorso::Congeda(std::chrono::milliseconds limite, std::function<void()> fatto)
{
    dopoUscita_ = std::move(fatto);
    congedando_ = true;
    inUscita_ = static_cast<int>(lavori_.size()) + 1;
    limiteUscita_.start(limite);
    for (Seguito& s : lavori_) {
        // Each job says once that it has left, unless the bound has passed meanwhile.
        s.lavoro->Congeda([this, conteggio = std::make_shared<bool>(false)] {
            if (!*conteggio) {
                *conteggio = true;
                QMetaObject::invokeMethod(
                    this, [this] { Congedato(); }, Qt::QueuedConnection);
            }
        });
    }
    Congedato();
}

void LavoriInCorso::Congedato()
{
    if (inUscita_ <= 0 || --inUscita_ > 0)
        return;
    limiteUscita_.stop();
    const auto fatto = std::move(dopoUscita_);
    dopoUscita_ = {};
    if (fatto)
        fatto();
}

void LavoriInCorso::Finito(Lavoro* lavoro, bool fallito)
{
    const auto trovato = std::find_if(lavori_.begin(), lavori_.end(),
                                      [lavoro](const Seguito& s) { return s.lavoro.get() == lavoro; });
    if (trovato == lavori_.end())
        return;
    Seguito finito = std::move(*trovato);
    lavori_.erase(trovato);
    finito.lavoro.reset();
    // The message may open a modal box: the list is already in order when it does. A failure
    // that ends while the box is open is the same news, "print it again": the box says it.
    // No message once the program is ending: its windows have gone.
    if (fallito && finito.seFallisce && !avvisando_ && !congedando_) {
        avvisando_ = true;
        finito.seFallisce();
        avvisando_ = false;
    }
    emit LavoroFinito(fallito);
}

} // namespace quotello
