// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured controls' look is the program's style's, whatever desktop style it is set over:
// drawn over Fusion and over Windows, every coloured button, the list's field and every frame of
// both windows are the same pixels, up, held down and with the focus. At the scale factors of
// the screens (1, 1.5, 2) a coloured button shows nothing but its face colour and the classic
// edge colours around its caption, its outer and inner edges in their colours and whole device
// pixels thick: a gradient or an antialiased line of a style shows another colour. And the names the windows
// give MS Sans Serif come out in Arial's face, not in fontconfig's wider fallback.
#include "Aspetto.h"
#include "Banco.h"
#include "Controlli.h"
#include "Stile.h"

#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <functional>
#include <map>
#include <set>

using namespace quotello;

namespace {

// A control drawn alone (its own painting, without its children) at a device pixel ratio.
QImage Disegno(QWidget* w, qreal rapporto)
{
    QPixmap pixmap(w->size() * rapporto);
    pixmap.setDevicePixelRatio(rapporto);
    pixmap.fill(Qt::magenta);
    w->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

enum class Stato { Su, Giu, Fuoco };

// Puts a control in a state, draws it, and takes the state back.
QImage DisegnoIn(QWidget* w, Stato stato, qreal rapporto)
{
    auto* pulsante = qobject_cast<QPushButton*>(w);
    QWidget* prima = QApplication::focusWidget();
    if (stato == Stato::Giu && pulsante)
        pulsante->setDown(true);
    if (stato == Stato::Fuoco) {
        w->setFocus(Qt::TabFocusReason);
        if (!w->hasFocus())
            qWarning("%s takes no focus", qPrintable(w->objectName()));
    }
    QImage immagine = Disegno(w, rapporto);
    if (pulsante)
        pulsante->setDown(false);
    if (prima)
        prima->setFocus(Qt::TabFocusReason);
    return immagine;
}

// The list's arrow button, in the standard colours of each desktop style, painted over.
void CopriFreccia(QImage& immagine, qreal rapporto)
{
    const int larghezza = qRound(19 * rapporto);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = immagine.width() - larghezza; x < immagine.width(); ++x)
            immagine.setPixel(x, y, qRgb(255, 0, 255));
}

// Every coloured control of both windows, in every state, by "name state factor".
std::map<QString, QImage> Disegni()
{
    std::map<QString, QImage> disegni;
    Banco b;
    FrmInizio* inizio = b.AvviaProgramma();
    if (!inizio)
        return disegni;
    auto disegna = [&](QWidget* finestra) {
        for (qreal rapporto : {1.0, 2.0}) {
            const QString fattore = QString::number(rapporto);
            for (auto* p : finestra->findChildren<PulsanteColorato*>())
                for (auto [stato, nome] :
                     {std::pair{Stato::Su, "su"}, {Stato::Giu, "giu"}, {Stato::Fuoco, "fuoco"}})
                    disegni[p->objectName() + " " + nome + " " + fattore] = DisegnoIn(p, stato, rapporto);
            for (auto* c : finestra->findChildren<Cornice*>())
                disegni[c->objectName() + " " + fattore] = Disegno(c, rapporto);
            for (auto* l : finestra->findChildren<ElencoColorato*>())
                for (auto [stato, nome] : {std::pair{Stato::Su, "su"}, {Stato::Fuoco, "fuoco"}}) {
                    QImage immagine = DisegnoIn(l, stato, rapporto);
                    CopriFreccia(immagine, rapporto);
                    disegni[l->objectName() + " " + nome + " " + fattore] = immagine;
                }
        }
    };
    disegna(inizio);
    FrmStampa* scheda = b.ApriDaInizio(QStringLiteral("Command2"));
    if (!scheda)
        return {};
    disegna(scheda);
    return disegni;
}

void SulloStile(const QString& base)
{
    QApplication::setStyle(QStyleFactory::create(base));
    InstallaStile();
}

} // namespace

class TestStile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Fusion")));
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Windows")));
    }

    void stessoSuOgniStile()
    {
        SulloStile(QStringLiteral("Fusion"));
        const std::map<QString, QImage> fusion = Disegni();
        SulloStile(QStringLiteral("Windows"));
        const std::map<QString, QImage> windows = Disegni();
        QVERIFY(!fusion.empty());
        QCOMPARE(windows.size(), fusion.size());
        QStringList diversi;
        for (const auto& [nome, immagine] : fusion) {
            const auto altro = windows.find(nome);
            if (altro == windows.end() || altro->second != immagine)
                diversi << nome;
        }
        QVERIFY2(diversi.isEmpty(),
                 qPrintable(QStringLiteral("drawn otherwise over Windows: ") + diversi.join(", ")));
    }

    void facciaPiatta_data()
    {
        QTest::addColumn<qreal>("rapporto");
        QTest::addColumn<int>("stato");
        for (qreal rapporto : {1.0, 1.5, 2.0})
            for (auto [stato, nome] :
                 {std::pair{Stato::Su, "su"}, {Stato::Giu, "giu"}, {Stato::Fuoco, "fuoco"}})
                QTest::addRow("%s a %g", nome, rapporto) << rapporto << int(stato);
    }

    void facciaPiatta()
    {
        QFETCH(qreal, rapporto);
        QFETCH(int, stato);
        SulloStile(QStringLiteral("Fusion"));
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        QVERIFY(inizio);
        QList<PulsanteColorato*> pulsanti = inizio->findChildren<PulsanteColorato*>();
        FrmStampa* scheda = b.ApriDaInizio(QStringLiteral("Command2"));
        QVERIFY(scheda);
        pulsanti += scheda->findChildren<PulsanteColorato*>();
        QCOMPARE(pulsanti.size(), 10);
        const bool giu = Stato(stato) == Stato::Giu;
        const QRgb alto = giu ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        const QRgb basso = giu ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (PulsanteColorato* p : pulsanti) {
            const QImage immagine = DisegnoIn(p, Stato(stato), rapporto);
            const QRgb faccia = p->palette().color(QPalette::Button).rgb();
            const std::set<QRgb> classici{faccia, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)};
            // Around the caption: the edge, the face, the focus five pixels in.
            const QRect didascalia(
                QPointF(5 * rapporto, 5 * rapporto).toPoint(),
                QPointF((p->width() - 5) * rapporto, (p->height() - 5) * rapporto).toPoint());
            int nellaFaccia = 0;
            for (int y = 0; y < immagine.height(); ++y)
                for (int x = 0; x < immagine.width(); ++x) {
                    const QRgb c = immagine.pixel(x, y);
                    nellaFaccia += c == faccia;
                    if (!didascalia.contains(x, y) && !classici.count(c))
                        QFAIL(qPrintable(QStringLiteral("%1 shows %2 at %3,%4")
                                             .arg(p->objectName(), QColor(c).name())
                                             .arg(x)
                                             .arg(y)));
                }
            QVERIFY2(nellaFaccia * 2 > immagine.width() * immagine.height(), qPrintable(p->objectName()));
            // The edges, away from the corners, each as thick as one pixel at this factor, all of
            // it: the outer one in white and black, the inner one in the face and dark grey,
            // swapped while the button is held down.
            const QRgb grigio = qRgb(128, 128, 128);
            const QRgb altoDentro = giu ? grigio : faccia;
            const QRgb bassoDentro = giu ? faccia : grigio;
            const int spessore = qFloor(rapporto);
            const int dentro = qCeil(rapporto);
            const int w = immagine.width();
            const int h = immagine.height();
            auto linea = [&](const char* dove, int da, int a, auto pixel, QRgb atteso) {
                for (int i = da; i < a; ++i)
                    if (pixel(i) != atteso)
                        return QStringLiteral("%1: the %2 is %3 at %4, not %5")
                            .arg(p->objectName(), QLatin1String(dove), QColor(pixel(i)).name())
                            .arg(i)
                            .arg(QColor(atteso).name());
                return QString();
            };
            for (int d = 0; d < spessore; ++d)
                for (const QString& errore :
                     {linea(
                          "outer top edge", w / 4, w * 3 / 4, [&](int x) { return immagine.pixel(x, d); },
                          alto),
                      linea(
                          "outer bottom edge", w / 4, w * 3 / 4,
                          [&](int x) { return immagine.pixel(x, h - 1 - d); }, basso),
                      linea(
                          "outer left edge", h / 4, h * 3 / 4, [&](int y) { return immagine.pixel(d, y); },
                          alto),
                      linea(
                          "outer right edge", h / 4, h * 3 / 4,
                          [&](int y) { return immagine.pixel(w - 1 - d, y); }, basso),
                      linea(
                          "inner top edge", w / 4, w * 3 / 4,
                          [&](int x) { return immagine.pixel(x, dentro + d); }, altoDentro),
                      linea(
                          "inner bottom edge", w / 4, w * 3 / 4,
                          [&](int x) { return immagine.pixel(x, h - 1 - dentro - d); }, bassoDentro),
                      linea(
                          "inner left edge", h / 4, h * 3 / 4,
                          [&](int y) { return immagine.pixel(dentro + d, y); }, altoDentro),
                      linea(
                          "inner right edge", h / 4, h * 3 / 4,
                          [&](int y) { return immagine.pixel(w - 1 - dentro - d, y); }, bassoDentro)})
                    QVERIFY2(errore.isEmpty(), qPrintable(errore));
        }
    }

    void sostituti_data()
    {
        QTest::addColumn<QString>("famiglia");
        QTest::addColumn<QString>("comeLa");
        QTest::newRow("MS Sans Serif come Arial") << "MS Sans Serif"
                                                  << "Arial";
        QTest::newRow("Arial") << "Arial"
                               << "Arial";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Courier New";
    }

    // The face a window font comes out in: for a substituted family, its substitute's.
    void sostituti()
    {
        QFETCH(QString, famiglia);
        QFETCH(QString, comeLa);
        const QByteArray nome = famiglia.toLatin1();
        const QFont font = Font({nome.constData(), 12, true});
        const QString faccia = QFontInfo(font).family();
        QCOMPARE(faccia, QFontInfo(QFont(comeLa)).family());
        QVERIFY2(!faccia.contains(QLatin1String("DejaVu")), qPrintable(faccia));
    }
};

QTEST_MAIN(TestStile)
#include "test_stile.moc"
