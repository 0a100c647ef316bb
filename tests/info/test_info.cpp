// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The information window read back from its labels: the levels and the kinds in the program's own
// words with what each really gives, the credits strip as the start window shows it, every text
// whole on screen and named for a screen reader, the licence the package metadata states, and the
// three ways to close it.
#include "Banco.h"
#include "FrmInfo.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <tuple>

using namespace quotello;

namespace {

QString NomeAccessibile(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void testi_data()
    {
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("significato");
        // The ranges each level really draws, worked out from its rule.
        QTest::newRow("livello 1") << "Livello1"
                                   << "Numeri da 1 a 30"
                                   << "divisore e quoziente da 1 a 10, dividendo da 1 a 28";
        QTest::newRow("livello 2") << "Livello2"
                                   << "Numeri da 30 a 60"
                                   << "divisore e quoziente da 5 a 11, dividendo da 30 a 56";
        QTest::newRow("livello 3") << "Livello3"
                                   << "Numeri da 60 a 99"
                                   << "divisore e quoziente da 5 a 17, dividendo da 60 a 88";
        QTest::newRow("livello 4") << "Livello4"
                                   << "Numeri da 1 a 99"
                                   << "divisore e quoziente da 5 a 17, dividendo da 25 a 88";
        QTest::newRow("tipo numero") << "Tipo1"
                                     << "Calcolo del numero"
                                     << "manca un numero";
        QTest::newRow("tipo segno") << "Tipo2"
                                    << "Calcolo del segno"
                                    << "manca il segno";
        QTest::newRow("tipo a caso") << "Tipo3"
                                     << QString::fromUtf8("Calcolo del numero o del segno secondo casualità")
                                     << "a caso";
    }

    void testi()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, testo);
        QFETCH(QString, significato);
        FrmInfo info;
        auto* voce = info.findChild<QLabel*>(QStringLiteral("Lbl") + etichetta);
        auto* spiegazione = info.findChild<QLabel*>(QStringLiteral("LblSignificato") + etichetta);
        QVERIFY(voce && spiegazione);
        QCOMPARE(voce->text(), testo);
        QVERIFY2(spiegazione->text().contains(significato), qPrintable(spiegazione->text()));
        // A screen reader hears which level or kind the explanation is about.
        QVERIFY(NomeAccessibile(spiegazione).startsWith(testo.trimmed()));
    }

    // The credits strip as a teacher reads it at the foot of the start window, and the same words
    // in the information window.
    void creditiComeNellaFinestraIniziale()
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        FrmInfo info;
        for (auto [nostra, sua, testo] : {std::tuple{"LblIdeazione", "Label3", "Ideazione, progettazione e realizzazione"},
                                          std::tuple{"LblAutore", "Label5", "Progetto Quotello"}}) {
            auto* qui = info.findChild<QLabel*>(QString::fromLatin1(nostra));
            auto* la = inizio->findChild<QLabel*>(QString::fromLatin1(sua));
            QVERIFY(qui && la);
            QCOMPARE(la->text(), QString::fromUtf8(testo));
            QCOMPARE(qui->text(), QString::fromUtf8(testo));
        }
    }

    // With the fonts of this machine every text is whole inside the window and has a name.
    void tuttoLeggibile()
    {
        FrmInfo info;
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QCOMPARE(info.windowTitle(), QStringLiteral("Informazioni su Quotello"));
        const QList<QLabel*> etichette = info.findChildren<QLabel*>();
        QVERIFY(etichette.size() > 10);
        for (QLabel* e : etichette) {
            const QRect posto(e->mapTo(&info, QPoint(0, 0)), e->size());
            QVERIFY2(info.rect().contains(posto), qPrintable(e->objectName()));
            const int serve = e->wordWrap() ? e->heightForWidth(e->width()) : e->sizeHint().height();
            QVERIFY2(e->height() >= serve, qPrintable(e->objectName() + QStringLiteral(" cut off")));
            if (!e->wordWrap())
                QVERIFY2(e->width() >= e->sizeHint().width(),
                         qPrintable(e->objectName() + QStringLiteral(" cut off")));
            QVERIFY2(!NomeAccessibile(e).isEmpty(), qPrintable(e->objectName()));
        }
        auto* chiudi = info.findChild<QPushButton*>(QStringLiteral("CmdChiudi"));
        QVERIFY(chiudi);
        QCOMPARE(NomeAccessibile(chiudi), QStringLiteral("Chiudi"));
        QCOMPARE(NomeAccessibile(&info), QStringLiteral("Informazioni su Quotello"));
    }

    // The licence as the package metadata states it, by name and identifier, with where to read
    // it, the freedom to share it and the absence of a warranty.
    void licenza()
    {
        QFile metadati(QStringLiteral(QUOTELLO_METADATI));
        QVERIFY(metadati.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral("<project_license>([^<]+)</project_license>"))
                .match(QString::fromUtf8(metadati.readAll()));
        QVERIFY(id.hasMatch());
        QCOMPARE(id.captured(1), QStringLiteral("GPL-3.0-or-later"));
        FrmInfo info;
        auto* licenza = info.findChild<QLabel*>(QStringLiteral("LblLicenza"));
        QVERIFY(licenza);
        for (const char* atteso :
             {"Licenza del programma: GNU General Public License, versione 3 o successiva (GPL-3.0-or-later).",
              "software libero", "https://www.gnu.org/licenses/", "senza alcuna garanzia",
              "Licenza della scheda del programma nel catalogo delle applicazioni: CC0-1.0."})
            QVERIFY2(licenza->text().contains(QString::fromUtf8(atteso)), qPrintable(licenza->text()));
    }

    void chiude_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("Chiudi") << "Chiudi";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("casella di chiusura") << "close";
    }

    void chiude()
    {
        QFETCH(QString, via);
        FrmInfo info;
        info.show();
        info.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&info));
        auto* chiudi = info.findChild<QPushButton*>(QStringLiteral("CmdChiudi"));
        QVERIFY(chiudi);
        QCOMPARE(QApplication::focusWidget(), chiudi);
        if (via == QLatin1String("Chiudi"))
            QTest::mouseClick(chiudi, Qt::LeftButton);
        else if (via == QLatin1String("Esc"))
            QTest::keyClick(&info, Qt::Key_Escape);
        else
            QVERIFY(info.close());
        QVERIFY(!info.isVisible());
    }
};

QTEST_MAIN(TestInfo)
#include "test_info.moc"
