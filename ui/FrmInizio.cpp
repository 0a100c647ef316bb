// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The start window's design and its handlers.
#include "FrmInizio.h"

#include <array>

namespace quotello {

namespace {

struct PulsanteLivello {
    const char* nome;
    const char* testo;
    int alto; // in Frame1
    Rgb faccia;
    std::int16_t livello; // 0: not a level button
};

// Command1..Command4 in level order 1..4, then Command7.
constexpr std::array<PulsanteLivello, 5> Pulsanti{{
    {"Command1", "Numero  da 1 a 30", 480, {255, 128, 0}, 1},
    {"Command2", "Numero da 30 a 60", 1200, {255, 192, 192}, 2},
    {"Command3", "Numero da 60 a 99", 1920, {255, 128, 128}, 3},
    {"Command4", "Numero da 1 a 99", 2640, {255, 0, 0}, 4},
    {"Command7", "ESCI", 3600, {255, 224, 192}, 0},
}};

constexpr Rgb Verde = ColoreFondoInizio;
constexpr Rgb Rosso = ColoreTitoliInizio;
constexpr Rgb Azzurro = ColoreCreditiInizio;
constexpr Rgb Giallino{255, 255, 192};

QLabel* Etichetta(QWidget* area, const char* nome, RettangoloTwip posto, const char* testo,
                  Carattere carattere, Rgb colore)
{
    auto* etichetta = Posa<QLabel>(area, nome, posto);
    etichetta->setText(QString::fromUtf8(testo));
    // The design's labels draw their text from the top-left corner of their box.
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setFont(Font(carattere));
    ColoreTesto(etichetta, colore);
    return etichetta;
}

} // namespace

FrmInizio::FrmInizio(Servizi& servizi)
    : Finestra(servizi.finestre, QSize(11880, 8310), Verde), servizi_(servizi)
{
    setObjectName(QStringLiteral("FrmInizio"));
    setWindowTitle(QStringLiteral("     STAMPA SCHEDE"));
    mnuEsci = AggiungiComando("mnuEsci", QStringLiteral("Esci"));
    mnuInfo = AggiungiComando("mnuInfo", QStringLiteral("?"));
    Bordo(true);

    // Created bottom to top: each later control is drawn over the earlier ones.
    QWidget* area = AreaCliente();
    Shape1 = Posa<Forma>(area, "Shape1", {90, 120, 11655, 1905});
    Shape1->Imposta({0, 192, 192}, 2);
    Shape2 = Posa<Forma>(area, "Shape2", {150, 90, 11655, 1845});
    Shape2->Imposta(Azzurro, 1);
    // The shapes, the picture and the untitled frame show no text: a screen reader reads these.
    Shape1->setAccessibleName(QStringLiteral("Bordo dell'intestazione"));
    Shape2->setAccessibleName(QStringLiteral("Intestazione"));
    Label3 =
        Etichetta(area, "Label3", {240, 7440, 11265, 495}, CreditiIdeazione, {"Arial", 18, true}, {0, 0, 0});
    SfondoOpaco(Label3, Azzurro);
    Label5 = Etichetta(area, "Label5", {7470, 7440, 3555, 495}, CreditiAutore, {"Arial", 18, true}, Rosso);
    SfondoOpaco(Label5, Azzurro);
    Image1 = Posa<QLabel>(area, "Image1", {480, 2910, 4500, 4500});
    Image1->setPixmap(Disegno(QStringLiteral(":/divisioni.svg"), Image1->size(), devicePixelRatio()));
    Image1->setAccessibleName(
        QStringLiteral("Divisioni: quattro esempi con il numero o il segno da trovare"));
    Label4 = Etichetta(area, "Label4", {435, 450, 11235, 885}, " QUOTELLO", {"Arial", 36, true}, Rosso);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SfondoOpaco(Label4, {0, 255, 255});
    Label7 =
        Etichetta(area, "Label7", {8940, 1125, 2490, 375}, "Stampa schede", {"Arial", 15.75, true}, Rosso);

    auto* elenco = Posa<ElencoColorato>(area, "Combo1", {360, 2220, 11175, 600});
    elenco->setEditable(false);
    elenco->setFont(Font({"Arial", 20.25, false}));
    elenco->Sfondo(Giallino);
    Combo1 = elenco;

    Frame1 = Posa<Cornice>(area, "Frame1", {5070, 2910, 4185, 4455});
    SfondoOpaco(Frame1, Verde);
    Frame1->setAccessibleName(QStringLiteral("Livello di difficoltà"));
    std::array<QPushButton*, Pulsanti.size()> pulsanti{};
    for (std::size_t i = 0; i < Pulsanti.size(); ++i) {
        const PulsanteLivello& p = Pulsanti[i];
        auto* pulsante = Posa<PulsanteColorato>(Frame1, p.nome, {180, p.alto, 3795, 675});
        pulsante->setText(QString::fromUtf8(p.testo));
        pulsante->setFont(Font({"Arial", 12, true}));
        pulsante->setAutoDefault(false);
        pulsante->Faccia(p.faccia);
        pulsanti[i] = pulsante;
        if (p.livello != 0)
            connect(pulsante, &QPushButton::clicked, this,
                    [this, livello = p.livello] { CommandLivello_Click(livello); });
    }
    Command1 = pulsanti[0];
    Command2 = pulsanti[1];
    Command3 = pulsanti[2];
    Command4 = pulsanti[3];
    Command7 = pulsanti[4];
    PulsantePredefinito(Command1);

    setTabOrder(Combo1, Command7);
    setTabOrder(Command7, Command2);
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command4);

    connect(this, &Finestra::Load, this, &FrmInizio::FrmInizio_Load);
    connect(this, &Finestra::Deactivate, this, &FrmInizio::FrmInizio_Deactivate);
    connect(this, &Finestra::QueryUnload, this, &FrmInizio::FrmInizio_QueryUnload);
    connect(this, &Finestra::Unload, this, &FrmInizio::FrmInizio_Unload);
    connect(Command7, &QPushButton::clicked, this, &FrmInizio::Command7_Click);
    connect(mnuEsci, &QAction::triggered, this, &FrmInizio::mnuEsci_Click);
    connect(mnuInfo, &QAction::triggered, this, &FrmInizio::mnuInfo_Click);
    // The list's accessible name follows the kind it shows.
    connect(Combo1, &QComboBox::currentTextChanged, Combo1, &QComboBox::setAccessibleName);
}

void FrmInizio::FrmInizio_Load()
{
    for (const TipoEsercizio& tipo : TipiEsercizio)
        Combo1->addItem(QString::fromUtf8(tipo.voce.data(), static_cast<qsizetype>(tipo.voce.size())));
    Combo1->setCurrentIndex(0);
    Combo1->setFocus();
}

void FrmInizio::FrmInizio_Deactivate()
{
    Nascondi();
}

void FrmInizio::FrmInizio_QueryUnload()
{
    Esci();
}

void FrmInizio::FrmInizio_Unload()
{
    Esci();
}

void FrmInizio::CommandLivello_Click(std::int16_t livello)
{
    ApriScheda(*TrovaLivello(livello));
}

void FrmInizio::Command7_Click()
{
    Esci();
}

void FrmInizio::mnuEsci_Click()
{
    Esci();
}

void FrmInizio::mnuInfo_Click()
{
    if (!servizi_.finestre.Avvia(QStringLiteral("vedinfo.exe")))
        servizi_.finestre.Messaggio(this, QStringLiteral(" File mancante"));
}

void FrmInizio::ApriScheda(const Livello& livello)
{
    emit SchedaRichiesta({livello, TipiEsercizio.at(static_cast<std::size_t>(Combo1->currentIndex()))});
}

void FrmInizio::Esci()
{
    emit FineRichiesta();
    Scarica();
}

} // namespace quotello
