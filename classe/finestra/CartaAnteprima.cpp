// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CartaAnteprima.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace quotello {

std::unique_ptr<QPrinter> NuovaCartaAnteprima(QPageSize::PageSizeId carta)
{
    // libcups keeps its scheduler per thread: for the moment the printer is made, this thread's is
    // a socket that does not exist, so that the look-up fails at once; then the usual one again.
    const QTemporaryDir vuota;
    const QByteArray nessuno = QString(vuota.path() + QStringLiteral("/nessuno")).toLocal8Bit();
    cupsSetServer(nessuno.constData());
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    cupsSetServer(nullptr);
    stampante->setOutputFormat(QPrinter::PdfFormat);
    stampante->setPageLayout(QPageLayout(QPageSize(carta), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return stampante;
}

} // namespace quotello
