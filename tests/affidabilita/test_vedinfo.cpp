// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The companion program of the start window's "?" menu, in the ways it can be there and not
// start: " File mancante" comes exactly when vedinfo.exe cannot be started, once per use, and
// nothing else changes: the start window stays visible with its list selection and the focus,
// the background stays behind, no worksheet window opens, the shared state is untouched.
// Where the bare name is looked for: the program's private folder first, then PATH, and the
// current folder only when PATH names it. (A vedinfo.exe missing from PATH, and one that starts,
// are cases of the start window's own tests.)
#include "Banco.h"
#include "FileDiProva.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace quotello;

namespace {

enum class Presenza {
    NonEseguibile,
    Cartella,
    InterpreteMancante,
    EsceConErrore,
    NonEseguibilePoiEseguibile
};

constexpr auto Eseguibile = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto SoloLettura = QFile::ReadOwner | QFile::WriteOwner;

// The folders of a search: the program's private folder, two PATH folders, the current folder
// and one inside it; a row puts vedinfo.exe in some of them.
struct Cartelle {
    QTemporaryDir radice;
    QString Posto(const QString& nome) const { return radice.filePath(nome); }
    bool Prepara()
    {
        QDir d(radice.path());
        return radice.isValid() && d.mkpath("privata") && d.mkpath("a") && d.mkpath("b") &&
               d.mkpath("corrente/dentro");
    }
};

// A companion that writes down which copy it is and the startup tokens it was handed.
QByteArray Segnante(const QString& segno, const QString& quale)
{
    return "#!/bin/sh\nprintf '%s|%s|%s\\n' '" + quale.toUtf8() +
           "' \"${DESKTOP_STARTUP_ID-}\" \"${XDG_ACTIVATION_TOKEN-}\" >> '" + QFile::encodeName(segno) +
           "'\n";
}

} // namespace

class TestVedinfo : public QObject {
    Q_OBJECT

private slots:
    void vedinfo_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("parte");
        QTest::newRow("presente ma non eseguibile") << int(Presenza::NonEseguibile) << false;
        QTest::newRow("una cartella con quel nome") << int(Presenza::Cartella) << false;
        QTest::newRow("interprete mancante") << int(Presenza::InterpreteMancante) << false;
        QTest::newRow("parte ed esce subito con errore") << int(Presenza::EsceConErrore) << true;
        QTest::newRow("non eseguibile nella prima cartella, eseguibile nella seconda")
            << int(Presenza::NonEseguibilePoiEseguibile) << true;
    }

    void vedinfo()
    {
        QFETCH(int, forma);
        QFETCH(bool, parte);

        // Two PATH folders of our own: only what the row puts there can be found.
        QTemporaryDir prima, seconda;
        QVERIFY(prima.isValid() && seconda.isValid());
        const QString segno = seconda.filePath(QStringLiteral("avvii"));
        const QByteArray script = "#!/bin/sh\necho $$ >> '" + QFile::encodeName(segno) + "'\nexit 3\n";
        const QString nome = QStringLiteral("vedinfo.exe");
        switch (static_cast<Presenza>(forma)) {
        case Presenza::NonEseguibile: QVERIFY(ScriviFile(prima.filePath(nome), script, SoloLettura)); break;
        case Presenza::Cartella: QVERIFY(QDir(prima.path()).mkdir(nome)); break;
        case Presenza::InterpreteMancante:
            QVERIFY(ScriviFile(prima.filePath(nome), "#!" + QFile::encodeName(prima.filePath("sh")) + "\n",
                               Eseguibile));
            break;
        case Presenza::EsceConErrore: QVERIFY(ScriviFile(prima.filePath(nome), script, Eseguibile)); break;
        case Presenza::NonEseguibilePoiEseguibile:
            QVERIFY(ScriviFile(prima.filePath(nome), script, SoloLettura));
            QVERIFY(ScriviFile(seconda.filePath(nome), script, Eseguibile));
            break;
        }
        const QByteArray percorso = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(prima.path()) + ':' + QFile::encodeName(seconda.path()));

        Banco b;
        auto* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* lista = Controllo<QComboBox>(inizio, QStringLiteral("Combo1"));
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex(), 2);
        const Scheda buffer = b.servizi.SchedaStampa;

        // Two uses in a row, by the menu bar itself: one box for each when it cannot start.
        auto* barra = Controllo<QMenuBar>(inizio, QStringLiteral("BarraMenu"));
        auto* info = Controllo<QAction>(inizio, QStringLiteral("mnuInfo"));
        QVERIFY(barra && info);
        ChiusoreMessaggi chiusore;
        for (int volta = 0; volta < 2; ++volta) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(info).center());
            QVERIFY(QTest::qWaitForWindowActive(inizio));
        }
        qputenv("PATH", percorso);

        const QStringList attesi =
            parte ? QStringList{}
                  : QStringList{QStringLiteral(" File mancante"), QStringLiteral(" File mancante")};
        QCOMPARE(chiusore.Testi(), attesi);
        if (parte) {
            QTRY_COMPARE(RigheFile(segno).size(), 2);
        } else {
            QVERIFY(!QFile::exists(segno));
        }

        QVERIFY(inizio->isVisible());
        QCOMPARE(b.programma.Inizio(), inizio);
        QCOMPARE(lista->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), lista);
        QCOMPARE(b.Aperte(), QStringList({"frmSfondo", "FrmInizio"}));
        auto* sfondo = b.programma.Sfondo();
        QVERIFY(sfondo->isVisible() && !sfondo->isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(b.servizi.SchedaStampa == buffer);
    }

    void trova_data()
    {
        QTest::addColumn<QStringList>("eseguibili");
        // In "a" a folder named vedinfo.exe, elsewhere a file that is not executable.
        QTest::addColumn<QStringList>("altri");
        QTest::addColumn<QByteArray>("percorso");
        QTest::addColumn<QString>("atteso");
        const QStringList nessuno;
        QTest::newRow("la cartella privata prima del PATH")
            << QStringList{"privata", "a"} << nessuno << QByteArray("a") << "privata";
        QTest::newRow("le cartelle del PATH nel loro ordine")
            << QStringList{"a", "b"} << nessuno << QByteArray("b:a") << "b";
        QTest::newRow("nella cartella corrente non si cerca")
            << QStringList{"corrente"} << nessuno << QByteArray("a:b") << "";
        QTest::newRow("una voce vuota del PATH nomina la cartella corrente")
            << QStringList{"corrente"} << nessuno << QByteArray("a::b") << "corrente";
        QTest::newRow("un PATH vuoto nomina la cartella corrente")
            << QStringList{"corrente"} << nessuno << QByteArray("") << "corrente";
        QTest::newRow("il punto nel PATH")
            << QStringList{"corrente", "b"} << nessuno << QByteArray("a:.:b") << "corrente";
        QTest::newRow("una cartella relativa del PATH, dalla corrente")
            << QStringList{"corrente/dentro"} << nessuno << QByteArray("dentro") << "corrente/dentro";
        QTest::newRow("non eseguibile nella cartella privata")
            << QStringList{"a"} << QStringList{"privata"} << QByteArray("a") << "a";
        QTest::newRow("una cartella con quel nome nel PATH")
            << QStringList{"b"} << QStringList{"a"} << QByteArray("a:b") << "b";
        QTest::newRow("da nessuna parte")
            << nessuno << QStringList{"privata", "corrente"} << QByteArray("a:b:.") << "";
    }

    void trova()
    {
        QFETCH(QStringList, eseguibili);
        QFETCH(QStringList, altri);
        QFETCH(QByteArray, percorso);
        QFETCH(QString, atteso);
        Cartelle c;
        QVERIFY(c.Prepara());
        const QString nome = QStringLiteral("vedinfo.exe");
        for (const QString& cartella : eseguibili)
            QVERIFY(ScriviFile(QDir(c.Posto(cartella)).filePath(nome), "#!/bin/sh\n", Eseguibile));
        for (const QString& cartella : altri) {
            if (cartella == QLatin1String("a"))
                QVERIFY(QDir(c.Posto(cartella)).mkdir(nome));
            else
                QVERIFY(ScriviFile(QDir(c.Posto(cartella)).filePath(nome), "#!/bin/sh\n", SoloLettura));
        }
        // The row's folders become absolute entries; "", "." and "dentro" stay relative, for the
        // search to take from the current folder.
        QByteArray assoluto;
        for (const QByteArray& voce : percorso.split(':')) {
            const bool relativa = voce.isEmpty() || voce == "." || voce == "dentro";
            assoluto += relativa ? voce : QFile::encodeName(c.Posto(QString::fromLatin1(voce)));
            assoluto += ':';
        }
        assoluto.chop(1);
        const QString trovato = TrovaProgramma(nome, c.Posto("privata"), assoluto, c.Posto("corrente"));
        QCOMPARE(trovato, atteso.isEmpty() ? QString() : QDir(c.Posto(atteso)).filePath(nome));
    }

    // The same rule through the "?" menu, as the program starts the companion: which copy starts,
    // once per use, or " File mancante"; and the startup tokens of Quotello's own start are never
    // handed on.
    void dove_data()
    {
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QString>("percorso"); // "vuota" is a PATH folder with nothing in it
        QTest::addColumn<QString>("avviato");
        QTest::newRow("la cartella privata prima del PATH")
            << QStringList{"privata", "a", "corrente"} << "a:vuota"
            << "privata";
        QTest::newRow("tolto dalla cartella privata, dal PATH") << QStringList{"a", "corrente"} << "vuota:a"
                                                                << "a";
        QTest::newRow("solo nella cartella corrente: mai avviato") << QStringList{"corrente"} << "vuota"
                                                                   << "";
        QTest::newRow("la cartella corrente se il PATH la nomina") << QStringList{"corrente"} << "vuota:."
                                                                   << "corrente";
        QTest::newRow("da nessuna parte") << QStringList{} << "vuota"
                                          << "";
    }

    void dove()
    {
        QFETCH(QStringList, presenti);
        QFETCH(QString, percorso);
        QFETCH(QString, avviato);
        Cartelle c;
        QVERIFY(c.Prepara());
        QVERIFY(QDir(c.radice.path()).mkdir("vuota"));
        const QString segno = c.Posto("avvii");
        for (const QString& cartella : presenti)
            QVERIFY(ScriviFile(QDir(c.Posto(cartella)).filePath("vedinfo.exe"), Segnante(segno, cartella),
                               Eseguibile));
        QByteArray path;
        for (const QString& voce : percorso.split(':'))
            path += (voce == QLatin1String(".") ? QByteArray(".") : QFile::encodeName(c.Posto(voce))) + ':';
        path.chop(1);

        const QByteArray percorsoPrima = qgetenv("PATH");
        const QString correntePrima = QDir::currentPath();
        qputenv("PATH", path);
        qputenv("DESKTOP_STARTUP_ID", "avvio-di-quotello");
        qputenv("XDG_ACTIVATION_TOKEN", "gettone-di-quotello");
        QVERIFY(QDir::setCurrent(c.Posto("corrente")));
        Banco b;
        b.finestre.CartellaPrivata(c.Posto("privata"));
        auto* inizio = b.AvviaProgramma();
        ChiusoreMessaggi chiusore;
        if (inizio) {
            Controllo<QAction>(inizio, QStringLiteral("mnuInfo"))->trigger();
            Controllo<QAction>(inizio, QStringLiteral("mnuInfo"))->trigger();
        }
        QDir::setCurrent(correntePrima);
        qputenv("PATH", percorsoPrima);
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        QVERIFY(inizio);

        if (avviato.isEmpty()) {
            QCOMPARE(chiusore.Testi(),
                     (QStringList{QStringLiteral(" File mancante"), QStringLiteral(" File mancante")}));
            QCOMPARE(RigheFile(segno), QStringList{});
        } else {
            QCOMPARE(chiusore.Testi(), QStringList{});
            // Offscreen there is no window manager to hand a token to, and Quotello's own are spent.
            const QString riga = avviato + QStringLiteral("||");
            QTRY_COMPARE(RigheFile(segno), (QStringList{riga, riga}));
        }
        QVERIFY(inizio->isVisible());
    }
};

QTEST_MAIN(TestVedinfo)
#include "test_vedinfo.moc"
