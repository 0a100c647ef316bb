// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PoolDiAttesa.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace quotello {

namespace {
// A thread for every task the program can have on its way at once: a job in flight has one
// question at a time, and a teacher's session has tens of jobs at most. The threads mostly sleep
// in a poll on a socket, so many of them cost little.
constexpr int ThreadMassimi = 256;
constexpr int InattivoMs = 30000;
} // namespace

QThreadPool& PoolDiAttesa()
{
    // The application owns it: it waits for its tasks when the application goes, as it does for
    // Qt's global pool. Asked for from the window's thread only.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("PoolDiAttesa"));
        pool->setMaxThreadCount(ThreadMassimi);
        pool->setExpiryTimeout(InattivoMs);
    }
    return *pool;
}

} // namespace quotello
