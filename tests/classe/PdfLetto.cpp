// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// pdftotext's XHTML read with Qt's stream reader.
#include "PdfLetto.h"

#include "Classe.h"
#include "LetturaRiga.h"
#include "SenzaTerminale.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>

namespace quotello::test {

// Picks the words whose top lies in [da, a): one exactly at da is in, one exactly at a is out, so
// neighbouring bands never share a word. They come back in reading order, joined by single spaces,
// whatever order pdftotext gave them in.
QString PaginaLetta::Testo(double da, double a) const
{
    std::vector<Parola> scelte;
    for (const Parola& p : parole)
        if (p.y0 >= da && p.y0 < a)
            scelte.push_back(p);
    // Tops within 1 pt count as one line and the left edge decides: a word at y 100.6, x 50 comes
    // before one at y 100.0, x 80.
    std::stable_sort(scelte.begin(), scelte.end(), [](const Parola& p, const Parola& q) {
        return std::abs(p.y0 - q.y0) > 1 ? p.y0 < q.y0 : p.x0 < q.x0;
    });
    QStringList testi;
    for (const Parola& p : scelte)
        testi.append(p.testo);
    return testi.join(QLatin1Char(' '));
}

// Follows the order of parole, not the position on the page, and stops at the first match. The
// result is empty when the word is absent or is the last one.
QString PaginaLetta::Dopo(const QString& dopo) const
{
    // Written as i + 1 < size() because size() - 1 on a page without words would wrap round to a
    // huge unsigned number.
    for (std::size_t i = 0; i + 1 < parole.size(); ++i)
        if (parole[i].testo == dopo)
            return parole[i + 1].testo;
    return {};
}

// Without a "Divisioni:" word the footer starts at the page height, so the body reaches down to
// the bottom edge.
double PaginaLetta::Piede() const
{
    for (const Parola& p : parole)
        if (p.testo == QLatin1String("Divisioni:"))
            return p.y0;
    return altezza;
}

// An empty result covers each failure alike: pdftotext not started, not done within 60 seconds, a
// non-zero exit code, or no page in its output. Both callers here report it as a PDF that could
// not be read.
std::vector<PaginaLetta> LeggiPdf(const QString& file)
{
    QProcess pdftotext;
    SenzaTerminale(pdftotext);
    // The last "-" sends the XHTML to standard output, where QProcess collects it. The arguments
    // go as a list without a shell, so a path with spaces needs no quoting.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    std::vector<PaginaLetta> pagine;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    // atEnd() also turns true after a parse error, so the loop ends on malformed output too, with
    // the pages gathered up to that point.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pagine.emplace_back();
            pagine.back().larghezza = a.value(QLatin1String("width")).toDouble();
            pagine.back().altezza = a.value(QLatin1String("height")).toDouble();
        } else if (xml.name() == QLatin1String("word") && !pagine.empty()) {
            // The box comes from the attributes before the text is read: readElementText() moves
            // the reader on to the closing tag. A word ahead of the first page element is skipped
            // by the test above, as back() needs a page to refer to.
            Parola p{QString(), a.value(QLatin1String("xMin")).toDouble(),
                     a.value(QLatin1String("yMin")).toDouble(), a.value(QLatin1String("xMax")).toDouble(),
                     a.value(QLatin1String("yMax")).toDouble()};
            p.testo = xml.readElementText();
            pagine.back().parole.push_back(p);
        }
    }
    return pagine;
}

// Returns the first defect found, or an empty string when the paper is in order. The two counts
// are written only in that last case, and either pointer may be null.
QString DifettiFronteRetro(const QString& pdf, int* fogli, int* bianche)
{
    const std::vector<PaginaLetta> pagine = LeggiPdf(pdf);
    if (pagine.empty())
        return QStringLiteral("pdftotext could not read %1").arg(pdf);
    // The loop below reads pages i and i + 1 together, so it relies on an even count.
    if (pagine.size() % 2 != 0)
        return QStringLiteral("%1 pages: the last piece of paper is half a sheet").arg(pagine.size());
    // Whose sheet a page is: "<code> alunni" or "<code> SOLUZIONI"; "" for a blank page.
    const auto Foglio = [](const PaginaLetta& p) -> QString {
        if (p.parole.empty())
            return {};
        const QString codice = p.Dopo(QStringLiteral("Codice"));
        const bool chiave = std::any_of(p.parole.begin(), p.parole.end(), [](const Parola& w) {
            return w.testo == QLatin1String("SOLUZIONI");
        });
        // A printed page without a code becomes "?", never an empty string, which would make it
        // pass for a blank page.
        return (codice.isEmpty() ? QStringLiteral("?") : codice) +
               (chiave ? QStringLiteral(" SOLUZIONI") : QStringLiteral(" alunni"));
    };
    int vuote = 0;
    // Pages go in pairs, front then back. A three-page sheet gives A, A, A, blank: two pieces of
    // paper and one blank back. The order A, blank, A, A is refused, since the sheet goes on after
    // its blank back.
    for (std::size_t i = 0; i < pagine.size(); i += 2) {
        const QString fronte = Foglio(pagine[i]), retro = Foglio(pagine[i + 1]);
        const int pezzo = static_cast<int>(i / 2) + 1;
        if (fronte.isEmpty())
            return QStringLiteral("piece of paper %1: a blank front (page %2)").arg(pezzo).arg(i + 1);
        if (retro.isEmpty())
            ++vuote;
        else if (retro != fronte)
            return QStringLiteral("piece of paper %1: front %2, back %3").arg(pezzo).arg(fronte, retro);
        // A blank back ends its sheet: the next piece of paper holds another one.
        if (retro.isEmpty() && i + 2 < pagine.size() && Foglio(pagine[i + 2]) == fronte)
            return QStringLiteral("piece of paper %1: a blank back inside the sheet %2")
                .arg(pezzo)
                .arg(fronte);
    }
    if (fogli)
        *fogli = static_cast<int>(pagine.size() / 2);
    if (bianche)
        *bianche = vuote;
    return {};
}

// Rebuilds the text lines from loose words by snapping each one to a column and a character
// position. Coordinates must already be in layout points and colonne in ascending order, with at
// least one entry when caratteriPerColonna is positive. Problems are added to errore, if given,
// and reading goes on with the next word or row.
std::vector<RigaLetta> RigheEsercizi(const PaginaLetta& pagina, const std::vector<double>& colonne,
                                     int caratteriPerColonna, QString* errore)
{
    // Rows by their top, then each row's words by column.
    std::map<long, std::vector<Parola>> righe;
    // The limit of 95 leaves out the name line at 50 and the kind line at 75. The key is the top
    // in quarter points, so 100.0 and 100.1 both give 400 and share a row, and the map hands the
    // rows back from top to bottom.
    for (const Parola& p : pagina.parole)
        if (p.y0 >= 95 && p.y0 < pagina.Piede() - 1)
            righe[std::lround(p.y0 * 4)].push_back(p);
    std::vector<RigaLetta> lette;
    for (auto& [y, parole] : righe) {
        std::vector<double> larghezze;
        for (const Parola& p : parole)
            if (p.testo.size() == 1)
                larghezze.push_back(p.x1 - p.x0);
        if (larghezze.empty()) {
            if (errore)
                *errore +=
                    QStringLiteral("a row at %1 pt without a one-character word; ").arg(parole.front().y0);
            continue;
        }
        std::sort(larghezze.begin(), larghezze.end());
        // The median keeps one odd box from setting the grid: widths 6.0, 6.0 and 7.2 give 6.0.
        const double carattere = larghezze[larghezze.size() / 2];
        std::map<int, QString> perColonna;
        std::map<int, double> altezze;
        std::vector<double> origini = colonne;
        // Here the columns follow from the width of the type: a first origin at 50, 15 characters
        // per column and 9.6 pt per character put the next ones at 194, 338 and so on, nine beyond
        // the first.
        if (caratteriPerColonna > 0)
            for (int k = 1; k < 10; ++k)
                origini.push_back(colonne.front() + k * caratteriPerColonna * carattere);
        for (const Parola& p : parole) {
            int c = -1;
            // The last origin not to the right of the word wins, which is why they must ascend.
            // Half a point of slack lets a word at 174.6 still belong to the column at 175.
            for (std::size_t i = 0; i < origini.size(); ++i)
                if (p.x0 >= origini[i] - 0.5)
                    c = static_cast<int>(i);
            if (c < 0) {
                if (errore)
                    *errore += QStringLiteral("\"%1\" left of every column; ").arg(p.testo);
                continue;
            }
            // With the column at 50 and characters 6 pt wide, a word at 68 sits at position 3. One
            // at 69.2 gives 3.2, more than a tenth off, and is reported but still placed at 3.
            const double posto = (p.x0 - origini[static_cast<std::size_t>(c)]) / carattere;
            const long indice = std::lround(posto);
            if (std::abs(posto - static_cast<double>(indice)) > 0.1 && errore)
                *errore += QStringLiteral("\"%1\" off the character grid (%2); ").arg(p.testo).arg(posto);
            QString& testo = perColonna[c];
            // The padding restores the spaces pdftotext drops between words: "12" at 0 and "x" at
            // 3 become "12 x". It is also needed for replace(), which leaves the string alone when
            // the position is past its end.
            if (testo.size() < indice)
                testo += QString(indice - testo.size(), QLatin1Char(' '));
            testo.replace(indice, p.testo.size(), p.testo);
            altezze[c] = std::max(altezze[c], p.y1 - p.y0);
        }
        // Within a row the columns come out from left to right, so a caller that appends by column
        // gets each column's lines from top to bottom.
        for (const auto& [c, testo] : perColonna)
            lette.push_back({c, parole.front().y0, altezze[c], testo});
    }
    return lette;
}

namespace {

QString Riga(const quotello::Riga& r)
{
    return QString::fromLatin1(r.Testo().data(), static_cast<qsizetype>(r.Testo().size()));
}

// One sheet as its pages show it.
struct FoglioLetto {
    QString nome;
    QString codice;
    bool soluzioni = false;
    std::vector<std::vector<QString>> colonne; // each column's lines, top to bottom over the pages
    QString errore;
};

// The words from the name line's to the kind line's, which begins "Calcola".
QString Nome(const PaginaLetta& p)
{
    // With "Cognome" at 50 and "Calcola" at 75 the band is [49, 74.5), so a name that runs over
    // several lines is read whole. If either word is missing, the text normally lacks the prefix
    // and the marker returned below matches no expected name.
    double da = -1, a = -1;
    for (const Parola& w : p.parole) {
        if (da < 0 && w.testo == QLatin1String("Cognome"))
            da = w.y0 - 1;
        if (a < 0 && w.testo == QLatin1String("Calcola"))
            a = w.y0 - 0.5;
    }
    QString riga = p.Testo(da, a);
    const QString prefisso = QStringLiteral("Cognome e nome ");
    if (!riga.startsWith(prefisso))
        return QStringLiteral("<no name line: %1>").arg(riga);
    riga = riga.mid(prefisso.size());
    // The dotted line stands for a sheet without a name and is returned as empty, to compare equal
    // to an empty entry in atteso.nomi.
    return riga == QLatin1String("...................") ? QString() : riga;
}

} // namespace

// Checks the document in stages, each relying on the one before: words brought to layout points,
// pages gathered into sheets, sheets matched to the expected order, then each line compared with
// what the sheet's own code generates. Returns the first defect, or an empty string. codici, if
// given, receives one code per pupil during the last stage.
QString DifettiDocumento(const QString& pdf, const Atteso& atteso, QStringList* codici)
{
    std::vector<PaginaLetta> pagine = LeggiPdf(pdf);
    if (pagine.empty())
        return QStringLiteral("no page read from %1").arg(pdf);
    // Every word whole on its paper, then in the layout's own points from the printable area.
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        PaginaLetta& p = pagine[i];
        for (const Parola& w : p.parole)
            if (w.x0 < 0 || w.y0 < 0 || w.x1 > p.larghezza || w.y1 > p.altezza)
                return QStringLiteral("page %1: \"%2\" leaves the page").arg(i + 1).arg(w.testo);
        // The name line stands at 50, 50 and the kind line at 50, 75 on the normal page: the scale
        // and the printable area's corner come from them. Large print keeps its lines unscaled.
        double scala = atteso.scala, sinistra = atteso.sinistra, sopra = atteso.sopra;
        // A scale of 0 asks for it to be measured on each page. Name line at 70 and kind line at
        // 92.5 give 22.5 / 25 = 0.9, and the top of the printable area is 70 - 45 = 25; the
        // conversion below then puts the name line back at 50.
        if (scala == 0) {
            const Parola* nome = nullptr;
            const Parola* tipo = nullptr;
            for (const Parola& w : p.parole) {
                if (!nome && w.testo == QLatin1String("Cognome"))
                    nome = &w;
                if (!tipo && w.testo == QLatin1String("Calcola"))
                    tipo = &w;
            }
            if (!nome || !tipo)
                return QStringLiteral("page %1: no name line or no kind line").arg(i + 1);
            scala = (tipo->y0 - nome->y0) / 25;
            sopra = nome->y0 - 50 * scala;
            sinistra = nome->x0 - 50 * scala;
        }
        // Set only after the corner is known, so large print is shifted but not resized.
        if (atteso.grande)
            scala = 1;
        for (Parola& w : p.parole) {
            w.x0 = (w.x0 - sinistra) / scala;
            w.x1 = (w.x1 - sinistra) / scala;
            w.y0 = (w.y0 - sopra) / scala;
            w.y1 = (w.y1 - sopra) / scala;
        }
    }
    // The pages of one sheet follow one another; a sheet's first page tells its page count.
    std::vector<FoglioLetto> fogli;
    // The step is at the bottom of the body, by the pages of the sheet just read; a count below 1
    // is refused first, or the loop would not advance.
    for (std::size_t i = 0; i < pagine.size();) {
        const PaginaLetta& prima = pagine[i];
        int parti = 1;
        const QString testoPiede = prima.Testo(prima.Piede(), 1e9);
        // The searched text is 12 characters long, so what follows it up to the next space is the
        // count. Without it the sheet is one page; something that is not a number reads as 0 and
        // is refused.
        if (const qsizetype k = testoPiede.indexOf(QStringLiteral("Pagina 1 di ")); k >= 0)
            parti = testoPiede.mid(k + 12).section(QLatin1Char(' '), 0, 0).toInt();
        if (parti < 1 || i + static_cast<std::size_t>(parti) > pagine.size())
            return QStringLiteral("page %1: %2 pages announced").arg(i + 1).arg(parti);
        FoglioLetto f;
        f.nome = Nome(prima);
        f.codice = prima.Dopo(QStringLiteral("Codice"));
        f.soluzioni = std::any_of(prima.parole.begin(), prima.parole.end(),
                                  [](const Parola& w) { return w.testo == QLatin1String("SOLUZIONI"); });
        for (int k = 0; k < parti; ++k) {
            const PaginaLetta& p = pagine[i + static_cast<std::size_t>(k)];
            const QString dove = QStringLiteral("page %1: ").arg(i + static_cast<std::size_t>(k) + 1);
            if (Nome(p) != f.nome || p.Dopo(QStringLiteral("Codice")) != f.codice)
                return dove + QStringLiteral("name or code differ from the sheet's first page");
            if (parti > 1 &&
                !p.Testo(p.Piede(), 1e9).contains(QStringLiteral("Pagina %1 di %2").arg(k + 1).arg(parti)))
                return dove + QStringLiteral("no \"Pagina %1 di %2\" in the footer").arg(k + 1).arg(parti);
            QString errore;
            // Used in large print only, where a single origin is given and the others are worked
            // out from it: 22 characters from column to column on a key, 15 on a pupils' sheet.
            const int caratteri = f.soluzioni ? 19 + 3 : 12 + 3;
            const std::vector<RigaLetta> righe = atteso.grande
                                                     ? RigheEsercizi(p, {50}, caratteri, &errore)
                                                     : RigheEsercizi(p, {50, 175, 300, 425}, 0, &errore);
            if (!errore.isEmpty())
                return dove + errore;
            // Starts afresh on each page: the first line of a column there has no line above to be
            // measured from.
            std::map<int, double> ultimo;
            for (const RigaLetta& r : righe) {
                // f.colonne lasts for the whole sheet, so lines from later pages carry on below
                // those of the earlier ones in the same column.
                if (static_cast<std::size_t>(r.colonna) >= f.colonne.size())
                    f.colonne.resize(static_cast<std::size_t>(r.colonna) + 1);
                f.colonne[static_cast<std::size_t>(r.colonna)].push_back(r.testo);
                if (atteso.grande) {
                    if (r.altezza < 16)
                        return dove + QStringLiteral("\"%1\" %2 pt high").arg(r.testo).arg(r.altezza);
                    if (ultimo.count(r.colonna) && r.y0 - ultimo[r.colonna] < 24 - 0.05)
                        return dove + QStringLiteral("\"%1\" only %2 pt below the line above")
                                          .arg(r.testo)
                                          .arg(r.y0 - ultimo[r.colonna]);
                    ultimo[r.colonna] = r.y0;
                }
            }
        }
        fogli.push_back(f);
        i += static_cast<std::size_t>(parti);
    }

    // Which sheet comes where.
    const int n = static_cast<int>(atteso.nomi.size());
    // For two pupils A and B, chiavi 0 gives A, key A, B, key B, and chiavi 1 gives A, B, key A,
    // key B; other values expect no keys. The whole series repeats for each copy.
    std::vector<std::pair<int, bool>> ordine; // pupil, key
    for (int c = 0; c < atteso.copie; ++c) {
        for (int a = 0; a < n; ++a) {
            ordine.emplace_back(a, false);
            if (atteso.chiavi == 0)
                ordine.emplace_back(a, true);
        }
        if (atteso.chiavi == 1)
            for (int a = 0; a < n; ++a)
                ordine.emplace_back(a, true);
    }
    if (fogli.size() != ordine.size())
        return QStringLiteral("%1 sheets, %2 expected").arg(fogli.size()).arg(ordine.size());
    // The first sheet met for each pupil, against which later copies are compared. They point into
    // fogli, which must not grow from here on.
    std::vector<const FoglioLetto*> alunni(static_cast<std::size_t>(n), nullptr),
        chiavi(static_cast<std::size_t>(n), nullptr);
    for (std::size_t i = 0; i < fogli.size(); ++i) {
        const auto [a, chiave] = ordine[i];
        const FoglioLetto& f = fogli[i];
        const QString dove = QStringLiteral("sheet %1: ").arg(i + 1);
        if (f.nome != atteso.nomi[a])
            return dove + QStringLiteral("name \"%1\", expected \"%2\"").arg(f.nome, atteso.nomi[a]);
        if (f.soluzioni != chiave)
            return dove + (chiave ? QStringLiteral("a pupils' sheet where a key belongs")
                                  : QStringLiteral("a key where a pupils' sheet belongs"));
        auto& posto = chiave ? chiavi[static_cast<std::size_t>(a)] : alunni[static_cast<std::size_t>(a)];
        if (posto && (posto->codice != f.codice || posto->colonne != f.colonne))
            return dove + QStringLiteral("a copy differs from the first");
        if (!posto)
            posto = &f;
    }
    if (codici)
        codici->clear();
    for (int a = 0; a < n; ++a) {
        // Never null here: at least one sheet was read and the counts agree, so ordine holds every
        // pupil at least once.
        const FoglioLetto& alunno = *alunni[static_cast<std::size_t>(a)];
        const QString dove = QStringLiteral("pupil %1 (%2): ").arg(a + 1).arg(alunno.codice);
        if (codici)
            codici->append(alunno.codice);
        quotello::classe::Opzioni scelte;
        QString errore;
        // The expected lines are generated again from the printed code alone, so this also proves
        // that the code on the paper leads back to its exercises. scelte brings the counts and the
        // level used below.
        const std::optional<quotello::classe::Alunno> diNuovo =
            quotello::classe::AlunnoDaCodice(alunno.codice, &scelte, &errore);
        if (!diNuovo)
            return dove + QStringLiteral("the code does not read back: ") + errore;
        const int esercizi = scelte.conteggi.esercizi, operazioni = scelte.conteggi.operazioni;
        const auto Colonne = [&](const FoglioLetto& f) { return static_cast<int>(f.colonne.size()); };
        // Column c holds exercises c+1, c+1+C, ... top to bottom, each from its first operation.
        const auto Linea = [&](const FoglioLetto& f, int e, int o) -> QString {
            const int c = (e - 1) % Colonne(f), k = (e - 1) / Colonne(f);
            const auto& col = f.colonne[static_cast<std::size_t>(c)];
            const std::size_t i = static_cast<std::size_t>(k * operazioni + o - 1);
            return i < col.size() ? col[i] : QString();
        };
        const auto Conta = [](const FoglioLetto& f) {
            std::size_t t = 0;
            for (const auto& c : f.colonne)
                t += c.size();
            return t;
        };
        const FoglioLetto* chiave = chiavi[static_cast<std::size_t>(a)];
        if (chiave && chiave->codice != alunno.codice)
            return dove + QStringLiteral("the key's code is %1").arg(chiave->codice);
        // Must come before the first use of Linea, which divides by the number of columns: a sheet
        // with no lines would have none.
        if (Conta(alunno) != static_cast<std::size_t>(esercizi * operazioni) ||
            (chiave && Conta(*chiave) != static_cast<std::size_t>(esercizi * operazioni)))
            return dove + QStringLiteral("not %1 lines").arg(esercizi * operazioni);
        // Six exercises fill 4 columns, three fill 3. Large print is not held to a number of
        // columns.
        if (!atteso.grande && (Colonne(alunno) != std::min(esercizi, 4)))
            return dove + QStringLiteral("%1 columns").arg(Colonne(alunno));
        const quotello::Livello& livello = *quotello::TrovaLivello(scelte.livello);
        for (int e = 1; e <= esercizi; ++e)
            for (int o = 1; o <= operazioni; ++o) {
                const QString letta = Linea(alunno, e, o);
                if (letta != Riga(diNuovo->schede.alunni(e, o)))
                    return dove + QStringLiteral("line %1,%2 reads \"%3\", the code gives \"%4\"")
                                      .arg(e)
                                      .arg(o)
                                      .arg(letta, Riga(diNuovo->schede.alunni(e, o)));
                if (!chiave)
                    continue;
                const QString soluzione = Linea(*chiave, e, o);
                if (soluzione != Riga(diNuovo->schede.docenti(e, o)))
                    return dove + QStringLiteral("key line %1,%2 reads \"%3\"").arg(e).arg(o).arg(soluzione);
                // A second check on the key, from the two printed lines and the level rather than
                // from the generated sheet.
                const Lettura l = LeggiRiga(letta.toStdString(), soluzione.toStdString(), livello);
                if (!l.errore.empty())
                    return dove + QStringLiteral("key line %1,%2 \"%3\": %4")
                                      .arg(e)
                                      .arg(o)
                                      .arg(soluzione, QString::fromStdString(l.errore));
            }
    }
    return {};
}

} // namespace quotello::test
