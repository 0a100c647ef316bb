// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// One print of a whole teachers' sheet to the default queue of a private CUPS scheduler, timed
// in one process and alternated with the least a Qt program can do for the same page: a QPrinter
// drawing the same 125 texts into a PDF file, handed to CUPS with cupsPrintFile.
// Quotello's side is the worksheet window's own "STAMPA SCHEDA" click, printing through the
// printing plugin as the program loads it; both sides are timed to the moment the queue's backend
// has delivered the page, and Quotello's also to the click handler's return.
// Then the same click on a driverless printer that takes 20 seconds for a page (CUPS's printer
// simulator behind an IPP Everywhere queue), and with the print service stuck (the scheduler
// stopped with SIGSTOP), timed to the moment the window handles its next event: what a teacher
// feels of a real school printer and of a print service that hangs. And both sides again on a
// slow road to the scheduler (the test bench's proxy: a server 0.3 s away, bodies 0.2 s late).
// Usage: quotello_stampa [RUNS]   (offscreen platform; prints per-run lines and the medians)
#include "Applicazione.h"
#include "CupsPrivato.h"
#include "Finestre.h"
#include "FonteCasuale.h"
#include "FrmStampa.h"
#include "Programma.h"
#include "ProxyLento.h"
#include "Scheda.h"
#include "Servizi.h"
#include "StampaScheda.h"
#include "StampantePredefinita.h"
#include "StampanteRegistrata.h"
#include "TestiStampa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Orologio = std::chrono::steady_clock;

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

struct Testo {
    int x = 0;
    int y = 0;
    int punti = 12;
    QString testo;
};

// The page as Quotello lays it out, taken from the recording printer: positions in twips.
std::vector<Testo> TestiDellaPagina(const quotello::Pagina& pagina)
{
    quotello::StampanteRegistrata registrata({"Courier New"});
    quotello::Stampa(pagina, registrata, [](const std::string&) {});
    std::vector<Testo> testi;
    Testo corrente;
    for (const quotello::Chiamata& c : registrata.Pagina()) {
        switch (c.tipo) {
        case quotello::Chiamata::CurrentX: corrente.x = c.numero; break;
        case quotello::Chiamata::CurrentY: corrente.y = c.numero; break;
        case quotello::Chiamata::FontSize: corrente.punti = c.numero; break;
        case quotello::Chiamata::Print:
            corrente.testo = QString::fromStdString(c.testo);
            testi.push_back(corrente);
            break;
        default: break;
        }
    }
    return testi;
}

// The minimal program: the page drawn by a QPrinter into a PDF and submitted as it is.
bool StampaMinima(const std::vector<Testo>& testi, const QString& file)
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(file);
    QPainter pittore;
    if (!pittore.begin(&stampante))
        return false;
    const double pixelPerTwip = stampante.resolution() / 1440.0;
    for (const Testo& t : testi) {
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(t.punti);
        pittore.setFont(font);
        pittore.drawText(QPointF(t.x * pixelPerTwip, t.y * pixelPerTwip + pittore.fontMetrics().ascent()),
                         t.testo);
    }
    if (!pittore.end())
        return false;
    cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!d)
        return false;
    const int lavoro = cupsPrintFile(d->name, file.toLocal8Bit().constData(), "Scheda", 0, nullptr);
    cupsFreeDests(1, d);
    return lavoro > 0;
}

// The moment the n-th job's page lies in the queue's folder, looked for every half millisecond.
Orologio::time_point Consegnato(const quotello::CupsPrivato& cups, int numero)
{
    const auto termine = Orologio::now() + std::chrono::seconds(30);
    while (cups.Lavori().size() < numero && Orologio::now() < termine) {
        QCoreApplication::processEvents();
        QThread::usleep(500);
    }
    return cups.Lavori().size() >= numero ? Orologio::now() : Orologio::time_point{};
}

// How long the window takes to handle the event posted just before `clic`.
double ProssimoEvento(QAbstractButton* clic)
{
    QEventLoop ciclo;
    Orologio::time_point gestito;
    const auto inizio = Orologio::now();
    QMetaObject::invokeMethod(
        &ciclo,
        [&] {
            gestito = Orologio::now();
            ciclo.quit();
        },
        Qt::QueuedConnection);
    clic->click();
    ciclo.exec();
    return Ms(inizio, gestito);
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own application object: its name, its style.
    quotello::Applicazione app(argv[0]);
    // The plugin stands beside the program, one folder up from here.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    quotello::CupsPrivato cups;
    if (!cups.Pronto()) {
        std::fprintf(stderr, "private CUPS scheduler: %s\n", qPrintable(cups.Errore()));
        return 1;
    }
    // A print problem opens a modal message: close it, and fail unless it was expected.
    bool problema = false;
    bool attesi = false;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&problema, &attesi] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            problema = !attesi;
            modale->close();
        }
    });
    guardia.start(100);

    quotello::GeneratoreCasuale fonte;
    quotello::Finestre finestre;
    quotello::Servizi servizi{fonte, finestre};
    quotello::Programma programma(servizi);
    const quotello::Scelta scelta{*quotello::TrovaLivello(4), quotello::TipiEsercizio[2]};
    auto& scheda = programma.ApriScheda(scelta);
    QCoreApplication::processEvents();
    auto* vedi = scheda.findChild<QAbstractButton*>(QStringLiteral("CmdSchedaDocenti"));
    auto* stampa = scheda.findChild<QAbstractButton*>(QStringLiteral("CmdStampaDocenti"));
    if (!vedi || !stampa)
        return 1;
    vedi->setFocus();
    vedi->click();
    QCoreApplication::processEvents();
    const std::vector<Testo> testi = TestiDellaPagina(
        quotello::Pagina::Di(quotello::TipoStampa::Docenti, scelta, {}, servizi.SchedaStampa));

    QTemporaryDir cartella;
    std::vector<double> qConsegnato, qRitorno, minimo;
    int lavori = 0;
    for (int giro = 0; giro < giri; ++giro) {
        const auto inizio = Orologio::now();
        stampa->click();
        const auto fine = Orologio::now();
        const auto consegnato = Consegnato(cups, ++lavori);
        if (problema || consegnato == Orologio::time_point{}) {
            std::fprintf(stderr, "Quotello's print did not reach the queue\n");
            return 1;
        }
        qConsegnato.push_back(Ms(inizio, consegnato));
        qRitorno.push_back(Ms(inizio, fine));
        // The job's end told, before the next round.
        while (servizi.lavori.Quanti() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);

        const auto inizioMinimo = Orologio::now();
        const bool fatto = StampaMinima(testi, cartella.filePath(QStringLiteral("minima%1.pdf").arg(giro)));
        const auto consegnatoMinimo = Consegnato(cups, ++lavori);
        if (!fatto || consegnatoMinimo == Orologio::time_point{}) {
            std::fprintf(stderr, "the minimal print did not reach the queue\n");
            return 1;
        }
        minimo.push_back(Ms(inizioMinimo, consegnatoMinimo));
        std::printf("run %d: quotello delivered %.1f ms, handler returned %.1f ms; minimal %.1f ms\n",
                    giro + 1, qConsegnato.back(), qRitorno.back(), minimo.back());
    }
    std::printf("print (median ms, %d texts): quotello to page delivered %.1f, minimal %.1f, ratio %.2f "
                "(goal <= 1.5); quotello to handler return %.1f\n",
                static_cast<int>(testi.size()), Mediana(qConsegnato), Mediana(minimo),
                Mediana(qConsegnato) / Mediana(minimo), Mediana(qRitorno));

    // The same on a slow road: a school server 0.3 s away, each answer's body 0.2 s after its head.
    {
        quotello::ProxyLento strada(cups.Socket());
        if (!strada.Pronto()) {
            std::fprintf(stderr, "slow proxy: no port\n");
            return 1;
        }
        strada.Imposta(300, {{"", 0, 0, 200, false, -1}});
        cupsSetServer(strada.Indirizzo().toLocal8Bit().constData());
        std::vector<double> lentoQ, lentoMinimo;
        for (int giro = 0; giro < std::max(3, giri / 3); ++giro) {
            const auto inizio = Orologio::now();
            stampa->click();
            const auto consegnato = Consegnato(cups, ++lavori);
            if (problema || consegnato == Orologio::time_point{}) {
                std::fprintf(stderr, "Quotello's print on the slow road did not reach the queue\n");
                return 1;
            }
            lentoQ.push_back(Ms(inizio, consegnato));
            while (servizi.lavori.Quanti() > 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            const auto inizioMinimo = Orologio::now();
            const bool fatto =
                StampaMinima(testi, cartella.filePath(QStringLiteral("lenta%1.pdf").arg(giro)));
            const auto consegnatoMinimo = Consegnato(cups, ++lavori);
            if (!fatto || consegnatoMinimo == Orologio::time_point{}) {
                std::fprintf(stderr, "the minimal print on the slow road did not reach the queue\n");
                return 1;
            }
            lentoMinimo.push_back(Ms(inizioMinimo, consegnatoMinimo));
            std::printf("run %d: slow road, quotello delivered %.1f ms; minimal %.1f ms\n", giro + 1,
                        lentoQ.back(), lentoMinimo.back());
        }
        std::printf(
            "print on a server 0.3 s away, bodies 0.2 s late (median ms): quotello to page delivered %.1f, "
            "minimal %.1f, ratio %.2f\n",
            Mediana(lentoQ), Mediana(lentoMinimo), Mediana(lentoQ) / Mediana(lentoMinimo));
        cupsSetServer(cups.Socket().toLocal8Bit().constData());
    }

    // The print service stuck: each click's hand-over waits for it in vain, off the window.
    if (!cups.Congela()) {
        std::fprintf(stderr, "cannot stop the scheduler\n");
        return 1;
    }
    attesi = true;
    std::vector<double> bloccato;
    for (int giro = 0; giro < giri; ++giro) {
        bloccato.push_back(ProssimoEvento(stampa));
        std::printf("run %d: print service stuck, click to the next event %.1f ms\n", giro + 1,
                    bloccato.back());
    }
    std::printf("print with the print service stuck (median ms): click to the window's next event %.1f "
                "(goal < 50)\n",
                Mediana(bloccato));
    while (servizi.lavori.Quanti() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    attesi = false;
    cups.Scongela();

    // The slow printer: an event posted just before the click is the window's next one.
    if (!cups.AggiungiStampanteIpp(QStringLiteral("Lenta"), 20) ||
        !cups.RendiPredefinita(QStringLiteral("Lenta"))) {
        std::fprintf(stderr, "simulated printer: %s\n", qPrintable(cups.Errore()));
        return 1;
    }
    std::vector<double> prossimo;
    for (int giro = 0; giro < giri; ++giro) {
        prossimo.push_back(ProssimoEvento(stampa));
        if (problema) {
            std::fprintf(stderr, "the print on the simulated printer gave a message\n");
            return 1;
        }
        std::printf("run %d: slow printer, click to the next event %.1f ms\n", giro + 1, prossimo.back());
    }
    std::printf("print on a printer taking 20 s a page (median ms): click to the window's next event %.1f "
                "(goal < 50)\n",
                Mediana(prossimo));
    return 0;
}
