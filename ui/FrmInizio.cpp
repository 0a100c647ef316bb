// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The start window's controls and its handlers.
#include "FrmInizio.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace quotello {

namespace {

struct PulsanteLivello {
    const char* nome;
    const char* testo;
    int alto; // in the buttons' frame
    Rgb faccia;
    std::int16_t livello; // 0: not a level button
};

// The four level buttons in level order 1..4, then "ESCI".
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
    // Labels draw their text from the top-left corner of their box.
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setFont(Font(carattere));
    ColoreTesto(etichetta, colore);
    return etichetta;
}

} // namespace

FrmInizio::FrmInizio(Servizi& servizi)
    : Finestra(servizi.finestre, QSize(11880, 8310), Verde, Bordo::Ridimensionabile), servizi_(servizi)
{
    setObjectName(QStringLiteral("FrmInizio"));
    setWindowTitle(QStringLiteral("     STAMPA SCHEDE"));
    // Hidden, not closed, while the worksheet window is open: closed only when the program ends.
    setAttribute(Qt::WA_DeleteOnClose);
    QAction* comandoEsci = AggiungiComando("mnuEsci", QStringLiteral("Esci"));
    QAction* comandoInfo =
        AggiungiComando("mnuInfo", QStringLiteral("?"), QStringLiteral("Informazioni su Quotello"));

    // Created bottom to top: each later control is drawn over the earlier ones.
    QWidget* area = AreaCliente();
    auto* bordoIntestazione = Posa<Forma>(area, "Shape1", {90, 120, 11655, 1905});
    bordoIntestazione->Imposta({0, 192, 192}, 2);
    auto* intestazione = Posa<Forma>(area, "Shape2", {150, 90, 11655, 1845});
    intestazione->Imposta(Azzurro, 1);
    // The shapes, the picture and the untitled frame show no text: a screen reader reads these.
    bordoIntestazione->setAccessibleName(QStringLiteral("Bordo dell'intestazione"));
    intestazione->setAccessibleName(QStringLiteral("Intestazione"));
    QLabel* creditiIdeazione =
        Etichetta(area, "Label3", {240, 7440, 11265, 495}, CreditiIdeazione, {"Arial", 18, true}, {0, 0, 0});
    SfondoOpaco(creditiIdeazione, Azzurro);
    QLabel* creditiAutore =
        Etichetta(area, "Label5", {7470, 7440, 3555, 495}, CreditiAutore, {"Arial", 18, true}, Rosso);
    SfondoOpaco(creditiAutore, Azzurro);
    auto* illustrazione = Posa<QLabel>(area, "Image1", {480, 2910, 4500, 4500});
    illustrazione->setPixmap(
        Disegno(QStringLiteral(":/divisioni.svg"), illustrazione->size(), devicePixelRatio()));
    illustrazione->setAccessibleName(
        QStringLiteral("Divisioni: quattro esempi con il numero o il segno da trovare"));
    QLabel* titolo =
        Etichetta(area, "Label4", {435, 450, 11235, 885}, " QUOTELLO", {"Arial", 36, true}, Rosso);
    titolo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SfondoOpaco(titolo, {0, 255, 255});
    Etichetta(area, "Label7", {8940, 1125, 2490, 375}, "Stampa schede", {"Arial", 15.75, true}, Rosso);

    auto* elenco = Posa<ElencoColorato>(area, "Combo1", {360, 2220, 11175, 600});
    elenco->setEditable(false);
    elenco->setFont(Font({"Arial", 20.25, false}));
    elenco->Sfondo(Giallino);
    elencoTipi_ = elenco;
    // The list's accessible name follows the kind it shows; a screen reader tells it apart by
    // its label, which the window does not show, and its description.
    connect(elencoTipi_, &QComboBox::currentTextChanged, elencoTipi_, &QComboBox::setAccessibleName);
    elencoTipi_->setAccessibleDescription(QStringLiteral("Scegli il tipo di esercizio della scheda"));
    auto* etichettaTipi = Posa<QLabel>(area, "LblTipo", {360, 2220, 11175, 600});
    etichettaTipi->setText(QStringLiteral("Tipo di esercizio"));
    etichettaTipi->setBuddy(elencoTipi_);
    etichettaTipi->hide();
    for (const TipoEsercizio& tipo : TipiEsercizio)
        elencoTipi_->addItem(TestoQt(tipo.voce));
    elencoTipi_->setCurrentIndex(0);

    auto* riquadroLivelli = Posa<Cornice>(area, "Frame1", {5070, 2910, 4185, 4455});
    SfondoOpaco(riquadroLivelli, Verde);
    riquadroLivelli->setAccessibleName(QStringLiteral("Livello di difficoltà"));
    std::array<QPushButton*, Pulsanti.size()> pulsanti{};
    for (std::size_t i = 0; i < Pulsanti.size(); ++i) {
        const PulsanteLivello& p = Pulsanti[i];
        auto* pulsante = Posa<PulsanteColorato>(riquadroLivelli, p.nome, {180, p.alto, 3795, 675});
        pulsante->setText(QString::fromUtf8(p.testo));
        pulsante->setFont(Font({"Arial", 12, true}));
        pulsante->setAutoDefault(false);
        pulsante->Faccia(p.faccia);
        pulsanti[i] = pulsante;
        if (p.livello != 0)
            connect(pulsante, &QPushButton::clicked, this,
                    [this, livello = p.livello] { PulsanteLivello_Click(livello); });
    }
    auto [livello1, livello2, livello3, livello4, esci] = pulsanti;
    PulsantePredefinito(livello1);

    setTabOrder(elencoTipi_, esci);
    setTabOrder(esci, livello2);
    setTabOrder(livello2, livello1);
    setTabOrder(livello1, livello3);
    setTabOrder(livello3, livello4);
    elencoTipi_->setFocus();

    // One way out, whatever asks for it: the close event.
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    connect(comandoEsci, &QAction::triggered, this, &QWidget::close);
    connect(comandoInfo, &QAction::triggered, this, &FrmInizio::ComandoInfo_Click);
    // Activation gone to another window of the program, the worksheet window: the start window
    // hides, keeping its choices. Another program's window or a message box leaves it visible.
    connect(this, &Finestra::Disattivata, this, &QWidget::hide);
}

void FrmInizio::closeEvent(QCloseEvent* evento)
{
    // Never refused, never asked about.
    emit FineRichiesta();
    evento->accept();
}

void FrmInizio::PulsanteLivello_Click(std::int16_t livello)
{
    emit SchedaRichiesta(
        {*TrovaLivello(livello), TipiEsercizio.at(static_cast<std::size_t>(elencoTipi_->currentIndex()))});
}

void FrmInizio::ComandoInfo_Click()
{
    if (!servizi_.finestre.Avvia(QStringLiteral("vedinfo.exe")))
        servizi_.finestre.Messaggio(this, QStringLiteral(" File mancante"));
}

} // namespace quotello
