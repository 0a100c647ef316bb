// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// One print of a whole teachers' sheet to the default queue of a private CUPS scheduler, timed
// in one process and alternated with the least a Qt program can do for the same page: a QPrinter
// drawing the same 125 texts into a PDF file, handed to CUPS with cupsPrintFile.
// Quotello's side is the worksheet window's own "STAMPA SCHEDA" click, printing through the
// printing plugin as the program loads it, timed to the moment the scheduler accepted the job
// (the plugin's EndDoc returned) and to the click handler's return.
// Then the same click on a driverless printer that takes 20 seconds for a page (CUPS's printer
// simulator behind an IPP Everywhere queue), timed to the moment the window handles its next
// event: what a teacher feels of a real school printer.
// Usage: quotello_stampa [RUNS]   (offscreen platform; prints per-run lines and the medians)
#include "CupsPrivato.h"
#include "Finestre.h"
#include "FonteCasuale.h"
#include "FrmStampa.h"
#include "Modulo2.h"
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
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Orologio = std::chrono::steady_clock;

namespace {

Orologio::time_point accettato;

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
std::vector<Testo> TestiDellaPagina(quotello::Modulo2& m)
{
    quotello::StampanteRegistrata registrata({"Courier New"});
    quotello::StampaDocenti(m, registrata, [](const std::string&) {});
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

// The printer that the program's plugin makes, and the moment its EndDoc returned: by then the
// scheduler has taken the job, and only the page's temporary folder is left to remove.
class Cronometrata final : public quotello::Stampante {
public:
    explicit Cronometrata(std::unique_ptr<quotello::Stampante> vera) : vera_(std::move(vera)) {}

    std::int16_t FontCount() override { return vera_->FontCount(); }
    std::string Fonts(int indice) override { return vera_->Fonts(indice); }
    void FontName(const std::string& nome) override { vera_->FontName(nome); }
    void FontSize(int punti) override { vera_->FontSize(punti); }
    void CurrentX(int twip) override { vera_->CurrentX(twip); }
    void CurrentY(int twip) override { vera_->CurrentY(twip); }
    void Print(const std::string& testo) override { vera_->Print(testo); }
    void EndDoc() override
    {
        vera_->EndDoc();
        accettato = Orologio::now();
    }
    std::unique_ptr<quotello::Lavoro> LavoroConsegnato() override { return vera_->LavoroConsegnato(); }
    void KillDoc() noexcept override { vera_->KillDoc(); }

private:
    std::unique_ptr<quotello::Stampante> vera_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The plugin stands beside the program, one folder up from here.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    quotello::CupsPrivato cups;
    if (!cups.Pronto()) {
        std::fprintf(stderr, "private CUPS scheduler: %s\n", qPrintable(cups.Errore()));
        return 1;
    }
    // A print problem would open a modal message and stop the run: close it and fail.
    bool problema = false;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&problema] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            problema = true;
            modale->close();
        }
    });
    guardia.start(100);

    auto modulo = std::make_unique<quotello::Modulo2>();
    quotello::Modulo2& m = *modulo;
    quotello::GeneratoreCasuale fonte;
    quotello::Finestre finestre;
    quotello::Servizi servizi{
        m, fonte, finestre, [] { return std::make_unique<Cronometrata>(quotello::StampantePredefinita()); }};
    quotello::ScegliLivello(m, *quotello::TrovaLivello(4));
    quotello::ApplicaTipo(m, quotello::TipiEsercizio[2]);
    auto& scheda = finestre.Mostra<quotello::FrmStampa>(servizi);
    QCoreApplication::processEvents();
    auto* vedi = scheda.findChild<QAbstractButton*>(QStringLiteral("CmdSchedaDocenti"));
    auto* stampa = scheda.findChild<QAbstractButton*>(QStringLiteral("CmdStampaDocenti"));
    if (!vedi || !stampa)
        return 1;
    vedi->setFocus();
    vedi->click();
    QCoreApplication::processEvents();
    const std::vector<Testo> testi = TestiDellaPagina(m);

    QTemporaryDir cartella;
    std::vector<double> qAccettato, qRitorno, minimo;
    int lavori = 0;
    for (int giro = 0; giro < giri; ++giro) {
        const auto inizio = Orologio::now();
        stampa->click();
        const auto fine = Orologio::now();
        if (problema || cups.AttendiLavoro(++lavori).isEmpty()) {
            std::fprintf(stderr, "Quotello's print did not reach the queue\n");
            return 1;
        }
        qAccettato.push_back(Ms(inizio, accettato));
        qRitorno.push_back(Ms(inizio, fine));

        const auto inizioMinimo = Orologio::now();
        const bool fatto = StampaMinima(testi, cartella.filePath(QStringLiteral("minima%1.pdf").arg(giro)));
        const auto fineMinimo = Orologio::now();
        if (!fatto || cups.AttendiLavoro(++lavori).isEmpty()) {
            std::fprintf(stderr, "the minimal print did not reach the queue\n");
            return 1;
        }
        minimo.push_back(Ms(inizioMinimo, fineMinimo));
        std::printf("run %d: quotello accepted %.1f ms, handler returned %.1f ms; minimal %.1f ms\n",
                    giro + 1, qAccettato.back(), qRitorno.back(), minimo.back());
    }
    std::printf("print (median ms, %d texts): quotello to job accepted %.1f, minimal %.1f, ratio %.2f "
                "(goal <= 1.5); quotello to handler return %.1f\n",
                static_cast<int>(testi.size()), Mediana(qAccettato), Mediana(minimo),
                Mediana(qAccettato) / Mediana(minimo), Mediana(qRitorno));

    // The slow printer: an event posted just before the click is the window's next one.
    if (!cups.AggiungiStampanteIpp(QStringLiteral("Lenta"), 20) ||
        !cups.RendiPredefinita(QStringLiteral("Lenta"))) {
        std::fprintf(stderr, "simulated printer: %s\n", qPrintable(cups.Errore()));
        return 1;
    }
    std::vector<double> prossimo;
    for (int giro = 0; giro < giri; ++giro) {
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
        stampa->click();
        ciclo.exec();
        if (problema) {
            std::fprintf(stderr, "the print on the simulated printer gave a message\n");
            return 1;
        }
        prossimo.push_back(Ms(inizio, gestito));
        std::printf("run %d: slow printer, click to the next event %.1f ms\n", giro + 1, prossimo.back());
    }
    std::printf("print on a printer taking 20 s a page (median ms): click to the window's next event %.1f "
                "(goal < 50)\n",
                Mediana(prossimo));
    finestre.Trova<quotello::FrmStampa>()->Scarica();
    return 0;
}
