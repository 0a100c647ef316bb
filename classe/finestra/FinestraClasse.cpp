// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FinestraClasse.h"

#include "CartaAnteprima.h"
#include "DialogoStampa.h"
#include "LavoriInCorso.h"
#include "PoolDiAttesa.h"
#include "Scheda.h"
#include "StampanteCups.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace quotello {
namespace {

// Changes closer together than this (a name pasted or typed quickly, a spin box held down) draw
// once, this long after the last; the preview of a class of 28 follows a change within 100 ms.
constexpr int MsPausaAnteprima = 25;
// The numbers offered by the list of exercises. Costruisci adds them in this order and Scelta
// turns the selected index back into a number, so index 2 means 12. Reordering them also changes
// the starting choice, which is set by index.
constexpr int EserciziPossibili[] = {4, 8, 12};
constexpr int OperazioniPossibili[] = {5, 10};
// Used both as the PDF's title and as the print job's name. It is read back as Latin-1, so it must
// stay within those characters.
constexpr const char* TitoloStampa = "Schede Quotello per la classe";
// What a window manager's frame may add to a window, before it says: a title bar and the edges.
constexpr int BarraDelTitolo = 40;
constexpr int BordiCornice = 16;

// The length is passed along because a string_view need not end with a null character.
QString Testo(std::string_view testo)
{
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

// Makes a caption whose "&" letter moves the focus to its companion. The label has no parent here:
// the layout that receives it gives it one.
QLabel* Etichetta(const QString& testo, QWidget* compagno)
{
    auto* etichetta = new QLabel(testo);
    etichetta->setBuddy(compagno);
    // A list's own name is its caption, as a screen reader reads it before the value.
    QString nome = testo;
    // remove changes nome in place, so "Co&dice della pagina:" is announced as "Codice della
    // pagina" while the label keeps its shortcut mark.
    compagno->setAccessibleName(nome.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return etichetta;
}

} // namespace

FinestraClasse::FinestraClasse(std::shared_ptr<const MotoreClasse> motore, QWidget* genitore)
    : QMainWindow(genitore), motore_(std::move(motore)), seme_(motore_->NuovoSeme()),
      lavori_(std::make_unique<LavoriInCorso>())
{
    setObjectName(QStringLiteral("FinestraClasse"));
    setWindowTitle(tr("Quotello - schede per la classe"));
    sceltaFile_ = [](QWidget* g, const QString& proposta) {
        // The suffix is added by the chooser, so that its question about a file of that name asks
        // about the very file that will be written.
        QFileDialog scelta(g, tr("Salva le schede in PDF"), QFileInfo(proposta).absolutePath(),
                           tr("Documenti PDF (*.pdf)"));
        scelta.setAcceptMode(QFileDialog::AcceptSave);
        scelta.setFileMode(QFileDialog::AnyFile);
        scelta.setDefaultSuffix(QStringLiteral("pdf"));
        scelta.selectFile(QFileInfo(proposta).fileName());
        if (scelta.exec() != QDialog::Accepted || scelta.selectedFiles().isEmpty())
            return QString();
        return scelta.selectedFiles().constFirst();
    };
    apriFile_ = [](QWidget* g) {
        return QFileDialog::getOpenFileName(
            g, tr("Apri l'elenco della classe"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            tr("Elenchi di nomi (*.txt *.csv);;Tutti i file (*)"));
    };
    attesa_.setSingleShot(true);
    connect(&attesa_, &QTimer::timeout, this, &FinestraClasse::Aggiorna);
    connect(&pdf_, &QFutureWatcher<QString>::finished, this, &FinestraClasse::PdfFinito);
    connect(lavori_.get(), &LavoriInCorso::LavoroFinito, this, &FinestraClasse::StampaFinita);
    Costruisci();
    Aggiorna();
}

// A save still running writes its file to the end on its worker, which the application waits
// for as it ends; the window waits for nothing.
FinestraClasse::~FinestraClasse() = default;

void FinestraClasse::Costruisci()
{
    // The sheets.
    auto* schede = new QGroupBox(tr("Schede"));
    tipo_ = new QComboBox;
    tipo_->setObjectName(QStringLiteral("cmbTipo"));
    for (const TipoEsercizio& t : TipiEsercizio)
        tipo_->addItem(Testo(t.voce));
    livello_ = new QComboBox;
    livello_->setObjectName(QStringLiteral("cmbLivello"));
    for (const Livello& l : Livelli)
        livello_->addItem(tr("Livello %1: %2").arg(l.codice).arg(Testo(l.descrizione)));
    esercizi_ = new QComboBox;
    esercizi_->setObjectName(QStringLiteral("cmbEsercizi"));
    for (int n : EserciziPossibili)
        esercizi_->addItem(QString::number(n));
    esercizi_->setCurrentIndex(2);
    operazioni_ = new QComboBox;
    operazioni_->setObjectName(QStringLiteral("cmbOperazioni"));
    for (int n : OperazioniPossibili)
        operazioni_->addItem(QString::number(n));
    operazioni_->setCurrentIndex(1);
    auto* moduloSchede = new QFormLayout(schede);
    moduloSchede->addRow(Etichetta(tr("Tipo di eserci&zio:"), tipo_), tipo_);
    moduloSchede->addRow(Etichetta(tr("&Livello:"), livello_), livello_);
    moduloSchede->addRow(Etichetta(tr("&Esercizi per scheda:"), esercizi_), esercizi_);
    moduloSchede->addRow(Etichetta(tr("&Operazioni per esercizio:"), operazioni_), operazioni_);

    // The class.
    auto* classe = new QGroupBox(tr("Classe"));
    perNumero_ = new QRadioButton(tr("&Numero di alunni:"));
    perNumero_->setObjectName(QStringLiteral("radNumero"));
    alunni_ = new QSpinBox;
    alunni_->setObjectName(QStringLiteral("spnAlunni"));
    alunni_->setRange(1, 40);
    alunni_->setValue(25);
    alunni_->setAccessibleName(tr("Numero di alunni"));
    perNomi_ = new QRadioButton(tr("Nomi degli &alunni, uno per riga:"));
    perNomi_->setObjectName(QStringLiteral("radNomi"));
    nomi_ = new QPlainTextEdit;
    nomi_->setObjectName(QStringLiteral("txtNomi"));
    nomi_->setTabChangesFocus(true);
    nomi_->setAccessibleName(tr("Nomi degli alunni"));
    nomi_->setAccessibleDescription(tr("Un nome per riga; le righe vuote non contano."));
    nomi_->setPlaceholderText(tr("Scrivi o incolla i nomi, uno per riga"));
    apri_ = new QPushButton(tr("Apr&i elenco..."));
    apri_->setObjectName(QStringLiteral("btnApri"));
    apri_->setAccessibleDescription(tr("Apre un elenco di nomi da un file di testo o CSV"));
    avvisoNomi_ = new QLabel;
    avvisoNomi_->setObjectName(QStringLiteral("lblAvvisoNomi"));
    avvisoNomi_->setWordWrap(true);
    perNumero_->setChecked(true);
    auto* rigaNumero = new QHBoxLayout;
    rigaNumero->addWidget(perNumero_);
    rigaNumero->addWidget(alunni_);
    rigaNumero->addStretch();
    auto* colonnaClasse = new QVBoxLayout(classe);
    colonnaClasse->addLayout(rigaNumero);
    colonnaClasse->addWidget(perNomi_);
    colonnaClasse->addWidget(nomi_, 1);
    colonnaClasse->addWidget(apri_, 0, Qt::AlignLeft);
    colonnaClasse->addWidget(avvisoNomi_);

    // The options.
    auto* opzioni = new QGroupBox(tr("Opzioni"));
    senzaDoppioni_ = new QCheckBox(tr("Nessuna operazione &ripetuta nella stessa scheda"));
    senzaDoppioni_->setObjectName(QStringLiteral("chkSenzaDoppioni"));
    senzaBanali_ = new QCheckBox(tr("Niente divisioni per &1 né di un numero per se stesso"));
    senzaBanali_->setObjectName(QStringLiteral("chkSenzaBanali"));
    grande_ = new QCheckBox(tr("Caratteri &grandi"));
    grande_->setObjectName(QStringLiteral("chkGrande"));
    faccia_ = new QComboBox;
    faccia_->setObjectName(QStringLiteral("cmbCarattere"));
    faccia_->addItems(motore_->Facce());
    faccia_->setEnabled(false);
    soluzioni_ = new QComboBox;
    soluzioni_->setObjectName(QStringLiteral("cmbSoluzioni"));
    soluzioni_->addItem(tr("dopo la scheda di ogni alunno"));
    soluzioni_->addItem(tr("tutte alla fine"));
    fronteRetro_ = new QCheckBox(tr("Pagine per la stampa fronte e retro (retro &bianchi dove servono)"));
    fronteRetro_->setObjectName(QStringLiteral("chkFronteRetro"));
    fronteRetro_->setAccessibleDescription(
        tr("Ogni scheda e ogni soluzione comincia su un foglio suo: nessun foglio ha sul retro la "
           "scheda di un altro alunno o le soluzioni"));
    auto* moduloOpzioni = new QFormLayout(opzioni);
    moduloOpzioni->addRow(senzaDoppioni_);
    moduloOpzioni->addRow(senzaBanali_);
    moduloOpzioni->addRow(grande_);
    moduloOpzioni->addRow(Etichetta(tr("&Carattere:"), faccia_), faccia_);
    moduloOpzioni->addRow(Etichetta(tr("Schede delle &soluzioni:"), soluzioni_), soluzioni_);
    moduloOpzioni->addRow(fronteRetro_);

    // A code read from a page.
    auto* ristampa = new QGroupBox(tr("Ristampa"));
    codice_ = new QLineEdit;
    codice_->setObjectName(QStringLiteral("txtCodice"));
    codice_->setAccessibleDescription(tr("Il codice stampato in fondo a una pagina: ridà la stessa scheda"));
    usaCodice_ = new QPushButton(tr("&Usa il codice"));
    usaCodice_->setObjectName(QStringLiteral("btnCodice"));
    annullaCodice_ = new QPushButton(tr("&Torna alla classe"));
    nuove_ = new QPushButton(tr("Nuove sc&hede"));
    nuove_->setObjectName(QStringLiteral("btnNuove"));
    nuove_->setAccessibleDescription(tr("Schede diverse per gli stessi alunni"));
    annullaCodice_->setObjectName(QStringLiteral("btnTornaAllaClasse"));
    annullaCodice_->setEnabled(false);
    statoCodice_ = new QLabel;
    statoCodice_->setObjectName(QStringLiteral("lblStatoCodice"));
    statoCodice_->setWordWrap(true);
    auto* rigaCodice = new QHBoxLayout;
    rigaCodice->addWidget(codice_, 1);
    rigaCodice->addWidget(usaCodice_);
    auto* colonnaRistampa = new QVBoxLayout(ristampa);
    colonnaRistampa->addWidget(Etichetta(tr("Co&dice della pagina:"), codice_));
    colonnaRistampa->addLayout(rigaCodice);
    colonnaRistampa->addWidget(annullaCodice_, 0, Qt::AlignLeft);
    colonnaRistampa->addWidget(statoCodice_);

    auto* sinistra = new QWidget;
    auto* colonna = new QVBoxLayout(sinistra);
    colonna->addWidget(schede);
    colonna->addWidget(classe, 1);
    colonna->addWidget(opzioni);
    colonna->addWidget(ristampa);
    auto* scorrimento = new QScrollArea;
    scorrimento_ = scorrimento;
    scorrimento->setWidget(sinistra);
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);

    // The preview and what is done with it.
    carta_ = NuovaCartaAnteprima();
    anteprima_ = new QPrintPreviewWidget(carta_.get());
    anteprima_->setObjectName(QStringLiteral("anteprima"));
    anteprima_->setAccessibleName(tr("Anteprima delle pagine"));
    anteprima_->setAccessibleDescription(tr("Ogni pagina come sarà stampata"));
    anteprima_->setViewMode(QPrintPreviewWidget::SinglePageView);
    anteprima_->fitToWidth();
    connect(anteprima_, &QPrintPreviewWidget::paintRequested, this, &FinestraClasse::Disegna);
    statoAnteprima_ = new QLabel;
    statoAnteprima_->setObjectName(QStringLiteral("lblStatoAnteprima"));
    statoAnteprima_->setWordWrap(true);
    salvaPdf_ = new QPushButton(tr("Salva &PDF..."));
    salvaPdf_->setObjectName(QStringLiteral("btnPdf"));
    stampa_ = new QPushButton(tr("Sta&mpa..."));
    stampa_->setObjectName(QStringLiteral("btnStampa"));
    auto* rigaComandi = new QHBoxLayout;
    rigaComandi->addWidget(statoAnteprima_, 1);
    rigaComandi->addWidget(nuove_);
    rigaComandi->addWidget(salvaPdf_);
    rigaComandi->addWidget(stampa_);
    auto* destra = new QWidget;
    auto* colonnaDestra = new QVBoxLayout(destra);
    colonnaDestra->addWidget(anteprima_, 1);
    colonnaDestra->addLayout(rigaComandi);

    auto* divisore = new QSplitter;
    divisore->addWidget(scorrimento);
    divisore->addWidget(destra);
    divisore->setStretchFactor(1, 1);
    divisore->setChildrenCollapsible(false);
    // The choices whole where the screen has room; the preview takes the rest.
    divisore->setSizes({sinistra->sizeHint().width() + 24, 600});
    setCentralWidget(divisore);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Apri elenco..."), QKeySequence::Open, this, &FinestraClasse::Apri);
    file->addAction(tr("Salva &PDF..."), QKeySequence::Save, this, &FinestraClasse::SalvaPdf);
    file->addAction(tr("S&tampa..."), QKeySequence::Print, this, &FinestraClasse::Stampa);
    file->addSeparator();
    file->addAction(tr("&Esci"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* vista = menuBar()->addMenu(tr("&Vista"));
    vista->addAction(tr("Pagina &intera"), anteprima_, &QPrintPreviewWidget::fitInView);
    vista->addAction(tr("&Larghezza della pagina"), anteprima_, &QPrintPreviewWidget::fitToWidth);
    vista->addAction(tr("&Ingrandisci"), QKeySequence::ZoomIn, anteprima_, [this] { anteprima_->zoomIn(); });
    vista->addAction(tr("&Riduci"), QKeySequence::ZoomOut, anteprima_, [this] { anteprima_->zoomOut(); });

    // Long items do not widen the window beyond a small screen: the list shows them whole.
    for (QComboBox* c : {tipo_, livello_, soluzioni_, faccia_}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(18);
    }
    for (QComboBox* c : {tipo_, livello_, esercizi_, operazioni_, soluzioni_, faccia_})
        connect(c, &QComboBox::currentIndexChanged, this, &FinestraClasse::Cambiata);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{perNumero_, senzaDoppioni_,
                                                                      senzaBanali_, grande_, fronteRetro_})
        connect(b, &QAbstractButton::toggled, this, &FinestraClasse::Cambiata);
    connect(grande_, &QCheckBox::toggled, faccia_, &QWidget::setEnabled);
    connect(alunni_, &QSpinBox::valueChanged, this, [this] {
        perNumero_->setChecked(true);
        Cambiata();
    });
    connect(nomi_, &QPlainTextEdit::textChanged, this, [this] {
        if (!nomi_->toPlainText().trimmed().isEmpty())
            perNomi_->setChecked(true);
        Cambiata();
    });
    connect(apri_, &QPushButton::clicked, this, &FinestraClasse::Apri);
    connect(usaCodice_, &QPushButton::clicked, this, &FinestraClasse::UsaCodice);
    connect(codice_, &QLineEdit::returnPressed, this, &FinestraClasse::UsaCodice);
    connect(annullaCodice_, &QPushButton::clicked, this, [this] {
        codiceInUso_.clear();
        annullaCodice_->setEnabled(false);
        statoCodice_->clear();
        Cambiata();
    });
    connect(nuove_, &QPushButton::clicked, this, [this] {
        seme_ = motore_->NuovoSeme();
        Cambiata();
    });
    connect(salvaPdf_, &QPushButton::clicked, this, &FinestraClasse::SalvaPdf);
    connect(stampa_, &QPushButton::clicked, this, &FinestraClasse::Stampa);

    statusBar();
    // Its frame, which the window manager adds only once it shows the window, fits too: a laptop's
    // 1366x768 with a panel takes it whole, "Stampa..." and the status bar on the screen.
    QSize misura(1100, 760);
    if (const QScreen* schermo = screen())
        misura = misura.boundedTo(schermo->availableGeometry().size() - QSize(BordiCornice, BarraDelTitolo));
    resize(misura);
}

SceltaClasse FinestraClasse::Scelta() const
{
    SceltaClasse s;
    s.codice = codiceInUso_;
    s.seme = seme_;
    s.tipo = tipo_->currentIndex();
    s.livello = livello_->currentIndex();
    s.esercizi = EserciziPossibili[esercizi_->currentIndex()];
    s.operazioni = OperazioniPossibili[operazioni_->currentIndex()];
    s.alunni = alunni_->value();
    if (perNomi_->isChecked()) {
        QString avviso;
        s.nomi = motore_->Nomi(nomi_->toPlainText(), &avviso);
    }
    s.senzaDoppioni = senzaDoppioni_->isChecked();
    s.senzaBanali = senzaBanali_->isChecked();
    s.grande = grande_->isChecked();
    s.faccia = s.grande ? faccia_->currentText() : QString();
    s.soluzioniAllaFine = soluzioni_->currentIndex() == 1;
    s.fronteRetro = fronteRetro_->isChecked();
    return s;
}

// Any change of the choices comes here and leaves a single drawing pending. It must not be called
// to show a code, since it clears the one in use; UsaCodice calls Aggiorna for that reason.
void FinestraClasse::Cambiata()
{
    // A change of the choices sets a code aside: the preview shows the class again.
    if (!codiceInUso_.isEmpty()) {
        codiceInUso_.clear();
        annullaCodice_->setEnabled(false);
        statoCodice_->setText(tr("Il codice è stato messo da parte: l'anteprima mostra di nuovo la classe."));
    }
    // The first change after a quiet spell is drawn at once (with whatever else the same event
    // brings); those that follow it closely wait for the pause.
    attesa_.start(
        !ultimoDisegno_.isValid() || ultimoDisegno_.hasExpired(MsPausaAnteprima) ? 0 : MsPausaAnteprima);
}

// Draws the preview now and brings the messages and buttons into line with the result. Besides the
// timer, callers that need the pages up to date at once use it directly: it copies the choices,
// has Disegna count the pages, then reads pagine_ and errore_.
void FinestraClasse::Aggiorna()
{
    // This drawing covers the pending change too; without the stop, the timer would repeat it.
    attesa_.stop();
    QString avviso;
    // The names are examined only while they are the chosen way. If none is usable, the warning
    // goes to the preview's label through errore_, and the one under the field is emptied so that
    // it does not appear twice.
    const bool nomiVuoti = perNomi_->isChecked() && motore_->Nomi(nomi_->toPlainText(), &avviso).isEmpty();
    avvisoNomi_->setText(nomiVuoti ? QString() : avviso);
    disegnata_ = Scelta();
    errore_.clear();
    // A code in use does not need the class's names, so an empty list is no error then.
    if (codiceInUso_.isEmpty() && nomiVuoti)
        errore_ = nomi_->toPlainText().trimmed().isEmpty()
                      ? tr("Scrivi i nomi degli alunni, uno per riga, o apri un elenco; "
                           "oppure scegli un numero di alunni.")
                      : avviso;
    // Marks the count as unknown. updatePreview calls Disegna before it returns, and that call
    // sets either the count or the error.
    pagine_ = -1;
    anteprima_->updatePreview();
    // Started after the drawing, so the time the drawing itself takes does not use up the pause.
    ultimoDisegno_.start();
    const bool pronto = errore_.isEmpty() && pagine_ > 0;
    salvaPdf_->setEnabled(pronto);
    stampa_->setEnabled(pronto);
    if (!pronto) {
        // A count of 0 becomes -1 too, so the signal below carries -1 whenever there is nothing to
        // save or print.
        pagine_ = -1;
        statoAnteprima_->setText(errore_);
    } else {
        const QString pagine = pagine_ == 1 ? tr("1 pagina") : tr("%1 pagine").arg(pagine_);
        // The names decide the count when there are some: 3 names give 3 pupils even if the spin
        // box says 25.
        const int alunni = disegnata_.nomi.isEmpty() ? disegnata_.alunni : int(disegnata_.nomi.size());
        if (!codiceInUso_.isEmpty())
            statoAnteprima_->setText(tr("Scheda del codice %1: %2").arg(codiceInUso_, pagine));
        else
            statoAnteprima_->setText((alunni == 1 ? tr("1 alunno") : tr("%1 alunni").arg(alunni)) +
                                     QStringLiteral(", ") + pagine);
    }
    emit AnteprimaAggiornata(pagine_);
}

// Answers the preview's request for pages, inside Aggiorna. It works from disegnata_ rather than
// the widgets and leaves its outcome in pagine_ or errore_, which Aggiorna reads next.
void FinestraClasse::Disegna(QPrinter* carta)
{
    // An error already found leaves the preview without pages, and its message is not replaced by
    // the engine's.
    if (!errore_.isEmpty())
        return;
    QString errore;
    const std::optional<int> pagine = motore_->Disegna(*carta, disegnata_, &errore);
    if (pagine)
        pagine_ = *pagine;
    else
        errore_ = errore.isEmpty() ? tr("Le schede non si possono preparare con queste scelte.") : errore;
}

void FinestraClasse::UsaCodice()
{
    const QString codice = codice_->text().trimmed();
    if (codice.isEmpty()) {
        statoCodice_->setText(tr("Scrivi il codice stampato in fondo alla pagina."));
        codice_->setFocus();
        MostraStato(statoCodice_);
        return;
    }
    QString errore;
    if (!motore_->ControllaCodice(codice, &errore)) {
        // The code stays in its field, to be corrected.
        statoCodice_->setText(errore.isEmpty() ? tr("Il codice %1 non è valido.").arg(codice) : errore);
        codice_->setFocus();
        MostraStato(statoCodice_);
        return;
    }
    codiceInUso_ = codice;
    annullaCodice_->setEnabled(true);
    statoCodice_->setText(tr("L'anteprima mostra la scheda del codice %1 e le sue soluzioni.").arg(codice));
    Aggiorna();
    MostraStato(statoCodice_);
}

void FinestraClasse::MostraStato(QWidget* stato)
{
    // A message below the visible part of the choices is brought where the teacher is looking,
    // the field it is about still in view above it.
    if (QWidget* contenuto = scorrimento_->widget())
        contenuto->layout()->activate();
    scorrimento_->ensureWidgetVisible(stato, 0, 0);
}

// Replaces the names with those of a file and selects them as the class. It returns false when the
// list cannot be read, after the warning is closed, and true once the preview has been redrawn.
bool FinestraClasse::ApriElenco(const QString& percorso)
{
    QString errore;
    const std::optional<QStringList> nomi = motore_->LeggiElenco(percorso, &errore);
    if (!nomi) {
        // What was typed stays as it is.
        Avvisa(tr("L'elenco «%1» non si può usare: %2").arg(QDir::toNativeSeparators(percorso), errore));
        return false;
    }
    // The list takes the place of what was typed as one edit, which Ctrl+Z undoes.
    QTextCursor cursore(nomi_->document());
    cursore.select(QTextCursor::Document);
    // This edit fires textChanged, so Cambiata runs here and sets aside a code in use. The
    // Aggiorna below then draws at once and cancels the timer that Cambiata started.
    cursore.insertText(nomi->join(QLatin1Char('\n')));
    perNomi_->setChecked(true);
    Aggiorna();
    return true;
}

void FinestraClasse::Apri()
{
    const QString percorso = apriFile_(this);
    if (!percorso.isEmpty())
        ApriElenco(percorso);
}

void FinestraClasse::SalvaPdf()
{
    if (attesa_.isActive())
        Aggiorna();
    if (pagine_ <= 0 || pdf_.isRunning())
        return;
    const QString cartella = percorsoPdf_.isEmpty()
                                 ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                 : QFileInfo(percorsoPdf_).absolutePath();
    QString proposta = QDir(cartella).filePath(QStringLiteral("schede.pdf"));
    QString percorso;
    for (;;) {
        percorso = sceltaFile_(this, proposta);
        if (percorso.isEmpty())
            return;
        if (!QFileInfo(percorso).suffix().isEmpty())
            break;
        // A name typed without its suffix: the file written bears ".pdf", and a file of that name
        // is replaced only once the chooser has asked about that very name.
        percorso += QStringLiteral(".pdf");
        if (!QFileInfo::exists(percorso))
            break;
        proposta = percorso;
    }
    // What is not a PDF of the program's is refused by the library as it saves (a class list, a
    // letter are never replaced by the sheets, whatever the chooser confirmed).
    percorsoPdf_ = percorso;
    salvaPdf_->setEnabled(false);
    statusBar()->showMessage(tr("Salvataggio di %1...").arg(QDir::toNativeSeparators(percorso)));
    // Saving waits on the disk, a school's network folder too: on the pool kept for waiting.
    pdf_.setFuture(QtConcurrent::run(&PoolDiAttesa(), [motore = motore_, scelta = disegnata_, percorso] {
        QString errore;
        if (motore->SalvaPdf(percorso, scelta, &errore))
            return QString();
        return errore.isEmpty() ? tr("errore sconosciuto") : errore;
    }));
}

void FinestraClasse::PdfFinito()
{
    const QString errore = pdf_.result();
    // Not simply enabled: the choices may have changed during the save and left nothing to draw.
    salvaPdf_->setEnabled(pagine_ > 0);
    const QString percorso = QDir::toNativeSeparators(percorsoPdf_);
    if (errore.isEmpty()) {
        statusBar()->showMessage(tr("Schede salvate in %1").arg(percorso));
    } else {
        statusBar()->clearMessage();
        Avvisa(tr("Il PDF non è stato salvato in «%1».\n%2\nLe scelte e i nomi sono rimasti come erano: "
                  "prova un'altra cartella.")
                   .arg(percorso, errore));
    }
    // After a failure this comes once the warning is closed, since Avvisa returns only then.
    emit PdfSalvato(errore.isEmpty(), percorsoPdf_);
}

void FinestraClasse::Stampa()
{
    if (attesa_.isActive())
        Aggiorna();
    if (pagine_ <= 0 || (dialogoStampa_ && dialogoStampa_->isVisible()))
        return;
    // Open without a loop of its own: the window goes on answering, and each "Stampa" in it is one
    // print of what the preview showed when it opened.
    auto* dialogo = new DialogoStampa(this, limiteStampa_, fronteRetro_->isChecked());
    dialogoStampa_ = dialogo;
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // The preview follows the sides chosen there: it shows the pages as they will be printed.
    connect(dialogo, &DialogoStampa::FronteRetroScelto, fronteRetro_, &QCheckBox::setChecked);
    connect(dialogo, &QDialog::accepted, this, [this, dialogo, scelta = disegnata_] {
        SceltaClasse stampata = scelta;
        stampata.fronteRetro = dialogo->FronteRetro();
        Consegna(stampata, dialogo->Scelto(), dialogo->Carta());
    });
    dialogo->open();
}

void FinestraClasse::Consegna(const SceltaClasse& scelta, const Destinatario& dove,
                              QPageSize::PageSizeId carta)
{
    const QPageSize pagina(carta);
    // The document is drawn on the worker that hands it over, from a copy of the choices.
    DisegnoPdf disegna = [motore = motore_, scelta, pagina](const Carta& coda) -> std::optional<std::string> {
        QByteArray dati;
        QBuffer buffer(&dati);
        if (!buffer.open(QIODevice::WriteOnly))
            return std::nullopt;
        {
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QString::fromLatin1(TitoloStampa));
            pdf.setCreator(QStringLiteral("Quotello"));
            // The paper chosen, within the margins the queue's printer cannot print on.
            pdf.setPageLayout(QPageLayout(pagina, QPageLayout::Portrait,
                                          QMarginsF(coda.sinistra, coda.sopra, coda.destra, coda.sotto),
                                          QPageLayout::Millimeter));
            QString errore;
            if (!motore->Disegna(pdf, scelta, &errore))
                return std::nullopt;
        }
        buffer.close();
        return std::string(dati.constData(), static_cast<std::size_t>(dati.size()));
    };
    LimitiCups limiti;
    limiti.consegna = limiteStampa_;
    const QString coda = QString::fromStdString(dove.nome);
    std::unique_ptr<Lavoro> lavoro = NuovoLavoroCups(dove, TitoloStampa, std::move(disegna), limiti);
    Lavoro* seguito = lavoro.get();
    lavori_->Segui(std::move(lavoro), [this, coda] {
        statusBar()->clearMessage();
        Avvisa(tr("Problema di stampa nella stampante «%1»: le schede non usciranno. Stampale di nuovo.")
                   .arg(coda));
    });
    ++consegneInCorso_;
    statusBar()->showMessage(tr("Consegna delle schede alla stampante %1...").arg(coda));
    // Said once the hand-over is over; one that failed is told by its own message instead. The
    // job may be dropped first (the window's end), and this is never run then.
    seguito->Congeda([this, coda] {
        --consegneInCorso_;
        if (!chiudendo_)
            statusBar()->showMessage(tr("Schede consegnate alla stampante %1").arg(coda), 5000);
        emit StampaInCoda();
    });
    emit StampaConsegnata();
}

void FinestraClasse::closeEvent(QCloseEvent* evento)
{
    if (congedata_) {
        QMainWindow::closeEvent(evento);
        emit Chiusa();
        if (termina_)
            QCoreApplication::quit();
        return;
    }
    evento->ignore();
    if (chiudendo_)
        return;
    chiudendo_ = true;
    if (dialogoStampa_)
        dialogoStampa_->reject();
    if (consegneInCorso_ > 0) {
        // The window stays up, answering nothing, while the set is handed over.
        centralWidget()->setEnabled(false);
        menuBar()->setEnabled(false);
        const auto secondi = (limiteUscita_.count() + 999) / 1000;
        statusBar()->showMessage(
            secondi == 1 ? tr("Consegna delle schede alla stampante in corso: la finestra si chiude appena "
                              "è finita (al massimo 1 secondo).")
                         : tr("Consegna delle schede alla stampante in corso: la finestra si chiude appena "
                              "è finita (al massimo %1 secondi).")
                               .arg(secondi));
    }
    // What has not left the program by the bound is cut off, and never prints.
    lavori_->Congeda(limiteUscita_, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                congedata_ = true;
                close();
            },
            Qt::QueuedConnection);
    });
}

void FinestraClasse::Termina()
{
    termina_ = true;
    // A message box that is up goes with the rest (its own loop ends with the program).
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra != this)
            finestra->hide();
    close();
}

// Shows a modal warning and returns when it is closed. Its event loop keeps running meanwhile, so
// timers and finished workers can call this window's slots before the caller goes on.
void FinestraClasse::Avvisa(const QString& testo)
{
    QMessageBox::warning(this, tr("Quotello - schede per la classe"), testo);
}

} // namespace quotello
