// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The closer of message boxes that every window test relies on: what it records, the box it
// presses OK on (or rejects), the innermost of nested closers taking the boxes, and nothing of a
// closer left once its scope has ended, even with a box still up or a press still queued.
#include "Messaggi.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace quotello;

namespace {

// A box as the windows make one, run modally; what exec() returned.
int Mostra(const QString& testo, QMessageBox::StandardButtons pulsanti = QMessageBox::Ok,
           QMessageBox::Icon icona = QMessageBox::NoIcon)
{
    QMessageBox scatola(icona, QStringLiteral("Quotello"), testo, pulsanti);
    return scatola.exec();
}

} // namespace

class TestMessaggi : public QObject {
    Q_OBJECT

private:
    GuardiaMessaggi guardia_;

private slots:
    void registraEPremeOk_data()
    {
        QTest::addColumn<int>("pulsanti");
        QTest::addColumn<int>("icona");
        QTest::addColumn<bool>("okSoltanto");
        QTest::addColumn<int>("esito");
        QTest::newRow("solo OK") << int(QMessageBox::Ok) << int(QMessageBox::NoIcon) << true
                                 << int(QMessageBox::Ok);
        QTest::newRow("OK e Annulla") << int(QMessageBox::Ok | QMessageBox::Cancel)
                                      << int(QMessageBox::Warning) << false << int(QMessageBox::Ok);
        // No OK to press: the box is rejected.
        QTest::newRow("Sì e No") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Question)
                                 << false << int(QDialog::Rejected);
    }

    void registraEPremeOk()
    {
        QFETCH(int, pulsanti);
        QFETCH(int, icona);
        QFETCH(bool, okSoltanto);
        QFETCH(int, esito);
        ChiusoreMessaggi chiusore;
        QCOMPARE(
            Mostra(QStringLiteral(" uno"), QMessageBox::StandardButtons(pulsanti), QMessageBox::Icon(icona)),
            esito);
        QCOMPARE(Mostra(QStringLiteral(" due")), int(QMessageBox::Ok));
        QCOMPARE(chiusore.Testi(), (QStringList{QStringLiteral(" uno"), QStringLiteral(" due")}));
        QCOMPARE(chiusore.Titoli(), (QStringList{QStringLiteral("Quotello"), QStringLiteral("Quotello")}));
        const MessaggioVisto& visto = chiusore.Visti().front();
        QCOMPARE(int(visto.icona), icona);
        QCOMPARE(visto.pulsanti, pulsanti == QMessageBox::Ok ? 1 : 2);
        QCOMPARE(visto.okSoltanto, okSoltanto);
    }

    // The look at the box comes while it is up, from its own event loop.
    void guardaPrimaDiChiudere()
    {
        QString vista;
        ChiusoreMessaggi chiusore([&vista](QMessageBox& scatola) {
            if (scatola.isVisible() && QApplication::activeModalWidget() == &scatola)
                vista = scatola.text();
        });
        Mostra(QStringLiteral("prova"));
        QCOMPARE(vista, QStringLiteral("prova"));
    }

    void ilPiuInternoPrendeLeScatole()
    {
        ChiusoreMessaggi esterno;
        {
            ChiusoreMessaggi interno;
            Mostra(QStringLiteral("dentro"));
            QCOMPARE(interno.Testi(), QStringList{QStringLiteral("dentro")});
        }
        Mostra(QStringLiteral("fuori"));
        QCOMPARE(esterno.Testi(), QStringList{QStringLiteral("fuori")});
    }

    // A case that returns before its box comes (a failed check) leaves nothing that waits for
    // the next box: that one goes to the next closer alone, and nothing else touches it.
    void nienteDopoLaFineDelloScopo()
    {
        auto primo = std::make_unique<ChiusoreMessaggi>();
        primo.reset();
        QCoreApplication::processEvents();
        ChiusoreMessaggi secondo;
        QCOMPARE(Mostra(QStringLiteral("dopo")), int(QMessageBox::Ok));
        QCOMPARE(secondo.Testi(), QStringList{QStringLiteral("dopo")});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A box opened without a loop of its own, the closer gone before its press could run: the
    // box is closed all the same and the press never comes.
    void scatolaApertaAllaFine()
    {
        QPointer<QMessageBox> scatola = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Quotello"),
                                                        QStringLiteral("aperta"), QMessageBox::Ok);
        scatola->setAttribute(Qt::WA_DeleteOnClose);
        std::optional<int> esito;
        connect(scatola, &QDialog::finished, this, [&esito](int r) { esito = r; });
        {
            ChiusoreMessaggi chiusore;
            scatola->open();
            QCOMPARE(chiusore.Testi(), QStringList{QStringLiteral("aperta")});
        }
        QTRY_VERIFY(!scatola);
        QCOMPARE(esito, std::optional<int>(QDialog::Rejected));
    }
};

QTEST_MAIN(TestMessaggi)
#include "test_messaggi.moc"
