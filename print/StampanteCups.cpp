// Page drawing through QPdfWriter, job submission through libcups, and the following of the job
// through its queue. Qt's own CUPS engine ignores the scheduler's answer, so the job is handed
// over here and every answer checked. What the queue does with the job afterwards takes seconds
// or minutes on a real printer: it is asked from the event loop, each question to the scheduler
// on a worker thread, so that the window never waits for the scheduler or the printer.
#include "StampanteCups.h"

#include "FontStampante.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QFutureWatcher>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace quotello {
namespace {

constexpr double TwipPerPunto = 20.0;
constexpr double TwipPerPollice = 1440.0;
constexpr const char* TitoloLavoro = "Scheda Quotello";

// How long a scheduler may take to answer one question before it counts as not answering. A
// local scheduler answers in milliseconds; the print click waits this long at most.
constexpr int MsConnessione = 2000;
constexpr double SecondiRisposta = 10.0;
// The worker looks whether it is still wanted this often while it waits for an answer, so that
// the program's end never waits for a silent scheduler longer than that.
constexpr double SecondiPassoAttesa = 0.05;
// A raw queue is done with a page in milliseconds, a real printer in seconds or minutes: look
// again soon, then less and less often.
constexpr std::chrono::milliseconds PrimoPasso(50);
constexpr std::chrono::milliseconds UltimoPasso(2000);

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

// The scheduler that libcups would ask on the window's thread: CUPS_SERVER, client.conf or the
// local one. Taken there once, as each thread of libcups has its own.
struct Scheduler {
    std::string server;
    int porta;
    http_encryption_t cifratura;
};

Scheduler SchedulerAttuale()
{
    return {cupsServer(), ippPort(), cupsEncryption()};
}

using Http = std::unique_ptr<http_t, void (*)(http_t*)>;

// A connection of its own, whose every wait for the scheduler ends after `secondi`, or earlier
// when `continua` says so.
struct Attesa {
    std::chrono::steady_clock::time_point termine;
    const std::atomic_bool* basta = nullptr;
};

int AncoraAttendi(http_t*, void* dati)
{
    const auto* attesa = static_cast<const Attesa*>(dati);
    return !(attesa->basta && attesa->basta->load()) && std::chrono::steady_clock::now() < attesa->termine;
}

Http Connetti(const Scheduler& s, Attesa& attesa)
{
    Http http(
        httpConnect2(s.server.c_str(), s.porta, nullptr, AF_UNSPEC, s.cifratura, 1, MsConnessione, nullptr),
        httpClose);
    if (http)
        httpSetTimeout(http.get(), SecondiPassoAttesa, AncoraAttendi, &attesa);
    return http;
}

bool CodaFerma(const cups_dest_t& d)
{
    const char* stato = cupsGetOption("printer-state", d.num_options, d.options);
    return stato && std::strcmp(stato, "5") == 0;
}

enum class Corso {
    Finito,      // printed, let go by the user, or forgotten by the scheduler
    Fallito,     // aborted, cancelled by the system, stopped, held as unsendable, or in a stopped queue
    InCorso,     // pending or processing in a queue that runs
    Trattenuto,  // held until someone releases it
    Sconosciuto, // the scheduler did not answer
};

bool HaMotivo(ipp_attribute_t* motivi, const char* motivo)
{
    for (int i = 0; motivi && i < ippGetCount(motivi); ++i)
        if (const char* m = ippGetString(motivi, i, nullptr); m && std::strcmp(m, motivo) == 0)
            return true;
    return false;
}

// Where the job stands now, as the scheduler tells it; runs on a worker thread. A job that waits
// in a queue that has stopped, or that the scheduler holds since it could not be sent (its
// printer is off, jammed or gone), is cancelled: the teacher is told it did not print, so it
// must not come out later, unasked, when the printer is back.
Corso Interroga(const Scheduler& s, const std::string& coda, int lavoro, const std::atomic_bool& basta)
{
    Attesa attesa{std::chrono::steady_clock::now() +
                      std::chrono::milliseconds(static_cast<int>(SecondiRisposta * 1000)),
                  &basta};
    const Http http = Connetti(s, attesa);
    if (!http)
        return Corso::Sconosciuto;

    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                     lavoro);
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const Chiesti[] = {"job-state", "job-state-reasons"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, Chiesti);
    const std::unique_ptr<ipp_t, void (*)(ipp_t*)> risposta(cupsDoRequest(http.get(), richiesta, "/"),
                                                            ippDelete);
    // A scheduler that keeps no history forgets a finished job at once.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return Corso::Finito;
    ipp_attribute_t* stato = risposta ? ippFindAttribute(risposta.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!stato)
        return Corso::Sconosciuto;
    ipp_attribute_t* motivi = ippFindAttribute(risposta.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    switch (static_cast<ipp_jstate_t>(ippGetInteger(stato, 0))) {
    case IPP_JSTATE_COMPLETED: return Corso::Finito;
    // Whoever cancelled their own job knows it did not print.
    case IPP_JSTATE_CANCELED:
        return HaMotivo(motivi, "job-canceled-by-user") ? Corso::Finito : Corso::Fallito;
    case IPP_JSTATE_ABORTED: return Corso::Fallito;
    // Held as someone asked (the queue's own default, a release at the copier, the printer
    // itself): the job is theirs now, untouched. A hold the scheduler put on its own, because the
    // job could not be sent, is a printer that does not print.
    case IPP_JSTATE_HELD:
        if (HaMotivo(motivi, "job-hold-until-specified"))
            return Corso::Trattenuto;
        break;
    case IPP_JSTATE_STOPPED: break;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_PROCESSING: {
        const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> d(
            cupsGetNamedDest(http.get(), coda.c_str(), nullptr), [](cups_dest_t* d) { cupsFreeDests(1, d); });
        if (!d)
            return Corso::Sconosciuto;
        if (!CodaFerma(*d))
            return Corso::InCorso;
        break;
    }
    }
    cupsCancelJob2(http.get(), coda.c_str(), lavoro, 0);
    return Corso::Fallito;
}

// A job of the queue, asked about from the event loop: each question runs on a worker thread and
// its answer comes back to the window's thread; until the job ends the next question follows
// after a pause that grows to UltimoPasso. Destroyed, it asks no more: a question still on its
// way gives up within SecondiPassoAttesa and its answer goes nowhere.
class LavoroCups final : public Lavoro {
public:
    LavoroCups(Scheduler scheduler, std::string coda, int lavoro)
        : scheduler_(std::move(scheduler)), coda_(std::move(coda)), lavoro_(lavoro)
    {
        pausa_.setSingleShot(true);
        QObject::connect(&pausa_, &QTimer::timeout, &pausa_, [this] { Chiedi(); });
        QObject::connect(&risposta_, &QFutureWatcher<Corso>::finished, &risposta_, [this] { Risposta(); });
    }

    ~LavoroCups() override { basta_->store(true); }

    void Segui(std::function<void(bool fallito)> finito) override
    {
        finito_ = std::move(finito);
        pausa_.start(passo_);
    }

private:
    void Chiedi()
    {
        risposta_.setFuture(
            QtConcurrent::run([scheduler = scheduler_, coda = coda_, lavoro = lavoro_, basta = basta_] {
                return Interroga(scheduler, coda, lavoro, *basta);
            }));
    }

    void Risposta()
    {
        switch (risposta_.result()) {
        case Corso::Finito: return Fine(false);
        case Corso::Fallito: return Fine(true);
        case Corso::InCorso:
        case Corso::Trattenuto:
        // A scheduler that is gone may come back with the job: ask again later.
        case Corso::Sconosciuto: break;
        }
        passo_ = std::min(passo_ * 2, UltimoPasso);
        pausa_.start(passo_);
    }

    // The last thing the job does: `finito` may destroy it.
    void Fine(bool fallito)
    {
        const auto finito = std::move(finito_);
        if (finito)
            finito(fallito);
    }

    const Scheduler scheduler_;
    const std::string coda_;
    const int lavoro_;
    const std::shared_ptr<std::atomic_bool> basta_ = std::make_shared<std::atomic_bool>(false);
    std::function<void(bool)> finito_;
    std::chrono::milliseconds passo_ = PrimoPasso;
    QTimer pausa_;
    QFutureWatcher<Corso> risposta_;
};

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

void StampanteCups::Disegna(const QString& percorso) const
{
    // Qt's PDF writer reports no write error: the file is ours, and checked once it is complete.
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        throw ErroreStampante("impossibile scrivere la pagina: " + file.errorString().toStdString());
    Pagina(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw ErroreStampante("impossibile scrivere la pagina: " + file.errorString().toStdString());
}

void StampanteCups::Pagina(QIODevice& file) const
{
    QPdfWriter pdf(&file);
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
    consegnato_ = InviaAllaPredefinita(file.toStdString(), TitoloLavoro);
    KillDoc();
    // The folder and the page go here: the scheduler has its own copy of the job.
}

std::unique_ptr<Lavoro> StampanteCups::LavoroConsegnato()
{
    return std::move(consegnato_);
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

std::unique_ptr<Lavoro> InviaAllaPredefinita(const std::string& filePdf, const std::string& titolo)
{
    const Scheduler scheduler = SchedulerAttuale();
    Attesa attesa{std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<int>(SecondiRisposta * 1000))};
    const Http http = Connetti(scheduler, attesa);
    if (!http)
        throw ErroreStampante(Motivo("scheduler irraggiungibile"));
    cups_dest_t* destinazione = cupsGetNamedDest(http.get(), nullptr, nullptr);
    if (!destinazione)
        throw ErroreStampante(Motivo("nessuna destinazione predefinita"));
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> custodia(
        destinazione, [](cups_dest_t* d) { cupsFreeDests(1, d); });

    // A stopped queue would accept the job and keep it: for the teacher that is no print.
    if (CodaFerma(*destinazione))
        throw ErroreStampante(std::string("stampante ferma: ") + destinazione->name);
    const char* accetta =
        cupsGetOption("printer-is-accepting-jobs", destinazione->num_options, destinazione->options);
    if (accetta && std::strcmp(accetta, "false") == 0)
        throw ErroreStampante(std::string("la stampante non accetta lavori: ") + destinazione->name);

    const int lavoro =
        cupsPrintFile2(http.get(), destinazione->name, filePdf.c_str(), titolo.c_str(), 0, nullptr);
    if (lavoro <= 0)
        throw ErroreStampante(Motivo("lavoro rifiutato"));
    return std::make_unique<LavoroCups>(scheduler, destinazione->name, lavoro);
}

} // namespace quotello
