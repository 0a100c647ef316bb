// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window's design and its handlers.
#include "FrmStampa.h"

#include "Generazione.h"
#include "StampaScheda.h"
#include "TestiStampa.h"

#include <array>

namespace quotello {

namespace {

constexpr Rgb Lilla{0xC0, 0xC0, 0xFF};
constexpr Rgb Viola{0x80, 0x80, 0xFF};
constexpr Carattere Piccolo{"Arial", 8.25, false};

QGroupBox* Riquadro(QWidget* genitore, const char* nome, RettangoloTwip posto, const char* titolo, Rgb sfondo,
                    bool grassetto)
{
    auto* cornice = Posa<Cornice>(genitore, nome, posto);
    cornice->setTitle(QString::fromUtf8(titolo));
    cornice->setFont(Font({"MS Sans Serif", 8.25, grassetto}));
    SfondoOpaco(cornice, sfondo);
    return cornice;
}

struct OpzioneConteggio {
    const char* nome;
    RettangoloTwip posto; // in its frame
    const char* testo;
    int conteggio;
};

// Frame2's options, "Esercizi", in order, then Frame5's, "Operazioni", whose captions wrap.
constexpr std::array<OpzioneConteggio, 3> OpzioniEsercizi{{
    {"Opt1", {105, 510, 1185, 195}, "4 esercizi", 4},
    {"Opt2", {150, 1020, 1125, 225}, "8 esercizi", 8},
    {"Opt3", {150, 1530, 1125, 225}, "12 esercizi", 12},
}};
constexpr std::array<OpzioneConteggio, 2> OpzioniOperazioni{{
    {"Opt5", {45, 450, 1275, 540}, "5 operazioni per esercizio", 5},
    {"Opt10", {60, 1260, 1275, 555}, "10 operazioni per esercizio", 10},
}};

template <class O> O* Opzione(QWidget* cornice, const OpzioneConteggio& riga)
{
    auto* opzione = Posa<O>(cornice, riga.nome, riga.posto);
    opzione->setText(QString::fromUtf8(riga.testo));
    opzione->setFont(Font(Piccolo));
    SfondoOpaco(opzione, Lilla);
    return opzione;
}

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

FrmStampa::FrmStampa(Servizi& servizi, const Scelta& scelta)
    : Finestra(servizi.finestre, QSize(11910, 8340), Lilla), servizi_(servizi), scelta_(scelta),
      Label2(Posa<QLabel>(AreaCliente(), "Label2", {120, 210, 2205, 435})),
      Label1(Posa<QLabel>(AreaCliente(), "Label1", {2850, 210, 8925, 495})),
      griglia_(AreaCliente(), servizi.SchedaStampa)
{
    setObjectName(QStringLiteral("FrmStampa"));
    setWindowTitle(QStringLiteral("VISUALIZZAZIONE SCHEDA"));
    mnuEsci = AggiungiComando("mnuEsci", QStringLiteral("Esci"));
    Bordo(false);

    // The design's labels draw their text from the top-left corner of their box.
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(Font({"MS Sans Serif", 12, true}));
    ColoreTesto(Label2, {0x00, 0x00, 0xC0});
    SfondoOpaco(Label2, Lilla);
    Label1->setFont(Font({"Arial", 14.25, true}));
    ColoreTesto(Label1, {0xC0, 0x00, 0x00});

    Frame1 = Riquadro(AreaCliente(), "Frame1", {8910, 840, 3015, 6615}, "", Lilla, false);
    // The column has no caption to read out.
    Frame1->setAccessibleName(QStringLiteral("Comandi della scheda"));
    Frame2 = Riquadro(Frame1, "Frame2", {90, 330, 1365, 2115}, "Esercizi", Viola, false);
    std::array<QRadioButton*, OpzioniEsercizi.size()> esercizi{};
    for (std::size_t i = 0; i < OpzioniEsercizi.size(); ++i) {
        esercizi[i] = Opzione<QRadioButton>(Frame2, OpzioniEsercizi[i]);
        connect(esercizi[i], &QRadioButton::clicked, this,
                [this, n = OpzioniEsercizi[i].conteggio] { OptEsercizi_Click(n); });
    }
    Opt1 = esercizi[0];
    Opt2 = esercizi[1];
    Opt3 = esercizi[2];
    Opt3->setChecked(true);
    Frame5 = Riquadro(Frame1, "Frame5", {1500, 330, 1395, 2115}, "Operazioni", Viola, false);
    std::array<QRadioButton*, OpzioniOperazioni.size()> operazioni{};
    for (std::size_t i = 0; i < OpzioniOperazioni.size(); ++i) {
        operazioni[i] = Opzione<OpzioneACapo>(Frame5, OpzioniOperazioni[i]);
        connect(operazioni[i], &QRadioButton::clicked, this,
                [this, n = OpzioniOperazioni[i].conteggio] { OptOperazioni_Click(n); });
    }
    Opt5 = operazioni[0];
    Opt10 = operazioni[1];
    Opt10->setChecked(true);
    UnaFermataDiTab({Opt1, Opt2, Opt3});
    UnaFermataDiTab({Opt5, Opt10});

    Frame3 = Riquadro(Frame1, "Frame3", {60, 2580, 2835, 1485}, "ALUNNI", Viola, true);
    auto* schedaAlunni = Pulsante<PulsanteColorato>(Frame3, "CmdSchedaAlunni", {120, 210, 2655, 540},
                                                    "VISUALIZZA SCHEDA ALUNNI", Piccolo);
    auto* stampaAlunni = Pulsante<PulsanteColorato>(Frame3, "CmdStampaAlunni", {120, 840, 2655, 540},
                                                    "STAMPA SCHEDA ", Piccolo);
    Frame4 = Riquadro(Frame1, "Frame4", {90, 4200, 2835, 1485}, "DOCENTI", Viola, true);
    auto* schedaDocenti = Pulsante<PulsanteColorato>(Frame4, "CmdSchedaDocenti", {120, 210, 2655, 540},
                                                     "VISUALIZZA SCHEDA DOCENTI", Piccolo);
    auto* stampaDocenti = Pulsante<PulsanteColorato>(Frame4, "CmdStampaDocenti", {120, 840, 2655, 540},
                                                     "STAMPA SCHEDA", Piccolo);
    for (PulsanteColorato* p : {schedaAlunni, stampaAlunni, schedaDocenti, stampaDocenti})
        p->Faccia(Lilla);
    CmdSchedaAlunni = schedaAlunni;
    CmdStampaAlunni = stampaAlunni;
    CmdSchedaDocenti = schedaDocenti;
    CmdStampaDocenti = stampaDocenti;
    CmdStampaAlunni->hide();
    CmdStampaDocenti->hide();
    auto* ricomincia = Pulsante<PulsanteColorato>(Frame1, "CmdRicomincia", {90, 5790, 2835, 540},
                                                  "Cancella scheda", {"Arial", 9.75, true});
    ricomincia->Faccia({0xFF, 0x80, 0x80});
    CmdRicomincia = ricomincia;
    // Standard button colours.
    Command1 = Pulsante<PulsanteStandard>(AreaCliente(), "Command1", {8940, 7590, 2925, 525}, "ESCI",
                                          {"Arial", 12, true});

    setTabOrder(Opt5, Opt10);
    setTabOrder(Opt10, Opt1);
    setTabOrder(Opt1, Opt2);
    setTabOrder(Opt2, Opt3);
    setTabOrder(Opt3, CmdStampaAlunni);
    setTabOrder(CmdStampaAlunni, CmdSchedaAlunni);
    setTabOrder(CmdSchedaAlunni, CmdSchedaDocenti);
    setTabOrder(CmdSchedaDocenti, CmdStampaDocenti);
    setTabOrder(CmdStampaDocenti, CmdRicomincia);
    setTabOrder(CmdRicomincia, Command1);
    Opt10->setFocus();

    connect(this, &Finestra::Activate, this, &FrmStampa::FrmStampa_Activate);
    connect(this, &Finestra::QueryUnload, this, &FrmStampa::FrmStampa_QueryUnload);
    connect(this, &Finestra::Unload, this, &FrmStampa::FrmStampa_Unload);
    connect(new AscoltoFocus(CmdSchedaAlunni), &AscoltoFocus::GotFocus, this,
            &FrmStampa::CmdSchedaAlunni_GotFocus);
    connect(new AscoltoFocus(CmdSchedaDocenti), &AscoltoFocus::GotFocus, this,
            &FrmStampa::CmdSchedaDocenti_GotFocus);
    connect(CmdSchedaAlunni, &QPushButton::clicked, this, &FrmStampa::CmdSchedaAlunni_Click);
    connect(CmdSchedaDocenti, &QPushButton::clicked, this, &FrmStampa::CmdSchedaDocenti_Click);
    connect(CmdStampaAlunni, &QPushButton::clicked, this, &FrmStampa::CmdStampaAlunni_Click);
    connect(CmdStampaDocenti, &QPushButton::clicked, this, &FrmStampa::CmdStampaDocenti_Click);
    connect(CmdRicomincia, &QPushButton::clicked, this, &FrmStampa::CmdRicomincia_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmStampa::Command1_Click);
    connect(mnuEsci, &QAction::triggered, this, &FrmStampa::mnuEsci_Click);
}

void FrmStampa::FrmStampa_Activate()
{
    Label2->setText(QString::fromUtf8(scelta_.livello.descrizione.data(),
                                      static_cast<qsizetype>(scelta_.livello.descrizione.size())));
    Label1->setText(QString::fromUtf8(scelta_.tipo.descrizione.data(),
                                      static_cast<qsizetype>(scelta_.tipo.descrizione.size())));
    // The options are left as they are: at opening they show 12 and 10 anyway.
    conteggi_ = Conteggi{};
    schede_ = GeneraScheda(scelta_, conteggi_, servizi_.fonte);
}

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
    CmdStampaAlunni->show();
}

void FrmStampa::CmdSchedaDocenti_GotFocus()
{
    CmdStampaDocenti->show();
}

void FrmStampa::CmdSchedaAlunni_Click()
{
    griglia_.Mostra(schede_.alunni, conteggi_);
}

void FrmStampa::CmdSchedaDocenti_Click()
{
    griglia_.Mostra(schede_.docenti, conteggi_);
}

void FrmStampa::CmdStampaAlunni_Click()
{
    StampaBuffer(TipoStampa::Alunni);
}

void FrmStampa::CmdStampaDocenti_Click()
{
    StampaBuffer(TipoStampa::Docenti);
}

void FrmStampa::StampaBuffer(TipoStampa tipo)
{
    Stampa(Pagina::Di(tipo, scelta_, conteggi_, servizi_.SchedaStampa), servizi_.stampante,
           MessaggioDellaFinestra(), SeguiLavoro());
}

Avviso FrmStampa::MessaggioDellaFinestra()
{
    return [this](const std::string& testo) {
        servizi_.finestre.Messaggio(this, QString::fromStdString(testo));
    };
}

Consegna FrmStampa::SeguiLavoro()
{
    return [this](std::unique_ptr<Lavoro> lavoro) {
        // A job the queue fails later is told over this window, or, once this one has gone,
        // over the window that was active last: the start window that took its place.
        QPointer<FrmStampa> stampata(this);
        Finestre& finestre = servizi_.finestre;
        servizi_.lavori.Segui(std::move(lavoro), [stampata, &finestre] {
            finestre.Messaggio(stampata && stampata->Caricata() ? stampata.data() : nullptr,
                               QString::fromUtf8(MessaggioProblemaStampa.data(),
                                                 static_cast<qsizetype>(MessaggioProblemaStampa.size())));
        });
    };
}

void FrmStampa::CmdRicomincia_Click()
{
    CmdStampaAlunni->hide();
    CmdStampaDocenti->hide();
    griglia_.Pulisci();
    // Only the cells within the counts are generated again; the others keep the earlier sheet's.
    schede_.Rinnova(GeneraScheda(scelta_, conteggi_, servizi_.fonte), conteggi_);
}

void FrmStampa::Command1_Click()
{
    Scarica();
}

void FrmStampa::mnuEsci_Click()
{
    emit InizioRichiesto();
    Scarica();
}

void FrmStampa::FrmStampa_QueryUnload()
{
    emit InizioRichiesto();
}

void FrmStampa::FrmStampa_Unload()
{
    emit InizioRichiesto();
}

} // namespace quotello
