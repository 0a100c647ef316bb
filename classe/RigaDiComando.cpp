// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's options read by hand, so that every message is the program's own and
// translatable, then the class made and written.
#include "RigaDiComando.h"

#include "Classe.h"
#include "Documento.h"
#include "Elenco.h"
#include "Sessione.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <optional>

namespace quotello::classe {
namespace {

// The bytes go out in the system's local encoding. The array made by toLocal8Bit lives until the
// fputs statement ends, so the pointer from constData stays valid for that call but must not be
// kept beyond it.
void Scrivi(std::FILE* dove, const QString& testo)
{
    std::fputs(testo.toLocal8Bit().constData(), dove);
    // Flushing after each text keeps standard output and standard error in the order they were
    // written when both reach the same place, and gets a fatal message out before Qt ends the
    // process.
    std::fflush(dove);
}

// Prints the message on standard error and hands the exit code back, so a caller reports and stops
// in one statement: `return Errore(...)`.
int Errore(Uscita uscita, const QString& testo)
{
    Scrivi(stderr, QStringLiteral("quotello-classe: %1\n").arg(testo));
    return uscita;
}

// The options that take a value, and the switches.
const QStringList ConValore{
    QStringLiteral("--livello"),    QStringLiteral("--tipo"),   QStringLiteral("--esercizi"),
    QStringLiteral("--operazioni"), QStringLiteral("--alunni"), QStringLiteral("--colonna"),
    QStringLiteral("--numero"),     QStringLiteral("--codice"), QStringLiteral("--soluzioni"),
    QStringLiteral("--carattere"),  QStringLiteral("--copie"),  QStringLiteral("--seme"),
    QStringLiteral("--pdf"),
};
// These are stored with an empty value, so only their presence counts. An option in neither list
// is refused as unknown, so a new one must be added to one of the two. "-h" needs no entry because
// it is turned into "--help" before the lookup.
const QStringList Interruttori{
    QStringLiteral("--senza-ripetute"), QStringLiteral("--senza-banali"), QStringLiteral("--grande"),
    QStringLiteral("--caratteri"),      QStringLiteral("--help"),         QStringLiteral("--version"),
    QStringLiteral("--fronte-retro"),
};

// A whole number within its bounds, or nullopt.
std::optional<long long> Numero(const QString& testo, long long minimo, long long massimo)
{
    // On failure toLongLong returns 0, which could be within the bounds of some caller, so `ok`
    // decides. Text such as "8.5", or a number too large for 64 bits, is refused here. Both bounds
    // are included.
    bool ok = false;
    const long long n = testo.toLongLong(&ok);
    if (!ok || n < minimo || n > massimo)
        return std::nullopt;
    return n;
}

} // namespace

// The limits in this text are written out, "da 1 a 40" for the pupils and "da 1 a 10" for the
// copies, while the checks use MaxAlunni and MaxCopie: whoever changes a constant must change the
// text and its translations too. The Italian source is what appears where no translation is
// loaded.
QString AiutoRigaDiComando()
{
    return QCoreApplication::translate(
        "RigaDiComando",
        "Uso: quotello-classe [OPZIONI] --pdf FILE\n"
        "Scrive in un file PDF una scheda diversa per ogni alunno, con il suo nome, il codice per\n"
        "ristamparla e le soluzioni per i docenti.\n"
        "\n"
        "La classe (una delle tre):\n"
        "  --alunni FILE       elenco dei nomi: testo con un nome per riga, o CSV (UTF-8 o Windows-1252)\n"
        "  --colonna N         la colonna dei nomi in un CSV (da 1; senza, quella che l'intestazione "
        "indica)\n"
        "  --numero N          N alunni senza nome (da 1 a 40)\n"
        "  --codice CODICE     la scheda di un codice stampato, di nuovo (si può ripetere)\n"
        "\n"
        "Le schede (non con --codice, che le contiene già):\n"
        "  --livello N         1 (numeri da 1 a 30), 2 (da 30 a 60), 3 (da 60 a 99), 4 (da 1 a 99); di "
        "solito 1\n"
        "  --tipo T            numero, segno o misto; di solito numero\n"
        "  --esercizi N        4, 8 o 12 esercizi per scheda; di solito 12\n"
        "  --operazioni N      5 o 10 operazioni per esercizio; di solito 10\n"
        "  --senza-ripetute    nessuna operazione due volte nella stessa scheda\n"
        "  --senza-banali      nessuna divisione per 1 e nessun numero diviso per se stesso\n"
        "  --seme N            la stessa classe di nuovo, dallo stesso numero\n"
        "\n"
        "Il documento:\n"
        "  --pdf FILE          il file PDF da scrivere (A4)\n"
        "  --soluzioni DOVE    dopo (dopo la scheda di ogni alunno), fine (tutte alla fine) o nessuna\n"
        "  --grande            caratteri grandi: righe di 16 punti con interlinea 1,5, su più pagine\n"
        "  --carattere NOME    il carattere a spaziatura fissa dei caratteri grandi\n"
        "  --caratteri         elenca i caratteri a spaziatura fissa installati\n"
        "  --copie N           il documento intero N volte, una copia dopo l'altra (da 1 a 10)\n"
        "  --fronte-retro      per la stampa fronte e retro: ogni scheda e ogni soluzione comincia su un\n"
        "                      foglio suo, con il retro bianco dove la scheda ha un numero dispari di "
        "pagine\n"
        "  --help              questo aiuto\n"
        "  --version           la versione\n"
        "\n"
        "Sull'uscita standard, una riga per scheda: il codice, un tabulatore, il nome.\n"
        "Codici di uscita: 0 fatto; 2 opzioni sbagliate; 3 elenco non leggibile;\n"
        "4 codice sbagliato; 5 PDF non salvato.\n");
}

// Takes the arguments without the program's name and needs a QGuiApplication already made, for the
// fonts. All options are gathered first and judged afterwards, so their order on the command line
// does not matter, save among repeated --codice. The first error returns its exit code, and the
// PDF is written only once every check has passed.
int EseguiRigaDiComando(const QStringList& argomenti)
{
    // A multimap, because --codice may be repeated and each of its values must be kept; it also
    // lets a second use of another option be noticed instead of silently replacing the first.
    std::multimap<QString, QString> valori;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        QString nome = argomenti[i];
        std::optional<QString> valore;
        if (nome == QLatin1String("-h"))
            nome = QStringLiteral("--help");
        // Only the first "=" separates, so "--pdf=a=b.pdf" gives the name "--pdf" and the value
        // "a=b.pdf". "--pdf=" gives an empty value, which the optional keeps distinct from no
        // value at all.
        if (const qsizetype uguale = nome.indexOf(QLatin1Char('='));
            nome.startsWith(QLatin1String("--")) && uguale > 0) {
            valore = nome.mid(uguale + 1);
            nome.truncate(uguale);
        }
        if (ConValore.contains(nome)) {
            if (!valore) {
                if (i + 1 >= argomenti.size())
                    return Errore(
                        UscitaUso,
                        QCoreApplication::translate("RigaDiComando", "manca il valore dopo %1.").arg(nome));
                // The following argument is taken as it stands, even with a leading dash, and the
                // increment keeps the loop from reading it again as an option.
                valore = argomenti[++i];
            }
            valori.emplace(nome, *valore);
        } else if (Interruttori.contains(nome)) {
            // A switch written as "--grande=no" is refused, since storing it would turn the switch
            // on.
            if (valore)
                return Errore(
                    UscitaUso,
                    QCoreApplication::translate("RigaDiComando", "%1 non vuole un valore.").arg(nome));
            valori.emplace(nome, QString());
        } else {
            return Errore(
                UscitaUso,
                nome.startsWith(QLatin1Char('-'))
                    ? QCoreApplication::translate(
                          "RigaDiComando", "l'opzione %1 non esiste. Le opzioni: quotello-classe --help")
                          .arg(nome)
                    : QCoreApplication::translate(
                          "RigaDiComando", "non so che cosa fare di «%1». Le opzioni: quotello-classe --help")
                          .arg(nome));
        }
    }
    const auto Ha = [&](const char* nome) { return valori.count(QLatin1String(nome)) > 0; };
    // Call it only after Ha has said yes for the same name: find would otherwise give the end
    // iterator, which must not be dereferenced. It gives one value, so the repeatable --codice is
    // read through equal_range instead.
    const auto Valore = [&](const char* nome) { return valori.find(QLatin1String(nome))->second; };
    for (const auto& [nome, v] : valori)
        if (nome != QLatin1String("--codice") && valori.count(nome) > 1)
            return Errore(UscitaUso,
                          QCoreApplication::translate("RigaDiComando", "%1 è scritta due volte.").arg(nome));

    // Help, version and the list of faces are answered before the class and --pdf are asked for,
    // so each works alone on the command line. A mistyped or doubled option beside them has
    // already been refused.
    if (Ha("--help")) {
        Scrivi(stdout, AiutoRigaDiComando());
        return UscitaFatto;
    }
    if (Ha("--version")) {
        Scrivi(stdout, QStringLiteral("quotello-classe %1\n").arg(QCoreApplication::applicationVersion()));
        return UscitaFatto;
    }
    if (Ha("--caratteri")) {
        for (const QString& faccia : FacceFisse())
            Scrivi(stdout, faccia + QLatin1Char('\n'));
        return UscitaFatto;
    }

    Opzioni opzioni;
    // Counts the kinds of class given, not how often: three --codice make 1, while --numero with
    // --codice makes 2 and is refused.
    const int classi = (Ha("--alunni") ? 1 : 0) + (Ha("--numero") ? 1 : 0) + (Ha("--codice") ? 1 : 0);
    if (classi == 0)
        return Errore(UscitaUso,
                      QCoreApplication::translate(
                          "RigaDiComando", "indica la classe: --alunni FILE, --numero N o --codice CODICE."));
    if (classi > 1)
        return Errore(UscitaUso,
                      QCoreApplication::translate(
                          "RigaDiComando", "--alunni, --numero e --codice si escludono: scegline uno."));
    if (Ha("--colonna") && !Ha("--alunni"))
        return Errore(UscitaUso,
                      QCoreApplication::translate("RigaDiComando", "--colonna vale solo con --alunni."));
    // These choices, and the seed, serve to generate new exercises, which does not happen for a
    // printed code. The options about the document, such as --grande, --soluzioni and --copie,
    // stay allowed.
    if (Ha("--codice"))
        for (const char* scelta : {"--livello", "--tipo", "--esercizi", "--operazioni", "--senza-ripetute",
                                   "--senza-banali", "--seme"})
            if (Ha(scelta))
                return Errore(UscitaUso,
                              QCoreApplication::translate(
                                  "RigaDiComando",
                                  "%1 non serve con --codice: il codice contiene già le scelte della scheda.")
                                  .arg(QLatin1String(scelta)));
    // Must come before the first Valore("--pdf") below, which relies on the option being there.
    if (!Ha("--pdf"))
        return Errore(UscitaUso, QCoreApplication::translate("RigaDiComando",
                                                             "indica il file da scrivere: --pdf FILE."));
    // A mistyped --pdf must not overwrite what is not a PDF, the class list above all.
    const QFileInfo uscita(Valore("--pdf"));
    // Canonical paths resolve links and "..", so two spellings of one file compare equal. The path
    // is empty for a file that does not exist: without the exists() test, a new PDF and a missing
    // list would both give an empty path and pass for the same file.
    if (Ha("--alunni") && uscita.exists() &&
        uscita.canonicalFilePath() == QFileInfo(Valore("--alunni")).canonicalFilePath())
        return Errore(UscitaUso, QCoreApplication::translate(
                                     "RigaDiComando", "--pdf e --alunni sono lo stesso file: l'elenco "
                                                      "andrebbe perso. Scegli un altro nome per il PDF."));
    // SalvaPdf refuses such a file as well; asking here gives the answer before the class is read
    // and generated.
    if (const QString errore = ErroreSovrascrittura(Valore("--pdf")); !errore.isEmpty())
        return Errore(UscitaSalvataggio, errore);

    if (Ha("--livello")) {
        const auto n = Numero(Valore("--livello"), 1, 4);
        if (!n)
            return Errore(UscitaUso, QCoreApplication::translate("RigaDiComando",
                                                                 "--livello vale 1, 2, 3 o 4, non «%1».")
                                         .arg(Valore("--livello")));
        opzioni.livello = static_cast<std::int16_t>(*n);
    }
    if (Ha("--tipo")) {
        const QString t = Valore("--tipo").toLower();
        // The position in this list is the value stored in opzioni.tipo: "Segno" is lowered to
        // "segno" and becomes 1. Reordering the names would change what each one selects. The
        // error quotes the value as it was typed.
        const QStringList tipi{QStringLiteral("numero"), QStringLiteral("segno"), QStringLiteral("misto")};
        if (!tipi.contains(t))
            return Errore(UscitaUso, QCoreApplication::translate(
                                         "RigaDiComando", "--tipo vale numero, segno o misto, non «%1».")
                                         .arg(Valore("--tipo")));
        opzioni.tipo = static_cast<int>(tipi.indexOf(t));
    }
    if (Ha("--esercizi")) {
        const auto n = Numero(Valore("--esercizi"), 4, 12);
        // The range and the remainder together leave 4, 8 and 12: 10 is within bounds, but 10 % 4
        // is 2. `!n` is tested first because an empty optional must not be dereferenced.
        if (!n || *n % 4 != 0)
            return Errore(UscitaUso,
                          QCoreApplication::translate("RigaDiComando", "--esercizi vale 4, 8 o 12, non «%1».")
                              .arg(Valore("--esercizi")));
        opzioni.conteggi.esercizi = static_cast<int>(*n);
    }
    if (Ha("--operazioni")) {
        const auto n = Numero(Valore("--operazioni"), 5, 10);
        // The bounds alone would let 6 to 9 through, so only the two ends are accepted.
        if (!n || (*n != 5 && *n != 10))
            return Errore(UscitaUso,
                          QCoreApplication::translate("RigaDiComando", "--operazioni vale 5 o 10, non «%1».")
                              .arg(Valore("--operazioni")));
        opzioni.conteggi.operazioni = static_cast<int>(*n);
    }
    opzioni.regole.senzaRipetute = Ha("--senza-ripetute");
    opzioni.regole.senzaBanali = Ha("--senza-banali");
    opzioni.grande = Ha("--grande");
    opzioni.fronteRetro = Ha("--fronte-retro");
    // Without the option, opzioni.chiavi keeps the value Opzioni starts with.
    if (Ha("--soluzioni")) {
        const QString s = Valore("--soluzioni").toLower();
        if (s == QLatin1String("dopo"))
            opzioni.chiavi = Chiavi::DopoOgniAlunno;
        else if (s == QLatin1String("fine"))
            opzioni.chiavi = Chiavi::AllaFine;
        else if (s == QLatin1String("nessuna"))
            opzioni.chiavi = Chiavi::Nessuna;
        else
            return Errore(UscitaUso, QCoreApplication::translate(
                                         "RigaDiComando", "--soluzioni vale dopo, fine o nessuna, non «%1».")
                                         .arg(Valore("--soluzioni")));
    }
    if (Ha("--carattere")) {
        // Reads opzioni.grande, so this must stay after the line that sets it. The normal layout
        // has its own fixed face, and a chosen one would have no effect there.
        if (!opzioni.grande)
            return Errore(UscitaUso, QCoreApplication::translate("RigaDiComando",
                                                                 "--carattere vale solo con --grande."));
        const QStringList facce = FacceFisse();
        // Here -1 means not found. Letter case is ignored in the comparison, but the spelling kept
        // is the installed one: "courier new" selects "Courier New" where the list has it.
        qsizetype dove = -1;
        for (qsizetype i = 0; i < facce.size(); ++i)
            if (facce[i].compare(Valore("--carattere"), Qt::CaseInsensitive) == 0)
                dove = i;
        if (dove < 0)
            return Errore(UscitaUso, QCoreApplication::translate(
                                         "RigaDiComando",
                                         "il carattere «%1» non è installato o non ha la spaziatura fissa. "
                                         "Quelli installati: %2.")
                                         .arg(Valore("--carattere"), facce.join(QStringLiteral(", "))));
        opzioni.faccia = facce[dove];
    }
    if (Ha("--copie")) {
        const auto n = Numero(Valore("--copie"), 1, MaxCopie);
        // In the message the limit is filled in first and the typed text last, so that a "%1"
        // inside what the user typed is not taken for a place to fill.
        if (!n)
            return Errore(UscitaUso,
                          QCoreApplication::translate("RigaDiComando", "--copie va da 1 a %1, non «%2».")
                              .arg(MaxCopie)
                              .arg(Valore("--copie")));
        opzioni.copie = static_cast<int>(*n);
    }
    std::uint64_t seme = 0;
    if (Ha("--seme")) {
        bool ok = false;
        // Read directly and not through Numero, whose long long could not hold the upper half of
        // the unsigned 64-bit range.
        seme = Valore("--seme").toULongLong(&ok);
        if (!ok)
            return Errore(UscitaUso, QCoreApplication::translate(
                                         "RigaDiComando", "--seme è un numero intero da 0 in su, non «%1».")
                                         .arg(Valore("--seme")));
    } else {
        seme = NuovoSemeClasse();
    }

    std::vector<Alunno> classe;
    if (Ha("--codice")) {
        // Equal keys in a multimap keep the order of insertion, so the sheets follow the order of
        // the codes on the command line, and a code given twice makes two sheets. One wrong code
        // stops everything before the file is written.
        for (auto [da, a] = valori.equal_range(QStringLiteral("--codice")); da != a; ++da) {
            QString errore;
            std::optional<Alunno> alunno = AlunnoDaCodice(da->second, nullptr, &errore);
            if (!alunno)
                return Errore(UscitaCodice, errore);
            classe.push_back(std::move(*alunno));
        }
    } else if (Ha("--numero")) {
        const auto n = Numero(Valore("--numero"), 1, MaxAlunni);
        if (!n)
            return Errore(UscitaUso,
                          QCoreApplication::translate("RigaDiComando", "--numero va da 1 a %1, non «%2».")
                              .arg(MaxAlunni)
                              .arg(Valore("--numero")));
        classe = GeneraClasse(opzioni, static_cast<int>(*n), seme);
    } else {
        // 0 leaves the choice of the column to the list's header. A column given by hand counts
        // from 1, so a typed 0 is refused and not taken as that automatic choice.
        int colonna = 0;
        if (Ha("--colonna")) {
            const auto n = Numero(Valore("--colonna"), 1, 1000);
            if (!n)
                return Errore(UscitaUso, QCoreApplication::translate(
                                             "RigaDiComando", "--colonna è un numero da 1 in su, non «%1».")
                                             .arg(Valore("--colonna")));
            colonna = static_cast<int>(*n);
        }
        const Elenco elenco = LeggiElencoDaFile(Valore("--alunni"), colonna);
        if (!elenco.Valido())
            return Errore(UscitaElenco, elenco.errore);
        // Warnings go to standard error and do not change the exit code, so standard output keeps
        // to its one line per sheet.
        for (const QString& avviso : elenco.avvisi)
            Scrivi(stderr, QCoreApplication::translate("RigaDiComando", "quotello-classe: attenzione: %1\n")
                               .arg(avviso));
        classe = GeneraClasse(opzioni, elenco.nomi, seme);
    }

    // The options and the class are known good here: whatever fails now is the file.
    if (const QString errore = SalvaPdf(Valore("--pdf"), classe, opzioni); !errore.isEmpty())
        return Errore(UscitaSalvataggio, errore);
    // Printed only after the PDF has been saved, so a script never receives codes from a failed
    // run. There is one line per pupil, whatever the number of copies. Both values are filled in
    // by a single arg call, so a "%2" within the first would stay as it is.
    for (const Alunno& a : classe)
        Scrivi(stdout, QStringLiteral("%1\t%2\n").arg(a.codice, a.nome));
    return UscitaFatto;
}

namespace {

// Qt's own notes (a missing runtime folder, a font fallback) are no business of a script reading
// the program's messages; its critical messages still reach standard error.
void SoloErroriGravi(QtMsgType tipo, const QMessageLogContext&, const QString& messaggio)
{
    // Debug, info and warning messages are dropped. After a fatal one Qt ends the process as soon
    // as this handler returns, so the text must be out by then.
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        Scrivi(stderr, messaggio + QLatin1Char('\n'));
}

} // namespace

int MainRigaDiComando(int argc, char** argv)
{
    // Installed before the application is made, so that the messages Qt gives while starting are
    // filtered too.
    qInstallMessageHandler(SoloErroriGravi);
    // No window is shown, so no display is needed: a platform set for the desktop's programs
    // (xcb or wayland in a session's environment, reached over ssh without one) must not stop it.
    PiattaformaSenzaFinestre();
    // Fonts and PDF drawing need the application object, which must outlive the call below. No
    // event loop is started: the work is done in that one call.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quotello-classe"));
    // QUOTELLO_VERSIONE must expand to a string literal, as QStringLiteral builds its text at
    // compile time. It is set before the options are read because --version prints it.
    QCoreApplication::setApplicationVersion(QStringLiteral(QUOTELLO_VERSIONE));
    // Qt's own list is used instead of argv, already decoded to QString and without the options Qt
    // takes for itself. mid(1) drops the program's name, which would otherwise be refused as an
    // unknown argument.
    return EseguiRigaDiComando(QCoreApplication::arguments().mid(1));
}

} // namespace quotello::classe
