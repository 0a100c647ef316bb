// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the page back through pdftotext's raw mode, which gives the texts in the order the
// page drew them; white space is folded on both sides, since the PDF keeps no runs of spaces.
#include "LetturaPagina.h"
#include "CupsPrivato.h"
#include "TestiStampa.h"

namespace quotello {

QString DifettiPagina(const QString& pdf, const Scheda& schedaStampa, Conteggi conteggi)
{
    if (pdf.isEmpty())
        return QStringLiteral("no job reached the queue");
    const QString pagina = CupsPrivato::TestoPdf(pdf, {QStringLiteral("-raw")});
    if (pagina.count(QLatin1Char('\f')) != 1)
        return QStringLiteral("%1 pages").arg(pagina.count(QLatin1Char('\f')));
    const QString testo = pagina.simplified();
    qsizetype da = 0;
    for (int e = 1; e <= conteggi.esercizi; ++e)
        for (int o = 1; o <= conteggi.operazioni; ++o) {
            const std::string_view cella = schedaStampa(e, o).Testo();
            const QString riga =
                QString::fromLatin1(cella.data(), static_cast<qsizetype>(cella.size())).simplified();
            const qsizetype dove = riga.isEmpty() ? -1 : testo.indexOf(riga, da);
            if (dove < 0)
                return QStringLiteral("line %1,%2 missing: \"%3\"").arg(e).arg(o).arg(riga);
            da = dove + riga.size();
        }
    const QString nota = QString::fromUtf8(NotaPiedeScheda.data(), NotaPiedeScheda.size());
    if (testo.indexOf(nota, da) < 0)
        return QStringLiteral("no footer after the lines");
    return {};
}

} // namespace quotello
