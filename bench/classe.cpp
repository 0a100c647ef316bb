// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A class of 28 pupils with their keys (56 pages) to a PDF file, timed in one process and
// alternated with the least a Qt program can do for the same pages: a plain QPdfWriter drawing
// the same texts at the same places, page after page. The class program's side is the whole
// command: the 28 sheets generated from their seeds and the document saved through QSaveFile.
// Then the memory held over 100 class sets made and drawn one after the other.
// Usage: quotello_classe_bench [RUNS]   (offscreen platform; per-run lines and the medians)
#include "Classe.h"
#include "Documento.h"
#include "TestiStampa.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using Orologio = std::chrono::steady_clock;
using namespace quotello;
using namespace quotello::classe;

namespace {

double Ms(Orologio::time_point da, Orologio::time_point a)
{
    return std::chrono::duration<double, std::milli>(a - da).count();
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long MemoriaKb(const char* voce)
{
    std::ifstream status("/proc/self/status");
    std::string riga;
    while (std::getline(status, riga))
        if (riga.rfind(voce, 0) == 0)
            return std::stol(riga.substr(std::string(voce).size()));
    return -1;
}

QString Testo(const Riga& r)
{
    return QString::fromLatin1(r.Testo().data(), static_cast<qsizetype>(r.Testo().size()));
}

// The same 56 pages drawn the plainest way: every text at its place in one face, a new page
// between sheets.
void PdfSemplice(const QString& percorso, const std::vector<Alunno>& classe)
{
    QPdfWriter pdf(percorso);
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const double px = 1200.0 / 1440.0;
    // The font is set again only when the size changes, as the class program does.
    int puntiAttuali = 0;
    double ascesa = 0;
    const auto Scrivi = [&](int x, int y, int punti, const QString& t) {
        if (punti != puntiAttuali) {
            QFont f(QStringLiteral("Courier New"));
            f.setPointSize(punti);
            p.setFont(f);
            ascesa = QFontMetricsF(f, &pdf).ascent();
            puntiAttuali = punti;
        }
        p.drawText(QPointF(x * px, y * px + ascesa), t);
    };
    bool prima = true;
    for (const Alunno& a : classe)
        for (const Scheda* s : {&a.schede.alunni, &a.schede.docenti}) {
            if (!prima)
                pdf.newPage();
            prima = false;
            Scrivi(1000, 1000, 16, QStringLiteral("Cognome e nome ") + a.nome);
            Scrivi(1000, 1500, 12, QString::fromUtf8(TipiEsercizio[2].descrizione.data()));
            for (int e = 1; e <= 12; ++e) {
                const PostoEsercizio& posto = PostiEsercizi[static_cast<std::size_t>(e - 1)];
                for (int o = 1; o <= 10; ++o)
                    Scrivi(posto.x, posto.rigaBase + PassoRiga * (o - posto.k),
                           s == &a.schede.alunni ? 12 : 10, Testo((*s)(e, o)));
            }
            Scrivi(1000, 15100, 8, QString::fromUtf8(ArgomentoDivisioni.data()));
            Scrivi(1000, 15300, 8, QStringLiteral("Livello di difficoltà: Numeri da 30 a 60"));
            Scrivi(1000, 15500, 8, QString::fromUtf8(NotaPiedeScheda.data()));
            Scrivi(8500, 15100, 10, QStringLiteral("Codice ") + a.codice);
        }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir cartella;
    QStringList nomi;
    for (int i = 1; i <= 28; ++i)
        nomi.append(QStringLiteral("Alunno Numero %1").arg(i));
    Opzioni opzioni;
    opzioni.livello = 2;
    opzioni.tipo = 2;
    const QString nostro = cartella.filePath(QStringLiteral("classe.pdf"));
    const QString semplice = cartella.filePath(QStringLiteral("semplice.pdf"));
    // One of each first: fonts found and cached alike for both sides.
    SalvaPdf(nostro, GeneraClasse(opzioni, nomi, 1), opzioni);
    PdfSemplice(semplice, GeneraClasse(opzioni, nomi, 1));

    std::vector<double> tempiNostri, tempiSemplici;
    for (int g = 0; g < giri; ++g) {
        const auto t0 = Orologio::now();
        const std::vector<Alunno> classe = GeneraClasse(opzioni, nomi, static_cast<std::uint64_t>(g));
        if (!SalvaPdf(nostro, classe, opzioni).isEmpty())
            return 1;
        const auto t1 = Orologio::now();
        PdfSemplice(semplice, classe);
        const auto t2 = Orologio::now();
        tempiNostri.push_back(Ms(t0, t1));
        tempiSemplici.push_back(Ms(t1, t2));
        std::printf("run %d: class %.1f ms, plain QPdfWriter %.1f ms\n", g + 1, Ms(t0, t1), Ms(t1, t2));
    }
    const double n = Mediana(tempiNostri), s = Mediana(tempiSemplici);
    std::printf(
        "class PDF, 28 pupils with keys (56 pages), median of %d: quotello-classe %.1f ms (%lld kB), plain "
        "QPdfWriter %.1f ms (%lld kB), ratio %.2f (goal <= 1.2)\n",
        giri, n, static_cast<long long>(QFile(nostro).size() / 1024), s,
        static_cast<long long>(QFile(semplice).size() / 1024), n / s);

    // The same class in large print, on its own: more pages, no plain counterpart.
    {
        Opzioni grande = opzioni;
        grande.grande = true;
        std::vector<double> tempi;
        for (int g = 0; g < giri; ++g) {
            const auto t0 = Orologio::now();
            if (!SalvaPdf(nostro, GeneraClasse(grande, nomi, static_cast<std::uint64_t>(g)), grande)
                     .isEmpty())
                return 1;
            tempi.push_back(Ms(t0, Orologio::now()));
        }
        QPdfWriter misura(cartella.filePath(QStringLiteral("misura.pdf")));
        misura.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        std::printf("class PDF in large print (%s), 28 pupils with keys (%zu pages), median of %d: %.1f ms\n",
                    qPrintable(FacciaPredefinita()),
                    PagineDocumento(GeneraClasse(grande, nomi, 0), grande, misura.pageLayout()).size(), giri,
                    Mediana(tempi));
    }

    // 100 class sets, each generated and drawn whole into memory.
    long dopo10 = 0;
    for (int i = 1; i <= 100; ++i) {
        QBuffer memoria;
        memoria.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&memoria);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!DisegnaDocumento(pdf, GeneraClasse(opzioni, nomi, static_cast<std::uint64_t>(1000 + i)), opzioni)
                 .isEmpty())
            return 1;
        if (i == 10)
            dopo10 = MemoriaKb("VmRSS:");
    }
    const long dopo100 = MemoriaKb("VmRSS:");
    std::printf(
        "class PDF memory, 100 class sets of 56 pages: resident %ld kB after 10, %ld kB after 100 (%+ld kB), "
        "peak %ld kB\n",
        dopo10, dopo100, dopo100 - dopo10, MemoriaKb("VmHWM:"));
    return 0;
}
