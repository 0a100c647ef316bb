// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting, driving and removing the private scheduler of the print tests.
#include "CupsPrivato.h"

#include "FileDiProva.h"
#include "SenzaTerminale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <utility>

namespace quotello {
namespace {

// The private scheduler's own backends, one row each: the device a backend offers when the
// scheduler asks (no arguments), what it does with a job, and whether it then delivers the job's
// file into the folder that the device URI names after its scheme.
struct ScriptBackend {
    const char* nome;
    const char* descrizione;
    const char* lavoro;
    bool consegna;
};

constexpr ScriptBackend Backends[] = {
    // Delivers every job (copia:/folder).
    {"copia", "Copia dei lavori di prova", "", true},
    // Fails every job with the exit code named by the device URI (guasto:4), as a printer that is
    // off, jammed or unreachable makes its backend do; after the seconds it names next
    // (guasto:1:3), as a printer that jams halfway through the page.
    {"guasto", "Stampante guasta di prova", R"(guasto=${DEVICE_URI#guasto:}
case $guasto in *:*) sleep "${guasto#*:}" ;; esac
echo "ERROR: stampante di prova guasta" >&2
exit "${guasto%%:*}"
)",
     false},
    // A printer that is off, told by a backend that speaks Italian only (italiano:/folder): it
    // says it is connecting, with the reason every backend sets meanwhile, and gets no further;
    // never longer than a minute.
    {"italiano", "Stampante spenta di prova", R"(echo "STATE: +connecting-to-device" >&2
n=0
while [ $n -lt 600 ]; do echo "INFO: Connessione alla stampante in corso." >&2; sleep 0.1; n=$((n + 1)); done
exit 1
)",
     false},
    // A printer that prints for a long time and counts nothing, as the socket, USB and LPD
    // backends (muto:SECONDS:PAGES:/folder): "Connected to printer." for the whole time it streams
    // the job, SECONDS of it, with no page count, or with all PAGES counted at once at the start,
    // as a PPD filter chain; then it delivers the job.
    {"muto", "Stampante silenziosa di prova", R"(resto=${DEVICE_URI#muto:}
secondi=${resto%%:*}
resto=${resto#*:}
pagine=${resto%%:*}
DEVICE_URI=muto:${resto#*:}
echo "STATE: -connecting-to-device" >&2
if [ "$pagine" -gt 0 ]; then echo "PAGE: total $pagine" >&2; fi
n=0
while [ $n -lt $((secondi * 10)) ]; do echo "INFO: Connected to printer." >&2; sleep 0.1; n=$((n + 1)); done
)",
     true},
    // Holds each job until the file "via" appears next to the jobs' folder (trattenuto:/folder),
    // as a slow printer keeps a job processing; never longer than a minute.
    {"trattenuto", "Stampante lenta di prova", R"(n=0
while [ ! -e "${DEVICE_URI#*:}/../via" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
)",
     true},
};

// Under a temporary name first, so that a reader never sees half a file. The copies and the
// options the scheduler gave the job go beside it, one a line, before it.
constexpr const char* Consegna = R"sh(dir=${DEVICE_URI#*:}
tmp="$dir/.lavoro-$1"
nome="$dir/lavoro-$(printf %06d "$1")"
printf 'copies=%s\n' "$4" > "$tmp.opzioni" && printf '%s\n' "$5" | tr ' ' '\n' >> "$tmp.opzioni" &&
  mv "$tmp.opzioni" "$nome.opzioni" || exit 1
if [ $# -ge 6 ]; then cp "$6" "$tmp" || exit 1; else cat > "$tmp" || exit 1; fi
mv "$tmp" "$nome.pdf"
)sh";

QByteArray Script(const ScriptBackend& b)
{
    QByteArray script = "#!/bin/sh\nif [ $# -eq 0 ]; then\n  echo 'direct ";
    script += b.nome;
    script += " \"Quotello\" \"";
    script += b.descrizione;
    script += "\"'\n  exit 0\nfi\n";
    script += b.lavoro;
    if (b.consegna)
        script += Consegna;
    return script;
}

// A row of the fault table: the CUPS command that breaks the default queue and the one that
// mends it (the queue's name goes last), or the exit code and error policy of a failing backend.
struct ModoGuasto {
    Guasto guasto;
    const char* rompe[2];
    const char* ripara[2];
    int uscitaBackend; // 0: not a backend's fault
    const char* politica;
    int secondi; // how long the backend works on the job before it fails
};

constexpr ModoGuasto ModiGuasto[] = {
    {Guasto::CodaFerma, {"cupsdisable"}, {"cupsenable"}, 0, "", 0},
    {Guasto::CodaCheRifiuta, {"cupsreject"}, {"cupsaccept"}, 0, "", 0},
    {Guasto::NessunaPredefinita, {"lpadmin", "-x"}, {}, 0, "", 0},
    {Guasto::SchedulerSpento, {}, {}, 0, "", 0},
    {Guasto::BackendFallisce, {}, {}, 1, "", 0},
    {Guasto::BackendFallisceLavoroAnnullato, {}, {}, 1, "abort-job", 0},
    {Guasto::BackendFermaLaCoda, {}, {}, 4, "", 0},
    {Guasto::BackendCancellaIlLavoro, {}, {}, 5, "", 0},
    {Guasto::BackendTrattieneIlLavoro, {}, {}, 3, "", 0},
    {Guasto::BackendSiIncastraAMeta, {}, {}, 1, "", 3},
};

const ModoGuasto& Modo(Guasto guasto)
{
    return *std::find_if(std::begin(ModiGuasto), std::end(ModiGuasto),
                         [guasto](const ModoGuasto& m) { return m.guasto == guasto; });
}

// A command of a row as program and arguments, the default queue's name last.
QStringList Comando(const char* const (&parole)[2])
{
    QStringList comando;
    for (const char* parola : parole)
        if (parola)
            comando << QString::fromLatin1(parola);
    if (!comando.isEmpty())
        comando << CupsPrivato::Coda();
    return comando;
}

QString Programma(const QString& nome)
{
    const QString accanto = QStandardPaths::findExecutable(nome, {QStringLiteral(QUOTELLO_CUPS_SBIN)});
    return accanto.isEmpty() ? QStandardPaths::findExecutable(nome) : accanto;
}

// A daemon of the private scheduler goes with the test that started it, even when that test
// dies without its destructors (a crash, a sanitizer's abort, a timeout's kill): nothing of it is
// left running on the machine.
void LegaAlTest(QProcess& p)
{
    const pid_t test = getpid();
    SenzaTerminale(p, [test] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(127);
    });
}

// Where the scheduler's files go: the system's memory file system where there is one. On a
// machine busy writing to its disk, the kernel makes each process that writes files there wait,
// seconds at a time: the scheduler too, as it writes a job's files, and the print then fails on
// the program's own time limits (seen: no answer to the job's creation within 5 s).
QString CartellaDelloScheduler()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    return memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
}

} // namespace

CupsPrivato::CupsPrivato() : cartella_(CartellaDelloScheduler() + QStringLiteral("/quotello-cups-XXXXXX"))
{
    for (const char* nome : {"CUPS_SERVER", "PRINTER", "LPDEST", "HOME"})
        precedenti_.push_back({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
    if (!cartella_.isValid()) {
        errore_ = QStringLiteral("no temporary folder");
        return;
    }
    if (!ScriviConfigurazione())
        return;
    // Everything in this process (libcups, Qt's print support) and every child asks this
    // scheduler; a printer chosen by environment, or the user's own default in ~/.cups/lpoptions,
    // would bypass its default destination. libcups reads HOME once per thread, at its first use.
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    qputenv("HOME", cartella_.filePath(QStringLiteral("casa")).toLocal8Bit());
    cupsSetServer(Socket().toLocal8Bit().constData());
    if (!Avvia())
        return;
    if (!AggiungiCoda(Coda()) || !RendiPredefinita(Coda()))
        errore_ = QStringLiteral("cannot create the default queue");
}

CupsPrivato::~CupsPrivato()
{
    Ferma();
    while (!servizi_.empty()) {
        QProcess& p = *servizi_.back();
        // A stopped process takes its signal only once it goes on.
        kill(static_cast<pid_t>(p.processId()), SIGCONT);
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(5000);
        }
        servizi_.pop_back();
    }
    for (const Variabile& v : precedenti_)
        if (v.cera)
            qputenv(v.nome, v.valore);
        else
            qunsetenv(v.nome);
    cupsSetServer(nullptr);
}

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
    // The filters and the ipp backend run as the scheduler's user, not as root: they must reach
    // their programs and the queue's PPD inside this folder.
    QFile::setPermissions(cartella_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther);
    for (const char* d : {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend",
                          "lavori", "casa", "ipp"})
        if (!radice.mkpath(QString::fromLatin1(d))) {
            errore_ = QStringLiteral("cannot create ") + QString::fromLatin1(d);
            return false;
        }
    // cupsd runs its helpers from ServerBin: the system's own pieces, our backends and the
    // system's ipp backend for the driverless queues.
    const QString sistema = QStringLiteral(QUOTELLO_CUPS_SERVERBIN);
    QFile::link(sistema + QStringLiteral("/backend/ipp"), radice.filePath(QStringLiteral("bin/backend/ipp")));
    for (const char* d : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"}) {
        const QString origine = sistema + QLatin1Char('/') + QString::fromLatin1(d);
        if (QFileInfo::exists(origine))
            QFile::link(origine, radice.filePath(QStringLiteral("bin/") + QString::fromLatin1(d)));
    }
    // Owned by us and closed to others: as root, cupsd then runs it as root, which can write
    // into our private folder.
    for (const ScriptBackend& backend : Backends)
        if (!ScriviFile(radice.filePath(QStringLiteral("bin/backend/") + QString::fromLatin1(backend.nome)),
                        Script(backend), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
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
    if (geteuid() == 0)
        file += "User lp\nGroup lp\nSystemGroup root\n";
    // Its state written down at once, so that a crash loses no more than the test means it to;
    // a backend stuck on a printer that answers nothing ends 5 s after its job is cancelled (30 s
    // by default); every request is logged with its operation.
    const QByteArray conf = QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                           "DirtyCleanInterval 0\nJobKillDelay 5\nAccessLogLevel all\n"
                                           "DefaultAuthType None\nMaxJobs 0\nPreserveJobFiles No\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           "  </Limit>\n</Policy>\n"
                                           // A school's policy: users may print, but not let go
                                           // of a held job (nor change one).
                                           "<Policy senzarilascio>\n"
                                           "  <Limit Release-Job Set-Job-Attributes Restart-Job>\n"
                                           "    Order deny,allow\n    Deny all\n  </Limit>\n"
                                           "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                                           // A queue that wants a teacher's password to print.
                                           "<Policy conpassword>\n"
                                           "  <Limit Create-Job Print-Job Send-Document>\n"
                                           "    AuthType Basic\n    Require user maestra\n"
                                           "    Order deny,allow\n  </Limit>\n"
                                           "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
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

bool CupsPrivato::Avvia()
{
    if (cupsd_)
        return true;
    cupsd_ = std::make_unique<QProcess>();
    if (orologio_ != 0) {
        // libfaketime moves the scheduler's wall clock alone; its waits keep the real pace.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUOTELLO_LIBFAKETIME));
        ambiente.insert(QStringLiteral("FAKETIME"),
                        QStringLiteral("%1%2").arg(orologio_ > 0 ? "+" : "").arg(orologio_));
        ambiente.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        cupsd_->setProcessEnvironment(ambiente);
    }
    cupsd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd_->setStandardOutputFile(QProcess::nullDevice());
    LegaAlTest(*cupsd_);
    cupsd_->start(Programma(QStringLiteral("cupsd")),
                  {QStringLiteral("-f"), QStringLiteral("-c"),
                   cartella_.filePath(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                   cartella_.filePath(QStringLiteral("conf/cups-files.conf"))});
    if (!cupsd_->waitForStarted(10000)) {
        errore_ = QStringLiteral("cupsd does not start: ") + cupsd_->errorString();
        cupsd_.reset();
        return false;
    }
    const QDeadlineTimer termine(30000);
    while (!termine.hasExpired()) {
        QString uscita;
        if (cupsd_->state() != QProcess::Running)
            break;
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

bool CupsPrivato::SpostaOrologio(int secondi)
{
    orologio_ = secondi;
    Ferma();
    return Avvia();
}

void CupsPrivato::Ferma()
{
    if (!cupsd_)
        return;
    Scongela();
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(15000)) {
        cupsd_->kill();
        cupsd_->waitForFinished(5000);
    }
    cupsd_.reset();
    QFile::remove(Socket());
}

bool CupsPrivato::Congela()
{
    if (!cupsd_ || kill(static_cast<pid_t>(cupsd_->processId()), SIGSTOP) != 0)
        return false;
    congelato_ = true;
    return true;
}

bool CupsPrivato::Scongela()
{
    if (!congelato_)
        return true;
    congelato_ = false;
    return cupsd_ && kill(static_cast<pid_t>(cupsd_->processId()), SIGCONT) == 0;
}

bool CupsPrivato::Schianta()
{
    if (!cupsd_)
        return false;
    Scongela();
    cupsd_->kill();
    cupsd_->waitForFinished(5000);
    cupsd_.reset();
    QFile::remove(Socket());
    // What it kept of finished jobs stays; the unfinished ones are lost.
    const QDir spool(cartella_.filePath(QStringLiteral("spool")));
    for (const QString& f : spool.entryList({QStringLiteral("d*")}, QDir::Files)) {
        const QString numero = f.mid(1, f.indexOf(QLatin1Char('-')) - 1);
        QFile::remove(spool.filePath(f));
        QFile::remove(spool.filePath(QStringLiteral("c") + numero));
    }
    QFile::remove(cartella_.filePath(QStringLiteral("cache/job.cache")));
    return true;
}

QList<int> CupsPrivato::NumeriInAttesa() const
{
    QList<int> numeri;
    ipp_t* richiesta = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    for (ipp_attribute_t* a = ippFindAttribute(risposta, "job-id", IPP_TAG_INTEGER); a;
         a = ippFindNextAttribute(risposta, "job-id", IPP_TAG_INTEGER))
        numeri << ippGetInteger(a, 0);
    ippDelete(risposta);
    return numeri;
}

int CupsPrivato::Richieste(const QString& operazione) const
{
    QFile registro(cartella_.filePath(QStringLiteral("log/access_log")));
    if (!registro.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray cercata = ' ' + operazione.toLatin1() + ' ';
    int n = 0;
    while (!registro.atEnd())
        n += registro.readLine().contains(cercata) ? 1 : 0;
    return n;
}

bool CupsPrivato::Esegui(const QString& programma, const QStringList& argomenti, QString* uscita) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    SenzaTerminale(p);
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

bool CupsPrivato::AggiungiCoda(const QString& nome, const QString& ppd) const
{
    QStringList argomenti{QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("copia:") + CartellaLavori()};
    if (!ppd.isEmpty())
        argomenti << QStringLiteral("-P") << ppd;
    return Esegui(QStringLiteral("lpadmin"), argomenti);
}

bool CupsPrivato::AggiungiCodaGuasta(const QString& nome, int uscita, const QString& politica,
                                     int secondi) const
{
    QString uri = QStringLiteral("guasto:%1").arg(uscita);
    if (secondi > 0)
        uri += QStringLiteral(":%1").arg(secondi);
    QStringList argomenti{QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"), uri};
    if (!politica.isEmpty())
        argomenti << QStringLiteral("-o") << QStringLiteral("printer-error-policy=") + politica;
    return Esegui(QStringLiteral("lpadmin"), argomenti);
}

bool CupsPrivato::AggiungiCodaTrattenuta(const QString& nome) const
{
    QFile::remove(cartella_.filePath(QStringLiteral("via")));
    return Esegui(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("trattenuto:") + CartellaLavori()});
}

bool CupsPrivato::AggiungiCodaSpenta(const QString& nome, const QString& classe) const
{
    if (!Esegui(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("italiano:") + CartellaLavori()}))
        return false;
    return classe.isEmpty() ||
           (Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-c"), classe}) &&
            Esegui(QStringLiteral("cupsenable"), {classe}) && Esegui(QStringLiteral("cupsaccept"), {classe}));
}

bool CupsPrivato::AggiungiCodaMuta(const QString& nome, int secondi, int pagineDiColpo) const
{
    return Esegui(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("muto:%1:%2:").arg(secondi).arg(pagineDiColpo) + CartellaLavori()});
}

bool CupsPrivato::Rilascia() const
{
    QFile via(cartella_.filePath(QStringLiteral("via")));
    return via.open(QIODevice::WriteOnly);
}

bool CupsPrivato::RendiPredefinita(const QString& nome) const
{
    return Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-d"), nome});
}

bool CupsPrivato::Rompi(Guasto guasto)
{
    const ModoGuasto& modo = Modo(guasto);
    if (guasto == Guasto::SchedulerSpento) {
        Ferma();
        return true;
    }
    if (modo.uscitaBackend)
        return AggiungiCodaGuasta(CodaGuasta(), modo.uscitaBackend, QString::fromLatin1(modo.politica),
                                  modo.secondi) &&
               RendiPredefinita(CodaGuasta());
    const QStringList comando = Comando(modo.rompe);
    return Esegui(comando.first(), comando.mid(1));
}

bool CupsPrivato::Ripara(Guasto guasto)
{
    const QStringList comando = Comando(Modo(guasto).ripara);
    bool riparato = true;
    if (guasto == Guasto::SchedulerSpento)
        riparato = Avvia();
    else if (guasto == Guasto::NessunaPredefinita)
        riparato = AggiungiCoda(Coda());
    else if (!comando.isEmpty())
        riparato = Esegui(comando.first(), comando.mid(1));
    return riparato && RendiPredefinita(Coda());
}

bool CupsPrivato::DopoLaPresa(Guasto guasto)
{
    return Modo(guasto).uscitaBackend != 0;
}

bool CupsPrivato::Ripristina()
{
    if (!Scongela() || (orologio_ != 0 && !SpostaOrologio(0)) || !Avvia())
        return false;
    Rilascia();
    Esegui(QStringLiteral("cancel"), {QStringLiteral("-a")});
    // The scheduler's own list, asked over IPP: lpstat's output is in the user's language.
    ipp_t* richiesta = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    QStringList code;
    for (ipp_attribute_t* a = ippFindAttribute(risposta, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(risposta, "printer-name", IPP_TAG_NAME))
        code << QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(risposta);
    for (const QString& coda : std::as_const(code))
        if (coda != Coda())
            Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-x"), coda});
    return AggiungiCoda(Coda()) && RendiPredefinita(Coda()) &&
           Esegui(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), Coda(), QStringLiteral("-o"),
                   QStringLiteral("printer-op-policy=default"), QStringLiteral("-o"),
                   QStringLiteral("job-hold-until-default=no-hold")}) &&
           Esegui(QStringLiteral("cupsenable"), {Coda()}) && Esegui(QStringLiteral("cupsaccept"), {Coda()});
}

namespace {

// A port of the loopback that nothing listens on now.
int PortaLibera()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    int porta = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) == 0)
        porta = ntohs(indirizzo.sin_port);
    if (s >= 0)
        close(s);
    return porta;
}

} // namespace

QProcess* CupsPrivato::Servizio(const QString& programma, const QStringList& argomenti,
                                const QByteArray& pronto)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(ambienteServizi_);
    p->setStandardOutputFile(QProcess::nullDevice());
    LegaAlTest(*p);
    p->start(Programma(programma), argomenti);
    if (!p->waitForStarted(10000)) {
        errore_ = programma + QStringLiteral(" does not start: ") + p->errorString();
        return nullptr;
    }
    QByteArray letto;
    const QDeadlineTimer termine(20000);
    while (!pronto.isEmpty() && !letto.contains(pronto) && p->state() == QProcess::Running &&
           !termine.hasExpired()) {
        p->waitForReadyRead(100);
        letto += p->readAllStandardError();
    }
    if (p->state() != QProcess::Running || (!pronto.isEmpty() && !letto.contains(pronto))) {
        errore_ = programma + QStringLiteral(" did not come up: ") + QString::fromLocal8Bit(letto);
        return nullptr;
    }
    // What it says later is not read: it goes nowhere rather than fill a pipe.
    p->closeReadChannel(QProcess::StandardError);
    servizi_.push_back(std::move(p));
    return servizi_.back().get();
}

bool CupsPrivato::AvviaBus()
{
    if (bus_)
        return true;
    const QDir radice(cartella_.path());
    // The simulator connects to the system bus at its start even with DNS-SD off, and ends when
    // there is none; with a bus and no Avahi on it, it waits for Avahi and goes on meanwhile.
    // A bus of our own where anyone may own a name and send anything: only the simulators use it.
    const QString bus = radice.filePath(QStringLiteral("bus"));
    const QByteArray configurazione =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n  <type>system</type>\n  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
                       "    <allow own=\"*\"/>\n    <allow send_type=\"method_call\"/>\n"
                       "    <allow send_type=\"signal\"/>\n    <allow send_type=\"method_return\"/>\n"
                       "    <allow send_type=\"error\"/>\n    <allow receive_type=\"method_call\"/>\n"
                       "    <allow receive_type=\"method_return\"/>\n    <allow receive_type=\"error\"/>\n"
                       "    <allow receive_type=\"signal\"/>\n  </policy>\n</busconfig>\n")
            .arg(bus)
            .toLocal8Bit();
    const QString file = radice.filePath(QStringLiteral("bus.conf"));
    if (!ScriviFile(file, configurazione, QFile::ReadOwner | QFile::WriteOwner)) {
        errore_ = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    ambienteServizi_ = QProcessEnvironment::systemEnvironment();
    ambienteServizi_.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
    // It prints its address once it listens.
    if (!Servizio(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                   QStringLiteral("--print-address=2"), QStringLiteral("--config-file=") + file},
                  "unix:path="))
        return false;
    bus_ = true;
    return true;
}

QString CupsPrivato::CartellaIpp(const QString& nome) const
{
    return cartella_.filePath(QStringLiteral("ipp/") + nome);
}

bool CupsPrivato::AggiungiStampanteIpp(const QString& nome, double secondi)
{
    if (!AvviaBus())
        return false;
    const QDir radice(cartella_.path());
    const QString cartella = CartellaIpp(nome);
    // The printer's work: it takes its time.
    const QString comando = cartella + QStringLiteral(".sh");
    const QByteArray testo = QStringLiteral("#!/bin/sh\nsleep %1\n").arg(secondi).toLocal8Bit();
    if (!radice.mkpath(cartella) ||
        !ScriviFile(comando, testo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        errore_ = QStringLiteral("cannot prepare the simulator of ") + nome;
        return false;
    }
    const int porta = PortaLibera();
    // PDF in, as most driverless printers take it: the page that arrives can be read back. The
    // queue is made from its address, so it announces itself nowhere (-r off).
    const QStringList argomenti{QStringLiteral("-r"),
                                QStringLiteral("off"),
                                QStringLiteral("-p"),
                                QString::number(porta),
                                QStringLiteral("-n"),
                                QStringLiteral("localhost"),
                                QStringLiteral("-s"),
                                QString::number(std::max(1, static_cast<int>(60 / std::max(secondi, 1.0)))),
                                QStringLiteral("-f"),
                                QStringLiteral("application/pdf"),
                                QStringLiteral("-k"),
                                QStringLiteral("-d"),
                                cartella,
                                QStringLiteral("-c"),
                                comando,
                                QStringLiteral("Quotello ") + nome};
    QProcess* simulatore = porta ? Servizio(QStringLiteral("ippeveprinter"), argomenti, {}) : nullptr;
    if (!simulatore)
        return false;
    simulatori_.insert(nome, {simulatore, argomenti});
    // The queue asks the simulator what it is: wait until it answers.
    const QString uri = QStringLiteral("ipp://localhost:%1/ipp/print").arg(porta);
    const QDeadlineTimer termine(20000);
    while (!termine.hasExpired()) {
        if (Esegui(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                    QStringLiteral("-m"), QStringLiteral("everywhere")}))
            return true;
        QThread::msleep(100);
    }
    errore_ = QStringLiteral("no driverless queue for ") + uri;
    return false;
}

bool CupsPrivato::SpegniStampanteIpp(const QString& nome, bool bloccata)
{
    const auto trovato = simulatori_.find(nome);
    if (trovato == simulatori_.end())
        return false;
    QProcess* p = trovato->processo;
    if (bloccata)
        return kill(static_cast<pid_t>(p->processId()), SIGSTOP) == 0;
    p->kill();
    p->waitForFinished(5000);
    return true;
}

bool CupsPrivato::RiaccendiStampanteIpp(const QString& nome)
{
    const auto trovato = simulatori_.find(nome);
    if (trovato == simulatori_.end())
        return false;
    QProcess* p = trovato->processo;
    if (p->state() == QProcess::Running)
        return kill(static_cast<pid_t>(p->processId()), SIGCONT) == 0;
    const QStringList argomenti = trovato->argomenti;
    std::erase_if(servizi_, [p](const std::unique_ptr<QProcess>& s) { return s.get() == p; });
    QProcess* nuovo = Servizio(QStringLiteral("ippeveprinter"), argomenti, {});
    if (!nuovo)
        return false;
    simulatori_[nome].processo = nuovo;
    return true;
}

QString CupsPrivato::InAttesa() const
{
    QString uscita;
    Esegui(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-o")}, &uscita);
    return uscita.trimmed();
}

QStringList CupsPrivato::Lavori() const
{
    QStringList lavori;
    const QDir dir(CartellaLavori());
    for (const QString& f : dir.entryList({QStringLiteral("lavoro-*.pdf")}, QDir::Files, QDir::Name))
        lavori << dir.filePath(f);
    return lavori;
}

QStringList CupsPrivato::OpzioniLavoro(const QString& lavoro)
{
    QString nome = lavoro;
    nome.replace(QRegularExpression(QStringLiteral("\\.pdf$")), QStringLiteral(".opzioni"));
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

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

QString CupsPrivato::Uscita(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    SenzaTerminale(p);
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString CupsPrivato::TestoPdf(const QString& pdf, const QStringList& opzioni)
{
    return Uscita(QStringLiteral("pdftotext"), opzioni + QStringList{pdf, QStringLiteral("-")});
}

} // namespace quotello
