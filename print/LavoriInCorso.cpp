// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Following the jobs handed to the printer, one list for the whole run.
#include "LavoriInCorso.h"

#include <algorithm>

namespace quotello {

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
    if (fallito && finito.seFallisce && !avvisando_) {
        avvisando_ = true;
        finito.seFallisce();
        avvisando_ = false;
    }
    emit LavoroFinito(fallito);
}

} // namespace quotello
