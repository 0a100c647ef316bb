// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A class's seeds, codes and sheets.
#include "Classe.h"

#include "FonteSemenzata.h"

#include <QCoreApplication>

#include <cassert>
#include <random>
#include <unordered_set>

namespace quotello::classe {
namespace {

// Turns a class seed and the teacher's choices into one coded sheet per pupil, and a typed code
// back into its sheet. Both directions end alike: one DatiCodice goes to ScriviCodice for the text
// and to SchedeDelCodice for the sheets, so a reprint needs nothing but what the code holds.
// Options must pass Errore() before a class is generated, while a code that cannot be read comes
// back as a text from MessaggioCodice.
DatiCodice Dati(const Opzioni& o, std::uint32_t seme)
{
    DatiCodice d;
    d.livello = o.livello;
    d.tipo = o.tipo;
    d.conteggi = o.conteggi;
    d.regole = o.regole;
    d.seme = seme;
    return d;
}

std::vector<Alunno> Genera(const Opzioni& opzioni, const QStringList& nomi, int alunni,
                           std::uint64_t semeClasse)
{
    // Callers check the options first: the assert is gone in release builds, and the result of
    // ScriviCodice is dereferenced below on the strength of this precondition.
    assert(opzioni.Errore().isEmpty());
    std::vector<Alunno> classe;
    classe.reserve(static_cast<std::size_t>(alunni));
    // The pupils' seeds are drawn from the class seed by the same pinned source, so that a class
    // seed stands for its whole class; a seed already given is drawn again.
    FonteSemenzata semi(semeClasse);
    // Lives for one call, so seeds are distinct within a class but may recur in another.
    std::unordered_set<std::uint32_t> dati;
    for (int i = 0; i < alunni; ++i) {
        std::uint32_t seme = 0;
        // insert().second is false for a seed already in the set, which draws again. Draws follow
        // pupil order, so with the same class seed and options a class of 25 begins with the same
        // 20 sheets as a class of 20.
        do
            seme = static_cast<std::uint32_t>(semi.Estrai() * SemiCodice);
        while (!dati.insert(seme).second);
        const DatiCodice d = Dati(opzioni, seme);
        classe.push_back({i < nomi.size() ? nomi[i] : QString(), QString::fromStdString(*ScriviCodice(d)), d,
                          SchedeDelCodice(d)});
    }
    return classe;
}

} // namespace

QString Opzioni::Errore() const
{
    // The first failing check decides the text: level 5 with 0 copies reports only the level.
    if (livello < 1 || livello > 4)
        return QCoreApplication::translate("Classe", "Il livello va da 1 a 4.");
    if (tipo < 0 || tipo > 2)
        return QCoreApplication::translate("Classe", "Il tipo di esercizio è numero, segno o misto.");
    if (conteggi.esercizi != 4 && conteggi.esercizi != 8 && conteggi.esercizi != 12)
        return QCoreApplication::translate("Classe", "Gli esercizi di una scheda sono 4, 8 o 12.");
    if (conteggi.operazioni != 5 && conteggi.operazioni != 10)
        return QCoreApplication::translate("Classe", "Le operazioni di un esercizio sono 5 o 10.");
    if (copie < 1 || copie > MaxCopie)
        return QCoreApplication::translate("Classe", "Le copie vanno da 1 a %1.").arg(MaxCopie);
    return {};
}

std::uint64_t NuovoSemeClasse()
{
    std::random_device dispositivo;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined; the second draw
    // then fills the empty low half.
    return (static_cast<std::uint64_t>(dispositivo()) << 32) ^ dispositivo();
}

std::vector<Alunno> GeneraClasse(const Opzioni& opzioni, const QStringList& nomi, std::uint64_t semeClasse)
{
    return Genera(opzioni, nomi, static_cast<int>(nomi.size()), semeClasse);
}

std::vector<Alunno> GeneraClasse(const Opzioni& opzioni, int alunni, std::uint64_t semeClasse)
{
    // With an empty list no index is below nomi.size(), so each pupil gets an empty name.
    return Genera(opzioni, {}, alunni, semeClasse);
}

QString MessaggioCodice(const QString& codice, const LetturaCodice& lettura)
{
    switch (lettura.errore) {
    case ErroreCodice::Nessuno: return {};
    case ErroreCodice::Vuoto:
        return QCoreApplication::translate(
            "Classe", "Il codice è vuoto: scrivi gli 8 caratteri stampati a piè di pagina.");
    case ErroreCodice::Carattere: {
        const char32_t c = lettura.carattere;
        // Converted from UCS-4 because a character beyond the basic plane, such as an emoji, takes
        // two QChars.
        const QString mostrato = QString::fromUcs4(&c, 1);
        if (c == U'0' || c == U'O' || c == U'o' || c == U'1' || c == U'I' || c == U'i' || c == U'L' ||
            c == U'l')
            return QCoreApplication::translate(
                       "Classe",
                       "Il codice «%1» contiene «%2», che nei codici non c'è: i codici non usano 0, O, 1, I "
                       "e L.")
                .arg(codice, mostrato);
        // Both texts go in through one arg call, so a "%2" typed inside the code is shown as it
        // is.
        return QCoreApplication::translate("Classe", "Il codice «%1» contiene «%2», che nei codici non c'è.")
            .arg(codice, mostrato);
    }
    case ErroreCodice::Lunghezza:
        return QCoreApplication::translate(
                   "Classe", "Il codice «%1» ha %2 caratteri: un codice ne ha 8, come ABCD-EFGH.")
            .arg(codice)
            .arg(lettura.lunghezza);
    case ErroreCodice::Controllo:
        return QCoreApplication::translate(
                   "Classe",
                   "Il codice «%1» non è giusto: forse un carattere è sbagliato o due sono scambiati. "
                   "Controllalo sulla pagina.")
            .arg(codice);
    case ErroreCodice::Sconosciuto:
        return QCoreApplication::translate(
                   "Classe", "Il codice «%1» non è stato scritto da questa versione di Quotello.")
            .arg(codice);
    }
    return {};
}

std::optional<Alunno> AlunnoDaCodice(const QString& codice, Opzioni* opzioni, QString* errore)
{
    const LetturaCodice lettura = LeggiCodice(codice.toStdString());
    // On failure `opzioni` is left untouched; on success `errore` is, so callers test the returned
    // optional, not the text.
    if (!lettura.dati) {
        if (errore)
            *errore = MessaggioCodice(codice, lettura);
        return std::nullopt;
    }
    const DatiCodice& d = *lettura.dati;
    if (opzioni) {
        opzioni->livello = d.livello;
        opzioni->tipo = d.tipo;
        opzioni->conteggi = d.conteggi;
        opzioni->regole = d.regole;
    }
    // The code is written anew from its data, so the pupil carries the printed form whatever
    // accepted spelling was typed. The name stays empty because a code holds none.
    return Alunno{QString(), QString::fromStdString(*ScriviCodice(d)), d, SchedeDelCodice(d)};
}

} // namespace quotello::classe
