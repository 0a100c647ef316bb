// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The jobs already handed to the printer and still on their way through its queue. The print
// commands leave each new job here and return at once; the job is followed from the event loop
// for as long as it takes, and a job that fails there is told once, when it happens. Failures
// that come while one is being told are told by that same message: never a stack of boxes.
// Lives as long as the window services; destroying it stops the following, never the jobs.
#pragma once

#include "Stampante.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace quotello {

class LavoriInCorso : public QObject {
    Q_OBJECT
public:
    LavoriInCorso();
    ~LavoriInCorso() override;

    // Keeps the job until it ends; `seFallisce` runs once, on the window's thread, if the job
    // will not print, unless another job's `seFallisce` is still running then.
    void Segui(std::unique_ptr<Lavoro> lavoro, std::function<void()> seFallisce);
    // How many jobs are still followed.
    std::size_t Quanti() const { return lavori_.size(); }
    // The program is ending: `fatto` runs once, on the window's thread, when every job has left
    // the program, or once `limite` has passed, whichever comes first; at once where none is on
    // its way. What has not left by then is cut off when the jobs are destroyed (a job not yet let
    // go never prints; one whose release was on its way may); how many they are is told once, as
    // a warning of the category "quotello.stampa".
    void Congeda(std::chrono::milliseconds limite, std::function<void()> fatto);

signals:
    // A followed job has ended, after its `seFallisce` (if any) has run.
    void LavoroFinito(bool fallito);

private:
    struct Seguito {
        std::unique_ptr<Lavoro> lavoro;
        std::function<void()> seFallisce;
    };
    void Finito(Lavoro* lavoro, bool fallito);

    void Congedato();

    std::vector<Seguito> lavori_;
    bool avvisando_ = false;
    // While the program ends: what is still on its way, the bound, and what runs after.
    bool congedando_ = false;
    int inUscita_ = 0;
    QTimer limiteUscita_;
    std::function<void()> dopoUscita_;
};

} // namespace quotello
