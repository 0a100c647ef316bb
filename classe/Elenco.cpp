// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a class list, finding its column of names and telling equal names apart.
#include "Elenco.h"

#include "Classe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace quotello::classe {
namespace {

// A failed result: the reason in `errore` and both lists empty, so Valido() answers false. The
// functions below return it at the first problem and hand back no partial list.
Elenco Errore(const QString& testo)
{
    Elenco e;
    e.errore = testo;
    return e;
}

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five it leaves undefined read as
// the C1 controls of the same number, as Windows itself decodes them.
constexpr std::array<char16_t, 32> Cp1252Alti{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Maps each byte to one character, so it cannot fail, and Decodifica can use it as its last
// attempt.
QString DaWindows1252(const QByteArray& dati)
{
    QString testo;
    testo.reserve(dati.size());
    for (char c : dati) {
        // char may be signed: without the cast a byte such as 0x92 could be negative and miss the
        // range test. As unsigned it reads entry 0x12 of the table.
        const auto b = static_cast<unsigned char>(c);
        testo.append(QChar(b >= 0x80 && b < 0xA0 ? Cp1252Alti[b - 0x80] : char16_t(b)));
    }
    return testo;
}

// A control character that no text file of names holds.
bool ControlloEstraneo(char32_t c)
{
    // Tab, line ends, form feed, vertical tab and 0x1A pass because text files do carry them;
    // DaRighe takes 0x1A out later. The second range also refuses the bytes that Windows-1252
    // leaves undefined.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x0B && c != 0x1A) ||
           (c >= 0x7F && c < 0xA0);
}

// The file's text, or the reason it is not text.
bool Decodifica(const QByteArray& dati, QString& testo, QString& errore)
{
    // Tested before decoding, so that the user is told to save the document as CSV or text instead
    // of just reading that the data is binary.
    if (dati.startsWith("PK\x03\x04") || dati.startsWith("\xD0\xCF\x11\xE0") || dati.startsWith("%PDF")) {
        errore = QCoreApplication::translate(
            "Elenco", "Il file è un foglio di calcolo o un documento, non un testo: salvalo come CSV o come "
                      "testo (un nome per riga) e aprilo di nuovo.");
        return false;
    }
    if (dati.startsWith("\xFF\xFE") || dati.startsWith("\xFE\xFF")) {
        QStringDecoder decodifica(dati.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
        testo = decodifica(dati.mid(2));
        if (decodifica.hasError())
            testo.clear();
    } else if (dati.contains('\0')) {
        testo.clear();
    } else {
        const QByteArray corpo = dati.startsWith("\xEF\xBB\xBF") ? dati.mid(3) : dati;
        // UTF-8 has to come first, since Windows-1252 accepts whatever bytes it gets. A lone 0xE8
        // between ASCII letters ("è" in Windows-1252) is invalid UTF-8, so the whole of `corpo` is
        // decoded again.
        QStringDecoder utf8(QStringConverter::Utf8);
        testo = utf8(corpo);
        if (utf8.hasError())
            testo = DaWindows1252(corpo);
    }
    // The branches above empty `testo` to report a failure, which is caught here. A file of zero
    // bytes is let through, and DaRighe reports it as an empty list.
    bool binario = testo.isEmpty() && !dati.isEmpty();
    for (const char32_t c : testo.toUcs4())
        if (ControlloEstraneo(c)) {
            binario = true;
            break;
        }
    if (binario) {
        errore = QCoreApplication::translate(
            "Elenco", "Il file non è un elenco di nomi: contiene dati binari. Scegli un file di testo o CSV, "
                      "un nome per riga.");
        return false;
    }
    return true;
}

// The fields of one CSV line: quotes around a field, "" for a quote inside it.
QStringList Campi(const QString& riga, QChar separatore)
{
    // One pass, with `virgolette` telling whether the position is inside quotes, where a separator
    // is plain text. With ";" the line "Rossi; Anna";3B gives two fields: Rossi; Anna and 3B.
    QStringList campi;
    QString campo;
    bool virgolette = false;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const QChar c = riga[i];
        if (virgolette) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < riga.size() && riga[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    virgolette = false;
                }
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            virgolette = true;
        } else if (c == separatore) {
            campi.append(campo);
            campo.clear();
        } else {
            campo += c;
        }
    }
    // The last field has no separator after it. An empty line still gives one empty field, so the
    // result has at least one entry.
    campi.append(campo);
    return campi;
}

// A header cell in lower case without its accents.
QString Chiave(const QString& cella)
{
    QString k = cella.simplified().toLower();
    k.remove(QLatin1Char('.'));
    return k;
}

// What a header cell announces: the full name in one column, or one half of it. NomiCsv joins the
// halves when there is no full-name column.
enum class Intestazione { Nessuna, Nome, Cognome, Completo };

Intestazione Tipo(const QString& cella)
{
    static const QStringList completi{
        QStringLiteral("alunno"),         QStringLiteral("alunna"),       QStringLiteral("alunni"),
        QStringLiteral("alunno/a"),       QStringLiteral("nominativo"),   QStringLiteral("cognome e nome"),
        QStringLiteral("nome e cognome"), QStringLiteral("cognome nome"), QStringLiteral("nome cognome"),
        QStringLiteral("studente"),       QStringLiteral("studentessa"),  QStringLiteral("studenti"),
        QStringLiteral("allievo"),        QStringLiteral("allieva"),      QStringLiteral("allievi"),
        QStringLiteral("student"),        QStringLiteral("pupil"),        QStringLiteral("full name"),
    };
    // The whole cell must match: "COGNOME  e Nome" is Completo, "Nome del padre" is Nessuna. Words
    // added to `completi` must be in lower case and without full stops, as Chiave leaves them.
    const QString k = Chiave(cella);
    if (completi.contains(k))
        return Intestazione::Completo;
    if (k == QLatin1String("nome") || k == QLatin1String("name") || k == QLatin1String("first name"))
        return Intestazione::Nome;
    if (k == QLatin1String("cognome") || k == QLatin1String("surname") || k == QLatin1String("last name"))
        return Intestazione::Cognome;
    return Intestazione::Nessuna;
}

bool HaLettere(const QString& cella)
{
    for (const QChar c : cella)
        if (c.isLetter())
            return true;
    return false;
}

bool HaCifre(const QString& cella)
{
    for (const QChar c : cella)
        if (c.isDigit())
            return true;
    return false;
}

// The number stays with the text while blank lines are dropped and fields are picked, so that the
// message about too long a name points to the right line of the file.
struct Linea {
    int numero; // from 1, in the file
    QString testo;
};

// The names of a CSV file's rows, by the header or the column given; `nomi` keeps their lines.
// A column asked for that no row has gives its reason in `errore`.
void NomiCsv(const std::vector<Linea>& righe, QChar separatore, int colonna, std::vector<Linea>& nomi,
             QString& errore)
{
    // Needs at least one row, because tabella.front() is read below; DaRighe returns earlier when
    // there is none. Rows may differ in width, and `larghezza` is the widest.
    std::vector<QStringList> tabella;
    qsizetype larghezza = 0;
    for (const Linea& r : righe) {
        tabella.push_back(Campi(r.testo, separatore));
        larghezza = std::max(larghezza, tabella.back().size());
    }
    if (colonna > larghezza) {
        errore =
            QCoreApplication::translate("Elenco", "La colonna %1 non c'è: le righe dell'elenco ne hanno al "
                                                  "massimo %2.")
                .arg(colonna)
                .arg(larghezza);
        return;
    }
    int completo = -1, nome = -1, cognome = -1;
    const QStringList& prima = tabella.front();
    for (int i = 0; i < prima.size(); ++i) {
        switch (Tipo(prima[i])) {
        case Intestazione::Completo:
            if (completo < 0)
                completo = i;
            break;
        case Intestazione::Nome:
            if (nome < 0)
                nome = i;
            break;
        case Intestazione::Cognome:
            if (cognome < 0)
                cognome = i;
            break;
        case Intestazione::Nessuna: break;
        }
    }
    const bool intestata = completo >= 0 || nome >= 0 || cognome >= 0;
    // One recognised cell makes the first row a header, which is skipped even when the column was
    // chosen by number.
    std::size_t da = intestata ? 1 : 0;
    std::vector<int> colonne;
    // The caller's column wins over the header, then a full-name column, then surname and first
    // name in that order whatever their order in the file, then the one half present.
    if (colonna > 0)
        colonne = {colonna - 1};
    else if (completo >= 0)
        colonne = {completo};
    else if (cognome >= 0 && nome >= 0)
        colonne = {cognome, nome};
    else if (intestata)
        colonne = {cognome >= 0 ? cognome : nome};
    else {
        // The first column where most rows hold a name (letters, no digits): registers put a
        // number or a date first; and the next one too when it holds names as well, as a
        // surname's column is followed by the first name's.
        const auto DiNomi = [&](int c) {
            std::size_t piene = 0;
            for (const QStringList& campi : tabella)
                if (c < campi.size() && HaLettere(campi[c]) && !HaCifre(campi[c]))
                    ++piene;
            // More than half: 2 names in 4 rows fail (4 > 4), 3 pass (6 > 4). The whole table
            // counts, as this branch runs when there is no header row.
            return 2 * piene > tabella.size();
        };
        // Column 0 is the fallback when none qualifies. Rows like 1;Rossi;Mario fail on the
        // number, so `scelta` becomes 1, column 2 joins it and the name is Rossi Mario.
        int scelta = 0;
        for (int c = 0; c < prima.size(); ++c)
            if (DiNomi(c)) {
                scelta = c;
                break;
            }
        colonne = {scelta};
        // `scelta` is tested again because it may be the fallback, which must not draw in its
        // neighbour.
        if (scelta + 1 < prima.size() && DiNomi(scelta) && DiNomi(scelta + 1))
            colonne.push_back(scelta + 1);
    }
    // A row too short for the chosen columns gives an empty or shorter name; DaRighe skips the
    // empty ones.
    for (std::size_t i = da; i < tabella.size(); ++i) {
        QStringList parti;
        for (int c : colonne)
            if (c < tabella[i].size())
                parti.append(tabella[i][c]);
        nomi.push_back({righe[i].numero, parti.join(QLatin1Char(' '))});
    }
}

// The separator of a CSV file: tab or ";" on every line, or "," with a header that names a
// column of names. A list of names written "Rossi, Mario" stays one name a line.
QChar Separatore(const std::vector<Linea>& righe)
{
    // Campi does the counting, so a separator inside quotes does not count. A single line without
    // the separator rules it out.
    for (QChar s : {QChar(u'\t'), QChar(u';')}) {
        bool ovunque = true;
        for (const Linea& r : righe)
            if (Campi(r.testo, s).size() < 2) {
                ovunque = false;
                break;
            }
        if (ovunque)
            return s;
    }
    for (const QString& cella : Campi(righe.front().testo, QLatin1Char(',')))
        if (Tipo(cella) != Intestazione::Nessuna && Campi(righe.front().testo, QLatin1Char(',')).size() > 1)
            return QLatin1Char(',');
    // The null character makes DaRighe take the lines whole, unless a column beyond the first was
    // asked for.
    return {};
}

Elenco DaRighe(const QString& testo, int colonna)
{
    std::vector<Linea> righe;
    const QStringList linee = QString(testo)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linee.size(); ++i) {
        QString t = linee[i];
        t.remove(QChar(0x1A));
        if (!t.trimmed().isEmpty())
            righe.push_back({static_cast<int>(i + 1), t});
    }
    if (righe.empty())
        return Errore(QCoreApplication::translate("Elenco", "L'elenco è vuoto: non contiene nessun nome."));
    std::vector<Linea> nomi;
    const QChar separatore = Separatore(righe);
    // A column beyond the first implies a table, so ";" is assumed when no separator was found. If
    // no line contains one, NomiCsv answers that the column does not exist.
    if (!separatore.isNull() || colonna > 1) {
        QString errore;
        NomiCsv(righe, separatore.isNull() ? QChar(u';') : separatore, colonna, nomi, errore);
        if (!errore.isEmpty())
            return Errore(errore);
    } else {
        nomi = righe;
    }

    Elenco elenco;
    for (const Linea& r : nomi) {
        QString nome;
        // Invisible characters such as a zero-width space are dropped, since names that look alike
        // would otherwise count as different. This can leave a blank at either end, hence the
        // second trim.
        for (const QChar c : r.testo.simplified())
            if (!c.isNonCharacter() && c.category() != QChar::Other_Control &&
                c.category() != QChar::Other_Format)
                nome += c;
        nome = nome.trimmed();
        if (nome.isEmpty())
            continue;
        if (nome.size() > MaxCaratteriNome)
            return Errore(
                QCoreApplication::translate(
                    "Elenco", "Il nome alla riga %1 ha %2 caratteri: un nome ne può avere al massimo %3.")
                    .arg(r.numero)
                    .arg(nome.size())
                    .arg(MaxCaratteriNome));
        elenco.nomi.append(nome);
    }
    if (elenco.nomi.isEmpty())
        return Errore(QCoreApplication::translate("Elenco", "L'elenco è vuoto: non contiene nessun nome."));
    if (const QString e = ErroreNumeroAlunni(elenco.nomi.size()); !e.isEmpty())
        return Errore(QCoreApplication::translate("Elenco", "L'elenco contiene %1 nomi: %2")
                          .arg(elenco.nomi.size())
                          .arg(e));

    // Equal names, letter case aside, are numbered in the list's order.
    QHash<QString, int> volte;
    // The totals are needed before renaming starts: the first pupil of a repeated name gets a
    // number too.
    for (const QString& n : elenco.nomi)
        ++volte[n.toCaseFolded()];
    QHash<QString, int> contati;
    QHash<QString, QString> primo;
    QHash<QString, QStringList> nuovi;
    // Renames in place. For Anna, Bea, ANNA the key "anna" counts 2, so the list becomes Anna (1),
    // Bea, ANNA (2): the spelling is kept and a single name is untouched.
    for (QString& n : elenco.nomi) {
        const QString k = n.toCaseFolded();
        if (volte.value(k) < 2)
            continue;
        if (!primo.contains(k))
            primo.insert(k, n);
        n = QStringLiteral("%1 (%2)").arg(n).arg(++contati[k]);
        nuovi[k].append(n);
        // The count reaches the total at the last pupil of that name, when `nuovi` is complete, so
        // a repeated name gets one warning that lists its new forms.
        if (contati[k] == volte.value(k))
            elenco.avvisi.append(
                QCoreApplication::translate("Elenco", "«%1» è nell'elenco %2 volte: sulle schede diventa %3.")
                    .arg(primo.value(k))
                    .arg(volte.value(k))
                    .arg(QStringLiteral("«") + nuovi[k].join(QStringLiteral("», «")) + QStringLiteral("»")));
    }
    return elenco;
}

} // namespace

// The texts begin in lower case because DaRighe puts them after a colon.
QString ErroreNumeroAlunni(qsizetype alunni)
{
    if (alunni < 1)
        return QCoreApplication::translate("Elenco", "una classe ha almeno un alunno.");
    if (alunni > MaxAlunni)
        return QCoreApplication::translate("Elenco",
                                           "una classe ne ha al massimo %1. Dividi l'elenco per classi.")
            .arg(MaxAlunni);
    return {};
}

Elenco LeggiElenco(const QByteArray& dati, int colonna)
{
    if (dati.size() > MaxByteElenco)
        return Errore(QCoreApplication::translate(
            "Elenco", "Il file è troppo grande per un elenco di classe: scegli un file di testo o CSV con "
                      "un nome per riga."));
    QString testo, errore;
    if (!Decodifica(dati, testo, errore))
        return Errore(errore);
    return DaRighe(testo, colonna);
}

Elenco LeggiElencoDaFile(const QString& percorso, int colonna)
{
    const QFileInfo info(percorso);
    if (!info.exists())
        return Errore(QCoreApplication::translate("Elenco", "Il file «%1» non esiste.").arg(percorso));
    if (info.isDir())
        return Errore(QCoreApplication::translate("Elenco", "«%1» è una cartella, non un elenco di nomi.")
                          .arg(percorso));
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return Errore(
            QCoreApplication::translate("Elenco", "Non riesco a leggere il file «%1»: %2")
                .arg(percorso, !info.isReadable()
                                   ? QCoreApplication::translate("Elenco", "non hai il permesso di leggerlo.")
                                   : QCoreApplication::translate("Elenco", "il sistema non lo permette.")));
    // One byte over the limit is enough for LeggiElenco to see that the file is too large, without
    // reading the rest.
    const QByteArray dati = file.read(MaxByteElenco + 1);
    // Tested before parsing, or an interrupted read could pass for a shorter class.
    if (file.error() != QFileDevice::NoError)
        return Errore(QCoreApplication::translate(
                          "Elenco", "Non riesco a leggere il file «%1»: la lettura si è interrotta.")
                          .arg(percorso));
    return LeggiElenco(dati, colonna);
}

// The text is already decoded, so LeggiElenco is bypassed. Separators and headers are still
// recognised: rows pasted with tabs between the cells are read as a table.
Elenco ElencoDaTesto(const QString& testo)
{
    return DaRighe(testo, 0);
}

} // namespace quotello::classe
