// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogoStampa.h"

#include "PoolDiAttesa.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace quotello {
namespace {

// The papers a school prints on, with the name CUPS gives each.
struct CartaNota {
    QPageSize::PageSizeId id;
    // Names the same paper as id: Scelto() sends this one with the job while Carta() returns the
    // other for drawing, so a mismatched pair would draw one size and ask the printer for another.
    const char* media;
};
// Indexed by carta_'s current row, so its order must match the constructor's addItem calls: row 3,
// "Letter", picks na_letter_8.5x11in. A paper added to one list needs adding to the other at the
// same place.
constexpr CartaNota Carte[] = {
    {QPageSize::A4, "iso_a4_210x297mm"},
    {QPageSize::A3, "iso_a3_297x420mm"},
    {QPageSize::A5, "iso_a5_148x210mm"},
    {QPageSize::Letter, "na_letter_8.5x11in"},
};
// Indexed by fronteRetro_'s row. One-sided must stay first, because FronteRetro() and
// FronteRetroScelto take every row above 0 as two-sided.
constexpr const char* Lati[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};

} // namespace

DialogoStampa::DialogoStampa(QWidget* genitore, std::chrono::milliseconds limite, bool fronteRetro)
    : QDialog(genitore), limite_(limite)
{
    setObjectName(QStringLiteral("DialogoStampa"));
    setWindowTitle(tr("Stampa le schede"));

    stampante_ = new QComboBox(this);
    stampante_->setObjectName(QStringLiteral("cmbStampante"));
    copie_ = new QSpinBox(this);
    copie_->setObjectName(QStringLiteral("spnCopie"));
    copie_->setRange(1, 99);
    carta_ = new QComboBox(this);
    carta_->setObjectName(QStringLiteral("cmbCarta"));
    carta_->addItem(tr("A4"));
    carta_->addItem(tr("A3"));
    carta_->addItem(tr("A5"));
    carta_->addItem(tr("Letter"));
    fronteRetro_ = new QComboBox(this);
    fronteRetro_->setObjectName(QStringLiteral("cmbFronteRetro"));
    fronteRetro_->addItem(tr("Solo fronte"));
    fronteRetro_->addItem(tr("Fronte e retro, lato lungo"));
    fronteRetro_->addItem(tr("Fronte e retro, lato corto"));
    // Set before the signal below is connected, so the initial choice is not announced as if the
    // teacher had made it.
    fronteRetro_->setCurrentIndex(fronteRetro ? 1 : 0);
    fronteRetro_->setAccessibleDescription(
        tr("Ogni scheda comincia su un foglio suo, con il retro bianco dove serve"));
    connect(fronteRetro_, &QComboBox::currentIndexChanged, this,
            [this](int lato) { emit FronteRetroScelto(lato > 0); });

    auto* modulo = new QFormLayout;
    modulo->addRow(tr("S&tampante:"), stampante_);
    modulo->addRow(tr("&Copie di ogni scheda:"), copie_);
    modulo->addRow(tr("C&arta:"), carta_);
    modulo->addRow(tr("&Fronte e retro:"), fronteRetro_);

    stato_ = new QLabel(this);
    stato_->setObjectName(QStringLiteral("lblStatoStampa"));
    stato_->setWordWrap(true);

    auto* pulsanti = new QDialogButtonBox(this);
    stampa_ = pulsanti->addButton(tr("&Stampa"), QDialogButtonBox::AcceptRole);
    stampa_->setObjectName(QStringLiteral("btnConfermaStampa"));
    stampa_->setDefault(true);
    riprova_ = pulsanti->addButton(tr("&Riprova"), QDialogButtonBox::ActionRole);
    riprova_->setObjectName(QStringLiteral("btnRiprova"));
    QPushButton* annulla = pulsanti->addButton(tr("Annulla"), QDialogButtonBox::RejectRole);
    annulla->setObjectName(QStringLiteral("btnAnnullaStampa"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(riprova_, &QPushButton::clicked, this, &DialogoStampa::Chiedi);
    // Connected before Chiedi() sets the first future, so that even a very quick answer reaches
    // Risposta().
    connect(&elenco_, &QFutureWatcher<std::optional<Destinazioni>>::finished, this, &DialogoStampa::Risposta);
    scadenza_.setSingleShot(true);
    connect(&scadenza_, &QTimer::timeout, this, &DialogoStampa::NonRisponde);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    colonna->addWidget(stato_);
    colonna->addWidget(pulsanti);
    // Comes last because it uses the widgets, the timer and the connections made above.
    Chiedi();
}

DialogoStampa::~DialogoStampa()
{
    // A question still on its way gives up at once, its connection shut; its answer goes nowhere.
    if (basta_)
        basta_->Interrompi();
}

// Starts a fresh question, both at opening and for "Riprova". The window goes back to its waiting
// state, with "Stampa" disabled until Risposta() has a printer to offer.
void DialogoStampa::Chiedi()
{
    if (basta_)
        basta_->Interrompi();
    // Each question gets its own switch, so interrupting the previous one cannot stop this one.
    basta_ = std::make_shared<Interruttore>();
    stampante_->clear();
    stampante_->setEnabled(false);
    stampa_->setEnabled(false);
    riprova_->setVisible(false);
    stato_->setText(tr("Ricerca delle stampanti..."));
    risposto_ = false;
    // Each of the scheduler's silences has its bound, and a question has several: the whole
    // question has the same bound too.
    scadenza_.start(limite_);
    // The watcher now follows this question alone. The worker captures copies and not the window:
    // its share of basta keeps the switch alive if the window is destroyed first.
    elenco_.setFuture(
        QtConcurrent::run(&PoolDiAttesa(), [s = SchedulerAttuale(), limite = limite_, basta = basta_] {
            return ElencaDestinazioni(s, {limite, basta.get()});
        }));
}

// Reached from the deadline or from an answer without a list; risposto_ lets only the first
// outcome of a question through.
void DialogoStampa::NonRisponde()
{
    if (risposto_)
        return;
    // Marked before the interruption, so that when the interrupted worker finishes, Risposta()
    // returns without touching the message.
    risposto_ = true;
    scadenza_.stop();
    // The question given up ends its connection; its late answer is not waited for.
    if (basta_)
        basta_->Interrompi();
    stato_->setText(tr("Il servizio di stampa non risponde. Controlla che sia attivo e riprova."));
    riprova_->setVisible(true);
    riprova_->setFocus();
    emit Elencate();
}

void DialogoStampa::Risposta()
{
    if (risposto_)
        return;
    // The future has finished, so result() does not block. No value means the question failed; a
    // list with no names is a valid answer, handled apart below.
    const std::optional<Destinazioni> elenco = elenco_.result();
    if (!elenco) {
        NonRisponde();
        return;
    }
    risposto_ = true;
    scadenza_.stop();
    if (elenco->nomi.empty()) {
        stato_->setText(tr("Nessuna stampante installata. Aggiungine una nelle impostazioni del sistema, "
                           "oppure salva le schede in PDF."));
        riprova_->setVisible(true);
        riprova_->setFocus();
    } else {
        for (const std::string& nome : elenco->nomi)
            stampante_->addItem(QString::fromStdString(nome));
        const int predefinita = stampante_->findText(QString::fromStdString(elenco->predefinita));
        // findText gives -1 when the default is not among the names; the first printer is then
        // selected.
        stampante_->setCurrentIndex(predefinita >= 0 ? predefinita : 0);
        stampante_->setEnabled(true);
        stampa_->setEnabled(true);
        stato_->clear();
        stampa_->setFocus();
    }
    emit Elencate();
}

// Reads the widgets as they stand when called. Two copies on A4 with the long edge give copies=2,
// media=iso_a4_210x297mm and sides=two-sided-long-edge. The name is empty while no printer is
// listed.
Destinatario DialogoStampa::Scelto() const
{
    Destinatario dove;
    dove.nome = stampante_->currentText().toStdString();
    // The copies come out collated: each set whole, one after the other, never a pupil's sheet
    // several times in a row (which two-sided printing would also put on one sheet's two sides).
    dove.opzioni = {{"copies", std::to_string(copie_->value())},
                    {"media", Carte[carta_->currentIndex()].media},
                    {"sides", Lati[fronteRetro_->currentIndex()]},
                    {"multiple-document-handling", "separate-documents-collated-copies"}};
    return dove;
}

QPageSize::PageSizeId DialogoStampa::Carta() const
{
    return Carte[carta_->currentIndex()].id;
}

bool DialogoStampa::FronteRetro() const
{
    return fronteRetro_->currentIndex() > 0;
}

int DialogoStampa::Copie() const
{
    return copie_->value();
}

} // namespace quotello
