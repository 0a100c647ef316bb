// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printing plugin is found: in the installed program's private folder, or beside the
// program as in the build folder. A missing plugin, a file of its name that is no plugin and a Qt
// plugin of another kind under its name are refused with the printer's failure, which the print
// commands show as their message. libcups is mapped only once the plugin is loaded, Qt's print
// support never, and the program itself starts without either.
#include "LibrerieMappate.h"
#include "SenzaTerminale.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QStringList LibrerieMappate(qint64 pid)
{
    QStringList trovate;
    for (const std::string& libreria :
         quotello::LibrerieMappate(std::to_string(pid), {"libQt6PrintSupport", "libcups", "libqoffscreen"}))
        trovate << QString::fromStdString(libreria);
    return trovate;
}

bool Copia(const QString& da, const QString& a)
{
    QDir().mkpath(QFileInfo(a).path());
    return QFile::copy(da, a);
}

} // namespace

// Whether Qt's painting log shows the start window's first picture sent to the screen: the top
// level's flush that follows the parts drawn into the start window (named by its object name, as
// the log names a widget). Qt 6.4 names the window in a flush line of its own, Qt 6.8 does not.
bool PrimaImmagineDellInizio(const QString& registro)
{
    static const QRegularExpression marcata(QStringLiteral("needing flush in [^\\n]*name ?= ?\"([^\"]*)\""));
    QString ultimaFinestra;
    for (const QString& riga : registro.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = marcata.match(riga); m.hasMatch())
            ultimaFinestra = m.captured(1);
        else if (riga.contains(QLatin1String("Flushing top level")) &&
                 ultimaFinestra == QLatin1String("FrmInizio"))
            return true;
    }
    return false;
}

class TestCaricamento : public QObject {
    Q_OBJECT

private slots:
    void Cerca_data()
    {
        QTest::addColumn<QString>("dove"); // the folder of the file, from the tree's root
        QTest::addColumn<QString>("cosa"); // what stands there under the plugin's name
        QTest::addColumn<bool>("trovata");
        const QString privata = QStringLiteral("bin/" QUOTELLO_PRIVATA_DAL_PROGRAMMA);
        QTest::newRow("InstallatoNellaCartellaPrivata") << privata << "plugin" << true;
        QTest::newRow("AccantoAlProgramma") << "bin"
                                            << "plugin" << true;
        QTest::newRow("Mancante") << QString() << QString() << false;
        QTest::newRow("FileCheNonEUnPlugin") << privata << "testo" << false;
        QTest::newRow("PluginQtDiAltroTipo") << privata << "altro" << false;
    }

    void Cerca()
    {
        QFETCH(QString, dove);
        QFETCH(QString, cosa);
        QFETCH(bool, trovata);
        QTemporaryDir radice;
        QVERIFY(radice.isValid());
        const QString programma = radice.filePath(QStringLiteral("bin/carica_stampante"));
        QVERIFY(Copia(QStringLiteral(QUOTELLO_CARICA_STAMPANTE), programma));
        if (!dove.isEmpty()) {
            const QString plugin =
                QDir(radice.filePath(dove)).filePath(QFileInfo(QUOTELLO_PLUGIN).fileName());
            if (cosa == QLatin1String("plugin")) {
                QVERIFY(Copia(QStringLiteral(QUOTELLO_PLUGIN), plugin));
            } else if (cosa == QLatin1String("altro")) {
                const QString offscreen = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                          QStringLiteral("/platforms/libqoffscreen.so");
                QVERIFY2(Copia(offscreen, plugin), qPrintable(offscreen));
            } else {
                QDir().mkpath(QFileInfo(plugin).path());
                QFile testo(plugin);
                QVERIFY(testo.open(QIODevice::WriteOnly));
                testo.write("non sono una libreria\n");
            }
        }

        QProcess figlio;

        quotello::SenzaTerminale(figlio);
        figlio.setProgram(programma);
        // Started from elsewhere: only the program's own folder counts, never the current one.
        figlio.setWorkingDirectory(QDir::tempPath());
        figlio.start();
        QVERIFY(figlio.waitForFinished(60000));
        QCOMPARE(figlio.exitStatus(), QProcess::NormalExit);
        QVERIFY2(figlio.exitCode() == 0, figlio.readAllStandardError().constData());
        const QStringList righe =
            QString::fromLocal8Bit(figlio.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY2(righe.size() >= 3, qPrintable(righe.join(QLatin1Char('|'))));
        QCOMPARE(righe[0], QStringLiteral("prima: "));
        if (trovata) {
            // libcups comes with the plugin; Qt's print support is never needed.
            QCOMPARE(righe[1], QStringLiteral("dopo: libcups"));
            QCOMPARE(righe[2], QStringLiteral("stampante"));
        } else {
            QCOMPARE(righe[1], QStringLiteral("dopo: "));
            QVERIFY2(righe[2].startsWith(QLatin1String("errore: modulo di stampa non caricato")),
                     qPrintable(righe[2]));
        }
    }

    // Up to its start window, the program maps neither: its libraries are read once the start
    // window's first picture has gone to the screen (Qt's painting log tells it), when the
    // program has nothing left to do but wait for the teacher.
    void ProgrammaSenzaStampa()
    {
        QProcess programma;
        quotello::SenzaTerminale(programma);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
        programma.setProcessEnvironment(ambiente);
        programma.setProgram(QStringLiteral(QUOTELLO_PROGRAMMA));
        programma.start();
        QVERIFY(programma.waitForStarted());
        QByteArray registro;
        const bool mostrata = QTest::qWaitFor(
            [&] {
                registro += programma.readAllStandardError();
                return PrimaImmagineDellInizio(QString::fromLocal8Bit(registro));
            },
            60000);
        const QStringList mappate = LibrerieMappate(programma.processId());
        programma.kill();
        programma.waitForFinished();
        QVERIFY2(mostrata, registro.right(2000).constData());
        QCOMPARE(mappate, QStringList{QStringLiteral("libqoffscreen")});
    }

    // A logout's signal, or Ctrl+C, ends the program as "ESCI" does: it exits of its own, with 0,
    // rather than being killed by the signal.
    void FineDellaSessione_data()
    {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void FineDellaSessione()
    {
        QFETCH(int, segnale);
        QProcess programma;
        quotello::SenzaTerminale(programma);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
        programma.setProcessEnvironment(ambiente);
        programma.setProgram(QStringLiteral(QUOTELLO_PROGRAMMA));
        programma.start();
        QVERIFY(programma.waitForStarted());
        QByteArray registro;
        const bool mostrata = QTest::qWaitFor(
            [&] {
                registro += programma.readAllStandardError();
                return PrimaImmagineDellInizio(QString::fromLocal8Bit(registro));
            },
            60000);
        QVERIFY2(mostrata, registro.right(2000).constData());
        QCOMPARE(kill(static_cast<pid_t>(programma.processId()), segnale), 0);
        const bool finito = programma.waitForFinished(10000);
        if (!finito)
            programma.kill();
        QVERIFY(finito);
        QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programma.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCaricamento)
#include "test_caricamento.moc"
