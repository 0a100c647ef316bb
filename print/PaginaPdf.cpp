// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// One page through QPdfWriter into memory: nothing of it touches the file system.
#include "PaginaPdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace quotello {
namespace {

constexpr double TwipPerPunto = 20.0;
constexpr double TwipPerPollice = 1440.0;
// A printer's own resolution: positions fall on whole device pixels, finer than any printer.
constexpr int Risoluzione = 1200;

QFont Carattere(const QString& faccia, int punti)
{
    QFont font(faccia);
    font.setPointSize(punti);
    return font;
}

} // namespace

std::optional<std::string> PaginaPdf(const std::vector<TestoPagina>& testi, const Carta& carta,
                                     const QString& titolo)
{
    const QPageLayout pagina(QPageSize(QSizeF(carta.larghezza, carta.altezza), QPageSize::Millimeter),
                             QPageLayout::Portrait,
                             QMarginsF(carta.sinistra, carta.sopra, carta.destra, carta.sotto),
                             QPageLayout::Millimeter);
    if (!pagina.isValid())
        return std::nullopt;
    QBuffer documento;
    documento.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&documento);
        pdf.setCreator(QStringLiteral("Quotello"));
        pdf.setTitle(titolo);
        if (!pdf.setPageLayout(pagina))
            return std::nullopt;
        pdf.setResolution(Risoluzione);
        const double pixelPerTwip = Risoluzione / TwipPerPollice;

        // One scale for the whole page, so that everything fits the printable area of a smaller
        // paper and still stays on one page; never enlarged.
        const QRectF area = pagina.paintRect(QPageLayout::Point);
        double destra = 0, fondo = 0;
        for (const TestoPagina& t : testi) {
            const QFontMetricsF metrica(Carattere(t.faccia, t.punti), &pdf);
            destra = std::max(destra, t.x + metrica.horizontalAdvance(t.testo) / pixelPerTwip);
            fondo = std::max(fondo, t.y + metrica.height() / pixelPerTwip);
        }
        double scala = 1.0;
        if (destra > 0)
            scala = std::min(scala, area.width() * TwipPerPunto / destra);
        if (fondo > 0)
            scala = std::min(scala, area.height() * TwipPerPunto / fondo);

        QPainter pittore;
        if (!pittore.begin(&pdf))
            return std::nullopt;
        pittore.scale(scala, scala);
        for (const TestoPagina& t : testi) {
            const QFont font = Carattere(t.faccia, t.punti);
            pittore.setFont(font);
            // The position is the text's top-left corner; Qt draws from the baseline.
            const QFontMetricsF metrica(font, &pdf);
            pittore.drawText(QPointF(t.x * pixelPerTwip, t.y * pixelPerTwip + metrica.ascent()), t.testo);
        }
        if (!pittore.end())
            return std::nullopt;
    }
    const QByteArray& dati = documento.data();
    return std::string(dati.constData(), static_cast<std::size_t>(dati.size()));
}

} // namespace quotello
