// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Long use: the worksheet window opened from the start window and closed again a thousand
// times, with a display each time, by every way in and out. Nothing may pile up: after each
// closing the program holds its two windows and nothing else, its resident memory after the
// last opening is within 1 MiB of what it was after the hundredth, and its heap in use around
// the last opening within 16 KiB of what it was around the 500th, with Qt's caches as Qt sets
// them. Under AddressSanitizer memory is not comparable (its quarantine holds freed blocks), so
// only the loop runs; its leak check covers the rest.
// The same program runs on the offscreen platform and on a real X server (tests/e2e).
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <malloc.h>

using namespace quotello;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoriaConfrontabile = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoriaConfrontabile = false;
#else
constexpr bool MemoriaConfrontabile = true;
#endif
#else
constexpr bool MemoriaConfrontabile = true;
#endif

// VmRSS of this process, in KiB, once the heap's free pages are given back to the system: on a
// busy machine events come in another order, and a moment when more images were alive at once
// leaves free heap that stays resident though nothing holds it (seen: 1.7 MiB, heap in use
// unchanged). Read with plain text operations: a regular expression's first use after the
// hundredth opening would page in the whole of its library (almost half a MiB), counted as if
// the openings had kept it.
qint64 Residente()
{
    malloc_trim(0);
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

constexpr const char* PulsantiLivello[] = {"Command1", "Command2", "Command3", "Command4"};
constexpr const char* Viste[] = {"CmdSchedaAlunni", "CmdSchedaDocenti"};

// Bytes of the heap in use, freed blocks not counted.
qint64 Occupata()
{
    return static_cast<qint64>(mallinfo2().uordblks);
}

} // namespace

class TestUsoLungo : public QObject {
    Q_OBJECT

private slots:
    void milleAperture()
    {
        Banco b;
        auto* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        const qsizetype finestre = QApplication::topLevelWidgets().size();

        qint64 dopoCento = 0, occupataDopoCinquecento = 0, occupataDopoMille = 0;
        for (int volta = 1; volta <= 1000; ++volta) {
            QTest::mouseClick(Controllo<QPushButton>(inizio, QString::fromLatin1(PulsantiLivello[volta % 4])),
                              Qt::LeftButton);
            auto* scheda = b.programma.Scheda();
            QVERIFY(scheda);
            QVERIFY(QTest::qWaitForWindowActive(scheda, MsAttivazione));
            QTest::mouseClick(Controllo<QPushButton>(scheda, QString::fromLatin1(Viste[volta % 2])),
                              Qt::LeftButton);
            QVERIFY(!Controllo<QLabel>(scheda, QStringLiteral("LblOp120"))->text().isEmpty());
            switch (volta % 3) {
            case 0:
                QTest::mouseClick(Controllo<QPushButton>(scheda, QStringLiteral("Command1")), Qt::LeftButton);
                break;
            case 1: Controllo<QAction>(scheda, QStringLiteral("mnuEsci"))->trigger(); break;
            case 2: QVERIFY(scheda->close()); break;
            }
            QVERIFY(QTest::qWaitForWindowActive(inizio, MsAttivazione));
            EliminaRimandate();
            QVERIFY2(!b.programma.Scheda(), qPrintable(QString::number(volta)));
            QCOMPARE(QApplication::topLevelWidgets().size(), finestre);
            QCOMPARE(b.Aperte(), QStringList({"frmSfondo", "FrmInizio"}));
            if (volta == 100)
                dopoCento = Residente();
            // The style's pixmap cache takes in what the windows draw, in all their states, over
            // the first two or three hundred openings: about 10 KiB of heap, then nothing more.
            // Each mark is the most in use over its 50 openings: Qt's caches also drop what no
            // window uses on timers of their own (on a busy machine, one 28 KiB drop about 30 s
            // in, made again at the next opening), and a mark taken in that dip would be low.
            if (volta > 450 && volta <= 500)
                occupataDopoCinquecento = std::max(occupataDopoCinquecento, Occupata());
            if (volta > 950)
                occupataDopoMille = std::max(occupataDopoMille, Occupata());
        }
        const qint64 dopoMille = Residente();
        // The figures go with the verdict: past Qt's warning limit, messages are dropped.
        const QByteArray figure =
            QStringLiteral("resident after 100 and 1000 openings %1 and %2 KiB, heap in use "
                           "around 500 and 1000 openings %3 and %4 bytes")
                .arg(dopoCento)
                .arg(dopoMille)
                .arg(occupataDopoCinquecento)
                .arg(occupataDopoMille)
                .toUtf8();
        qInfo("%s", figure.constData());
        if (MemoriaConfrontabile) {
            QVERIFY2(dopoCento > 0 && dopoMille > 0, figure.constData());
            QVERIFY2(dopoMille - dopoCento < 1024,
                     ("resident memory grew by 1 MiB or more: " + figure).constData());
            // Finer than pages: a few bytes kept per opening add up to this over 500 of them. On
            // a real X server the heap also holds the connection's buffers, which follow the
            // server's traffic: there resident memory is the measure.
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                QVERIFY2(occupataDopoMille - occupataDopoCinquecento < 16 * 1024,
                         ("the heap grows with every opening: " + figure).constData());
        }
    }
};

QTEST_MAIN(TestUsoLungo)
#include "test_uso_lungo.moc"
