// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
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
            QSignalSpy fine(&b.programma, &Programma::Terminato);
            inizio = b.AvviaProgramma();
            QVERIFY(inizio);
            scheda = b.ApriDaInizio(QStringLiteral("Command3"));
            QVERIFY(scheda);
            for (const char* nome :
                 {"CmdSchedaAlunni", "CmdStampaAlunni", "CmdSchedaDocenti", "CmdStampaDocenti"})
                QVERIFY(Clic(scheda, nome));
            QCOMPARE(stampanti.fatte.size(), std::size_t(2));
            for (const auto& s : stampanti.fatte)
                QCOMPARE(s->chiamate.back().tipo, Chiamata::EndDoc);
            QVERIFY(Clic(scheda, "Command1"));
            QVERIFY(QTest::qWaitForWindowActive(inizio));
            QVERIFY(Clic(inizio, "Command7"));
            QCOMPARE(fine.count(), 1);
            EliminaRimandate();
        }
        QVERIFY(!inizio);
        QVERIFY(!scheda);
    }
};

QTEST_MAIN(TestSessione)
#include "test_sessione.moc"
