// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The paper the preview draws on: a QPrinter that writes PDF and has asked the print service
// nothing. Qt's printer asks the service for its default destination when it is made, on the
// thread that makes it, and a scheduler that is stuck answers that in minutes; here that question
// goes to no scheduler at all, and fails at once.
#pragma once

#include <QPageSize>

#include <memory>

class QPrinter;

namespace quotello {

std::unique_ptr<QPrinter> NuovaCartaAnteprima(QPageSize::PageSizeId carta = QPageSize::A4);

} // namespace quotello
