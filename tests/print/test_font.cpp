// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The real printer's font list against the fonts installed here: a Courier name is offered only
// when text in it really comes out fixed-pitch at 0.6 em, and then the page finds it.
#include "FontStampante.h"
#include "StampaScheda.h"

#include <QFont>
#include <QFontInfo>
#include <QTest>

#include <algorithm>

namespace quotello {

class FontReali : public QObject {
    Q_OBJECT

private slots:
    void PassoDiCourier_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("courier");
        QTest::newRow("CourierNewDiventaLiberationMono") << QStringLiteral("Courier New") << true;
        QTest::newRow("CourierDiventaNimbusMonoPS") << QStringLiteral("Courier") << true;
        QTest::newRow("LiberationMono") << QStringLiteral("Liberation Mono") << true;
        QTest::newRow("ProporzionaleLiberationSans") << QStringLiteral("Liberation Sans") << false;
        QTest::newRow("ArialDiventaLiberationSans") << QStringLiteral("Arial") << false;
        // Fixed pitch, but not Courier's advance.
        QTest::newRow("MonospaziatoTroppoLargo") << QStringLiteral("DejaVu Sans Mono") << false;
    }

    void PassoDiCourier()
    {
        QFETCH(QString, nome);
        QFETCH(bool, courier);
        QCOMPARE(PassoCourier(nome.toStdString()), courier);
    }

    // The stand-ins come after the installed families, "Courier New" first, so the page is
    // drawn in Liberation Mono; a Courier name is never listed twice.
    void ElencoOnesto()
    {
        const std::vector<std::string> elenco = FontDisponibili();
        const auto nuovo = std::find(elenco.begin(), elenco.end(), "Courier New");
        const auto vecchio = std::find(elenco.begin(), elenco.end(), "Courier");
        QVERIFY(nuovo != elenco.end());
        QVERIFY(vecchio != elenco.end());
        QVERIFY(nuovo < vecchio);
        QCOMPARE(std::count(elenco.begin(), elenco.end(), "Courier New"), 1);
        QVERIFY(std::find(elenco.begin(), elenco.end(), "Liberation Mono") != elenco.end());
        for (const std::string& nome : elenco)
            if (nome == "Courier" || nome == "Courier New")
                QVERIFY2(PassoCourier(nome), nome.c_str());
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
    }
};

} // namespace quotello

QTEST_MAIN(quotello::FontReali)
#include "test_font.moc"
