// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The information window: its texts come from the same tables the rest of Quotello uses (levels,
// kinds, the credits strip), the version from the build, the licence from the package metadata.
#include "FrmInfo.h"

#include "Aspetto.h"
#include "Crediti.h"
#include "Finestre.h"
#include "Generazione.h"
#include "Scheda.h"
#include "Stile.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace quotello {

namespace {

// A scrolling area with a band round its view, where the focus outline shows while the keyboard
// scrolls the texts.
class AreaScorrevole : public QScrollArea {
public:
    AreaScorrevole() { setViewportMargins(SpessoreFuoco, SpessoreFuoco, SpessoreFuoco, SpessoreFuoco); }
};

// The start window's colours.
constexpr Rgb Verde = ColoreFondoInizio;
constexpr Rgb Rosso = ColoreTitoliInizio;
constexpr Rgb Ciano{0, 255, 255};
constexpr Rgb Azzurro = ColoreCreditiInizio;
constexpr Rgb Nero{0, 0, 0};

constexpr Carattere Testo{"Arial", 10, false};
constexpr Carattere Voce{"Arial", 10, true};

// The smallest offset a comparison adds to the dividend: a product is kept only if it leaves
// that much room below the level's ceiling.
constexpr int ScartoMinimo = 1;

struct Intervallo {
    int minimo = INT_MAX;
    int massimo = INT_MIN;
    void Includi(int n)
    {
        minimo = std::min(minimo, n);
        massimo = std::max(massimo, n);
    }
};

// What a level really gives: the operands and dividends of every division it can accept.
QString SignificatoLivello(const Livello& l)
{
    Intervallo operandi, dividendi;
    for (int q = l.base; q < l.base + l.ampiezza; ++q)
        for (int d = l.base; d < l.base + l.ampiezza; ++d) {
            const int prodotto = q * d;
            if (prodotto >= l.minimoProdotto && prodotto <= l.massimoProdotto &&
                prodotto + ScartoMinimo <= l.tetto) {
                operandi.Includi(q);
                dividendi.Includi(prodotto);
            }
        }
    return QStringLiteral("divisore e quoziente da %1 a %2, dividendo da %3 a %4")
        .arg(operandi.minimo)
        .arg(operandi.massimo)
        .arg(dividendi.minimo)
        .arg(dividendi.massimo);
}

// What a kind asks for, from the templates of its range in the template table.
QString SignificatoTipo(const TipoEsercizio& t)
{
    bool numeri = false, segni = false;
    for (int numero = t.da; numero <= t.a; ++numero)
        if (const Modello* modello = TrovaModello(numero))
            (modello->ChiedeIlSegno() ? segni : numeri) = true;
    if (!segni)
        return QStringLiteral("in ogni operazione manca un numero, il quoziente, il dividendo o il "
                              "divisore: l'alunno lo calcola");
    if (!numeri)
        return QStringLiteral("in ogni operazione manca il segno tra una divisione e un numero: "
                              "l'alunno scrive <, > o =");
    return QStringLiteral("ogni operazione, a caso, chiede il numero mancante o il segno");
}

QLabel* Etichetta(const QString& nome, const QString& testo, Carattere carattere = Testo, Rgb colore = Nero)
{
    auto* etichetta = new QLabel(testo);
    etichetta->setObjectName(nome);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setWordWrap(true);
    etichetta->setFont(Font(carattere));
    ColoreTesto(etichetta, colore);
    return etichetta;
}

QGroupBox* Sezione(const char* nome, const QString& titolo)
{
    auto* sezione = new QGroupBox(titolo);
    sezione->setObjectName(QString::fromLatin1(nome));
    sezione->setFont(Font({"Arial", 11, true}));
    ColoreTesto(sezione, Rosso);
    return sezione;
}

// Two columns: the program's text on the left, what it means on the right.
QGroupBox* Tabella(const char* nome, const QString& titolo, const QString& prefisso,
                   const QList<std::pair<QString, QString>>& righe)
{
    QGroupBox* sezione = Sezione(nome, titolo);
    auto* griglia = new QGridLayout(sezione);
    griglia->setColumnStretch(0, 2);
    griglia->setColumnStretch(1, 3);
    for (int i = 0; i < righe.size(); ++i) {
        const QString numero = QString::number(i + 1);
        QLabel* voce = Etichetta(QStringLiteral("Lbl%1%2").arg(prefisso, numero), righe[i].first, Voce);
        QLabel* significato =
            Etichetta(QStringLiteral("LblSignificato%1%2").arg(prefisso, numero), righe[i].second);
        // Read aloud with the text it explains.
        significato->setAccessibleName(righe[i].first.trimmed() + QStringLiteral(": ") + righe[i].second);
        griglia->addWidget(voce, i, 0, Qt::AlignTop);
        griglia->addWidget(significato, i, 1);
    }
    return sezione;
}

// The licences the metadata may state, by SPDX identifier: the name the window gives each and
// where its text is read.
struct NomeLicenza {
    const char* id;
    const char* nome;
    const char* testo;
};
constexpr NomeLicenza NomiLicenze[] = {
    {"GPL-3.0-or-later", "GNU General Public License, versione 3 o successiva",
     "https://www.gnu.org/licenses/"},
};

// The notices a free program owes its users: its licence and where to read it, that they may
// share and change it, and that it comes with no warranty.
QString Licenza()
{
    const QString programma = QStringLiteral(QUOTELLO_LICENZA_PROGRAMMA);
    const QString metadati = QStringLiteral(QUOTELLO_LICENZA_METADATI);
    QString testo = programma.isEmpty() ? QStringLiteral("Licenza del programma: non indicata dal progetto.")
                                        : QStringLiteral("Licenza del programma: %1.").arg(programma);
    for (const NomeLicenza& l : NomiLicenze)
        if (programma == QLatin1String(l.id))
            testo = QStringLiteral("Licenza del programma: %1 (%2). Quotello è software libero: potete "
                                   "copiarlo, distribuirlo e modificarlo secondo i termini della licenza, "
                                   "che trovate in %3. È distribuito senza alcuna garanzia.")
                        .arg(QString::fromUtf8(l.nome), programma, QString::fromUtf8(l.testo));
    if (!metadati.isEmpty())
        testo += QStringLiteral(" Licenza della scheda del programma nel catalogo delle applicazioni: %1.")
                     .arg(metadati);
    return testo;
}

} // namespace

FrmInfo::FrmInfo() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("Informazioni su Quotello"));
    setAccessibleName(windowTitle());
    RegistraAccessibili();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SfondoOpaco(this, Verde);
    ColoreTesto(this, Nero);

    // The texts scroll where the screen is too low for them; "Chiudi" stays below them, always
    // in sight.
    auto* esterno = new QVBoxLayout(this);
    auto* scorrimento = new AreaScorrevole;
    scorrimento->setObjectName(QStringLiteral("Scorrimento"));
    // It takes the focus for the keyboard to scroll the texts: read there by what it holds.
    scorrimento->setAccessibleName(QStringLiteral("Testi delle informazioni"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setWidgetResizable(true);
    scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("Contenuto"));
    SfondoOpaco(contenuto, Verde);
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(8);

    QLabel* titolo =
        Etichetta(QStringLiteral("LblTitolo"), QStringLiteral("QUOTELLO"), {"Arial", 24, true}, Rosso);
    titolo->setAlignment(Qt::AlignCenter);
    SfondoOpaco(titolo, Ciano);
    colonna->addWidget(titolo);
    QLabel* versione = Etichetta(QStringLiteral("LblVersione"),
                                 QStringLiteral("Versione %1").arg(QStringLiteral(QUOTELLO_VERSIONE)), Voce);
    versione->setAlignment(Qt::AlignCenter);
    colonna->addWidget(versione);

    QGroupBox* scopo = Sezione("FraScopo", QStringLiteral("A che cosa serve"));
    (new QVBoxLayout(scopo))
        ->addWidget(Etichetta(
            QStringLiteral("LblScopo"),
            QStringLiteral("Quotello prepara schede di esercizi sulle divisioni per la scuola primaria: fino "
                           "a 12 esercizi di 10 operazioni ciascuno. Mostra sullo schermo la scheda degli "
                           "alunni e quella dei docenti, con le soluzioni tra parentesi, e le stampa su una "
                           "pagina con la stampante predefinita.")));
    colonna->addWidget(scopo);

    QGroupBox* come = Sezione("FraCome", QStringLiteral("Come si prepara una scheda"));
    (new QVBoxLayout(come))
        ->addWidget(Etichetta(
            QStringLiteral("LblCome"),
            QStringLiteral(
                "1. Nella finestra iniziale scegliete dall'elenco il tipo di esercizio.\n"
                "2. Premete il pulsante del livello: si apre la scheda, già pronta.\n"
                "3. «VISUALIZZA SCHEDA ALUNNI» mostra la scheda degli alunni, «VISUALIZZA SCHEDA "
                "DOCENTI» la stessa scheda con le soluzioni.\n"
                "4. Sotto ciascuna, «STAMPA SCHEDA» stampa la scheda mostrata: quella degli alunni o "
                "quella dei docenti.\n"
                "5. Le opzioni «Esercizi» e «Operazioni» scelgono quanti esercizi e quante operazioni "
                "mostrare e stampare; «Cancella scheda» prepara una scheda nuova.")));
    colonna->addWidget(come);

    QList<std::pair<QString, QString>> livelli;
    for (const Livello& l : Livelli)
        livelli.append({TestoQt(l.descrizione), SignificatoLivello(l)});
    colonna->addWidget(
        Tabella("FraLivelli", QStringLiteral("I quattro livelli"), QStringLiteral("Livello"), livelli));

    QList<std::pair<QString, QString>> tipi;
    for (const TipoEsercizio& t : TipiEsercizio)
        tipi.append({TestoQt(t.voce), SignificatoTipo(t)});
    colonna->addWidget(
        Tabella("FraTipi", QStringLiteral("I tipi di esercizio"), QStringLiteral("Tipo"), tipi));

    // The credits strip as at the foot of the start window.
    auto* crediti = new QWidget;
    crediti->setObjectName(QStringLiteral("FraCrediti"));
    crediti->setAccessibleName(QStringLiteral("Crediti"));
    SfondoOpaco(crediti, Azzurro);
    auto* riga = new QHBoxLayout(crediti);
    QLabel* ideazione =
        Etichetta(QStringLiteral("LblIdeazione"), QString::fromUtf8(CreditiIdeazione), {"Arial", 12, true});
    QLabel* autore =
        Etichetta(QStringLiteral("LblAutore"), QString::fromUtf8(CreditiAutore), {"Arial", 12, true}, Rosso);
    ideazione->setWordWrap(false);
    autore->setWordWrap(false);
    riga->addWidget(ideazione);
    riga->addStretch();
    riga->addWidget(autore);
    colonna->addWidget(crediti);

    colonna->addWidget(Etichetta(QStringLiteral("LblLicenza"), Licenza()));

    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    chiudi->setObjectName(QStringLiteral("CmdChiudi"));
    chiudi->setFont(Font({"Arial", 12, true}));
    FacciaPulsante(chiudi, {255, 224, 192});
    scorrimento->setWidget(contenuto);
    esterno->addWidget(scorrimento);
    esterno->addWidget(chiudi, 0, Qt::AlignRight);
    chiudi->setFocus();

    connect(chiudi, &QPushButton::clicked, this, &FrmInfo::CmdChiudi_Click);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &FrmInfo::CmdChiudi_Click);

    // One fixed width; the height follows the wrapped texts, as far as the screen allows, and the
    // window is centred on the screen as the start window is.
    setFixedWidth(Pixel(9600));
    const QMargins margini = esterno->contentsMargins();
    // The texts within the band round the scrolling area's view.
    const int banda = 2 * SpessoreFuoco;
    const int testi =
        colonna->totalHeightForWidth(width() - margini.left() - margini.right() - banda) + banda;
    const int intera =
        testi + esterno->spacing() + chiudi->sizeHint().height() + margini.top() + margini.bottom();
    // On the monitor of the "?" that was just clicked, the one under the pointer.
    QScreen* schermo = QGuiApplication::screenAt(QCursor::pos());
    if (schermo)
        setScreen(schermo);
    else
        schermo = screen();
    setFixedHeight(std::min(intera, AltezzaDisponibile(this)));
    if (schermo)
        move(PostoCentrato(DimensioneConCornice(this), schermo->availableGeometry()));
}

void FrmInfo::CmdChiudi_Click()
{
    close();
}

} // namespace quotello
