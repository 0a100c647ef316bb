// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The page recorded through the printer's operations, its hand-over and the following of its job
// from the event loop: each question to the scheduler runs on a worker thread and its answer
// comes back to the window's thread, so that the window never waits for the scheduler or the
// printer, whatever they do.
#include "StampanteCups.h"

#include "FontStampante.h"
#include "PoolDiAttesa.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <optional>

namespace quotello {

// Why a print did not reach the printer: the teacher is told only that it failed, whoever looks
// after the machine reads why in the session's log.
Q_LOGGING_CATEGORY(RegistroStampa, "quotello.stampa", QtWarningMsg)
namespace {

constexpr const char* TitoloLavoro = "Scheda Quotello";
// A question while the job is followed gives up after this long of silence, and is asked again.
constexpr std::chrono::milliseconds DomandaMassima(10000);
// A raw queue is done with a page in milliseconds, a real printer in seconds or minutes: look
// again soon, then less and less often.
constexpr std::chrono::milliseconds PrimoPasso(50);
constexpr std::chrono::milliseconds UltimoPasso(2000);
// A scheduler that was stuck may still read a request it had been sent: the marks of a broken
// hand-over are looked for often until the scheduler has answered twice this far apart; then
// once every AttesaSorveglianza for as long as the program runs, since a request held by a
// network that dropped may reach the scheduler long after (TCP sends it again, with pauses that
// grow to a minute).
constexpr std::chrono::milliseconds AttesaSgombero(3000);
constexpr std::chrono::milliseconds AttesaSorveglianza(5000);

// The first eight hex digits of every mark this run gives its jobs.
const std::string& Corsa()
{
    static const std::string corsa = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toStdString();
    return corsa;
}

// Jobs that must never print: those of hand-overs that broke halfway, and those the teacher was
// told about. Each is cancelled as soon as its scheduler answers, for as long as the program
// runs; until then a job of a broken hand-over stays held, never printed.
class Sgombero : public QObject {
public:
    static void Annulla(const Scheduler& s, const std::string& coda, const std::string& uuid)
    {
        QPointer<Sgombero>& unico = Unico();
        if (!unico)
            unico = new Sgombero(QCoreApplication::instance());
        unico->voci_.push_back({s, coda, uuid, std::nullopt});
        if (!unico->giro_.isActive())
            unico->giro_.start();
        unico->Giro();
    }

    // Those still looked for often; those only watched are not counted.
    static std::size_t Quanti()
    {
        const QPointer<Sgombero>& unico = Unico();
        return unico ? static_cast<std::size_t>(std::count_if(unico->voci_.begin(), unico->voci_.end(),
                                                              [](const Voce& v) { return !v.sorvegliata; }))
                     : 0;
    }

    ~Sgombero() override { basta_->Interrompi(); }

private:
    // Made at the first need, gone with the application.
    static QPointer<Sgombero>& Unico()
    {
        static QPointer<Sgombero> unico;
        return unico;
    }

    struct Voce {
        Scheduler s;
        std::string coda;
        std::string uuid;
        std::optional<Orologio::time_point> primaRisposta;
        // Past the first answers: asked only once every AttesaSorveglianza.
        bool sorvegliata = false;
    };

    explicit Sgombero(QObject* genitore) : QObject(genitore)
    {
        giro_.setInterval(500);
        connect(&giro_, &QTimer::timeout, this, &Sgombero::Giro);
        connect(&risposta_, &QFutureWatcher<std::optional<std::vector<std::string>>>::finished, this,
                &Sgombero::Risposta);
    }

    static bool Stessa(const Voce& a, const Voce& b)
    {
        return a.s.server == b.s.server && a.s.porta == b.s.porta && a.coda == b.coda;
    }

    // One question at a time: every mark of the first due entry's queue.
    void Giro()
    {
        if (risposta_.isRunning() || voci_.empty())
            return;
        const bool sorveglia = Orologio::now() - ultimaSorveglianza_ >= AttesaSorveglianza;
        const auto dovuta = std::find_if(voci_.begin(), voci_.end(),
                                         [sorveglia](const Voce& v) { return !v.sorvegliata || sorveglia; });
        if (dovuta == voci_.end())
            return;
        if (dovuta->sorvegliata)
            ultimaSorveglianza_ = Orologio::now();
        chiesta_ = *dovuta;
        std::vector<std::string> marche;
        for (const Voce& v : voci_)
            if (Stessa(v, chiesta_))
                marche.push_back(v.uuid);
        risposta_.setFuture(QtConcurrent::run(&PoolDiAttesa(), [v = chiesta_, marche, basta = basta_] {
            return CancellaMarcati(v.s, v.coda, marche, {DomandaMassima, basta.get()});
        }));
    }

    void Risposta()
    {
        const std::optional<std::vector<std::string>> trovati = risposta_.result();
        if (!trovati)
            return;
        const auto adesso = Orologio::now();
        std::erase_if(voci_, [&](Voce& v) {
            if (!Stessa(v, chiesta_))
                return false;
            if (std::find(trovati->begin(), trovati->end(), v.uuid) != trovati->end())
                return true;
            if (!v.primaRisposta)
                v.primaRisposta = adesso;
            v.sorvegliata = adesso - *v.primaRisposta >= AttesaSgombero;
            return false;
        });
        if (voci_.empty())
            giro_.stop();
    }

    std::vector<Voce> voci_;
    Voce chiesta_;
    Orologio::time_point ultimaSorveglianza_{};
    QTimer giro_;
    QFutureWatcher<std::optional<std::vector<std::string>>> risposta_;
    const std::shared_ptr<Interruttore> basta_ = std::make_shared<Interruttore>();
};

// One page on its way: handed over on a worker thread, then asked about from the event loop, each
// question on a worker thread, after a pause that grows to UltimoPasso. Destroyed, it asks no
// more: a question still on its way has its connection shut and its answer goes nowhere; a
// hand-over cut off there (the program ends) leaves at most a held job, never printed, which the
// next run's first print cancels.
class LavoroCups final : public Lavoro {
public:
    LavoroCups(Destinatario dove, std::string titolo, DisegnoPdf disegna, LimitiCups limiti)
        : dove_(std::move(dove)), titolo_(std::move(titolo)), disegna_(std::move(disegna)), limiti_(limiti)
    {
        pausa_.setSingleShot(true);
        QObject::connect(&pausa_, &QTimer::timeout, &pausa_, [this] { Chiedi(); });
        QObject::connect(&consegna_, &QFutureWatcher<Consegnato>::finished, &consegna_,
                         [this] { Consegnata(); });
        QObject::connect(&risposta_, &QFutureWatcher<StatoLavoro>::finished, &risposta_,
                         [this] { Risposta(); });
    }

    ~LavoroCups() override { basta_->Interrompi(); }

    void Segui(std::function<void(bool fallito)> finito) override
    {
        finito_ = std::move(finito);
        scheduler_ = SchedulerAttuale();
        // Every mark of this run begins with the run's own: a hand-over that an earlier run left
        // halfway is told from one of this run still on its way.
        uuid_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        uuid_ = "urn:uuid:" + Corsa() + uuid_.substr(Corsa().size());
        consegna_.setFuture(QtConcurrent::run(
            &PoolDiAttesa(), [scheduler = scheduler_, dove = dove_, titolo = titolo_, uuid = uuid_,
                              disegna = disegna_, limite = limiti_.consegna, esito = limiti_.esito,
                              abbandonato = limiti_.abbandonato, basta = basta_] {
                // Once a run, before its first job: the held jobs that earlier runs left halfway
                // through a hand-over are cancelled, so that none piles up on a shared queue.
                static std::atomic_bool sgomberato{false};
                if (!sgomberato.exchange(true))
                    CancellaAbbandonati(scheduler, "urn:uuid:" + Corsa(), abbandonato, {limite, basta.get()});
                return ConsegnaA(scheduler, dove, titolo, uuid, disegna, limite, basta.get(), esito);
            }));
    }

    void Congeda(std::function<void()> fatto) override
    {
        if (!consegna_.isRunning())
            return fatto();
        congedo_ = std::move(fatto);
    }

private:
    void Consegnata()
    {
        const Consegnato esito = consegna_.result();
        if (congedo_) {
            const auto congedo = std::move(congedo_);
            congedo_ = nullptr;
            congedo();
        }
        coda_ = esito.coda;
        lavoro_ = esito.lavoro;
        if (!esito.riuscito) {
            qCWarning(RegistroStampa, "print not handed over to queue \"%s\": %s", esito.coda.c_str(),
                      esito.motivo.c_str());
            if (esito.forseRimasto)
                Sgombero::Annulla(scheduler_, coda_, uuid_);
            return Fine(true);
        }
        pausa_.start(passo_);
    }

    void Chiedi()
    {
        const Scadenza scadenza{DomandaMassima, basta_.get()};
        risposta_.setFuture(QtConcurrent::run(
            &PoolDiAttesa(), [scheduler = scheduler_, coda = coda_, lavoro = lavoro_, uuid = uuid_,
                              interrotto = interrotto_, scadenza, basta = basta_] {
                return Interroga(scheduler, coda, lavoro, uuid, interrotto, scadenza);
            }));
    }

    void Risposta()
    {
        const StatoLavoro stato = risposta_.result();
        const auto adesso = Orologio::now();
        switch (stato.corso) {
        case Corso::Finito: return Fine(false);
        case Corso::Fallito:
            qCWarning(RegistroStampa, "job %d of queue \"%s\" ended without printing", lavoro_,
                      coda_.c_str());
            return Fine(true);
        // A scheduler that is gone may come back with the job, and one that is stuck has handed
        // it to the printer's backend already, which prints it without the scheduler: ask
        // again, however long it takes, and let the scheduler's answer decide.
        case Corso::Sconosciuto: interrotto_ = true; break;
        case Corso::InCorso:
        case Corso::Trattenuto:
            interrotto_ = false;
            // Only what the queue says of its printer ends a job here: a job printed without a
            // word (no page counts, no message but "Connected to printer.") is followed to its
            // end, however long, and told only if it ends badly.
            if (!stato.dispositivoIrraggiungibile)
                irraggiungibileDa_.reset();
            else if (!irraggiungibileDa_)
                irraggiungibileDa_ = adesso;
            else if (adesso - *irraggiungibileDa_ >= limiti_.dispositivo)
                return Abbandona();
            break;
        }
        passo_ = std::min(passo_ * 2, UltimoPasso);
        pausa_.start(passo_);
    }

    // The teacher is told it will not print, so it never may.
    void Abbandona()
    {
        qCWarning(RegistroStampa, "job %d of queue \"%s\" cancelled: its printer did not answer", lavoro_,
                  coda_.c_str());
        Sgombero::Annulla(scheduler_, coda_, uuid_);
        Fine(true);
    }

    // The last thing the job does: `finito` may destroy it.
    void Fine(bool fallito)
    {
        const auto finito = std::move(finito_);
        if (finito)
            finito(fallito);
    }

    const Destinatario dove_;
    const std::string titolo_;
    const DisegnoPdf disegna_;
    const LimitiCups limiti_;
    const std::shared_ptr<Interruttore> basta_ = std::make_shared<Interruttore>();
    Scheduler scheduler_;
    std::string uuid_;
    std::string coda_;
    int lavoro_ = 0;
    std::function<void(bool)> finito_;
    std::function<void()> congedo_;
    bool interrotto_ = false;
    std::optional<Orologio::time_point> irraggiungibileDa_;
    std::chrono::milliseconds passo_ = PrimoPasso;
    QTimer pausa_;
    QFutureWatcher<Consegnato> consegna_;
    QFutureWatcher<StatoLavoro> risposta_;
};

} // namespace

void StampanteCups::Apri()
{
    if (aperta_)
        return;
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

void StampanteCups::EndDoc()
{
    Apri();
    consegnato_ = std::make_unique<LavoroCups>(
        Destinatario{}, TitoloLavoro,
        [testi = std::move(testi_)](const Carta& carta) {
            return PaginaPdf(testi, carta, QString::fromLatin1(TitoloLavoro));
        },
        limiti_);
    KillDoc();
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
    // The next document builds its font list again: fonts may have been installed meanwhile.
    aperta_ = false;
}

std::unique_ptr<Stampante> NuovaStampanteCups(LimitiCups limiti)
{
    return std::make_unique<StampanteCups>(limiti);
}

std::unique_ptr<Lavoro> NuovoLavoroCups(Destinatario dove, std::string titolo, DisegnoPdf disegna,
                                        LimitiCups limiti)
{
    return std::make_unique<LavoroCups>(std::move(dove), std::move(titolo), std::move(disegna), limiti);
}

std::size_t LavoriDaAnnullare()
{
    return Sgombero::Quanti();
}

} // namespace quotello
