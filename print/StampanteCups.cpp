// Page drawing through QPdfWriter and job submission through libcups. Qt's own CUPS engine
// ignores the scheduler's answer, so the job is handed over here and every answer checked.
#include "StampanteCups.h"

#include "FontStampante.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <algorithm>
#include <cstring>

namespace quotello {
namespace {

constexpr double TwipPerPunto = 20.0;
constexpr double TwipPerPollice = 1440.0;
constexpr const char* TitoloLavoro = "Scheda Quotello";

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

void StampanteCups::Disegna(const QString& file) const
{
    QPdfWriter pdf(file);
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
    InviaAllaPredefinita(file.toStdString(), TitoloLavoro);
    KillDoc();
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

std::unique_ptr<Stampante> StampantePredefinita()
{
    return std::make_unique<StampanteCups>();
}

void InviaAllaPredefinita(const std::string& filePdf, const std::string& titolo)
{
    cups_dest_t* destinazione = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destinazione)
        throw ErroreStampante(Motivo("nessuna destinazione predefinita"));
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> custodia(
        destinazione, [](cups_dest_t* d) { cupsFreeDests(1, d); });

    // A stopped queue would accept the job and hold it: for the teacher that is no print.
    const char* stato = cupsGetOption("printer-state", destinazione->num_options, destinazione->options);
    if (stato && std::strcmp(stato, "5") == 0)
        throw ErroreStampante(std::string("stampante ferma: ") + destinazione->name);
    const char* accetta =
        cupsGetOption("printer-is-accepting-jobs", destinazione->num_options, destinazione->options);
    if (accetta && std::strcmp(accetta, "false") == 0)
        throw ErroreStampante(std::string("la stampante non accetta lavori: ") + destinazione->name);

    const int lavoro =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, destinazione->name, filePdf.c_str(), titolo.c_str(), 0, nullptr);
    if (lavoro <= 0)
        throw ErroreStampante(Motivo("lavoro rifiutato"));
}

} // namespace quotello
