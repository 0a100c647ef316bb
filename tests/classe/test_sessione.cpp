// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared room's pieces as both desktop programs use them: the platform chosen from the
// session's environment, the class program's icon at the sizes a title bar asks for, and the
// translations loaded or, where missing, left out with nothing installed.
#include "Sessione.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

using namespace quotello;

namespace {

// Sets or unsets an environment variable for as long as it lives.
class Variabile {
public:
    Variabile(const char* nome, const QString& valore) : nome_(nome), cera_(qEnvironmentVariableIsSet(nome))
    {
        prima_ = qgetenv(nome);
        if (valore.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valore.toLocal8Bit());
    }
    ~Variabile()
    {
        if (cera_)
            qputenv(nome_, prima_);
        else
            qunsetenv(nome_);
    }

private:
    const char* nome_;
    bool cera_;
    QByteArray prima_;
};

} // namespace

class TestSessione : public QObject {
    Q_OBJECT

private slots:
    // Xwayland where the session has an X server, Wayland only where it has none; a platform
    // the caller named is kept.
    void piattaforma_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("dopo");
        QTest::newRow("X11 session") << ":0" << QString() << QString() << "xcb;wayland";
        QTest::newRow("Wayland session with Xwayland") << ":1"
                                                       << "wayland-0" << QString() << "xcb;wayland";
        QTest::newRow("Wayland session without Xwayland")
            << QString() << "wayland-0" << QString() << QString();
        QTest::newRow("the caller's Wayland") << ":1"
                                              << "wayland-0"
                                              << "wayland"
                                              << "wayland";
        QTest::newRow("the caller's offscreen") << ":0" << QString() << "offscreen"
                                                << "offscreen";
    }

    void piattaforma()
    {
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, prima);
        QFETCH(QString, dopo);
        const Variabile x("DISPLAY", display), w("WAYLAND_DISPLAY", wayland), p("QT_QPA_PLATFORM", prima);
        PiattaformaPreferita();
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), dopo.isNull() ? QString() : dopo);
        // A program without windows takes offscreen whatever the session says.
        PiattaformaSenzaFinestre();
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // The class program's installed icon, drawn at 16, 32 and 48 pixels, none of them empty.
    void icona()
    {
        const QIcon icona = IconaDa(QStringLiteral(":/it.quotello.QuotelloClasse.svg"));
        QCOMPARE(icona.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (const QSize& lato : icona.availableSizes()) {
            const QImage immagine = icona.pixmap(lato).toImage();
            int pieni = 0;
            for (int y = 0; y < immagine.height(); ++y)
                for (int x = 0; x < immagine.width(); ++x)
                    pieni += qAlpha(immagine.pixel(x, y)) > 0;
            QVERIFY2(pieni > lato.width() * lato.height() / 4,
                     qPrintable(QStringLiteral("%1 of %2 pixels drawn at %3")
                                    .arg(pieni)
                                    .arg(lato.width() * lato.height())
                                    .arg(lato.width())));
        }
        QVERIFY(IconaDa(QStringLiteral(":/non-esiste.svg")).isNull());
        IconaDelProgramma(icona);
        QCOMPARE(QGuiApplication::windowIcon().availableSizes().size(), 3);
    }

    // A translation that is there is installed and owned by the application; one that is not
    // leaves nothing behind.
    void traduzioni()
    {
        const qsizetype prima = qApp->findChildren<QTranslator*>().size();
        QVERIFY(!InstallaTraduzione(*qApp, QStringLiteral("non-esiste_xx"), QStringLiteral(":/i18n")));
        QVERIFY(!InstallaTraduzione(*qApp, QLocale(QStringLiteral("de_DE")), QStringLiteral("non-esiste"),
                                    QStringLiteral(":/i18n")));
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), prima);
        QVERIFY(InstallaTraduzione(*qApp, QStringLiteral("quotello-classe_en"), QStringLiteral(":/i18n")));
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), prima + 1);
        QCOMPARE(QCoreApplication::translate("quotello::FinestraClasse", "Quotello - schede per la classe"),
                 QStringLiteral("Quotello - sheets for the class"));
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

QTEST_MAIN(TestSessione)
#include "test_sessione.moc"
