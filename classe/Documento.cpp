// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's pages: places in twips from the printable area's top-left, converted to the
// device's own pixels, as the worksheet window's page is drawn.
#include "Documento.h"

#include "Generazione.h"
#include "TestiStampa.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace quotello::classe {
namespace {

QString Q(std::string_view testo)
{
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

constexpr double TwipPerPunto = 20.0;
constexpr double TwipPerPollice = 1440.0;
constexpr int RisoluzionePdf = 1200;

// The normal page's face: the one fontconfig gives for Courier New (Liberation Mono), whose
// metrics the worksheet window's page is laid out for.
const QString FacciaNormale = QStringLiteral("Courier New");

// The right edge of the normal page's texts (the fourth column's teachers' line ends there) and
// the bottom of its footer, for the scale that fits it to a smaller printable area.
constexpr double DestraPagina = 10800;
constexpr double FondoPagina = 15800;
// The printable area the normal page is laid out for: A4 whole. A larger one enlarges it alike.
constexpr double LarghezzaA4 = 11906;
constexpr double AltezzaA4 = 16838;

constexpr Posto PostoCodice{8500, 15100};
constexpr Posto PostoParte{8500, 15500};
constexpr int PuntiCodice = 10;
constexpr int PuntiSoluzioni = 12;
constexpr Posto PostoSoluzioni{8500, 1500};
// The name shares the header's band with nothing: from the name line's top to just above the
// kind line.
constexpr double AltezzaNome = 480;
constexpr double PuntiNomeMinimo = 4;

// Large print: the exercise lines from the first band's top, columns three characters apart, a
// blank line between rows of exercises, and the footer kept at the normal page's distance from
// the printable area's bottom.
constexpr double InizioGrande = 2000;
constexpr double MargineGrande = 1000;
constexpr double SpazioPiede = 16838 - PostoArgomento.y;

QFont Carattere(const QString& faccia, double punti)
{
    QFont font(faccia);
    font.setPointSizeF(punti);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QString Nota(Foglio foglio)
{
    return foglio == Foglio::Alunni
               ? Q(NotaPiedeScheda)
               : QCoreApplication::translate("Documento", "Soluzioni per docenti stampate con Quotello");
}

// The printable area in twips.
QSizeF AreaTwip(const QPageLayout& carta)
{
    const QRectF area = carta.paintRect(QPageLayout::Point);
    return {area.width() * TwipPerPunto, area.height() * TwipPerPunto};
}

// The advance of one character of a fixed-pitch face on the device it is drawn on, in twips: the
// face's own hinting rounds it differently at each pixel size (OpenDyslexicMono at 16 points
// advances 0.72 of its size on a screen, 0.733 at 1200 dots per inch).
double Avanzamento(const QString& faccia, double punti, const QPaintDevice& dispositivo)
{
    return QFontMetricsF(Carattere(faccia, punti), &dispositivo).horizontalAdvance(QLatin1Char('0')) /
           (dispositivo.logicalDpiX() / TwipPerPollice);
}

// The pages of one sheet in large print: each a list of exercises' lines, whole.
struct Posa {
    int esercizio;
    int operazione;
    double x;
    double y;
};
using PagineFoglio = std::vector<std::vector<Posa>>;

class Impaginazione {
public:
    Impaginazione(const Opzioni& o, const QSizeF& area, const QPaintDevice& dispositivo)
        : opzioni_(o), area_(area)
    {
        faccia_ = o.faccia.isEmpty() ? FacciaPredefinita() : o.faccia;
        passoCarattere_ = Avanzamento(faccia_, PuntiGrande, dispositivo);
    }

    const QString& Faccia() const { return faccia_; }

    PagineFoglio Pagine(Foglio foglio) const
    {
        const int caratteri = foglio == Foglio::Alunni ? LunghezzaRigaAlunni : LunghezzaRigaDocenti;
        const double larghezzaRiga = caratteri * passoCarattere_;
        const double spazio = 3 * passoCarattere_;
        const double destra = std::min(DestraPagina, area_.width() - MargineGrande);
        const int colonne =
            std::max(1, static_cast<int>((destra - MargineGrande + spazio) / (larghezzaRiga + spazio)));
        const double passo = PuntiGrande * InterlineaGrande * TwipPerPunto;
        const double altezzaRiga = PuntiGrande * TwipPerPunto * 1.25;
        const double fondo = std::max(InizioGrande + altezzaRiga, area_.height() - SpazioPiede - 300);
        const int esercizi = opzioni_.conteggi.esercizi, operazioni = opzioni_.conteggi.operazioni;
        PagineFoglio pagine(1);
        double y = InizioGrande;
        for (int primo = 1; primo <= esercizi; primo += colonne) {
            // A row of exercises starts on a fresh page when it would fit there whole but not here.
            const double altezzaBlocco = (operazioni - 1) * passo + altezzaRiga;
            if (y > InizioGrande && y + altezzaBlocco > fondo && InizioGrande + altezzaBlocco <= fondo) {
                pagine.emplace_back();
                y = InizioGrande;
            }
            for (int o = 1; o <= operazioni; ++o) {
                if (y + altezzaRiga > fondo && y > InizioGrande) {
                    pagine.emplace_back();
                    y = InizioGrande;
                }
                for (int c = 0; c < colonne && primo + c <= esercizi; ++c)
                    pagine.back().push_back({primo + c, o, MargineGrande + c * (larghezzaRiga + spazio), y});
                y += passo;
            }
            y += passo;
        }
        return pagine;
    }

private:
    const Opzioni& opzioni_;
    QSizeF area_;
    QString faccia_;
    double passoCarattere_;
};

// The layout fields of the document with the choices of one pupil's code.
Opzioni DelAlunno(const Opzioni& o, const Alunno& alunno)
{
    Opzioni a = o;
    a.livello = alunno.dati.livello;
    a.tipo = alunno.dati.tipo;
    a.conteggi = alunno.dati.conteggi;
    a.regole = alunno.dati.regole;
    return a;
}

int PartiFoglio(const Opzioni& o, const QSizeF& area, const QPaintDevice& dispositivo, Foglio foglio)
{
    return o.grande ? static_cast<int>(Impaginazione(o, area, dispositivo).Pagine(foglio).size()) : 1;
}

std::vector<PaginaDocumento> Pagine(const std::vector<Alunno>& classe, const Opzioni& o, const QSizeF& area,
                                    const QPaintDevice& dispositivo)
{
    std::vector<PaginaDocumento> pagine;
    const auto Aggiungi = [&](int i, Foglio f) {
        const int parti =
            PartiFoglio(DelAlunno(o, classe[static_cast<std::size_t>(i)]), area, dispositivo, f);
        for (int k = 1; k <= parti; ++k)
            pagine.push_back({i, f, k, parti});
        if (o.fronteRetro && parti % 2 == 1)
            pagine.push_back({i, f, parti, parti, true});
    };
    for (int copia = 0; copia < std::max(1, o.copie); ++copia) {
        for (int i = 0; i < static_cast<int>(classe.size()); ++i) {
            Aggiungi(i, Foglio::Alunni);
            if (o.chiavi == Chiavi::DopoOgniAlunno)
                Aggiungi(i, Foglio::Docenti);
        }
        if (o.chiavi == Chiavi::AllaFine)
            for (int i = 0; i < static_cast<int>(classe.size()); ++i)
                Aggiungi(i, Foglio::Docenti);
    }
    return pagine;
}

// Draws texts at twips on one device.
class Pittore {
public:
    Pittore(QPainter& p, QPagedPaintDevice& d, double scala) : p_(p), d_(d)
    {
        px_ = d.logicalDpiX() / TwipPerPollice;
        py_ = d.logicalDpiY() / TwipPerPollice;
        Scala(scala);
    }

    // Everything drawn from here on is scaled alike from the printable area's top-left.
    void Scala(double scala)
    {
        p_.resetTransform();
        p_.scale(scala, scala);
    }

    void Testo(double x, double y, const QString& faccia, double punti, const QString& testo)
    {
        // A page sets a handful of faces and sizes, each for many texts in a row.
        if (faccia != faccia_ || punti != punti_) {
            faccia_ = faccia;
            punti_ = punti;
            const QFont font = Carattere(faccia, punti);
            p_.setFont(font);
            ascesa_ = QFontMetricsF(font, &d_).ascent();
        }
        p_.drawText(QPointF(x * px_, y * py_ + ascesa_), testo);
    }
    // Width and height of a text in twips.
    double Larghezza(const QString& faccia, double punti, const QString& testo) const
    {
        return QFontMetricsF(Carattere(faccia, punti), &d_).horizontalAdvance(testo) / px_;
    }
    double Altezza(const QString& faccia, double punti) const
    {
        return QFontMetricsF(Carattere(faccia, punti), &d_).height() / py_;
    }

private:
    QPainter& p_;
    QPagedPaintDevice& d_;
    double px_;
    double py_;
    QString faccia_;
    double punti_ = 0;
    double ascesa_ = 0;
};

// The name after "Cognome e nome ", in as many lines as it needs within the header's band, at
// the largest size that fits; a word longer than a line is broken between characters.
QStringList APezzi(const QString& nome, const Pittore& p, const QString& faccia, double punti,
                   double larghezza)
{
    QStringList righe;
    QString riga;
    for (const QString& parola : nome.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString prova = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
        if (p.Larghezza(faccia, punti, prova) <= larghezza) {
            riga = prova;
            continue;
        }
        if (!riga.isEmpty())
            righe.append(riga);
        riga.clear();
        for (const QChar c : parola) {
            if (!riga.isEmpty() && p.Larghezza(faccia, punti, riga + c) > larghezza) {
                righe.append(riga);
                riga.clear();
            }
            riga += c;
        }
    }
    if (!riga.isEmpty())
        righe.append(riga);
    return righe;
}

void Intestazione(Pittore& p, const Alunno& alunno, const Opzioni& o, Foglio foglio)
{
    const QString& faccia = FacciaNormale;
    const QString tipo = Q(TipiEsercizio[static_cast<std::size_t>(o.tipo)].descrizione);
    if (alunno.nome.isEmpty()) {
        p.Testo(PostoNome.x, PostoNome.y, faccia, PuntiNome, Q(RigaNome));
    } else {
        const QString prefisso = QStringLiteral("Cognome e nome ");
        p.Testo(PostoNome.x, PostoNome.y, faccia, PuntiNome, prefisso);
        const double x = PostoNome.x + p.Larghezza(faccia, PuntiNome, prefisso);
        const double larghezza = DestraPagina - x;
        for (double punti = PuntiNome; punti >= PuntiNomeMinimo; punti -= 0.5) {
            const QStringList righe = APezzi(alunno.nome, p, faccia, punti, larghezza);
            const double alto = p.Altezza(faccia, punti);
            if (static_cast<double>(righe.size()) * alto <= AltezzaNome || punti - 0.5 < PuntiNomeMinimo) {
                for (qsizetype i = 0; i < righe.size(); ++i)
                    p.Testo(x, PostoNome.y + static_cast<double>(i) * alto, faccia, punti, righe[i]);
                break;
            }
        }
    }
    p.Testo(PostoTipo.x, PostoTipo.y, faccia, PuntiTipo, tipo);
    if (foglio == Foglio::Docenti)
        p.Testo(PostoSoluzioni.x, PostoSoluzioni.y, faccia, PuntiSoluzioni,
                QCoreApplication::translate("Documento", "SOLUZIONI"));
}

void Piede(Pittore& p, const Alunno& alunno, const Opzioni& o, Foglio foglio, const PaginaDocumento& pagina,
           double spostamento)
{
    const QString& faccia = FacciaNormale;
    const QString livello = Q(TrovaLivello(o.livello)->descrizione);
    p.Testo(PostoArgomento.x, PostoArgomento.y + spostamento, faccia, PuntiPiede, Q(ArgomentoDivisioni));
    p.Testo(PostoLivello.x, PostoLivello.y + spostamento, faccia, PuntiPiede, Q(PrefissoLivello) + livello);
    p.Testo(PostoNotaPiede.x, PostoNotaPiede.y + spostamento, faccia, PuntiPiede, Nota(foglio));
    p.Testo(PostoCodice.x, PostoCodice.y + spostamento, faccia, PuntiCodice,
            QCoreApplication::translate("Documento", "Codice %1").arg(alunno.codice));
    if (pagina.parti > 1)
        p.Testo(
            PostoParte.x, PostoParte.y + spostamento, faccia, PuntiPiede,
            QCoreApplication::translate("Documento", "Pagina %1 di %2").arg(pagina.parte).arg(pagina.parti));
}

QString TestoRiga(const Riga& riga)
{
    const std::string_view t = riga.Testo();
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

void PaginaNormale(Pittore& p, const Alunno& alunno, const Opzioni& o, const PaginaDocumento& pagina)
{
    Intestazione(p, alunno, o, pagina.foglio);
    const Scheda& scheda = pagina.foglio == Foglio::Alunni ? alunno.schede.alunni : alunno.schede.docenti;
    const int punti = pagina.foglio == Foglio::Alunni ? PuntiRigheAlunni : PuntiRigheAltre;
    for (int e = 1; e <= o.conteggi.esercizi; ++e) {
        const PostoEsercizio& posto = PostiEsercizi.at(static_cast<std::size_t>(e - 1));
        for (int op = 1; op <= o.conteggi.operazioni; ++op)
            p.Testo(posto.x, posto.rigaBase + PassoRiga * (op - posto.k), FacciaNormale, punti,
                    TestoRiga(scheda(e, op)));
    }
    Piede(p, alunno, o, pagina.foglio, pagina, 0);
}

// Large print keeps its lines at their size whatever the paper; the header and the footer are
// the normal page's, scaled alike where the paper is narrower than the normal page, the footer
// kept at the normal page's distance from the printable area's bottom.
void PaginaGrande(Pittore& p, const Alunno& alunno, const Opzioni& o, const PaginaDocumento& pagina,
                  const Impaginazione& impaginazione, const PagineFoglio& posti, const QSizeF& area)
{
    const double scala = std::min(1.0, area.width() / DestraPagina);
    p.Scala(scala);
    Intestazione(p, alunno, o, pagina.foglio);
    Piede(p, alunno, o, pagina.foglio, pagina, (area.height() - SpazioPiede) / scala - PostoArgomento.y);
    p.Scala(1);
    const Scheda& scheda = pagina.foglio == Foglio::Alunni ? alunno.schede.alunni : alunno.schede.docenti;
    for (const Posa& posa : posti.at(static_cast<std::size_t>(pagina.parte - 1)))
        p.Testo(posa.x, posa.y, impaginazione.Faccia(), PuntiGrande,
                TestoRiga(scheda(posa.esercizio, posa.operazione)));
}

} // namespace

QStringList FacceFisse()
{
    static const QStringList facce = [] {
        QStringList fisse, basi;
        for (const QString& famiglia : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(famiglia))
                continue;
            // One face of a family that several foundries make ("Nimbus Mono PS [urw]").
            const QString base = famiglia.section(QStringLiteral(" ["), 0, 0);
            if (basi.contains(base))
                continue;
            if (!QFontDatabase::isFixedPitch(famiglia) &&
                !famiglia.contains(QLatin1String("mono"), Qt::CaseInsensitive))
                continue;
            QFont font(famiglia);
            font.setPixelSize(100);
            if (QFontInfo(font).family() != famiglia)
                continue;
            const QFontMetricsF m(font);
            const double passo = m.horizontalAdvance(QLatin1Char('0'));
            bool fissa = passo > 0;
            for (const QChar c : QStringLiteral("iIlW.:=()<> 123456789"))
                fissa = fissa && std::abs(m.horizontalAdvance(c) - passo) < 0.01 * passo;
            if (fissa) {
                fisse.append(famiglia);
                basi.append(base);
            }
        }
        const QString facile = QStringLiteral("OpenDyslexicMono");
        if (fisse.removeAll(facile) > 0)
            fisse.prepend(facile);
        return fisse;
    }();
    return facce;
}

QString FacciaPredefinita()
{
    const QStringList fisse = FacceFisse();
    return fisse.isEmpty() ? FacciaNormale : fisse.front();
}

std::vector<PaginaDocumento> PagineDocumento(const std::vector<Alunno>& classe, const Opzioni& o,
                                             const QPageLayout& carta)
{
    // Measured as SalvaPdf draws: a PDF writer at its resolution, never painted on.
    QBuffer nulla;
    nulla.open(QIODevice::WriteOnly);
    QPdfWriter misura(&nulla);
    misura.setResolution(RisoluzionePdf);
    return Pagine(classe, o, AreaTwip(carta), misura);
}

std::vector<PaginaDocumento> PagineDocumento(const std::vector<Alunno>& classe, const Opzioni& o,
                                             const QPagedPaintDevice& dispositivo)
{
    return Pagine(classe, o, AreaTwip(dispositivo.pageLayout()), dispositivo);
}

QString DisegnaDocumento(QPagedPaintDevice& dispositivo, const std::vector<Alunno>& classe, const Opzioni& o)
{
    if (const QString e = o.Errore(); !e.isEmpty())
        return e;
    if (classe.empty())
        return QCoreApplication::translate("Documento", "Nessun alunno: il documento non ha pagine.");
    // A face that is not there would come out in whatever face fontconfig stands in for it, with
    // columns that no longer align.
    if (o.grande && !o.faccia.isEmpty() && !FacceFisse().contains(o.faccia))
        return QCoreApplication::translate("Documento",
                                           "Il carattere «%1» non è installato o non ha la spaziatura fissa.")
            .arg(o.faccia);
    const QPageLayout carta = dispositivo.pageLayout();
    const QSizeF area = AreaTwip(carta);
    const std::vector<PaginaDocumento> pagine = PagineDocumento(classe, o, dispositivo);
    const double ingrandimento = std::min(area.width() / LarghezzaA4, area.height() / AltezzaA4);
    const double scala = o.grande ? 1.0
                         : ingrandimento > 1.0
                             ? ingrandimento
                             : std::min({1.0, area.width() / DestraPagina, area.height() / FondoPagina});
    QPainter pittore;
    if (!pittore.begin(&dispositivo))
        return QCoreApplication::translate("Documento",
                                           "Non riesco a disegnare le pagine su questo dispositivo.");
    Pittore p(pittore, dispositivo, scala);
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        if (i > 0 && !dispositivo.newPage()) {
            pittore.end();
            return QCoreApplication::translate("Documento", "Non riesco a cominciare una nuova pagina.");
        }
        const PaginaDocumento& pagina = pagine[i];
        if (pagina.retro)
            continue;
        const Alunno& alunno = classe[static_cast<std::size_t>(pagina.alunno)];
        const Opzioni scelte = DelAlunno(o, alunno);
        if (o.grande) {
            const Impaginazione impaginazione(scelte, area, dispositivo);
            PaginaGrande(p, alunno, scelte, pagina, impaginazione, impaginazione.Pagine(pagina.foglio), area);
        } else {
            PaginaNormale(p, alunno, scelte, pagina);
        }
    }
    if (!pittore.end())
        return QCoreApplication::translate("Documento", "Non riesco a finire le pagine.");
    return {};
}

QString ErroreSovrascrittura(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return {};
    QFile esistente(info.filePath());
    if (!esistente.open(QIODevice::ReadOnly))
        return {};
    // The program's PDFs begin as every PDF does and name it as their creator in their
    // information dictionary, which QPdfWriter writes in UTF-16 at the start of the file.
    const QByteArray inizio = esistente.read(4096);
    static const QByteArray firma("/Creator (\xfe\xff\0Q\0u\0o\0t\0e\0l\0l\0o)", 29);
    if (inizio.startsWith("%PDF-") && inizio.contains(firma))
        return {};
    return QCoreApplication::translate("Documento",
                                       "«%1» esiste già e non è un PDF di Quotello: non lo sovrascrivo. "
                                       "Scegli un altro nome per il PDF.")
        .arg(percorso);
}

QString SalvaPdf(const QString& percorso, const std::vector<Alunno>& classe, const Opzioni& opzioni)
{
    const QFileInfo info(percorso);
    const QString cartella = info.absolutePath();
    if (info.isDir())
        return QCoreApplication::translate("Documento", "«%1» è una cartella: scrivi il nome del file PDF.")
            .arg(percorso);
    if (!QFileInfo(cartella).isDir())
        return QCoreApplication::translate("Documento",
                                           "La cartella «%1» non esiste: il PDF non è stato salvato.")
            .arg(QDir::toNativeSeparators(cartella));
    if (const QString errore = ErroreSovrascrittura(percorso); !errore.isEmpty())
        return errore;
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return file.error() == QFileDevice::PermissionsError || !QFileInfo(cartella).isWritable()
                   ? QCoreApplication::translate(
                         "Documento",
                         "Non hai il permesso di scrivere nella cartella «%1»: il PDF non è stato salvato.")
                         .arg(QDir::toNativeSeparators(cartella))
                   : QCoreApplication::translate(
                         "Documento", "Non riesco a creare il file «%1»: il PDF non è stato salvato.")
                         .arg(percorso);
    {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("Quotello"));
        pdf.setTitle(QCoreApplication::translate("Documento", "Quotello - schede per la classe"));
        pdf.setResolution(RisoluzionePdf);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (const QString errore = DisegnaDocumento(pdf, classe, opzioni); !errore.isEmpty()) {
            file.cancelWriting();
            return errore;
        }
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        return QCoreApplication::translate(
                   "Documento",
                   "Non riesco a scrivere il file «%1» (il disco è pieno?): il PDF non è stato salvato.")
            .arg(percorso);
    return {};
}

} // namespace quotello::classe
