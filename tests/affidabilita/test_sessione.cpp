// A short scripted session of the whole program, small enough to run under valgrind: start,
// open the worksheet window, display both sheets, print both on a recording printer, close it,
// leave the program; every window gone at the end.
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "StampanteRegistrata.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace quotello;

class TestSessione : public QObject {
    Q_OBJECT

private slots:
    void sessione()
    {
        StampantiRegistrate stampanti;
        QPointer<FrmInizio> inizio;
        QPointer<FrmStampa> scheda;
        {
            Banco b;
            b.servizi.stampante = stampanti.Fabbrica();
            QSignalSpy fine(&b.finestre, &Finestre::NessunaFinestraCaricata);
            inizio = b.AvviaProgramma();
            QVERIFY(inizio);
            QTest::mouseClick(Controllo<QPushButton>(inizio, QStringLiteral("Command3")), Qt::LeftButton);
            scheda = b.finestre.Trova<FrmStampa>();
            QVERIFY(scheda && QTest::qWaitForWindowActive(scheda));
            for (const char* nome :
                 {"CmdSchedaAlunni", "CmdStampaAlunni", "CmdSchedaDocenti", "CmdStampaDocenti"})
                QTest::mouseClick(Controllo<QPushButton>(scheda, QString::fromLatin1(nome)), Qt::LeftButton);
            QCOMPARE(stampanti.fatte.size(), std::size_t(2));
            for (const auto& s : stampanti.fatte)
                QCOMPARE(s->chiamate.back().tipo, Chiamata::EndDoc);
            QTest::mouseClick(Controllo<QPushButton>(scheda, QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowActive(inizio));
            QTest::mouseClick(Controllo<QPushButton>(inizio, QStringLiteral("Command7")), Qt::LeftButton);
            QCOMPARE(fine.count(), 1);
            EliminaRimandate();
        }
        QVERIFY(!inizio);
        QVERIFY(!scheda);
    }
};

QTEST_MAIN(TestSessione)
#include "test_sessione.moc"
