// Page drawing through QPdfWriter and job submission through libcups. Qt's own CUPS engine
// ignores the scheduler's answer, so the job is handed over here, every answer checked, and the
// job followed for a few seconds to see it through the queue's backend.
#include "StampanteCups.h"

#include "FontStampante.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace quotello {
namespace {

constexpr double TwipPerPunto = 20.0;
constexpr double TwipPerPollice = 1440.0;
constexpr const char* TitoloLavoro = "Scheda Quotello";

QFont Carattere(const QString& faccia, int punti)
{
    QFont font(faccia);
    font.setPointSize(punti);
    return font;
}

std::string Motivo(const char* cosa)
{
    const char* perche = cupsLastErrorString();
    return std::string(cosa) + (perche && *perche ? std::string(": ") + perche : std::string());
}

// A queue takes a job and only then finds that its printer is off, jammed or gone: the job is
// followed this long before it counts as handed over, since a sound printer may take minutes.
constexpr auto AttesaEsito = std::chrono::seconds(5);
// A raw queue is done with a page in a few milliseconds: look again soon, then less often.
constexpr std::chrono::milliseconds PrimoPasso(2);
constexpr std::chrono::milliseconds UltimoPasso(100);

enum class Corso { Finito, InCorso, Fallito, Sconosciuto };

// Where the job stands now, as the scheduler tells it.
Corso StatoLavoro(int lavoro)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                     lavoro);
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    const std::unique_ptr<ipp_t, void (*)(ipp_t*)> risposta(cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/"),
                                                            ippDelete);
    // A scheduler that keeps no history forgets a finished job at once.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return Corso::Finito;
    ipp_attribute_t* stato = risposta ? ippFindAttribute(risposta.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!stato)
        return Corso::Sconosciuto;
    switch (static_cast<ipp_jstate_t>(ippGetInteger(stato, 0))) {
    case IPP_JSTATE_COMPLETED: return Corso::Finito;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_PROCESSING: return Corso::InCorso;
    // Held waits for someone to release it: for the teacher that is no print either.
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_STOPPED:
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED: return Corso::Fallito;
    }
    return Corso::Sconosciuto;
}

bool CodaFerma(const char* coda)
{
    cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda, nullptr);
    if (!d)
        return false;
    const char* stato = cupsGetOption("printer-state", d->num_options, d->options);
    const bool ferma = stato && std::strcmp(stato, "5") == 0;
    cupsFreeDests(1, d);
    return ferma;
}

// Waits, at most AttesaEsito, for the job to finish. A job that fails, or whose queue stops
// with it (the backend's printer is off), is cancelled, so that it does not come out later,
// unasked, when the queue starts again; a job still on its way when the time runs out is taken
// as handed over. Not knowing is not a failure: the scheduler has the job.
void SeguiLavoro(const char* coda, int lavoro)
{
    const auto termine = std::chrono::steady_clock::now() + AttesaEsito;
    auto passo = PrimoPasso;
    for (;;) {
        const Corso corso = StatoLavoro(lavoro);
        if (corso == Corso::Finito)
            return;
        if (corso == Corso::Fallito || (corso == Corso::InCorso && CodaFerma(coda))) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, coda, lavoro, 0);
            throw ErroreStampante(std::string("lavoro non stampato su ") + coda);
        }
        if (std::chrono::steady_clock::now() >= termine)
            return;
        std::this_thread::sleep_for(passo);
        passo = std::min(passo * 2, UltimoPasso);
    }
}

} // namespace

void StampanteCups::Apri()
{
    if (aperta_)
        return;
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull())
        throw ErroreStampante("nessuna stampante predefinita");
    // Qt starts every printer on the locale's paper; the destination's own default paper brings
    // its printable margins with it.
    QPrinter stampante(predefinita, QPrinter::HighResolution);
    if (predefinita.defaultPageSize().isValid())
        stampante.setPageSize(predefinita.defaultPageSize());
    pagina_ = stampante.pageLayout();
    risoluzione_ = stampante.resolution();
    if (!pagina_.isValid() || risoluzione_ <= 0)
        throw ErroreStampante("pagina della stampante predefinita sconosciuta");
    fonts_ = FontDisponibili();
    aperta_ = true;
}

std::int16_t StampanteCups::FontCount()
{
    Apri();
    return static_cast<std::int16_t>(std::min<std::size_t>(fonts_.size(), INT16_MAX));
}

std::string StampanteCups::Fonts(int indice)
{
    Apri();
    if (indice < 0 || static_cast<std::size_t>(indice) >= fonts_.size())
        throw ErroreStampante("font fuori elenco");
    return fonts_[static_cast<std::size_t>(indice)];
}

void StampanteCups::FontName(const std::string& nome)
{
    Apri();
    if (std::find(fonts_.begin(), fonts_.end(), nome) == fonts_.end())
        throw ErroreStampante("font non disponibile: " + nome);
    faccia_ = QString::fromStdString(nome);
}

void StampanteCups::FontSize(int punti)
{
    Apri();
    if (punti <= 0)
        throw ErroreStampante("dimensione del font non valida");
    punti_ = punti;
}

void StampanteCups::CurrentX(int twip)
{
    Apri();
    x_ = twip;
}

void StampanteCups::CurrentY(int twip)
{
    Apri();
    y_ = twip;
}

void StampanteCups::Print(const std::string& testo)
{
    Apri();
    if (faccia_.isEmpty())
        throw ErroreStampante("nessun font scelto");
    if (!testo.empty())
        testi_.push_back({QString::fromStdString(testo), faccia_, punti_, x_, y_});
}

void StampanteCups::Disegna(const QString& file) const
{
    QPdfWriter pdf(file);
    pdf.setCreator(QStringLiteral("Quotello"));
    pdf.setTitle(QString::fromLatin1(TitoloLavoro));
    if (!pdf.setPageLayout(pagina_))
        throw ErroreStampante("pagina non accettata");
    pdf.setResolution(risoluzione_);
    const double pixelPerTwip = risoluzione_ / TwipPerPollice;

    // One scale for the whole page, so that everything fits the printable area of a smaller
    // paper and still stays on one page; never enlarged.
    const QRectF area = pagina_.paintRect(QPageLayout::Point);
    double destra = 0, fondo = 0;
    for (const Testo& t : testi_) {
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
        throw ErroreStampante("impossibile creare la pagina");
    pittore.scale(scala, scala);
    for (const Testo& t : testi_) {
        const QFont font = Carattere(t.faccia, t.punti);
        pittore.setFont(font);
        // The position is the text's top-left corner; Qt draws from the baseline.
        const QFontMetricsF metrica(font, &pdf);
        pittore.drawText(QPointF(t.x * pixelPerTwip, t.y * pixelPerTwip + metrica.ascent()), t.testo);
    }
    if (!pittore.end())
        throw ErroreStampante("impossibile completare la pagina");
}

void StampanteCups::EndDoc()
{
    Apri();
    const QTemporaryDir cartella;
    if (!cartella.isValid())
        throw ErroreStampante("nessuna cartella temporanea per la pagina");
    const QString file = cartella.filePath(QStringLiteral("scheda.pdf"));
    Disegna(file);
    InviaAllaPredefinita(file.toStdString(), TitoloLavoro);
    KillDoc();
}

void StampanteCups::KillDoc() noexcept
{
    testi_.clear();
    faccia_.clear();
    punti_ = 12;
    x_ = y_ = 0;
    // The next document looks the default printer up again.
    aperta_ = false;
}

std::unique_ptr<Stampante> NuovaStampanteCups()
{
    return std::make_unique<StampanteCups>();
}

void InviaAllaPredefinita(const std::string& filePdf, const std::string& titolo)
{
    cups_dest_t* destinazione = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destinazione)
        throw ErroreStampante(Motivo("nessuna destinazione predefinita"));
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> custodia(
        destinazione, [](cups_dest_t* d) { cupsFreeDests(1, d); });

    // A stopped queue would accept the job and hold it: for the teacher that is no print.
    const char* stato = cupsGetOption("printer-state", destinazione->num_options, destinazione->options);
    if (stato && std::strcmp(stato, "5") == 0)
        throw ErroreStampante(std::string("stampante ferma: ") + destinazione->name);
    const char* accetta =
        cupsGetOption("printer-is-accepting-jobs", destinazione->num_options, destinazione->options);
    if (accetta && std::strcmp(accetta, "false") == 0)
        throw ErroreStampante(std::string("la stampante non accetta lavori: ") + destinazione->name);

    const int lavoro =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, destinazione->name, filePdf.c_str(), titolo.c_str(), 0, nullptr);
    if (lavoro <= 0)
        throw ErroreStampante(Motivo("lavoro rifiutato"));
    SeguiLavoro(destinazione->name, lavoro);
}

} // namespace quotello
