// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet window and its grid: the state at opening, the print buttons that appear with
// the focus, the display for each count, the print buffer that keeps older cells, "Cancella
// scheda", and the index and layout rules of the 120 labels.
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmStampa.h"
#include "Generazione.h"

#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <array>

using namespace quotello;

class TestScheda : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Banco> b_;
    FrmStampa* scheda_ = nullptr;

    template <class W> W* C(const QString& nome) { return Controllo<W>(scheda_, nome); }
    QLabel* Etichetta(int e, int o) { return C<QLabel>(QStringLiteral("LblOp%1").arg(10 * (e - 1) + o)); }

    // Each cell of the grid shows S(e,o) inside the counts and nothing outside them.
    void VerificaGriglia(const Scheda& s, int esercizi, int operazioni)
    {
        for (int e = 1; e <= MaxEsercizi; ++e)
            for (int o = 1; o <= MaxOperazioni; ++o) {
                const bool mostrata = e <= esercizi && o <= operazioni;
                const QString attesa = mostrata ? Qs(s(e, o).Testo()) : QString();
                QCOMPARE(Etichetta(e, o)->text(), attesa);
            }
    }

    // The sheets the window generated, its counts and the print buffer.
    const Schede& S() const { return scheda_->SchedeGenerate(); }
    Conteggi N() const { return scheda_->ConteggiAttuali(); }
    const Scheda& Buffer() const { return b_->servizi.SchedaStampa; }

private slots:
    // The worksheet window opened as the start window opens it, level 2 and the sign kind.
    void init()
    {
        b_ = std::make_unique<Banco>();
        scheda_ = b_->ApriScheda(2, 1);
        QVERIFY(scheda_);
    }

    void cleanup()
    {
        scheda_ = nullptr;
        b_.reset();
    }

    void apertura()
    {
        QCOMPARE(scheda_->windowTitle(), QStringLiteral("VISUALIZZAZIONE SCHEDA"));
        QCOMPARE(C<QLabel>("Label2")->text(), QStringLiteral("Numeri da 30 a 60"));
        QCOMPARE(C<QLabel>("Label1")->text(), QStringLiteral(" Calcola il segno"));
        QCOMPARE(N().esercizi, 12);
        QCOMPARE(N().operazioni, 10);
        // A whole sheet of the sign kind is generated, none of it shown.
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                QCOMPARE(S().alunni(e, o).Testo().size(), std::size_t(LunghezzaRigaAlunni));
                QCOMPARE(Etichetta(e, o)->text(), QString());
            }
        QVERIFY(C<QRadioButton>("Opt3")->isChecked());
        QVERIFY(C<QRadioButton>("Opt10")->isChecked());
        QVERIFY(C<QPushButton>("CmdStampaAlunni")->isHidden());
        QVERIFY(C<QPushButton>("CmdStampaDocenti")->isHidden());
        QCOMPARE(C<QPushButton>("CmdStampaAlunni")->text(), QStringLiteral("STAMPA SCHEDA "));
        QCOMPARE(QApplication::focusWidget(), C<QWidget>("Opt10"));
    }

    void pulsanteStampaAlFocus_data()
    {
        QTest::addColumn<int>("tab"); // 0: mouse press on the view button instead
        QTest::addColumn<QString>("vista");
        QTest::addColumn<bool>("alunni");
        QTest::addColumn<bool>("docenti");
        QTest::newRow("Tab fino agli alunni") << 2 << "CmdSchedaAlunni" << true << false;
        QTest::newRow("Tab fino ai docenti") << 3 << "CmdSchedaDocenti" << true << true;
        QTest::newRow("pressione sugli alunni") << 0 << "CmdSchedaAlunni" << true << false;
        QTest::newRow("pressione sui docenti") << 0 << "CmdSchedaDocenti" << false << true;
    }

    void pulsanteStampaAlFocus()
    {
        QFETCH(int, tab);
        QFETCH(QString, vista);
        QFETCH(bool, alunni);
        QFETCH(bool, docenti);
        const Scheda buffer = Buffer();
        if (tab == 0)
            QTest::mousePress(C<QPushButton>(vista), Qt::LeftButton);
        for (int i = 0; i < tab; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        QCOMPARE(QApplication::focusWidget(), C<QWidget>(vista));
        QCOMPARE(C<QPushButton>("CmdStampaAlunni")->isVisible(), alunni);
        QCOMPARE(C<QPushButton>("CmdStampaDocenti")->isVisible(), docenti);
        // The focus alone shows nothing and copies nothing.
        QCOMPARE(Etichetta(1, 1)->text(), QString());
        QVERIFY(Buffer() == buffer);
        if (tab == 0)
            QTest::mouseRelease(C<QPushButton>(vista), Qt::LeftButton);
    }

    void ordineTab()
    {
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));
        QVERIFY(Clic(scheda_, "CmdSchedaDocenti"));
        C<QWidget>("Opt10")->setFocus();
        // Each option group is one stop, at its selected option.
        const QStringList ordine{"Opt3",
                                 "CmdStampaAlunni",
                                 "CmdSchedaAlunni",
                                 "CmdSchedaDocenti",
                                 "CmdStampaDocenti",
                                 "CmdRicomincia",
                                 "Command1",
                                 "Opt10"};
        for (const QString& atteso : ordine) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), atteso);
        }
        // The arrow keys still move within a group, selecting as they go.
        C<QWidget>("Opt3")->setFocus();
        QTest::keyClick(C<QWidget>("Opt3"), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Opt2"));
        QVERIFY(C<QRadioButton>("Opt2")->isChecked());
        QCOMPARE(N().esercizi, 8);
        QVERIFY(Clic(scheda_, "Opt5"));
        C<QWidget>("Command1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Opt5"));
    }

    void visualizzazione_data()
    {
        QTest::addColumn<QString>("esercizi");
        QTest::addColumn<QString>("operazioni");
        QTest::addColumn<QString>("vista");
        QTest::addColumn<int>("numEsercizi");
        QTest::addColumn<int>("numOperazioni");
        QTest::newRow("alunni 12x10") << "Opt3"
                                      << "Opt10"
                                      << "CmdSchedaAlunni" << 12 << 10;
        QTest::newRow("docenti 4x5") << "Opt1"
                                     << "Opt5"
                                     << "CmdSchedaDocenti" << 4 << 5;
        QTest::newRow("alunni 8x10") << "Opt2"
                                     << "Opt10"
                                     << "CmdSchedaAlunni" << 8 << 10;
        QTest::newRow("docenti 12x5") << "Opt3"
                                      << "Opt5"
                                      << "CmdSchedaDocenti" << 12 << 5;
    }

    void visualizzazione()
    {
        QFETCH(QString, esercizi);
        QFETCH(QString, operazioni);
        QFETCH(QString, vista);
        QFETCH(int, numEsercizi);
        QFETCH(int, numOperazioni);
        const Scheda alunni = S().alunni;
        const Scheda docenti = S().docenti;
        const Scheda& sorgente = vista == "CmdSchedaAlunni" ? alunni : docenti;

        QVERIFY(Clic(scheda_, esercizi));
        QVERIFY(Clic(scheda_, operazioni));
        QCOMPARE(N().esercizi, numEsercizi);
        QCOMPARE(N().operazioni, numOperazioni);
        // Options only set the counts: nothing generated, nothing shown.
        QVERIFY(S().alunni == alunni);
        QCOMPARE(Etichetta(1, 1)->text(), QString());

        // The other sheet first: the display replaces the whole grid.
        QVERIFY(Clic(scheda_, vista == "CmdSchedaAlunni" ? "CmdSchedaDocenti" : "CmdSchedaAlunni"));
        QVERIFY(Clic(scheda_, vista));
        VerificaGriglia(sorgente, numEsercizi, numOperazioni);
        for (int e = 1; e <= numEsercizi; ++e)
            for (int o = 1; o <= numOperazioni; ++o)
                QVERIFY(Buffer()(e, o) == sorgente(e, o));
        // Showing again generates nothing.
        QVERIFY(Clic(scheda_, vista));
        VerificaGriglia(sorgente, numEsercizi, numOperazioni);
        QVERIFY(S().alunni == alunni);
        QVERIFY(S().docenti == docenti);
    }

    void bufferConservaCelle()
    {
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));
        const Scheda prima = Buffer();
        QVERIFY(Clic(scheda_, "Opt1"));
        QVERIFY(Clic(scheda_, "CmdRicomincia"));
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));

        VerificaGriglia(S().alunni, 4, 10);
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o)
                QVERIFY(Buffer()(e, o) == (e <= 4 ? S().alunni(e, o) : prima(e, o)));
        // The new four exercises differ from the first sheet, the rest of the sheet did not change.
        int cambiate = 0;
        for (int e = 1; e <= 4; ++e)
            for (int o = 1; o <= 10; ++o)
                cambiate += S().alunni(e, o) != prima(e, o);
        QVERIFY(cambiate > 0);
    }

    void cancellaScheda()
    {
        QVERIFY(Clic(scheda_, "CmdSchedaDocenti"));
        QVERIFY(Clic(scheda_, "CmdSchedaAlunni"));
        QVERIFY(Clic(scheda_, "Opt2"));
        QVERIFY(Clic(scheda_, "Opt5"));
        const Scheda buffer = Buffer();
        const Scheda alunni = S().alunni;

        QVERIFY(Clic(scheda_, "CmdRicomincia"));
        QVERIFY(C<QPushButton>("CmdStampaAlunni")->isHidden());
        QVERIFY(C<QPushButton>("CmdStampaDocenti")->isHidden());
        VerificaGriglia(S().alunni, 0, 0);
        QCOMPARE(N().esercizi, 8);
        QCOMPARE(N().operazioni, 5);
        QVERIFY(C<QRadioButton>("Opt2")->isChecked());
        QVERIFY(C<QRadioButton>("Opt5")->isChecked());
        QVERIFY(Buffer() == buffer);
        // Generated with the counts in force: the cells beyond them keep the older lines.
        int cambiate = 0;
        for (int e = 1; e <= 12; ++e)
            for (int o = 1; o <= 10; ++o) {
                if (e <= 8 && o <= 5)
                    cambiate += S().alunni(e, o) != alunni(e, o);
                else
                    QVERIFY(S().alunni(e, o) == alunni(e, o));
            }
        QVERIFY(cambiate > 0);
    }

    // Operation o of exercise e in label 10(e-1)+o at left 105+2175c, top Y(b)+210(o-1), 2145x225
    // twips, on the client area below the menu bar.
    void regoleDellaGriglia()
    {
        constexpr std::array<int, 3> Y{990, 3195, 5385};
        auto px = [](int twip) { return twip / 15; };
        QWidget* area = C<QWidget>("AreaCliente");
        const int menu = scheda_->findChild<QMenuBar*>()->height();
        QCOMPARE(area->geometry(), QRect(0, menu, px(11910), px(8340)));
        QCOMPARE(scheda_->size(), QSize(px(11910), px(8340) + menu));
        QList<QLabel*> etichette;
        for (QLabel* l : scheda_->findChildren<QLabel*>())
            if (l->objectName().startsWith("LblOp"))
                etichette.append(l);
        QCOMPARE(etichette.size(), 120);
        for (int e = 1; e <= 12; ++e) {
            const int c = (e - 1) % 4;
            const int fascia = (e - 1) / 4;
            for (int o = 1; o <= 10; ++o) {
                QLabel* l = C<QLabel>(QStringLiteral("LblOp%1").arg(10 * (e - 1) + o));
                QVERIFY(l);
                QCOMPARE(l->parentWidget(), area);
                QCOMPARE(l->geometry(),
                         QRect(px(105 + 2175 * c), px(Y[fascia] + 210 * (o - 1)), px(2145), px(225)));
                QVERIFY(l->autoFillBackground());
                QCOMPARE(l->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
                QVERIFY(QFontInfo(l->font()).fixedPitch());
            }
        }
    }
};

QTEST_MAIN(TestScheda)
#include "test_scheda.moc"
