// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the grid of labels and shows the part of a sheet that the current counts select.
#include "GrigliaScheda.h"

#include <cassert>

namespace quotello {

GrigliaScheda::GrigliaScheda(QWidget* area, Scheda& schedaStampa) : schedaStampa_(schedaStampa)
{
    const QFont carattere = Font({"Courier New", 8.25, false});
    for (int i = 1; i <= NumeroEtichette; ++i) {
        const QByteArray nome = "LblOp" + QByteArray::number(i);
        QLabel* etichetta = Posa<QLabel>(area, nome.constData(), Posto(i));
        etichetta->setFont(carattere);
        etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        etichetta->setTextFormat(Qt::PlainText);
        SfondoOpaco(etichetta, {0xC0, 0xFF, 0xFF});
        ColoreTesto(etichetta, {0, 0, 0});
        etichette_[i] = etichetta;
    }
}

void GrigliaScheda::Pulisci()
{
    for (int i = 1; i <= NumeroEtichette; ++i)
        etichette_[i]->clear();
}

void GrigliaScheda::Mostra(const Scheda& scheda, Conteggi conteggi)
{
    // The counts come only from the worksheet window's options.
    assert(conteggi.Valido());
    Pulisci();
    for (int e = 1; e <= conteggi.esercizi; ++e)
        for (int o = 1; o <= conteggi.operazioni; ++o)
            etichette_[static_cast<std::size_t>(Indice(e, o))]->setText(TestoQt(scheda(e, o).Testo()));
    schedaStampa_.Copia(scheda, conteggi);
}

} // namespace quotello
