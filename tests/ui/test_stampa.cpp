// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window's print commands against a recording printer: the print buffer decides
// the content and the command the size; printer faults and a missing Courier face give their
// message in the window's message box, and the window and its sheets stay as they were.
#include "Banco.h"
#include "FrmStampa.h"
#include "StampanteRegistrata.h"
#include "TestiStampa.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace quotello;

class TestStampa : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Banco> b_;
    FrmStampa* scheda_ = nullptr;
    // The printers the window asked for, in order.
    StampantiRegistrate stampanti_;

    // The exercise lines with their size, in order: what is printed after the header's two
    // lines and before the footer's size.
    static std::vector<std::pair<std::string, int>> Righe(const StampanteRegistrata& s)
    {
        std::vector<std::pair<std::string, int>> righe;
        int punti = 0, stampe = 0;
        for (const Chiamata& c : s.chiamate) {
            if (c.tipo == Chiamata::FontSize && stampe >= 2 && c.numero == PuntiPiede)
                break;
            if (c.tipo == Chiamata::FontSize)
                punti = c.numero;
            if (c.tipo == Chiamata::Print && ++stampe > 2)
                righe.emplace_back(c.testo, punti);
        }
        return righe;
    }

private slots:
    void init()
    {
        b_ = std::make_unique<Banco>();
        stampanti_ = StampantiRegistrate();
        b_->servizi.stampante = stampanti_.Fabbrica();
        scheda_ = b_->ApriScheda(1, 0);
        QVERIFY(scheda_);
    }

    void cleanup()
    {
        scheda_ = nullptr;
        b_.reset();
    }

    // Pupils' sheet shown, then the teachers': both commands print the teachers' lines, the
    // pupils' command at 12 points and the teachers' at 10, both signed with the same note.
    void ilBufferDecideIlContenutoIlComandoLaDimensione()
    {
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));
        QVERIFY(Clic(scheda_, "CmdSchedaDocenti"));
        for (const auto& [comando, punti] : {std::pair{"CmdStampaAlunni", PuntiRigheAlunni},
                                             std::pair{"CmdStampaDocenti", PuntiRigheAltre}}) {
            QVERIFY(Clic(scheda_, comando));
            QVERIFY(!stampanti_.fatte.empty());
            const StampanteRegistrata& s = *stampanti_.fatte.back();
            const auto righe = Righe(s);
            QCOMPARE(righe.size(), std::size_t(120));
            for (int e = 1, i = 0; e <= 12; ++e)
                for (int o = 1; o <= 10; ++o, ++i) {
                    QCOMPARE(righe[i].first, std::string(scheda_->SchedeGenerate().docenti(e, o).Testo()));
                    QCOMPARE(righe[i].second, punti);
                }
            QCOMPARE(s.chiamate.back().tipo, Chiamata::EndDoc);
            const auto nota = std::find_if(s.chiamate.rbegin(), s.chiamate.rend(),
                                           [](const Chiamata& c) { return c.tipo == Chiamata::Print; });
            QCOMPARE(nota->testo, std::string(NotaPiedeScheda));
        }
    }

    // Nothing displayed since the start: header and footer only.
    void senzaVisualizzazioneSoloIntestazioneEPiede()
    {
        QTest::keyClick(scheda_, Qt::Key_Tab); // the focus alone shows the print button
        QTest::keyClick(scheda_, Qt::Key_Tab);
        QTest::keyClick(scheda_, Qt::Key_Tab);
        auto* stampa = Controllo<QPushButton>(scheda_, QStringLiteral("CmdStampaDocenti"));
        QVERIFY(stampa->isVisible());
        QVERIFY(Clic(scheda_, "CmdStampaDocenti"));
        QCOMPARE(stampanti_.fatte.size(), std::size_t(1));
        std::vector<std::string> stampati;
        for (const Chiamata& c : stampanti_.fatte[0]->chiamate)
            if (c.tipo == Chiamata::Print)
                stampati.push_back(c.testo);
        const std::vector<std::string> attesi{
            std::string(RigaNome), " Calcola numero", std::string(ArgomentoDivisioni),
            std::string(PrefissoLivello) + "Numeri da 1 a 30", std::string(NotaPiedeScheda)};
        QCOMPARE(stampati, attesi);
    }

    // Enter held on a print button prints one page: the key's repeats press nothing, also after
    // the first press showed a message box that Enter closed while still held.
    void invioTenuto_data()
    {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<bool>("conMessaggio");
        QTest::newRow("stampa alunni") << "CmdSchedaAlunni"
                                       << "CmdStampaAlunni" << false;
        QTest::newRow("stampa docenti") << "CmdSchedaDocenti"
                                        << "CmdStampaDocenti" << false;
        QTest::newRow("stampa docenti, dopo il messaggio") << "CmdSchedaDocenti"
                                                           << "CmdStampaDocenti" << true;
    }

    void invioTenuto()
    {
        QFETCH(QString, vista);
        QFETCH(QString, pulsante);
        QFETCH(bool, conMessaggio);
        if (conMessaggio)
            stampanti_.fonts = {"Arial"};
        QVERIFY(Clic(scheda_, vista));
        auto* tasto = Controllo<QPushButton>(scheda_, pulsante);
        QVERIFY(tasto);
        tasto->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), tasto);
        ChiusoreMessaggi chiusore;
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tasto, &premuto);
        QCOMPARE(stampanti_.fatte.size(), std::size_t{1});
        QCOMPARE(chiusore.Testi().size(), conMessaggio ? 1 : 0);
        QTRY_COMPARE(QApplication::focusWidget(), tasto);
        for (int ripetizione = 0; ripetizione < 30; ++ripetizione) {
            QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(tasto, &ripetuto);
        }
        QKeyEvent lasciato(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tasto, &lasciato);
        QCOMPARE(stampanti_.fatte.size(), std::size_t{1});
        QCOMPARE(chiusore.Testi().size(), conMessaggio ? 1 : 0);
        // The next press is a print of its own.
        QApplication::sendEvent(tasto, &premuto);
        QCOMPARE(stampanti_.fatte.size(), std::size_t{2});
    }

    void guastiEFontMancante_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<int>("guasto");
        QTest::addColumn<QString>("messaggio");
        const QString problema = Qs(MessaggioProblemaStampa);
        QTest::newRow("nessun Courier")
            << QStringList{"Arial", "COURIER NEW"} << 0 << Qs(MessaggioFontMancante);
        QTest::newRow("guasto al conteggio dei font") << QStringList{"Courier"} << 1 << problema;
        QTest::newRow("guasto nell'intestazione") << QStringList{"Courier"} << 6 << problema;
        QTest::newRow("guasto a metà delle righe") << QStringList{"Courier"} << 200 << problema;
    }

    // The message once, in the window's box; the window stays, the sheets and the buffer too,
    // and a later print on a sound printer goes through.
    void guastiEFontMancante()
    {
        QFETCH(QStringList, fonts);
        QFETCH(int, guasto);
        QFETCH(QString, messaggio);
        stampanti_.fonts.clear();
        for (const QString& f : fonts)
            stampanti_.fonts.push_back(f.toStdString());
        stampanti_.guastoAllaChiamata = guasto;
        QVERIFY(Clic(scheda_, "CmdSchedaDocenti"));
        const Scheda alunni = scheda_->SchedeGenerate().alunni;
        const Scheda stampa = b_->servizi.SchedaStampa;

        {
            ChiusoreMessaggi chiusore;
            QVERIFY(Clic(scheda_, "CmdStampaDocenti"));
            QCOMPARE(chiusore.Testi(), QStringList{messaggio});
            QCOMPARE(chiusore.Visti()[0].titolo, QStringLiteral("Quotello"));
            QVERIFY(chiusore.Visti()[0].okSoltanto);
        }
        const StampanteRegistrata& s = *stampanti_.fatte.back();
        QCOMPARE(s.chiamate.back().tipo, guasto ? Chiamata::KillDoc : Chiamata::Fonts);
        QCOMPARE(b_->programma.Scheda(), scheda_);
        QVERIFY(scheda_->SchedeGenerate().alunni == alunni);
        QVERIFY(b_->servizi.SchedaStampa == stampa);

        stampanti_.fonts = {"Courier New"};
        stampanti_.guastoAllaChiamata = 0;
        QVERIFY(Clic(scheda_, "CmdStampaDocenti"));
        QCOMPARE(stampanti_.fatte.back()->chiamate.back().tipo, Chiamata::EndDoc);
    }
};

QTEST_MAIN(TestStampa)
#include "test_stampa.moc"
