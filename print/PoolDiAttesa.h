// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The threads for work that waits on the print service: hand-overs, questions about jobs, the
// list of printers. Each of them holds its thread while the service is silent, so they never
// share Qt's global pool, which has one thread per core: on a two-core PC a third print would wait
// there for a thread while the program's exit bound ran out.
#pragma once

class QThreadPool;

namespace quotello {

// One pool for the application, made at its first use, among the application's children under
// the name "PoolDiAttesa": its threads start at once for each task, however many cores the
// machine has, and go when they have been idle for a while.
QThreadPool& PoolDiAttesa();

} // namespace quotello
