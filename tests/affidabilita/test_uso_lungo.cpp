// Long use: the worksheet window opened from the start window and closed again well over a
// thousand times, with a display each time, by every way in and out. Nothing may pile up: after
// each closing the program holds its two windows and nothing else, and over the last 900
// openings its resident memory grows by less than 1 MiB, its heap in use by less than 16 KiB.
// Under AddressSanitizer memory is not comparable (its quarantine holds freed blocks),
// so only the loop runs; its leak check covers the rest.
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"

#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QRegularExpression>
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

// VmRSS of this process, in KiB.
qint64 Residente()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression riga(QStringLiteral(R"(VmRSS:\s+(\d+) kB)"));
    return riga.match(QString::fromLatin1(stato.readAll())).captured(1).toLongLong();
}

// Qt goes on filling caches of its own over the first few hundred openings (about 200 with
// Qt 6.4, 400 with Qt 6.8); from then on the heap stays flat to a few hundred bytes.
constexpr int Riscaldamento = 500;
constexpr int Aperture = Riscaldamento + 900;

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
        // Qt's style keeps a pixmap of every button it drew, keyed by the palette of each new
        // window, with its key, up to its own limit: Qt's memory, not the program's, left out.
        QPixmapCache::setCacheLimit(0);
        Banco b;
        auto* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        const qsizetype finestre = QApplication::topLevelWidgets().size();

        qint64 dopoRiscaldamento = 0, occupataDopoRiscaldamento = 0;
        for (int volta = 1; volta <= Aperture; ++volta) {
            QTest::mouseClick(Controllo<QPushButton>(inizio, QString::fromLatin1(PulsantiLivello[volta % 4])),
                              Qt::LeftButton);
            auto* scheda = b.finestre.Trova<FrmStampa>();
            QVERIFY(scheda);
            QVERIFY(QTest::qWaitForWindowActive(scheda));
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
            QVERIFY(QTest::qWaitForWindowActive(inizio));
            EliminaRimandate();
            QVERIFY2(!b.finestre.Trova<FrmStampa>(), qPrintable(QString::number(volta)));
            QCOMPARE(QApplication::topLevelWidgets().size(), finestre);
            QCOMPARE(b.finestre.Caricate().size(), 2);
            if (volta == Riscaldamento) {
                dopoRiscaldamento = Residente();
                occupataDopoRiscaldamento = Occupata();
            }
        }
        const qint64 dopo = Residente();
        const qint64 occupataDopo = Occupata();
        qInfo("after %d and %d openings: resident %lld and %lld KiB, heap in use %lld and %lld bytes",
              Riscaldamento, Aperture, dopoRiscaldamento, dopo, occupataDopoRiscaldamento, occupataDopo);
        if (MemoriaConfrontabile) {
            QVERIFY(dopoRiscaldamento > 0 && dopo > 0);
            QVERIFY2(dopo - dopoRiscaldamento < 1024, "resident memory grew by 1 MiB or more");
            // Finer than pages: a few bytes kept per opening add up to this over 900 of them.
            QVERIFY2(occupataDopo - occupataDopoRiscaldamento < 16 * 1024,
                     "the heap grows with every opening");
        }
    }
};

QTEST_MAIN(TestUsoLungo)
#include "test_uso_lungo.moc"
