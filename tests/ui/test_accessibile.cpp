// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the three windows: every button, option, list, label and frame
// of the windows names itself with the text it shows (a picture, a shape or an untitled frame
// with a name of its own), in every state the windows go through; every window is read as a
// window with its name, every command of the menu bars with a name that says what it does, and
// every control the keyboard stops on with a name; and Qt's own texts in Italian, with the
// translation loaded as the program loads it.
#include "Banco.h"
#include "Controlli.h"
#include "FrmInfo.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "Traduzione.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace quotello;

namespace {

QString Nome(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

// The text a control shows, or "" when it shows only a picture or a drawing and must carry a
// name of its own.
QString TestoMostrato(QWidget* w)
{
    if (auto* p = qobject_cast<QAbstractButton*>(w))
        return p->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->pixmap().isNull() ? l->text() : QString();
    return {};
}

bool ParlaIlControllo(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) ||
           qobject_cast<QGroupBox*>(w) || qobject_cast<Forma*>(w);
}

bool SoloDisegno(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    return qobject_cast<Forma*>(w) || (l && !l->pixmap().isNull()) ||
           (qobject_cast<QGroupBox*>(w) && TestoMostrato(w).isEmpty());
}

// The windows' own controls (they carry an object name; Qt's inner widgets do not) whose
// accessible name is not what they show. An empty grid label has nothing to say.
QStringList NomiSbagliati(QWidget* finestra, bool haControlli = true)
{
    QStringList sbagliati;
    int visti = 0;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!ParlaIlControllo(w) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        ++visti;
        const QString nome = Nome(w);
        const bool giusto = SoloDisegno(w) ? !nome.trimmed().isEmpty() : nome == TestoMostrato(w);
        if (!giusto)
            sbagliati
                << QStringLiteral("%1 shows '%2', named '%3'").arg(w->objectName(), TestoMostrato(w), nome);
    }
    if (haControlli && visti == 0)
        sbagliati << QStringLiteral("no control found in %1").arg(finestra->objectName());
    return sbagliati;
}

} // namespace

class TestAccessibile : public QObject {
    Q_OBJECT

    // A window of a row, open and active.
    QWidget* Apri(Banco& b, const QString& finestra, std::unique_ptr<FrmInfo>& info)
    {
        FrmInizio* inizio = b.AvviaProgramma();
        if (!inizio || finestra == QLatin1String("inizio"))
            return inizio;
        if (finestra == QLatin1String("sfondo"))
            return b.programma.Sfondo();
        if (finestra == QLatin1String("informazioni")) {
            info = std::make_unique<FrmInfo>();
            info->show();
            info->activateWindow();
            return QTest::qWaitForWindowActive(info.get()) ? info.get() : nullptr;
        }
        return b.ApriScheda(2, 1);
    }

private slots:
    void initTestCase() { QVERIFY2(TraduzioneQt(*qApp), "qtbase_it not found in Qt's translations folder"); }

    void nomiDeiControlli_data()
    {
        QTest::addColumn<QString>("stato");
        QTest::newRow("start window at start") << "inizio";
        QTest::newRow("start window, third kind chosen") << "inizio-terza-voce";
        QTest::newRow("worksheet window at opening") << "scheda";
        QTest::newRow("worksheet window, teachers' sheet shown") << "docenti";
        QTest::newRow("worksheet window, 4 exercises of 5 pupils' operations") << "alunni-4-5";
    }

    void nomiDeiControlli()
    {
        QFETCH(QString, stato);
        Banco b;
        auto* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* finestra = inizio;
        if (stato == QLatin1String("inizio-terza-voce")) {
            auto* lista = Controllo<QComboBox>(inizio, "Combo1");
            QVERIFY(lista);
            QTest::keyClick(lista, Qt::Key_End);
            QCOMPARE(lista->currentIndex(), 2);
        } else if (stato != QLatin1String("inizio")) {
            finestra = b.ApriScheda(2, 1);
            QVERIFY(finestra);
            if (stato == QLatin1String("docenti")) {
                QVERIFY(Clic(finestra, "CmdSchedaDocenti"));
            } else if (stato == QLatin1String("alunni-4-5")) {
                QVERIFY(Clic(finestra, "Opt1"));
                QVERIFY(Clic(finestra, "Opt5"));
                QVERIFY(Clic(finestra, "CmdSchedaAlunni"));
            }
        }
        const QStringList sbagliati = NomiSbagliati(finestra) + NomiSbagliati(b.programma.Sfondo(), false);
        QVERIFY2(sbagliati.isEmpty(), qPrintable(sbagliati.join(QLatin1Char('\n'))));
        // The states really reached what they were meant to: names were read from shown texts.
        if (stato == QLatin1String("docenti")) {
            auto* ultima = Controllo<QLabel>(finestra, "LblOp120");
            QVERIFY(ultima && !ultima->text().isEmpty());
            QCOMPARE(Nome(ultima), ultima->text());
            auto* stampa = Controllo<QPushButton>(finestra, "CmdStampaDocenti");
            QVERIFY(stampa && stampa->isVisible());
        }
    }

    void finestre_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("nome");
        QTest::newRow("start window") << "inizio"
                                      << "STAMPA SCHEDE";
        QTest::newRow("worksheet window") << "scheda"
                                          << "VISUALIZZAZIONE SCHEDA";
        QTest::newRow("background") << "sfondo"
                                    << "Sfondo di Quotello";
        QTest::newRow("information window") << "informazioni"
                                            << "Informazioni su Quotello";
    }

    // Each window is read as a window with its name, not as a filler of the application.
    void finestre()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, nome);
        Banco b;
        std::unique_ptr<FrmInfo> info;
        QWidget* w = Apri(b, finestra, info);
        QVERIFY(w);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::Window);
        QCOMPARE(i->text(QAccessible::Name).trimmed(), nome);
    }

    void comandiDelMenu_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("nome");
        QTest::newRow("start window, Esci") << "inizio" << 0 << "mnuEsci"
                                            << "Esci";
        QTest::newRow("start window, ?") << "inizio" << 1 << "mnuInfo"
                                         << "Informazioni su Quotello";
        QTest::newRow("worksheet window, Esci") << "scheda" << 0 << "mnuEsci"
                                                << "Esci";
    }

    // The menu bar's commands as a screen reader walks them: each a menu item with a name that
    // says what it does, where it is drawn, and pressed from the reader as by a click.
    void comandiDelMenu()
    {
        QFETCH(QString, finestra);
        QFETCH(int, indice);
        QFETCH(QString, comando);
        QFETCH(QString, nome);
        Banco b;
        std::unique_ptr<FrmInfo> info;
        QWidget* w = Apri(b, finestra, info);
        QVERIFY(w);
        auto* barra = w->findChild<QMenuBar*>(QStringLiteral("BarraMenu"));
        QVERIFY(barra);
        QAccessibleInterface* ib = QAccessible::queryAccessibleInterface(barra);
        QVERIFY(ib);
        QCOMPARE(ib->childCount(), barra->actions().size());
        QAccessibleInterface* i = ib->child(indice);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::MenuItem);
        QCOMPARE(i->text(QAccessible::Name), nome);
        QCOMPARE(i->object(), w->findChild<QAction*>(comando));
        QCOMPARE(i->parent()->object(), barra);
        QVERIFY(!i->state().invisible && !i->state().disabled);
        const QRect disegnato(
            barra->mapToGlobal(barra->actionGeometry(barra->actions().at(indice)).topLeft()),
            barra->actionGeometry(barra->actions().at(indice)).size());
        QCOMPARE(i->rect(), disegnato);
        QAccessibleActionInterface* azioni = i->actionInterface();
        QVERIFY(azioni);
        QVERIFY2(azioni->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(azioni->actionNames().join(QLatin1Char(','))));
        QSignalSpy eseguito(barra->actions().at(indice), &QAction::triggered);
        // The information program is not there: its message box is closed at once.
        ChiusoreMessaggi chiudi;
        azioni->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(eseguito.size(), 1);
    }

    void fermate_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("almeno");
        QTest::newRow("start window") << "inizio" << 6;
        QTest::newRow("worksheet window, both sheets shown") << "scheda" << 8;
        QTest::newRow("information window") << "informazioni" << 2;
    }

    // Every control the keyboard stops on, Qt's inner ones included, has a name a screen reader
    // says there.
    void fermate()
    {
        QFETCH(QString, finestra);
        QFETCH(int, almeno);
        Banco b;
        std::unique_ptr<FrmInfo> info;
        QWidget* w = Apri(b, finestra, info);
        QVERIFY(w);
        if (finestra == QLatin1String("scheda")) {
            QVERIFY(Clic(w, "CmdSchedaAlunni"));
            QVERIFY(Clic(w, "CmdSchedaDocenti"));
        }
        QStringList senzaNome;
        int fermate = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || !(c->focusPolicy() & Qt::TabFocus))
                continue;
            ++fermate;
            if (Nome(c).trimmed().isEmpty())
                senzaNome << QStringLiteral("%1 (%2)").arg(c->objectName(),
                                                           QString::fromLatin1(c->metaObject()->className()));
        }
        QVERIFY2(fermate >= almeno, qPrintable(QString::number(fermate)));
        QVERIFY2(senzaNome.isEmpty(),
                 qPrintable(QStringLiteral("no name: ") + senzaNome.join(QStringLiteral(", "))));
    }

    void descrizioni_data()
    {
        QTest::addColumn<QString>("controllo");
        QTest::addColumn<QString>("descrizione");
        QTest::newRow("pupils' print") << "CmdStampaAlunni"
                                       << "Stampa la scheda mostrata, per gli alunni";
        QTest::newRow("teachers' print") << "CmdStampaDocenti"
                                         << "Stampa la scheda mostrata, per i docenti";
        QTest::newRow("kind list") << "Combo1"
                                   << "Scegli il tipo di esercizio della scheda";
    }

    // What a screen reader says besides the name, where two controls have the same one or the
    // name is the item shown.
    void descrizioni()
    {
        QFETCH(QString, controllo);
        QFETCH(QString, descrizione);
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QWidget* finestra = inizio;
        if (controllo.startsWith(QLatin1String("Cmd"))) {
            finestra = b.ApriScheda(1, 0);
            QVERIFY(finestra);
            QVERIFY(Clic(finestra, "CmdSchedaAlunni"));
            QVERIFY(Clic(finestra, "CmdSchedaDocenti"));
        }
        auto* w = Controllo<QWidget>(finestra, controllo);
        QVERIFY(w && w->isVisible());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Description), descrizione);
    }

    // The list's own label, whatever kind it shows: the relation a screen reader reads it from.
    void etichettaDellElenco()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        auto* lista = Controllo<QComboBox>(inizio, "Combo1");
        QVERIFY(lista);
        for (int voce = 0; voce < lista->count(); ++voce) {
            lista->setCurrentIndex(voce);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(lista);
            QVERIFY(i);
            QStringList etichette;
            for (const auto& [altra, relazione] : i->relations(QAccessible::Label))
                etichette << altra->text(QAccessible::Name);
            QCOMPARE(etichette, QStringList{"Tipo di esercizio"});
        }
    }

    void testiDiQtInItaliano_data()
    {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<QString>("testo");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "Annulla";
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << "Chiudi";
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << "Salva";
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << "&Sì";
    }

    void testiDiQtInItaliano()
    {
        QFETCH(int, pulsante);
        QFETCH(QString, testo);
        QDialogButtonBox scatola(static_cast<QDialogButtonBox::StandardButton>(pulsante));
        QCOMPARE(scatola.button(static_cast<QDialogButtonBox::StandardButton>(pulsante))->text(), testo);
    }

    // The context menu Qt gives every text field, as a teacher would right-click it.
    void menuDelCampoDiTestoInItaliano()
    {
        QLineEdit campo;
        std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList voci;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                voci << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QCOMPARE(voci, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                    "Seleziona tutto"}));
    }
};

QTEST_MAIN(TestAccessibile)
#include "test_accessibile.moc"
