// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Both desktop programs as a terminal meets them: the version and the help answered there with no
// screen at all, a clear message and code 1 where no screen answers (never Qt's abort), and the
// session's end (SIGTERM, SIGHUP, SIGINT) an orderly exit with code 0 from either program.
#include "SenzaTerminale.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// A display number no X server of this machine answers on.
QString DisplaySpento()
{
    // A display counts as free only if both its socket and its lock file are absent: with X97
    // present and nothing for 98, the answer is ":98". An empty string means that every number up
    // to 999 is taken.
    for (int n = 97; n < 1000; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return {};
}

// How one run ended. `codice` is an exit code only for a program that exited by itself; it stays
// -1 after a death by signal, a value no row of the table expects.
struct Esito {
    bool finito = false;
    int codice = -1;
    QString uscita;
    QString errori;
};

// Runs `programma` with the session's screens taken away, and `ambiente` added.
Esito Esegui(const QString& programma, const QStringList& argomenti, const QStringList& ambiente)
{
    QProcess p;
    quotello::SenzaTerminale(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before `ambiente` is applied, so that a row can put DISPLAY or WAYLAND_DISPLAY back
    // with its own value. An inherited QT_QPA_PLATFORM=offscreen would let the program start with
    // no screen, and the rows expecting code 1 would fail.
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        env.remove(QString::fromLatin1(nome));
    // Split at the first equals sign only: "DISPLAY=:97" gives DISPLAY and ":97", and a value that
    // holds further equals signs stays whole.
    for (const QString& voce : ambiente)
        env.insert(voce.section(QLatin1Char('='), 0, 0), voce.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(programma, argomenti);
    Esito e;
    // False also when the program could not be started, so callers look at `finito` before they
    // trust the other fields.
    e.finito = p.waitForFinished(20000);
    if (!e.finito) {
        p.kill();
        // Waits again after the kill, so that the process is gone before its status and output are
        // read.
        p.waitForFinished();
    }
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.uscita = QString::fromLocal8Bit(p.readAllStandardOutput());
    e.errori = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

// Maps the names used in the rows to the paths set by the build. Any name other than "quotello"
// gives the classroom program.
QString Programma(const QString& nome)
{
    return nome == QLatin1String("quotello") ? QStringLiteral(QUOTELLO_PROGRAMMA)
                                             : QStringLiteral(QUOTELLO_CLASSE);
}

} // namespace

// The table-driven tests run each case on both programs. `initTestCase` runs first and fills the
// shared display name; if it fails, Qt Test runs none of the tests.
class TestAvvio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(cartella_.isValid());
        spento_ = DisplaySpento();
        QVERIFY(!spento_.isEmpty());
    }

    // What the terminal reads, exactly; `{spento}` and `{cartella}` stand for the display that
    // does not answer and a runtime folder with no compositor in it.
    void Terminale_data()
    {
        // The columns' order and types must match the values streamed into each row below, and
        // their names those fetched in `Terminale`.
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QStringList>("ambiente");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("uscita");
        QTest::addColumn<QString>("errori");
        const QString versione = QStringLiteral("^%1 \\d+\\.\\d+\\.\\d+\\n$");
        const QString nessuno = QStringLiteral(
            "^%1: non posso aprire le finestre: la sessione non indica nessuno schermo \\(DISPLAY e "
            "WAYLAND_DISPLAY sono vuote\\)\\. Avvia il programma dal menu del desktop, o da un "
            "terminale aperto nel desktop\\.\\n$");
        // The braces are escaped because this text is a regular expression, where a bare brace can
        // open a repetition. `Terminale` therefore looks for the placeholder with its backslashes,
        // unlike the plain one in `ambiente`.
        const QString spento = QStringLiteral(
            "^%1: non posso aprire le finestre: lo schermo \\{spento\\} non risponde\\. Avvia il "
            "programma dal menu del desktop, o da un terminale aperto nel desktop\\.\\n$");
        for (const QString& p : {QStringLiteral("quotello"), QStringLiteral("quotello-classe")}) {
            QTest::addRow("%s --version senza schermo", qPrintable(p))
                << p << QStringList{QStringLiteral("--version")} << QStringList{} << 0 << versione.arg(p)
                << QStringLiteral("^$");
            QTest::addRow("%s --version con schermo spento", qPrintable(p))
                << p << QStringList{QStringLiteral("--version")}
                << QStringList{QStringLiteral("DISPLAY={spento}")} << 0 << versione.arg(p)
                << QStringLiteral("^$");
            // The dot must cross line ends here, which the match option set in `Terminale` allows.
            // With no closing anchor, the help may go on after the version's line.
            QTest::addRow("%s --help senza schermo", qPrintable(p))
                << p << QStringList{QStringLiteral("--help")} << QStringList{} << 0
                << QStringLiteral("^Uso: %1.*\\n  --version +la versione\\n").arg(p) << QStringLiteral("^$");
            QTest::addRow("%s senza schermo", qPrintable(p))
                << p << QStringList{} << QStringList{} << 1 << QStringLiteral("^$") << nessuno.arg(p);
            QTest::addRow("%s con lo schermo spento", qPrintable(p))
                << p << QStringList{} << QStringList{QStringLiteral("DISPLAY={spento}")} << 1
                << QStringLiteral("^$") << spento.arg(p);
            // A Wayland client looks for its socket in XDG_RUNTIME_DIR. Pointing that at the empty
            // temporary folder keeps a real compositor of the same name from answering.
            QTest::addRow("%s con un compositore che non c'è", qPrintable(p))
                << p << QStringList{}
                << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-9"),
                               QStringLiteral("XDG_RUNTIME_DIR={cartella}")}
                << 1 << QStringLiteral("^$")
                << QStringLiteral("^%1: non posso aprire le finestre: il desktop wayland-9 non risponde\\. "
                                  "Avvia il programma dal menu del desktop, o da un terminale aperto nel "
                                  "desktop\\.\\n$")
                       .arg(p);
        }
    }

    void Terminale()
    {
        QFETCH(QString, programma);
        QFETCH(QStringList, argomenti);
        QFETCH(QStringList, ambiente);
        QFETCH(int, codice);
        QFETCH(QString, uscita);
        QFETCH(QString, errori);
        for (QString& voce : ambiente)
            voce.replace(QStringLiteral("{spento}"), spento_)
                .replace(QStringLiteral("{cartella}"), cartella_.path());
        // Escaped because the display's name goes into a pattern and must match literally.
        errori.replace(QStringLiteral("\\{spento\\}"), QRegularExpression::escape(spento_));
        const Esito e = Esegui(Programma(programma), argomenti, ambiente);
        QVERIFY2(e.finito, "the program did not end within 20 s");
        QVERIFY2(e.codice == codice, qPrintable(QStringLiteral("exit code %1, expected %2; it wrote: %3")
                                                    .arg(e.codice)
                                                    .arg(codice)
                                                    .arg((e.uscita + e.errori).left(400))));
        // The patterns are built only now, once the placeholder in `errori` has its value.
        const QRegularExpression attesaUscita(uscita, QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression attesiErrori(errori, QRegularExpression::DotMatchesEverythingOption);
        QVERIFY2(
            attesaUscita.match(e.uscita).hasMatch(),
            qPrintable(
                QStringLiteral("standard output \"%1\", expected /%2/").arg(e.uscita.left(400), uscita)));
        QVERIFY2(attesiErrori.match(e.errori).hasMatch(),
                 qPrintable(
                     QStringLiteral("standard error \"%1\", expected /%2/").arg(e.errori.left(400), errori)));
    }

    // Both programs come from one build: one version.
    void StessaVersione()
    {
        const Esito a = Esegui(Programma(QStringLiteral("quotello")), {QStringLiteral("--version")}, {});
        const Esito b =
            Esegui(Programma(QStringLiteral("quotello-classe")), {QStringLiteral("--version")}, {});
        // Compares what follows the first space, since the names differ: "quotello 1.2.3" leaves
        // "1.2.3".
        QCOMPARE(a.uscita.section(QLatin1Char(' '), 1), b.uscita.section(QLatin1Char(' '), 1));
        // Two programs that printed nothing would compare equal above; this makes sure there was a
        // version to compare.
        QVERIFY(!a.uscita.section(QLatin1Char(' '), 1).trimmed().isEmpty());
    }

    // A logout's signal, or Ctrl+C, once the window is on the screen: either program exits of its
    // own with 0, as its own exit does, rather than being killed by the signal.
    void FineDellaSessione_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("segnale");
        for (const auto& [p, f] :
             {std::pair{QStringLiteral("quotello"), QStringLiteral("FrmInizio")},
              std::pair{QStringLiteral("quotello-classe"), QStringLiteral("FinestraClasse")}})
            for (const auto& [nome, s] :
                 {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGHUP", SIGHUP}, std::pair{"SIGINT", SIGINT}})
                QTest::addRow("%s %s", qPrintable(p), nome) << p << f << int(s);
    }

    void FineDellaSessione()
    {
        QFETCH(QString, programma);
        QFETCH(QString, finestra);
        QFETCH(int, segnale);
        QProcess p;
        quotello::SenzaTerminale(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Makes Qt log its painting to standard error, the only sign this test has from outside
        // that the window has been drawn.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
        p.setProcessEnvironment(env);
        p.start(Programma(programma), {});
        QVERIFY(p.waitForStarted());
        // The window's first picture has gone to the screen: the program waits for the teacher.
        const QRegularExpression dipinta(
            QStringLiteral("needing flush in [^\\n]*name ?= ?\"%1\"").arg(finestra));
        // Output arrives in pieces that may cut a line in two, so the match is tried on everything
        // gathered so far.
        QByteArray registro;
        // Signalling earlier could reach the program before it handles signals, and the default
        // action would kill it. The wait keeps this test's event loop running and ends at the
        // first match.
        const bool mostrata = QTest::qWaitFor(
            [&] {
                registro += p.readAllStandardError();
                return dipinta.match(QString::fromLocal8Bit(registro)).hasMatch();
            },
            60000);
        QVERIFY2(mostrata, registro.right(1000).constData());
        QCOMPARE(kill(static_cast<pid_t>(p.processId()), segnale), 0);
        // A program still running is killed before the check below, because a failed check returns
        // from the function at once.
        const bool finito = p.waitForFinished(10000);
        if (!finito)
            p.kill();
        QVERIFY2(finito, "the program was still running 10 s after the signal");
        // Comes before the code's comparison: an exit code means something only after a normal
        // exit.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("killed by the signal (exit code %1)").arg(p.exitCode())));
        QCOMPARE(p.exitCode(), 0);
    }

private:
    QTemporaryDir cartella_;
    QString spento_;
};

// Needs no screen itself: a core application is enough for the processes and the event loop used
// here.
QTEST_GUILESS_MAIN(TestAvvio)
#include "test_avvio.moc"
