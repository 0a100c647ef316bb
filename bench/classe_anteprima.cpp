// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the class window's preview follows a change of choice, for a class of 28 pupils with
// their keys (56 pages): the time from the change to the preview showing it, the short pause that
// gathers changes in a row included, and the drawing of the pages alone. Runs on the offscreen
// platform unless another is asked for. Usage: quotello_classe_anteprima [RUNS]
#include "FinestraClasse.h"
#include "SceltaClasse.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    quotello::FinestraClasse finestra(quotello::NuovoMotoreClasse());
    finestra.show();
    QStringList nomi;
    for (int i = 1; i <= 28; ++i)
        nomi << QStringLiteral("Alunno numero %1").arg(i);
    auto* testo = finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtNomi"));
    auto* soluzioni = finestra.findChild<QComboBox*>(QStringLiteral("cmbSoluzioni"));
    auto* anteprima = finestra.findChild<QPrintPreviewWidget*>(QStringLiteral("anteprima"));
    QSignalSpy aggiornata(&finestra, &quotello::FinestraClasse::AnteprimaAggiornata);
    testo->setPlainText(nomi.join(QLatin1Char('\n')));
    if (!aggiornata.wait(5000) || finestra.PagineAnteprima() != 56) {
        std::fprintf(stderr, "the preview shows %d pages, not 56\n", finestra.PagineAnteprima());
        return 1;
    }
    std::vector<double> cambio, disegno;
    for (int i = 0; i < giri; ++i) {
        aggiornata.clear();
        QElapsedTimer t;
        t.start();
        soluzioni->setCurrentIndex(1 - soluzioni->currentIndex());
        if (!aggiornata.wait(5000))
            return 1;
        cambio.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        anteprima->updatePreview();
        disegno.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("class of 28, 56 pages, %d runs\n", giri);
    std::printf("change of choice to the preview shown: median %.1f ms, worst %.1f ms\n", Mediana(cambio),
                *std::max_element(cambio.begin(), cambio.end()));
    std::printf("drawing the 56 pages into the preview alone: median %.1f ms, worst %.1f ms\n",
                Mediana(disegno), *std::max_element(disegno.begin(), disegno.end()));
    return 0;
}
