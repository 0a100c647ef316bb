// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the windows whole inside its control, with each default sans-serif face a
// teacher's desktop brings and at each scale factor, on a laptop's screen: the start window, the
// worksheet window (each level's and kind's descriptions, both sheets, the print buttons shown)
// and the information window. Fontconfig and the scale factor are read once per process, so each
// row runs this program again with a private fontconfig file that makes the face the default,
// and the row fails on the first text that the face's own metrics, in the font the control uses,
// show wider or higher than the room its control (or the style) gives it, or on an option that a
// click inside it, beside its caption, does not select.
#include "Banco.h"
#include "FrmInfo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>

#include <cstdio>

using namespace quotello;

namespace {

const char* const Figlio = "--finestre";

// The faces, and the package that brings each.
struct Faccia {
    const char* famiglia;
    const char* pacchetto;
};
const Faccia Facce[] = {
    {"Noto Sans", "fonts-noto-core"},
    {"DejaVu Sans", "fonts-dejavu-core"},
    {"Liberation Sans", "fonts-liberation"},
    {"Cantarell", "fonts-cantarell"},
};

QString Rettangolo(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString Carattere(const QFont& f)
{
    const QFontInfo info(f);
    return QStringLiteral("%1 %2 pt%3").arg(info.family()).arg(f.pointSizeF()).arg(f.bold() ? " bold" : "");
}

// A text in its room: empty if whole, else what it needs and what it has.
QString Taglio(const QWidget* w, const QString& testo, const QRect& posto, int allineamento)
{
    if (testo.isEmpty())
        return {};
    const QFontMetrics misure(w->font());
    const QRect occupato = misure.boundingRect(posto, allineamento, testo);
    if (posto.contains(occupato))
        return {};
    return QStringLiteral("%1 \"%2\" in %3 takes %4, its room is %5")
        .arg(w->objectName(), testo, Carattere(w->font()), Rettangolo(occupato), Rettangolo(posto));
}

QStyleOptionButton OpzioneDi(const QAbstractButton* pulsante)
{
    QStyleOptionButton o;
    o.initFrom(pulsante);
    o.text = pulsante->text();
    o.icon = pulsante->icon();
    o.iconSize = pulsante->iconSize();
    return o;
}

// What is cut in one control, measured as the style lays it out.
QStringList Tagli(const QWidget* w)
{
    QStringList tagli;
    auto aggiungi = [&tagli](const QString& taglio) {
        if (!taglio.isEmpty())
            tagli << taglio;
    };
    const QStyle* stile = w->style();
    if (auto* etichetta = qobject_cast<const QLabel*>(w)) {
        if (!etichetta->pixmap().isNull())
            return {};
        const int m = etichetta->margin();
        const QRect posto = etichetta->contentsRect().adjusted(m, m, -m, -m);
        aggiungi(Taglio(w, etichetta->text(), posto,
                        int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0)));
    } else if (auto* opzione = qobject_cast<const QRadioButton*>(w)) {
        const QStyleOptionButton o = OpzioneDi(opzione);
        const QRect indicatore = stile->subElementRect(QStyle::SE_RadioButtonIndicator, &o, w);
        if (!w->rect().contains(indicatore))
            tagli << QStringLiteral("%1's circle %2 is out of its control %3")
                         .arg(w->objectName(), Rettangolo(indicatore), Rettangolo(w->rect()));
        const bool aCapo = qobject_cast<const OpzioneACapo*>(w);
        aggiungi(Taglio(w, opzione->text(), stile->subElementRect(QStyle::SE_RadioButtonContents, &o, w),
                        Qt::AlignLeft | Qt::AlignVCenter | (aCapo ? Qt::TextWordWrap : 0)));
    } else if (auto* casella = qobject_cast<const QCheckBox*>(w)) {
        const QStyleOptionButton o = OpzioneDi(casella);
        const QRect indicatore = stile->subElementRect(QStyle::SE_CheckBoxIndicator, &o, w);
        if (!w->rect().contains(indicatore))
            tagli << QStringLiteral("%1's box %2 is out of its control %3")
                         .arg(w->objectName(), Rettangolo(indicatore), Rettangolo(w->rect()));
        aggiungi(Taglio(w, casella->text(), stile->subElementRect(QStyle::SE_CheckBoxContents, &o, w),
                        Qt::AlignLeft | Qt::AlignVCenter));
    } else if (auto* pulsante = qobject_cast<const QPushButton*>(w)) {
        const QStyleOptionButton o = OpzioneDi(pulsante);
        const bool aCapo = qobject_cast<const PulsanteColorato*>(w);
        aggiungi(Taglio(w, pulsante->text(), stile->subElementRect(QStyle::SE_PushButtonContents, &o, w),
                        Qt::AlignCenter | (aCapo ? Qt::TextWordWrap : 0)));
    } else if (auto* elenco = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(elenco);
        o.editable = elenco->isEditable();
        QRect campo = stile->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, w);
        // The coloured list draws its text two pixels in from the field's left.
        if (qobject_cast<const ElencoColorato*>(w))
            campo.adjust(2, 0, 0, 0);
        for (int i = 0; i < elenco->count(); ++i)
            aggiungi(Taglio(w, elenco->itemText(i), campo, Qt::AlignLeft | Qt::AlignVCenter));
    } else if (auto* cornice = qobject_cast<const QGroupBox*>(w); cornice && !cornice->title().isEmpty()) {
        // The caption on the top edge, from the frame's left: drawn from the fontMetrics eight pixels
        // in, with two on each side, by the frames of the program's style; by the desktop's otherwise.
        QRect titolo;
        if (qobject_cast<const Cornice*>(w)) {
            const QFontMetrics misure(w->font());
            titolo = QRect(8, 0, misure.horizontalAdvance(cornice->title()) + 4, misure.height());
        } else {
            QStyleOptionGroupBox o;
            o.initFrom(cornice);
            o.text = cornice->title();
            o.subControls = QStyle::SC_GroupBoxLabel;
            titolo = stile->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, w);
        }
        if (!w->rect().contains(titolo))
            tagli << QStringLiteral("%1's caption \"%2\" in %3 takes %4, the frame is %5")
                         .arg(w->objectName(), cornice->title(), Carattere(w->font()), Rettangolo(titolo),
                              Rettangolo(w->rect()));
    } else if (auto* menu = qobject_cast<const QMenuBar*>(w)) {
        for (QAction* comando : menu->actions())
            if (!menu->rect().contains(menu->actionGeometry(comando)))
                tagli << QStringLiteral("the menu bar's \"%1\" at %2, the bar is %3")
                             .arg(comando->text(), Rettangolo(menu->actionGeometry(comando)),
                                  Rettangolo(menu->rect()));
    }
    return tagli;
}

// Every control of a window that the window shows now.
QStringList TagliDi(QWidget* finestra, const QString& quando)
{
    QStringList tagli;
    int misurati = 0;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(finestra) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        ++misurati;
        for (const QString& t : Tagli(w))
            tagli << QStringLiteral("%1, %2: %3").arg(finestra->objectName(), quando, t);
    }
    if (misurati < 3)
        tagli << QStringLiteral("%1, %2: only %3 controls shown")
                     .arg(finestra->objectName(), quando)
                     .arg(misurati);
    return tagli;
}

// The child: every window opened as the teacher opens it, every text measured. Prints what is
// cut, one line each; exits 0 when nothing is, 1 when something is, 2 when the face asked for is
// not the default.
int ApriLeFinestre(int argc, char** argv, const QString& faccia)
{
    QApplication programma(argc, argv);
    const QString predefinita = QFontInfo(QApplication::font()).family();
    if (predefinita != faccia) {
        std::printf("the default sans-serif is %s, not %s\n", qPrintable(predefinita), qPrintable(faccia));
        return 2;
    }
    QStringList tagli;
    {
        Banco b;
        FrmInizio* inizio = b.AvviaProgramma();
        if (!inizio) {
            std::printf("the start window did not open\n");
            return 1;
        }
        tagli << TagliDi(inizio, QStringLiteral("opened"));
        // Each level with a kind, all kinds among them.
        for (std::int16_t livello = 1; livello <= 4; ++livello) {
            const std::size_t tipo = std::size_t(livello - 1) % TipiEsercizio.size();
            FrmStampa* scheda = b.ApriScheda(livello, tipo);
            if (!scheda) {
                std::printf("the worksheet window of level %d did not open\n", livello);
                return 1;
            }
            const QString quando = QStringLiteral("level %1, kind %2").arg(livello).arg(tipo);
            tagli << TagliDi(scheda, quando);
            // A caption drawn smaller leaves the option's whole control taking the click: a
            // click two pixels in from its right edge selects it.
            for (const char* nome : {"Opt1", "Opt2", "Opt3", "Opt5", "Opt10"}) {
                auto* opzione = Controllo<QRadioButton>(scheda, QString::fromLatin1(nome));
                if (!opzione)
                    return 1;
                QTest::mouseClick(opzione, Qt::LeftButton, {},
                                  QPoint(opzione->width() - 3, opzione->height() / 2));
                if (!opzione->isChecked())
                    tagli << QStringLiteral(
                                 "FrmStampa, %1: %2 (%3) not selected by a click at its right edge")
                                 .arg(quando, opzione->objectName(), Rettangolo(opzione->geometry()));
            }
            for (const char* vedi : {"CmdSchedaAlunni", "CmdSchedaDocenti"}) {
                auto* pulsante = Controllo<QPushButton>(scheda, QString::fromLatin1(vedi));
                if (!pulsante || !Clic(scheda, pulsante->objectName())) {
                    std::printf("%s could not be clicked\n", vedi);
                    return 1;
                }
                tagli << TagliDi(scheda, quando + QStringLiteral(", after ") + QLatin1String(vedi));
            }
            if (!ChiudiVia(scheda, QStringLiteral("Command1")))
                return 1;
            EliminaRimandate();
            QTest::qWait(0);
        }
    }
    GuardiaMessaggi guardia;
    FrmInfo info;
    info.show();
    if (!QTest::qWaitForWindowExposed(&info)) {
        std::printf("the information window did not show\n");
        return 1;
    }
    tagli << TagliDi(&info, QStringLiteral("opened"));
    for (const QString& t : std::as_const(tagli))
        std::printf("%s\n", qPrintable(t));
    return tagli.isEmpty() ? 0 : 1;
}

} // namespace

class TestTesti : public QObject {
    Q_OBJECT

    QString programma_;

private slots:
    void initTestCase() { programma_ = QCoreApplication::applicationFilePath(); }

    void testiInteri_data()
    {
        QTest::addColumn<QString>("faccia");
        QTest::addColumn<QString>("pacchetto");
        QTest::addColumn<QString>("fattore");
        QTest::addColumn<QSize>("schermo");
        for (const Faccia& f : Facce)
            for (const char* fattore : {"1", "1.25", "1.5", "1.75", "2"})
                for (const QSize schermo : {QSize(1366, 768), QSize(1280, 800)})
                    QTest::addRow("%s, scale %s, %dx%d", f.famiglia, fattore, schermo.width(),
                                  schermo.height())
                        << QString::fromLatin1(f.famiglia) << QString::fromLatin1(f.pacchetto)
                        << QString::fromLatin1(fattore) << schermo;
    }

    void testiInteri()
    {
        QFETCH(QString, faccia);
        QFETCH(QString, pacchetto);
        QFETCH(QString, fattore);
        QFETCH(QSize, schermo);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // The system's configuration, then the face as the first choice for sans-serif, bound
        // strongly: a weak preference loses to the system's own list, Noto Sans first.
        const QString configurazione = cartella.filePath(QStringLiteral("fonts.conf"));
        QFile file(configurazione);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                           "  <alias binding=\"strong\"><family>sans-serif</family>"
                           "<prefer><family>%1</family></prefer></alias>\n</fontconfig>\n")
                .arg(faccia)
                .toUtf8());
        file.close();
        const QString schermi = cartella.filePath(QStringLiteral("schermo.json"));
        QFile fileSchermi(schermi);
        QVERIFY(fileSchermi.open(QIODevice::WriteOnly));
        fileSchermi.write(
            QStringLiteral("{ \"windowFrameMargins\": true, \"screens\": [ { \"name\": \"schermo\", "
                           "\"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2 } ] }\n")
                .arg(schermo.width())
                .arg(schermo.height())
                .toUtf8());
        fileSchermi.close();

        QProcess figlio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), configurazione);
        ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), fattore);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + schermi);
        figlio.setProcessEnvironment(ambiente);
        figlio.start(programma_, {QString::fromLatin1(Figlio), faccia});
        QVERIFY2(figlio.waitForFinished(60000), "the windows' run did not end in 60 s");
        QString detto = QString::fromUtf8(figlio.readAllStandardOutput()).trimmed();
        if (figlio.exitStatus() != QProcess::NormalExit || detto.isEmpty())
            detto += QString::fromUtf8(figlio.readAllStandardError()).right(2000);
        if (figlio.exitCode() == 2)
            QFAIL(qPrintable(QStringLiteral("%1 is not installed as a face fontconfig can make the default "
                                            "(package %2, which scripts/install-deps.sh test installs): %3")
                                 .arg(faccia, pacchetto, detto)));
        QVERIFY2(figlio.exitStatus() == QProcess::NormalExit && figlio.exitCode() == 0,
                 qPrintable(QStringLiteral("expected every text whole, exit code %1:\n%2")
                                .arg(figlio.exitCode())
                                .arg(detto)));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], Figlio) == 0)
        return ApriLeFinestre(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication programma(argc, argv);
    TestTesti prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_testi.moc"
