// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Every print case, driven through the windows with a seeded source, hashed: the grid after each
// display and every call each printer received (faces, sizes, places, texts, the end or the
// cancelled document) and every message shown. Three programs each go through every level and
// kind in turn, so that the print buffer carries cells from one opening and one count to the
// next; then the page with no Courier face and with a fault at each of its calls. The figure was
// taken from release 1.1.0: a change that means to alter a sheet or a page must take a new one.
// Beside it, a reference in the tree (impronte.txt) keeps a hash of each action's grid and
// printer calls, each fault of the first program and each list of faces of the others, with the
// text of the first few: a difference is named by its program, opening and action (or fault),
// and there by its label, printer call or message, as it was and as it is.
#include "Banco.h"
#include "Impronta.h"
#include "Riferimento.h"
#include "StampanteRegistrata.h"

#include <QComboBox>
#include <QLabel>

#include <sstream>
#include <string>

using namespace quotello;

namespace {

// What a teacher does in one opening of the worksheet window, in order.
const char* const Azioni[] = {
    "fuoco:CmdSchedaAlunni",
    "CmdStampaAlunni",
    "CmdSchedaAlunni",
    "CmdStampaAlunni",
    "Opt1",
    "Opt5",
    "CmdRicomincia",
    "CmdSchedaDocenti",
    "CmdStampaDocenti",
    "Opt3",
    "CmdSchedaAlunni",
    "CmdStampaAlunni",
    "CmdStampaDocenti",
    "Opt2",
    "Opt10",
    "CmdRicomincia",
    "fuoco:CmdSchedaDocenti",
    "CmdStampaDocenti",
    "CmdSchedaDocenti",
    "CmdStampaAlunni",
};

} // namespace

class TestImpronte : public QObject {
    Q_OBJECT

    GuardiaMessaggi guardia_;
    test::Impronta impronta_;
    test::Riferimento riferimento_{QUOTELLO_RIFERIMENTO};
    std::string voce_;

    void Griglia(QWidget* scheda)
    {
        for (int i = 1; i <= 120; ++i) {
            const std::string testo =
                Controllo<QLabel>(scheda, QStringLiteral("LblOp%1").arg(i))->text().toStdString();
            impronta_.Aggiungi(testo);
            voce_ += "LblOp" + std::to_string(i) + ": " + testo + '\n';
        }
    }

    void Stampanti(StampantiRegistrate& stampanti)
    {
        int n = 0;
        for (const auto& s : stampanti.fatte) {
            std::ostringstream testo;
            for (const Chiamata& c : s->chiamate)
                testo << c << '\n';
            impronta_.Aggiungi(testo.str());
            voce_ += "printer " + std::to_string(++n) + ":\n" + testo.str();
        }
        stampanti.fatte.clear();
    }

    void Messaggio(const QString& testo)
    {
        impronta_.Aggiungi(testo.toStdString());
        voce_ += "message: " + testo.toStdString() + '\n';
    }

    // The texts since the last item, as an item of the readable reference.
    void Voce(const std::string& etichetta, bool conTesto)
    {
        riferimento_.Voce(etichetta, voce_, conTesto);
        voce_.clear();
    }

    // The bench of one program, with the source seeded and the clock scripted.
    struct Programma {
        explicit Programma(int seme) : fonte(test::FonteSeminata(seme))
        {
            servizi.stampante = stampanti.Fabbrica();
        }
        StampantiRegistrate stampanti;
        GeneratoreCasuale fonte;
        Finestre finestre;
        Servizi servizi{fonte, finestre};
        quotello::Programma programma{servizi};
    };

    // The worksheet window opened from the start window with this kind and level button.
    static FrmStampa* Apri(Programma& p, int tipo, int livello)
    {
        auto* inizio = p.programma.Inizio();
        if (!inizio || !QTest::qWaitForWindowActive(inizio))
            return nullptr;
        Controllo<QComboBox>(inizio, QStringLiteral("Combo1"))->setCurrentIndex(tipo);
        if (!Clic(inizio, QStringLiteral("Command%1").arg(livello)))
            return nullptr;
        auto* scheda = p.programma.Scheda();
        return scheda && QTest::qWaitForWindowActive(scheda) ? scheda : nullptr;
    }

private slots:
    void ogniCasoDiStampa()
    {
        for (int seme = 1; seme <= 3; ++seme) {
            Programma p(seme);
            p.programma.Avvia();
            for (int tipo = 0; tipo < 3; ++tipo) {
                for (int livello = 1; livello <= 4; ++livello) {
                    FrmStampa* scheda = Apri(p, tipo, livello);
                    QVERIFY(scheda);
                    int numero = 0;
                    for (const char* azione : Azioni) {
                        ++numero;
                        const QString a = QString::fromLatin1(azione);
                        if (a.startsWith(QLatin1String("fuoco:"))) {
                            // Tab until the view button has the focus, which alone shows its print button.
                            auto* bersaglio = Controllo<QWidget>(scheda, a.mid(6));
                            for (int tab = 0; tab < 12 && QApplication::focusWidget() != bersaglio; ++tab)
                                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                            QVERIFY2(QApplication::focusWidget() == bersaglio, azione);
                        } else {
                            QVERIFY2(Clic(scheda, a), azione);
                        }
                        Griglia(scheda);
                        Stampanti(p.stampanti);
                        Voce("seed " + std::to_string(seme) + ", kind " + std::to_string(tipo + 1) +
                                 ", level " + std::to_string(livello) + ", action " + std::to_string(numero) +
                                 " " + azione,
                             seme == 1 && tipo == 0 && livello == 1 && numero <= 4);
                    }
                    QVERIFY(ChiudiVia(scheda, QStringLiteral("Command1")));
                    EliminaRimandate();
                }
            }
            // The last opening's buffer: the teachers' sheet of level 4, 12 by 10.
            FrmStampa* scheda = Apri(p, 2, 4);
            QVERIFY(scheda);
            QVERIFY(Clic(scheda, QStringLiteral("CmdSchedaAlunni")));
            QVERIFY(Clic(scheda, QStringLiteral("CmdSchedaDocenti")));
            int gruppo = 0;
            for (const QStringList& fonts :
                 {QStringList{"Courier"}, QStringList{"Arial", "COURIER NEW"}, QStringList{},
                  QStringList{"courier", "Courier New", "Courier"}}) {
                ++gruppo;
                p.stampanti.fonts.clear();
                for (const QString& f : fonts)
                    p.stampanti.fonts.push_back(f.toStdString());
                for (int guasto = 0; guasto <= 260; ++guasto) {
                    p.stampanti.guastoAllaChiamata = guasto;
                    ChiusoreMessaggi chiusore;
                    QVERIFY(Clic(scheda,
                                 QString::fromLatin1(guasto % 2 ? "CmdStampaAlunni" : "CmdStampaDocenti")));
                    for (const QString& t : chiusore.Testi())
                        Messaggio(t);
                    Stampanti(p.stampanti);
                    // The first program's faults one an item, the others' one a list of faces.
                    const std::string fattiSu =
                        "seed " + std::to_string(seme) + ", faces " + std::to_string(gruppo);
                    if (seme == 1)
                        Voce(fattiSu + ", fault at call " + std::to_string(guasto),
                             guasto < 2 && gruppo == 1);
                    else if (guasto == 260)
                        Voce(fattiSu, false);
                }
            }
            QVERIFY(ChiudiVia(scheda, QStringLiteral("Command1")));
            EliminaRimandate();
        }
        const std::string diverso = riferimento_.Confronto();
        QVERIFY2(diverso.empty(), diverso.c_str());
        QCOMPARE(impronta_.Valore(), std::uint64_t(13542111672741024040u));
    }
};

QTEST_MAIN(TestImpronte)
#include "test_impronte.moc"
