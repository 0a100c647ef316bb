// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The start window's picture is the same on every machine: drawn here, where the URW faces of
// fonts-urw-base35 are installed (its texts once asked for their Z003), and drawn by this same
// program run again under a private fontconfig configuration that hides every folder of that
// package, it gives the same pixels, at scale factors 1 and 2.
#include "SenzaTerminale.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The picture at a scale factor, on white.
QImage Disegno(int fattore)
{
    QSvgRenderer svg(QStringLiteral(":/divisioni.svg"));
    QImage immagine(QSize(300, 300) * fattore, QImage::Format_ARGB32);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    svg.render(&pittore);
    return immagine;
}

// Whether URW's Z003 is there, not a substitute (Qt names its families with their foundry).
bool ConZ003()
{
    return QFontInfo(QFont(QStringLiteral("Z003"))).family().startsWith(QLatin1String("Z003"));
}

// The second run: the pictures into a folder, and whether Z003 was there.
int Disegna(const QString& cartella)
{
    for (int fattore : {1, 2})
        if (!Disegno(fattore).save(QStringLiteral("%1/%2.png").arg(cartella).arg(fattore)))
            return 2;
    QTextStream(stdout) << (ConZ003() ? "Z003" : "senza") << Qt::endl;
    return 0;
}

} // namespace

class TestDisegno : public QObject {
    Q_OBJECT

private slots:
    void ugualeSenzaLeFacceUrw()
    {
        QVERIFY2(ConZ003(), "the URW faces (fonts-urw-base35) are not installed: nothing to compare with");
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        QFile configurazione(cartella.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(configurazione.open(QIODevice::WriteOnly));
        configurazione.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/type1/urw-base35/*</glob>
      <glob>/usr/share/fonts/opentype/urw-base35/*</glob>
      <glob>/usr/share/fonts/X11/Type1/*</glob>
    </rejectfont>
  </selectfont>
</fontconfig>
)");
        configurazione.close();
        QProcess senza;
        quotello::SenzaTerminale(senza);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), configurazione.fileName());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        senza.setProcessEnvironment(ambiente);
        senza.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--disegna"), cartella.path()});
        QVERIFY(senza.waitForFinished(60000));
        QCOMPARE(senza.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(senza.readAllStandardOutput()).trimmed(), QStringLiteral("senza"));
        for (int fattore : {1, 2}) {
            const QImage con = Disegno(fattore);
            const QImage altro = QImage(cartella.filePath(QStringLiteral("%1.png").arg(fattore)))
                                     .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(altro.size(), con.size());
            int diversi = 0;
            QPoint primo;
            for (int y = 0; y < con.height(); ++y)
                for (int x = 0; x < con.width(); ++x)
                    if (con.pixel(x, y) != altro.pixel(x, y) && diversi++ == 0)
                        primo = QPoint(x, y);
            QVERIFY2(diversi == 0, qPrintable(QStringLiteral("at scale %1, %2 pixels differ without the URW "
                                                             "faces, the first at %3,%4")
                                                  .arg(fattore)
                                                  .arg(diversi)
                                                  .arg(primo.x())
                                                  .arg(primo.y())));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--disegna")
        return Disegna(QString::fromLocal8Bit(argv[2]));
    TestDisegno prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_disegno.moc"
