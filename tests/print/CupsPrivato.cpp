// Starting, driving and removing the private scheduler of the print tests.
#include "CupsPrivato.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <unistd.h>

#include <utility>

namespace quotello {
namespace {

// Copies the job into the folder named by the device URI (copia:/folder), under a temporary name
// first so that a reader never sees half a file.
constexpr const char* Backend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct copia "Quotello" "Copia dei lavori di prova"'
  exit 0
fi
dir=${DEVICE_URI#copia:}
tmp="$dir/.lavoro-$1"
if [ $# -ge 6 ]; then cp "$6" "$tmp" || exit 1; else cat > "$tmp" || exit 1; fi
mv "$tmp" "$dir/lavoro-$(printf %06d "$1").pdf"
)";

// Fails every job with the exit code named by the device URI (guasto:4), as a printer that is
// off, jammed or unreachable makes its backend do.
constexpr const char* BackendGuasto = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct guasto "Quotello" "Stampante guasta di prova"'
  exit 0
fi
echo "ERROR: stampante di prova guasta" >&2
exit "${DEVICE_URI#guasto:}"
)";

// Holds each job until the file "via" appears next to the jobs' folder (trattenuto:/folder),
// as a slow printer keeps a job processing; never longer than a minute.
constexpr const char* BackendTrattenuto = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct trattenuto "Quotello" "Stampante lenta di prova"'
  exit 0
fi
dir=${DEVICE_URI#trattenuto:}
n=0
while [ ! -e "$dir/../via" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
tmp="$dir/.lavoro-$1"
if [ $# -ge 6 ]; then cp "$6" "$tmp" || exit 1; else cat > "$tmp" || exit 1; fi
mv "$tmp" "$dir/lavoro-$(printf %06d "$1").pdf"
)";

// Looks in the configured folder before the search path, because cupsd usually sits in an sbin
// folder that an ordinary user's PATH leaves out. If both searches fail the result is empty, and
// the process started with it fails to start.
QString Programma(const QString& nome)
{
    const QString accanto = QStandardPaths::findExecutable(nome, {QStringLiteral(QUOTELLO_CUPS_SBIN)});
    return accanto.isEmpty() ? QStandardPaths::findExecutable(nome) : accanto;
}

// True only when the file opens, takes every byte and accepts its permissions. The mode matters as
// much as the text: without the execute bit cupsd could not run a backend script.
bool ScriviFile(const QString& percorso, const QByteArray& testo, QFile::Permissions permessi)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo) == testo.size() &&
           f.setPermissions(permessi);
}

} // namespace

// Nothing is thrown: a step that fails leaves its reason in errore_ and the remaining steps are
// skipped. The order is fixed, since cupsd needs its configuration and lpadmin needs a running
// cupsd.
CupsPrivato::CupsPrivato() : cartella_(QDir::tempPath() + QStringLiteral("/quotello-cups-XXXXXX"))
{
    // Saved before the first early return, because the destructor restores it however far
    // construction got. The flag is needed because qgetenv gives an empty value both for an unset
    // variable and for one set to nothing.
    cera_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    serverPrecedente_ = qgetenv("CUPS_SERVER");
    if (!cartella_.isValid()) {
        errore_ = QStringLiteral("no temporary folder");
        return;
    }
    if (!ScriviConfigurazione())
        return;
    // Everything in this process (libcups, Qt's print support) and every child asks this
    // scheduler; a printer chosen by environment would bypass the default destination.
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // The environment alone may come too late for libcups, which keeps the server name once it has
    // read it.
    cupsSetServer(Socket().toLocal8Bit().constData());
    if (!Avvia())
        return;
    if (!AggiungiCoda(Coda()) || !RendiPredefinita(Coda()))
        errore_ = QStringLiteral("cannot create the default queue");
}

// The scheduler stops first, while its folder and socket still exist: members are destroyed only
// after this body.
CupsPrivato::~CupsPrivato()
{
    Ferma();
    if (cera_)
        qputenv("CUPS_SERVER", serverPrecedente_);
    else
        qunsetenv("CUPS_SERVER");
    // Null drops the name set by the constructor, so libcups works out its default again, now from
    // the restored environment.
    cupsSetServer(nullptr);
}

// One path serves as the Listen address, as CUPS_SERVER and as the sign that cupsd is up. libcups
// takes a server name beginning with a slash as a local socket, so no network port is needed.
QString CupsPrivato::Socket() const
{
    return cartella_.filePath(QStringLiteral("cupsd.sock"));
}

QString CupsPrivato::CartellaLavori() const
{
    return cartella_.filePath(QStringLiteral("lavori"));
}

bool CupsPrivato::ScriviConfigurazione()
{
    QDir radice(cartella_.path());
    for (const char* d :
         {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend", "lavori"})
        if (!radice.mkpath(QString::fromLatin1(d))) {
            errore_ = QStringLiteral("cannot create ") + QString::fromLatin1(d);
            return false;
        }
    // cupsd runs its helpers from ServerBin: the system's own pieces, and our backend alone.
    const QString sistema = QStringLiteral(QUOTELLO_CUPS_SERVERBIN);
    // "backend" is missing from this list on purpose: it is a real folder made above, not a link
    // into the system's. Pieces this system does not have are passed over.
    for (const char* d : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"}) {
        const QString origine = sistema + QLatin1Char('/') + QString::fromLatin1(d);
        if (QFileInfo::exists(origine))
            QFile::link(origine, radice.filePath(QStringLiteral("bin/") + QString::fromLatin1(d)));
    }
    // Owned by us and closed to others: as root, cupsd then runs it as root, which can write
    // into our private folder.
    for (const auto& [nome, testo] : {std::pair{"copia", Backend}, std::pair{"guasto", BackendGuasto},
                                      std::pair{"trattenuto", BackendTrattenuto}})
        if (!ScriviFile(radice.filePath(QStringLiteral("bin/backend/") + QString::fromLatin1(nome)), testo,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            errore_ = QStringLiteral("cannot write the backend");
            return false;
        }

    const QString r = cartella_.path();
    QByteArray file = QStringLiteral("ServerRoot %1/conf\nServerBin %1/bin\nRequestRoot %1/spool\n"
                                     "TempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                                     "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                     "PageLog %1/log/page_log\n")
                          .arg(r)
                          .toLocal8Bit();
    // Only a root scheduler can switch to another account for its helpers; started by an ordinary
    // user, it runs them as that user.
    if (geteuid() == 0)
        file += "User lp\nGroup lp\nSystemGroup root\n";
    // No authentication is asked for any operation, so lpadmin can create queues without a
    // password prompt. MaxJobs 0 lifts the limit on the number of jobs.
    const QByteArray conf = QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                           "DefaultAuthType None\nMaxJobs 0\nPreserveJobFiles No\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           "  </Limit>\n</Policy>\n")
                                .arg(Socket())
                                .toLocal8Bit();
    const auto privato = QFile::ReadOwner | QFile::WriteOwner;
    if (!ScriviFile(radice.filePath(QStringLiteral("conf/cups-files.conf")), file, privato) ||
        !ScriviFile(radice.filePath(QStringLiteral("conf/cupsd.conf")), conf, privato)) {
        errore_ = QStringLiteral("cannot write the configuration");
        return false;
    }
    return true;
}

// Returns at once if a scheduler is already held; otherwise it returns true only after cupsd has
// answered a request, so callers can use lpadmin straight away.
bool CupsPrivato::Avvia()
{
    if (cupsd_)
        return true;
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd_->setStandardOutputFile(QProcess::nullDevice());
    // With -f cupsd stays in the foreground and remains our child; as a daemon it would detach,
    // and Ferma would have no process to terminate.
    cupsd_->start(Programma(QStringLiteral("cupsd")),
                  {QStringLiteral("-f"), QStringLiteral("-c"),
                   cartella_.filePath(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                   cartella_.filePath(QStringLiteral("conf/cups-files.conf"))});
    if (!cupsd_->waitForStarted(10000)) {
        // The message is copied before the reset destroys the process that holds it.
        errore_ = QStringLiteral("cupsd does not start: ") + cupsd_->errorString();
        cupsd_.reset();
        return false;
    }
    const QDeadlineTimer termine(30000);
    while (!termine.hasExpired()) {
        QString uscita;
        if (cupsd_->state() != QProcess::Running)
            break;
        // The socket file is the cheap test, done before lpstat is launched. The words are checked
        // as well as the exit code: "scheduler is not running" does not contain "is running".
        if (QFileInfo::exists(Socket()) &&
            Esegui(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &uscita) &&
            uscita.contains(QStringLiteral("is running")))
            return true;
        QThread::msleep(50);
    }
    errore_ =
        QStringLiteral("cupsd did not come up; see ") + cartella_.filePath(QStringLiteral("log/error_log"));
    Ferma();
    return false;
}

// Asks politely first, so cupsd can close its jobs, and kills it only after 15 seconds. Calling it
// with nothing started does nothing.
void CupsPrivato::Ferma()
{
    if (!cupsd_)
        return;
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(15000)) {
        cupsd_->kill();
        cupsd_->waitForFinished(5000);
    }
    cupsd_.reset();
    // A killed cupsd cannot remove its own socket, and a leftover would satisfy the file test in
    // Avvia before the next scheduler listens.
    QFile::remove(Socket());
}

// A program that is missing, crashes, exits non-zero or outlasts 30 seconds gives false. The
// output, with errors merged in, is filled even for a non-zero exit, but is left untouched when
// the wait fails.
bool CupsPrivato::Esegui(const QString& programma, const QStringList& argomenti, QString* uscita) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Programma(programma), argomenti);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (uscita)
        *uscita = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The place of -E matters: after -p it enables the queue and lets it accept jobs, while before it
// lpadmin would read it as a request for encryption. The scheme of the device URI picks the
// script, so "copia:" runs bin/backend/copia.
bool CupsPrivato::AggiungiCoda(const QString& nome, const QString& ppd) const
{
    QStringList argomenti{QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("copia:") + CartellaLavori()};
    if (!ppd.isEmpty())
        argomenti << QStringLiteral("-P") << ppd;
    return Esegui(QStringLiteral("lpadmin"), argomenti);
}

// The exit code travels inside the URI: uscita 4 gives "guasto:4", from which the script strips
// the scheme before exiting with 4. An empty politica leaves the scheduler's own error policy in
// force.
bool CupsPrivato::AggiungiCodaGuasta(const QString& nome, int uscita, const QString& politica) const
{
    QStringList argomenti{QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("guasto:%1").arg(uscita)};
    if (!politica.isEmpty())
        argomenti << QStringLiteral("-o") << QStringLiteral("printer-error-policy=") + politica;
    return Esegui(QStringLiteral("lpadmin"), argomenti);
}

bool CupsPrivato::AggiungiCodaTrattenuta(const QString& nome) const
{
    // A file left by an earlier Rilascia would let the new queue's jobs through at once.
    QFile::remove(cartella_.filePath(QStringLiteral("via")));
    return Esegui(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("trattenuto:") + CartellaLavori()});
}

// Creating the empty file is enough, since the script tests only that it exists, every 0.1 seconds
// for up to 600 turns. It frees the jobs of every held queue, and later ones too, until
// AggiungiCodaTrattenuta removes it.
bool CupsPrivato::Rilascia() const
{
    QFile via(cartella_.filePath(QStringLiteral("via")));
    return via.open(QIODevice::WriteOnly);
}

bool CupsPrivato::RendiPredefinita(const QString& nome) const
{
    return Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-d"), nome});
}

// Sorting by name gives job order because the numbers are padded: lavoro-000009 comes before
// lavoro-000010, whereas a bare 10 would sort before 9. Half-written copies start with ".lavoro-"
// and do not match.
QStringList CupsPrivato::Lavori() const
{
    QStringList lavori;
    const QDir dir(CartellaLavori());
    for (const QString& f : dir.entryList({QStringLiteral("lavoro-*.pdf")}, QDir::Files, QDir::Name))
        lavori << dir.filePath(f);
    return lavori;
}

// numero is a position from 1 among the files present, not a job number: if job 2 failed and jobs
// 1 and 3 arrived, asking for 2 gives lavoro-000003.pdf. The folder is read at least once even
// with zero seconds; an empty string means time ran out.
QString CupsPrivato::AttendiLavoro(int numero, int secondi) const
{
    const QDeadlineTimer termine(secondi * 1000);
    do {
        const QStringList lavori = Lavori();
        if (lavori.size() >= numero)
            return lavori.at(numero - 1);
        QThread::msleep(50);
    } while (!termine.hasExpired());
    return {};
}

// Unlike Esegui it keeps standard output alone, so warnings do not mix with the text. An empty
// result can mean failure or a program that printed nothing.
QString CupsPrivato::Uscita(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString CupsPrivato::TestoPdf(const QString& pdf, const QStringList& opzioni)
{
    // The final "-" sends the text to standard output, where Uscita reads it, instead of to a file
    // beside the PDF.
    return Uscita(QStringLiteral("pdftotext"), opzioni + QStringList{pdf, QStringLiteral("-")});
}

} // namespace quotello
