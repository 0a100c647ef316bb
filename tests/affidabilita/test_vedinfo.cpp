// The companion program of the start window's "?" menu, in the ways it can be there and not
// start: " File mancante" comes exactly when vedinfo.exe cannot be started, once per use, and
// nothing else changes: the start window stays visible with its list selection and the focus,
// the background stays behind, no worksheet window opens, the shared state is untouched.
// (A vedinfo.exe missing from PATH, and one that starts, are cases of the start window's own
// tests.)
#include "Banco.h"
#include "Chiusore.h"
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

bool Scrivi(const QString& percorso, const QByteArray& testo, QFile::Permissions permessi)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size() && f.setPermissions(permessi);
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
        case Presenza::NonEseguibile: QVERIFY(Scrivi(prima.filePath(nome), script, SoloLettura)); break;
        case Presenza::Cartella: QVERIFY(QDir(prima.path()).mkdir(nome)); break;
        case Presenza::InterpreteMancante:
            QVERIFY(Scrivi(prima.filePath(nome), "#!" + QFile::encodeName(prima.filePath("sh")) + "\n",
                           Eseguibile));
            break;
        case Presenza::EsceConErrore: QVERIFY(Scrivi(prima.filePath(nome), script, Eseguibile)); break;
        case Presenza::NonEseguibilePoiEseguibile:
            QVERIFY(Scrivi(prima.filePath(nome), script, SoloLettura));
            QVERIFY(Scrivi(seconda.filePath(nome), script, Eseguibile));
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
        const Modulo2 prima_ = b.m;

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
        QCOMPARE(chiusore.testi, attesi);
        if (parte) {
            auto avvii = [&segno] {
                QFile letto(segno);
                return letto.open(QIODevice::ReadOnly) ? letto.readAll().count('\n') : 0;
            };
            QTRY_COMPARE(avvii(), 2);
        } else {
            QVERIFY(!QFile::exists(segno));
        }

        QVERIFY(inizio->isVisible());
        QVERIFY(inizio->Caricata());
        QCOMPARE(lista->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), lista);
        auto* sfondo = b.finestre.Trova<FrmSfondo>();
        QVERIFY(sfondo && sfondo->isVisible() && !sfondo->isEnabled());
        QVERIFY(!b.finestre.Trova<FrmStampa>());
        QCOMPARE(b.finestre.Caricate().size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(b.m.Livello, prima_.Livello);
        QCOMPARE(b.m.TipoDa, prima_.TipoDa);
        QCOMPARE(b.m.DescrLivello, prima_.DescrLivello);
        QCOMPARE(b.m.DescrTipo, prima_.DescrTipo);
        QVERIFY(b.m.SchedaAlunni == prima_.SchedaAlunni);
        QVERIFY(b.m.SchedaStampa == prima_.SchedaStampa);
    }
};

QTEST_MAIN(TestVedinfo)
#include "test_vedinfo.moc"
