// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window's controls and its handlers.
#include "FrmStampa.h"

#include "Generazione.h"
#include "StampaScheda.h"
#include "TestiStampa.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QRadioButton>

#include <array>

namespace quotello {

namespace {

// Builds the window that generates, shows and prints one exercise sheet for the level and kind
// chosen in the start window. Activation coming from another window of the program generates the
// sheet into schede_; the option buttons change only conteggi_, which viewing, printing and
// clearing read. The view buttons hand one half of schede_ to griglia_, and the print buttons
// build a page from servizi_.SchedaStampa, the object griglia_ was constructed with. Closing asks
// for the start window back, and the window is then deleted.
constexpr Rgb Lilla{0xC0, 0xC0, 0xFF};
constexpr Rgb Viola{0x80, 0x80, 0xFF};
constexpr Carattere Piccolo{"Arial", 8.25, false};

// The caption is read as UTF-8. The font is set here so that each frame picks only its weight: of
// the frames made with it, "ALUNNI" and "DOCENTI" are bold.
QGroupBox* Riquadro(QWidget* genitore, const char* nome, RettangoloTwip posto, const char* titolo, Rgb sfondo,
                    bool grassetto)
{
    auto* cornice = Posa<Cornice>(genitore, nome, posto);
    cornice->setTitle(QString::fromUtf8(titolo));
    cornice->setFont(Font({"MS Sans Serif", 8.25, grassetto}));
    SfondoOpaco(cornice, sfondo);
    return cornice;
}

// One row per option button. Places add up through the nested frames: Opt1 at 105, 510 in Frame2
// (90, 330) in Frame1 (8910, 840) stands at 9105, 1680 twips of the client area.
struct OpzioneConteggio {
    const char* nome;
    RettangoloTwip posto; // in its frame
    const char* testo;
    // What the click handler receives. It is not read from the caption, so the two must be changed
    // together.
    int conteggio;
};

// The "Esercizi" options in order, then the "Operazioni" options, whose captions wrap.
constexpr std::array<OpzioneConteggio, 3> OpzioniEsercizi{{
    {"Opt1", {105, 510, 1185, 195}, "4 esercizi", 4},
    {"Opt2", {150, 1020, 1125, 225}, "8 esercizi", 8},
    {"Opt3", {150, 1530, 1125, 225}, "12 esercizi", 12},
}};
constexpr std::array<OpzioneConteggio, 2> OpzioniOperazioni{{
    {"Opt5", {45, 450, 1275, 540}, "5 operazioni per esercizio", 5},
    {"Opt10", {60, 1260, 1275, 555}, "10 operazioni per esercizio", 10},
}};

// O is the button class: a plain QRadioButton, or OpzioneACapo where the caption needs more than
// one line. Radio buttons with the same parent exclude one another, so giving each set its own
// frame is what keeps the exercise choice and the operation choice independent.
template <class O> O* Opzione(QWidget* cornice, const OpzioneConteggio& riga)
{
    auto* opzione = Posa<O>(cornice, riga.nome, riga.posto);
    opzione->setText(QString::fromUtf8(riga.testo));
    opzione->setFont(Font(Piccolo));
    SfondoOpaco(opzione, Lilla);
    return opzione;
}

// Returns the concrete class P, so that a caller can go on to use what only that class offers,
// such as Faccia, without a cast.
template <class P>
P* Pulsante(QWidget* genitore, const char* nome, RettangoloTwip posto, const char* testo, Carattere carattere)
{
    auto* pulsante = Posa<P>(genitore, nome, posto);
    pulsante->setText(QString::fromUtf8(testo));
    pulsante->setFont(Font(carattere));
    pulsante->setAutoDefault(false);
    return pulsante;
}

} // namespace

// The base is constructed before the members, so AreaCliente() can already serve as parent in the
// initialiser list. The two description labels stay empty here: their texts, like the sheet
// itself, come with the first activation.
FrmStampa::FrmStampa(Servizi& servizi, const Scelta& scelta)
    : Finestra(servizi.finestre, QSize(11910, 8340), Lilla, Bordo::Fisso), servizi_(servizi), scelta_(scelta),
      descrizioneLivello_(Posa<QLabel>(AreaCliente(), "Label2", {120, 210, 2205, 435})),
      descrizioneTipo_(Posa<QLabel>(AreaCliente(), "Label1", {2850, 210, 8925, 495})),
      griglia_(AreaCliente(), servizi.SchedaStampa)
{
    setObjectName(QStringLiteral("FrmStampa"));
    setWindowTitle(QStringLiteral("VISUALIZZAZIONE SCHEDA"));
    // Created afresh at each opening, gone at each closing.
    setAttribute(Qt::WA_DeleteOnClose);
    QAction* comandoEsci = AggiungiComando("mnuEsci", QStringLiteral("Esci"));

    // Labels draw their text from the top-left corner of their box.
    descrizioneLivello_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descrizioneTipo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descrizioneLivello_->setFont(Font({"MS Sans Serif", 12, true}));
    ColoreTesto(descrizioneLivello_, {0x00, 0x00, 0xC0});
    SfondoOpaco(descrizioneLivello_, Lilla);
    descrizioneTipo_->setFont(Font({"Arial", 14.25, true}));
    ColoreTesto(descrizioneTipo_, {0xC0, 0x00, 0x00});

    QGroupBox* colonna = Riquadro(AreaCliente(), "Frame1", {8910, 840, 3015, 6615}, "", Lilla, false);
    // The column has no caption to read out.
    colonna->setAccessibleName(QStringLiteral("Comandi della scheda"));
    QGroupBox* riquadroEsercizi =
        Riquadro(colonna, "Frame2", {90, 330, 1365, 2115}, "Esercizi", Viola, false);
    std::array<QRadioButton*, OpzioniEsercizi.size()> esercizi{};
    for (std::size_t i = 0; i < OpzioniEsercizi.size(); ++i) {
        esercizi[i] = Opzione<QRadioButton>(riquadroEsercizi, OpzioniEsercizi[i]);
        connect(esercizi[i], &QRadioButton::clicked, this,
                [this, n = OpzioniEsercizi[i].conteggio] { OptEsercizi_Click(n); });
    }
    // Unpacked in the order of the table's rows. A row added or removed stops this from compiling,
    // but two rows swapped would silently swap the names.
    auto [esercizi4, esercizi8, esercizi12] = esercizi;
    // setChecked does not raise clicked, so the handler does not run and conteggi_ is not touched
    // from here.
    esercizi12->setChecked(true);
    QGroupBox* riquadroOperazioni =
        Riquadro(colonna, "Frame5", {1500, 330, 1395, 2115}, "Operazioni", Viola, false);
    std::array<QRadioButton*, OpzioniOperazioni.size()> operazioni{};
    for (std::size_t i = 0; i < OpzioniOperazioni.size(); ++i) {
        operazioni[i] = Opzione<OpzioneACapo>(riquadroOperazioni, OpzioniOperazioni[i]);
        connect(operazioni[i], &QRadioButton::clicked, this,
                [this, n = OpzioniOperazioni[i].conteggio] { OptOperazioni_Click(n); });
    }
    auto [operazioni5, operazioni10] = operazioni;
    operazioni10->setChecked(true);
    UnaFermataDiTab({esercizi4, esercizi8, esercizi12});
    UnaFermataDiTab({operazioni5, operazioni10});

    QGroupBox* riquadroAlunni = Riquadro(colonna, "Frame3", {60, 2580, 2835, 1485}, "ALUNNI", Viola, true);
    auto* vediAlunni = Pulsante<PulsanteColorato>(riquadroAlunni, "CmdSchedaAlunni", {120, 210, 2655, 540},
                                                  "VISUALIZZA SCHEDA ALUNNI", Piccolo);
    auto* stampaAlunni = Pulsante<PulsanteColorato>(riquadroAlunni, "CmdStampaAlunni", {120, 840, 2655, 540},
                                                    "STAMPA SCHEDA ", Piccolo);
    QGroupBox* riquadroDocenti = Riquadro(colonna, "Frame4", {90, 4200, 2835, 1485}, "DOCENTI", Viola, true);
    auto* vediDocenti = Pulsante<PulsanteColorato>(riquadroDocenti, "CmdSchedaDocenti", {120, 210, 2655, 540},
                                                   "VISUALIZZA SCHEDA DOCENTI", Piccolo);
    auto* stampaDocenti = Pulsante<PulsanteColorato>(riquadroDocenti, "CmdStampaDocenti",
                                                     {120, 840, 2655, 540}, "STAMPA SCHEDA", Piccolo);
    for (PulsanteColorato* p : {vediAlunni, stampaAlunni, vediDocenti, stampaDocenti})
        p->Faccia(Lilla);
    // The two print buttons say the same on their faces; their frames tell them apart, and for a
    // screen reader their descriptions.
    stampaAlunni->setAccessibleDescription(QStringLiteral("Stampa la scheda mostrata, per gli alunni"));
    stampaDocenti->setAccessibleDescription(QStringLiteral("Stampa la scheda mostrata, per i docenti"));
    stampaAlunni_ = stampaAlunni;
    stampaDocenti_ = stampaDocenti;
    // Hidden explicitly, so showing the window does not show them with the other controls; each
    // waits for its view button to get the focus.
    stampaAlunni_->hide();
    stampaDocenti_->hide();
    auto* cancellaScheda = Pulsante<PulsanteColorato>(colonna, "CmdRicomincia", {90, 5790, 2835, 540},
                                                      "Cancella scheda", {"Arial", 9.75, true});
    cancellaScheda->Faccia({0xFF, 0x80, 0x80});
    // Standard button colours.
    auto* esci = Pulsante<PulsanteStandard>(AreaCliente(), "Command1", {8940, 7590, 2925, 525}, "ESCI",
                                            {"Arial", 12, true});

    // Each call places its second control right after its first, so the calls must stay in this
    // chained order. The print buttons have their place in it from the start; while hidden, Tab
    // passes over them.
    setTabOrder(operazioni5, operazioni10);
    setTabOrder(operazioni10, esercizi4);
    setTabOrder(esercizi4, esercizi8);
    setTabOrder(esercizi8, esercizi12);
    setTabOrder(esercizi12, stampaAlunni);
    setTabOrder(stampaAlunni, vediAlunni);
    setTabOrder(vediAlunni, vediDocenti);
    setTabOrder(vediDocenti, stampaDocenti);
    setTabOrder(stampaDocenti, cancellaScheda);
    setTabOrder(cancellaScheda, esci);
    operazioni10->setFocus();

    connect(this, &Finestra::Attivata, this, &FrmStampa::FrmStampa_Activate);
    // A mouse press on a view button gives GotFocus first, which shows the print button, and then
    // clicked, which fills the grid. Reaching it by keyboard shows the print button without
    // filling the grid.
    connect(new AscoltoFocus(vediAlunni), &AscoltoFocus::GotFocus, this,
            &FrmStampa::CmdSchedaAlunni_GotFocus);
    connect(new AscoltoFocus(vediDocenti), &AscoltoFocus::GotFocus, this,
            &FrmStampa::CmdSchedaDocenti_GotFocus);
    connect(vediAlunni, &QPushButton::clicked, this, &FrmStampa::CmdSchedaAlunni_Click);
    connect(vediDocenti, &QPushButton::clicked, this, &FrmStampa::CmdSchedaDocenti_Click);
    connect(stampaAlunni, &QPushButton::clicked, this, &FrmStampa::CmdStampaAlunni_Click);
    connect(stampaDocenti, &QPushButton::clicked, this, &FrmStampa::CmdStampaDocenti_Click);
    connect(cancellaScheda, &QPushButton::clicked, this, &FrmStampa::CmdRicomincia_Click);
    // One way out, whatever asks for it: the close event.
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    connect(comandoEsci, &QAction::triggered, this, &QWidget::close);
}

// Runs at each activation from another window of the program, not only the first, and replaces the
// sheet each time. The counts are reset before GeneraScheda because it is given them; the texts
// are fitted after both labels have changed.
void FrmStampa::FrmStampa_Activate()
{
    descrizioneLivello_->setText(TestoQt(scelta_.livello.descrizione));
    descrizioneTipo_->setText(TestoQt(scelta_.tipo.descrizione));
    AdattaTesti();
    // The options are left as they are: at opening they show 12 and 10 anyway.
    conteggi_ = Conteggi{};
    schede_ = GeneraScheda(scelta_, conteggi_, servizi_.fonte);
}

// Only records the count: the grid keeps what it shows until a view button is pressed.
void FrmStampa::OptEsercizi_Click(int esercizi)
{
    conteggi_.esercizi = esercizi;
}

void FrmStampa::OptOperazioni_Click(int operazioni)
{
    conteggi_.operazioni = operazioni;
}

void FrmStampa::CmdSchedaAlunni_GotFocus()
{
    stampaAlunni_->show();
}

void FrmStampa::CmdSchedaDocenti_GotFocus()
{
    stampaDocenti_->show();
}

// Generates nothing: both views draw on the same schede_, so going from one to the other stays on
// the same sheet. The texts are fitted afterwards because the grid's have changed.
void FrmStampa::CmdSchedaAlunni_Click()
{
    griglia_.Mostra(schede_.alunni, conteggi_);
    AdattaTesti();
}

void FrmStampa::CmdSchedaDocenti_Click()
{
    griglia_.Mostra(schede_.docenti, conteggi_);
    AdattaTesti();
}

void FrmStampa::CmdStampaAlunni_Click()
{
    StampaBuffer(TipoStampa::Alunni);
}

void FrmStampa::CmdStampaDocenti_Click()
{
    StampaBuffer(TipoStampa::Docenti);
}

// The counts are those chosen at the moment of printing. Problems met while printing go to the
// first callback, the job itself to the second.
void FrmStampa::StampaBuffer(TipoStampa tipo)
{
    Stampa(Pagina::Di(tipo, scelta_, conteggi_, servizi_.SchedaStampa), servizi_.stampante,
           AvvisoDellaFinestra(), ConsegnaDeiLavori());
}

// The callback holds a bare this, so it may be called only while the window exists.
Avviso FrmStampa::AvvisoDellaFinestra()
{
    return [this](const std::string& testo) {
        servizi_.finestre.Messaggio(this, QString::fromStdString(testo));
    };
}

// The job's ownership passes through the callback to servizi_.lavori, which may report a failure
// after this window is closed.
Consegna FrmStampa::ConsegnaDeiLavori()
{
    return [this](std::unique_ptr<Lavoro> lavoro) {
        // A job the queue fails later is told over this window, or, once this one has gone,
        // over the window that was active last: the start window that took its place.
        QPointer<FrmStampa> stampata(this);
        // Taken out here so that the inner callback reaches the message service without going
        // through this, which may be deleted by then.
        Finestre& finestre = servizi_.finestre;
        servizi_.lavori.Segui(std::move(lavoro), [stampata, &finestre] {
            // A closed window can still exist for a moment while its deletion is pending, so a
            // pointer that is not null is not enough: it must also be visible.
            finestre.Messaggio(stampata && stampata->isVisible() ? stampata.data() : nullptr,
                               TestoQt(MessaggioProblemaStampa));
        });
    };
}

// The grid is left empty until a view button is pressed again. With 4 exercises of 5 operations
// chosen, 20 operations are renewed.
void FrmStampa::CmdRicomincia_Click()
{
    stampaAlunni_->hide();
    stampaDocenti_->hide();
    griglia_.Pulisci();
    // Only the cells within the counts are generated again; the others keep the earlier sheet's.
    schede_.Rinnova(GeneraScheda(scelta_, conteggi_, servizi_.fonte), conteggi_);
}

// The signal goes out before the close is accepted, so a directly connected receiver runs while
// this window is still there; acceptance then hides it and leads to its deletion.
void FrmStampa::closeEvent(QCloseEvent* evento)
{
    // Never refused.
    emit InizioRichiesto();
    evento->accept();
}

} // namespace quotello
