// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the grid of labels and shows the part of a sheet that the current counts select.
#include "GrigliaScheda.h"

#include <cassert>

namespace quotello {

GrigliaScheda::GrigliaScheda(QWidget* area, Modulo2& modulo) : modulo_(modulo)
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
        LblOp_[i] = etichetta;
    }
}

void GrigliaScheda::Pulisci()
{
    for (int i = 1; i <= NumeroEtichette; ++i)
        LblOp_[i]->clear();
}

void GrigliaScheda::Mostra(const Scheda& sorgente)
{
    Modulo2& m = modulo_;
    // The counts come only from the worksheet window's options.
    assert(m.NumEsercizi >= 0 && m.NumEsercizi <= MaxEsercizi);
    assert(m.NumOperazioni >= 0 && m.NumOperazioni <= MaxOperazioni);
    Pulisci();
    m.Scostamento = 0;
    for (int e = 1; e <= m.NumEsercizi; ++e) {
        for (int o = 1; o <= m.NumOperazioni; ++o) {
            LblOp_[m.Scostamento + o]->setText(QString::fromStdString(sorgente[e][o]));
            m.SchedaStampa[e][o] = sorgente[e][o];
        }
        m.Scostamento = static_cast<std::int16_t>(MaxOperazioni * e);
    }
}

} // namespace quotello
