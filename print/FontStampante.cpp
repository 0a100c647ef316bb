// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the honest font list from the font database and a measurement of each Courier name.
#include "FontStampante.h"

#include "TestiStampa.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quotello {
namespace {

constexpr int PixelProva = 200;
constexpr double AvanzamentoCourier = 0.6;
// Metric-compatible faces match exactly; merely similar mono faces (DejaVu Sans Mono, 0.602) do not.
constexpr double Tolleranza = 0.002;

bool NomeCourier(const std::string& nome)
{
    return std::find(FacceCourier.begin(), FacceCourier.end(), nome) != FacceCourier.end();
}

} // namespace

bool PassoCourier(const std::string& nome)
{
    QFont font(QString::fromStdString(nome));
    font.setPixelSize(PixelProva);
    if (!QFontInfo(font).fixedPitch())
        return false;
    const QFontMetricsF metrica(font);
    const QString prova = QStringLiteral("Mi.0 (=)");
    const double atteso = AvanzamentoCourier * PixelProva * static_cast<double>(prova.size());
    return std::abs(metrica.horizontalAdvance(prova) - atteso) <= Tolleranza * atteso;
}

std::vector<std::string> FontDisponibili()
{
    std::vector<std::string> elenco;
    for (const QString& famiglia : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(famiglia))
            continue;
        std::string nome = famiglia.toStdString();
        if (NomeCourier(nome) && !PassoCourier(nome))
            continue;
        elenco.push_back(std::move(nome));
    }
    for (std::string_view sostituto : {std::string_view("Courier New"), std::string_view("Courier")}) {
        std::string nome(sostituto);
        if (std::find(elenco.begin(), elenco.end(), nome) == elenco.end() && PassoCourier(nome))
            elenco.push_back(std::move(nome));
    }
    return elenco;
}

} // namespace quotello
