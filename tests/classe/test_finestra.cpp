// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class program's window on the offscreen platform: its controls by object name, the
// keyboard's road through them, the preview's pages following each change, a code typed back,
// class lists opened, the PDF saved and read back with pdftotext, and the faults of saving; every
// text in Italian, and in English under a desktop that is not Italian.
#include "Banco.h"
#include "CupsPrivato.h"
#include "FinestraClasse.h"
#include "Lingua.h"
#include "Messaggi.h"
#include "PdfLetto.h"
#include "SceltaClasse.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <unistd.h>

using namespace quotello;

namespace {

// A fixed class seed: the same sheets in every run.
constexpr std::uint64_t Seme = 20261225;

// The window under test with its message guard; each test slot builds a new one, so no choice
// passes from one test to the next. `guardia` is declared first, so it exists before the window is
// built and is destroyed after it.
struct BancoClasse {
    GuardiaMessaggi guardia;
    FinestraClasse finestra{NuovoMotoreClasse()};

    BancoClasse()
    {
        // The seed goes in before the window is shown, so that what the tests read afterwards
        // comes from the fixed seed.
        finestra.ImpostaSeme(Seme);
        finestra.show();
    }
    template <class W> W* Di(const char* nome) { return Controllo<W>(&finestra, QString::fromLatin1(nome)); }
    // Waits for the preview to show what the window shows now.
    bool Attendi()
    {
        QSignalSpy aggiornata(&finestra, &FinestraClasse::AnteprimaAggiornata);
        return aggiornata.wait(2000);
    }
};

// Types lines as a teacher does, Enter between them.
void Scrivi(QWidget* campo, const QString& testo)
{
    // A text of n lines gives n - 1 presses of Enter. "Anna\n\nBruno" types two in a row and so
    // leaves a blank line; a final "\n" gives an empty last piece and therefore one more Enter.
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (i > 0)
            QTest::keyClick(campo, Qt::Key_Return);
        QTest::keyClicks(campo, righe[i]);
    }
}

// A click on an option's box, where the mouse checks it (the row is wider than its caption).
void Spunta(QAbstractButton* opzione)
{
    QTest::mouseClick(opzione, Qt::LeftButton, {}, QPoint(6, opzione->height() / 2));
}

// Gives an empty string for a widget without an accessible interface, so nomiAccessibili() counts
// it among the nameless ones.
QString Nome(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// Reads the number after "Pages:" in pdfinfo's output. The answer is -1 when there is no such
// line, a count that no readable PDF gives.
int PaginePdf(const QString& pdf)
{
    const QString info = CupsPrivato::Uscita(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestFinestraClasse : public QObject {
    Q_OBJECT

private slots:
    void controlliDellaFinestra()
    {
        BancoClasse f;
        // With QUOTELLO_FOTO set to a file path, the window is also saved there as a picture,
        // after 300 ms of event loop in which it can finish drawing.
        if (qEnvironmentVariableIsSet("QUOTELLO_FOTO")) {
            QTest::qWait(300);
            f.finestra.grab().save(qEnvironmentVariable("QUOTELLO_FOTO"));
        }
        QCOMPARE(f.finestra.windowTitle(), QStringLiteral("Quotello - schede per la classe"));
        auto* tipo = f.Di<QComboBox>("cmbTipo");
        auto* livello = f.Di<QComboBox>("cmbLivello");
        auto* esercizi = f.Di<QComboBox>("cmbEsercizi");
        auto* operazioni = f.Di<QComboBox>("cmbOperazioni");
        auto* alunni = f.Di<QSpinBox>("spnAlunni");
        // The pointers are checked before use, so a renamed control fails the test here instead of
        // crashing it below.
        QVERIFY(tipo && livello && esercizi && operazioni && alunni);
        QCOMPARE(tipo->count(), 3);
        QCOMPARE(tipo->itemText(0), QStringLiteral("Calcolo del numero"));
        QCOMPARE(tipo->itemText(1), QStringLiteral("Calcolo del segno"));
        QCOMPARE(tipo->itemText(2), QStringLiteral("Calcolo del numero o del segno secondo casualità"));
        QCOMPARE(livello->count(), 4);
        QCOMPARE(livello->itemText(1), QStringLiteral("Livello 2: Numeri da 30 a 60"));
        QCOMPARE(esercizi->count(), 3);
        // One comparison for texts and order together: "4", "8" and "12" joined make "4812".
        QCOMPARE(esercizi->itemText(0) + esercizi->itemText(1) + esercizi->itemText(2),
                 QStringLiteral("4812"));
        QCOMPARE(esercizi->currentText(), QStringLiteral("12"));
        QCOMPARE(operazioni->count(), 2);
        // The same for "5" and "10".
        QCOMPARE(operazioni->itemText(0) + operazioni->itemText(1), QStringLiteral("510"));
        QCOMPARE(operazioni->currentText(), QStringLiteral("10"));
        QCOMPARE(alunni->minimum(), 1);
        QCOMPARE(alunni->maximum(), 40);
        // Looked up as plain QWidget, since only their presence matters here; the message on
        // failure is the name that was not found.
        for (const char* nome :
             {"radNumero", "radNomi", "txtNomi", "btnApri", "chkSenzaDoppioni", "chkSenzaBanali", "chkGrande",
              "cmbCarattere", "cmbSoluzioni", "txtCodice", "btnCodice", "btnTornaAllaClasse", "btnNuove",
              "anteprima", "btnPdf", "btnStampa"})
            QVERIFY2(f.Di<QWidget>(nome), nome);
        // The options are off at the start.
        QVERIFY(!f.Di<QCheckBox>("chkSenzaDoppioni")->isChecked());
        QVERIFY(!f.Di<QCheckBox>("chkSenzaBanali")->isChecked());
        QVERIFY(!f.Di<QCheckBox>("chkGrande")->isChecked());
        // The face can be chosen only with large print on, which is off at the start.
        QVERIFY(!f.Di<QComboBox>("cmbCarattere")->isEnabled());
        // The window resizes, down to a small screen's.
        f.finestra.resize(780, 560);
        // A layout whose minimum size is larger than this would keep the window bigger, and the
        // comparison would fail.
        QTRY_COMPARE(f.finestra.size(), QSize(780, 560));
    }

    // Every control of the window names itself to a screen reader.
    void nomiAccessibili()
    {
        BancoClasse f;
        // Names are gathered and checked once at the end, so that a single run reports every
        // control that lacks one.
        QStringList senzaNome;
        for (QWidget* w : f.finestra.findChildren<QWidget*>()) {
            // Left out: widgets without an object name, Qt's own inner parts ("qt_...") and
            // whatever is hidden at the start.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
                !w->isVisible())
                continue;
            // A label that is empty for now, such as a status line with nothing to say, has no
            // text to be read.
            if (qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->text().isEmpty())
                continue;
            // The "&" that marks the underlined letter is not part of a name: a text made of "&"
            // alone counts as empty.
            if (Nome(w).remove(QLatin1Char('&')).trimmed().isEmpty())
                senzaNome << w->objectName();
        }
        QVERIFY2(senzaNome.isEmpty(), qPrintable(senzaNome.join(QLatin1Char(' '))));
        QCOMPARE(Nome(f.Di<QWidget>("spnAlunni")), QStringLiteral("Numero di alunni"));
        // Each list is labelled by its caption, as a screen reader finds it.
        for (const char* lista : {"cmbTipo", "cmbLivello", "cmbEsercizi", "cmbOperazioni", "cmbSoluzioni"}) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f.Di<QWidget>(lista));
            QVERIFY(i);
            QStringList etichette;
            // Asks for the objects that act as a label for the list; the relation, and not the
            // list's own name, is what is checked.
            for (const auto& [altro, relazione] : i->relations(QAccessible::Label))
                etichette << altro->text(QAccessible::Name);
            // At least one of the labels must end with a colon, as the captions do. On failure the
            // list's name and the labels found are printed.
            QVERIFY2(!etichette.filter(QRegularExpression(QStringLiteral(":$"))).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(lista),
                                                             etichette.join(QLatin1Char('|')))));
        }
        QCOMPARE(Nome(f.Di<QWidget>("txtNomi")), QStringLiteral("Nomi degli alunni"));
    }

    // Alt and the underlined letter reach each control; Tab goes down the choices in order.
    void tastiera_data()
    {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("controllo");
        QTest::newRow("Alt+Z kind") << int(Qt::Key_Z) << "cmbTipo";
        QTest::newRow("Alt+L level") << int(Qt::Key_L) << "cmbLivello";
        QTest::newRow("Alt+E exercises") << int(Qt::Key_E) << "cmbEsercizi";
        QTest::newRow("Alt+O operations") << int(Qt::Key_O) << "cmbOperazioni";
        // Alt+N goes to the option button and not to the number field beside it, which
        // ordineDelTab() reaches with the next Tab.
        QTest::newRow("Alt+N number of pupils") << int(Qt::Key_N) << "radNumero";
        QTest::newRow("Alt+A names") << int(Qt::Key_A) << "radNomi";
        QTest::newRow("Alt+C face") << int(Qt::Key_C) << "cmbCarattere";
        QTest::newRow("Alt+S keys") << int(Qt::Key_S) << "cmbSoluzioni";
        QTest::newRow("Alt+D code") << int(Qt::Key_D) << "txtCodice";
    }

    void tastiera()
    {
        QFETCH(int, tasto);
        QFETCH(QString, controllo);
        BancoClasse f;
        // Shortcuts and focus work only in the active window; without this wait focusWidget()
        // could be null.
        QVERIFY(QTest::qWaitForWindowActive(&f.finestra));
        // The face is chosen once large print is on.
        if (controllo == QLatin1String("cmbCarattere")) {
            // A disabled list cannot take the focus, so Alt+G turns large print on first, and the
            // test waits until the list is enabled.
            QTest::keyClick(&f.finestra, Qt::Key_G, Qt::AltModifier);
            QTRY_VERIFY(f.Di<QCheckBox>("chkGrande")->isChecked());
            QTRY_VERIFY(f.Di<QComboBox>("cmbCarattere")->isEnabled());
        }
        // The key goes to the window and not to a control, because Alt with a letter must work
        // from wherever the focus is. The focus is read straight after, so it must move within
        // this call.
        QTest::keyClick(&f.finestra, static_cast<Qt::Key>(tasto), Qt::AltModifier);
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY(fuoco);
        QCOMPARE(fuoco->objectName(), controllo);
    }

    // Enter on a list, an option, the number of pupils or a radio button does nothing: nothing
    // prints, no print window opens; only "Stampa..." (a click, Space, Ctrl+P) opens it.
    void invioNonStampa_data()
    {
        QTest::addColumn<QString>("controllo");
        QTest::newRow("on the level's list") << "cmbLivello";
        QTest::newRow("on an option") << "chkSenzaBanali";
        QTest::newRow("on the number of pupils") << "spnAlunni";
        QTest::newRow("on a radio button") << "radNumero";
        QTest::newRow("on the save button's neighbour, the new sheets") << "btnNuove";
    }

    void invioNonStampa()
    {
        QFETCH(QString, controllo);
        BancoClasse f;
        QVERIFY(QTest::qWaitForWindowActive(&f.finestra));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 50);
        QWidget* w = f.Di<QWidget>(qPrintable(controllo));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::qWait(50);
        QVERIFY(!f.finestra.findChild<QDialog*>(QStringLiteral("DialogoStampa")));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // "Stampa..." itself still opens it.
        QTest::keyClick(&f.finestra, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(f.finestra.findChild<QDialog*>(QStringLiteral("DialogoStampa")));
    }

    // Enter in the code's field shows that code's sheet, or says what is wrong with it where the
    // teacher is looking, on a window too low for the whole left column; it never prints.
    void invioNelCodice_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<int>("pagine");
        QTest::newRow("mistyped") << "ABCD-EFGH" << 50;
        QTest::newRow("empty") << "" << 50;
        QTest::newRow("a good one") << "2222-22PY" << 2;
    }

    void invioNelCodice()
    {
        QFETCH(QString, codice);
        QFETCH(int, pagine);
        BancoClasse f;
        f.finestra.resize(900, 420);
        QVERIFY(QTest::qWaitForWindowActive(&f.finestra));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 50);
        auto* campo = f.Di<QLineEdit>("txtCodice");
        auto* stato = f.Di<QLabel>("lblStatoCodice");
        auto* vista = f.finestra.findChild<QScrollArea*>();
        QVERIFY(vista);
        // The column starts scrolled to its top, the code's field out of sight.
        vista->verticalScrollBar()->setValue(0);
        campo->setFocus();
        QTest::keyClicks(campo, codice);
        QTest::keyClick(campo, Qt::Key_Return);
        QTRY_COMPARE(f.finestra.PagineAnteprima(), pagine);
        QVERIFY(!stato->text().isEmpty());
        QTRY_VERIFY(!f.finestra.findChild<QDialog*>(QStringLiteral("DialogoStampa")));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The message whole in the visible part of the column.
        QApplication::processEvents();
        const QRect dove(stato->mapTo(vista->viewport(), QPoint(0, 0)), stato->size());
        QVERIFY2(vista->viewport()->rect().contains(dove),
                 qPrintable(QStringLiteral("message at %1,%2 %3x%4, the visible column %5 high")
                                .arg(dove.x())
                                .arg(dove.y())
                                .arg(dove.width())
                                .arg(dove.height())
                                .arg(vista->viewport()->height())));
    }

    // Two-sided pages: each sheet on pieces of paper of its own, a blank back after each one-page
    // sheet; the preview shows them as they will be printed, and the PDF holds them.
    void fronteRetro()
    {
        BancoClasse f;
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Anna Rossi\nBruno Bianchi\nCarla Verdi"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 6);
        Spunta(f.Di<QCheckBox>("chkFronteRetro"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 12);
        QTemporaryDir cartella;
        const QString pdf = cartella.filePath(QStringLiteral("fronte_retro.pdf"));
        f.finestra.ImpostaSceltaFile([pdf](QWidget*, const QString&) { return pdf; });
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        QVERIFY(salvato.wait(20000));
        QCOMPARE(PaginePdf(pdf), 12);
        int fogli = 0, bianche = 0;
        const QString difetti = test::DifettiFronteRetro(pdf, &fogli, &bianche);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti));
        QCOMPARE(fogli, 6);
        QCOMPARE(bianche, 6);
    }

    void ordineDelTab()
    {
        BancoClasse f;
        QVERIFY(QTest::qWaitForWindowActive(&f.finestra));
        f.Di<QWidget>("cmbTipo")->setFocus();
        QStringList visti{QStringLiteral("cmbTipo")};
        for (int i = 0; i < 6; ++i) {
            // Each Tab goes to the widget that has the focus at that moment, as from a real
            // keyboard. Six presses after "cmbTipo" give the seven names compared below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visti << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visti.join(QLatin1Char(' ')),
                 QStringLiteral("cmbTipo cmbLivello cmbEsercizi cmbOperazioni radNumero spnAlunni txtNomi"));
    }

    // The preview shows every page of the choices, after each change.
    void anteprimaSegueLeScelte_data()
    {
        // A small command read by the test: "alunni N" types a number, "nomi ..." types names,
        // "fine" and "conteggi" set the lists, and an empty text changes nothing.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("pagine");
        // 25 sheets and 25 keys make 50 pages.
        QTest::newRow("25 pupils at the start, each key after its sheet") << "" << 50;
        QTest::newRow("28 pupils") << "alunni 28" << 56;
        QTest::newRow("1 pupil") << "alunni 1" << 2;
        QTest::newRow("40 pupils, the most") << "alunni 40" << 80;
        // Five lines with the blank one and the empty last one, but three pupils: 3 sheets and 3
        // keys.
        QTest::newRow("three names typed, a blank line among them")
            << "nomi Anna Rossi\n\nBruno Bianchi\nCarla Verdi\n"
            << 6;
        QTest::newRow("keys at the end") << "fine" << 50;
        QTest::newRow("4 exercises of 5 operations") << "conteggi" << 50;
    }

    void anteprimaSegueLeScelte()
    {
        QFETCH(QString, cambio);
        QFETCH(int, pagine);
        BancoClasse f;
        // Read without waiting: the first preview must be ready as soon as the window is built and
        // shown.
        QCOMPARE(f.finestra.PagineAnteprima(), 50);
        if (cambio.startsWith(QLatin1String("alunni "))) {
            auto* alunni = f.Di<QSpinBox>("spnAlunni");
            // The old number is selected so that the typed digits replace it; otherwise they would
            // be added to the 25 already there.
            alunni->selectAll();
            QTest::keyClicks(alunni, cambio.mid(7));
        } else if (cambio.startsWith(QLatin1String("nomi "))) {
            // mid(5) drops "nomi ". No click on "radNomi" comes first: typing names must by itself
            // move the choice from the number to the names.
            Scrivi(f.Di<QPlainTextEdit>("txtNomi"), cambio.mid(5));
        } else if (cambio == QLatin1String("fine")) {
            f.Di<QComboBox>("cmbSoluzioni")->setCurrentIndex(1);
        } else if (cambio == QLatin1String("conteggi")) {
            f.Di<QComboBox>("cmbEsercizi")->setCurrentIndex(0);
            f.Di<QComboBox>("cmbOperazioni")->setCurrentIndex(0);
        }
        if (!cambio.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(f.finestra.PagineAnteprima(), pagine, 3000);
        // The preview widget's own page count must agree with the number that the window reports.
        QCOMPARE(f.Di<QPrintPreviewWidget>("anteprima")->pageCount(), pagine);
        QVERIFY(f.Di<QPushButton>("btnPdf")->isEnabled());
        QVERIFY(f.Di<QPushButton>("btnStampa")->isEnabled());
    }

    // Many changes in a row (a name typed letter by letter) draw the preview once.
    void cambiInFilaDisegnanoUnaVolta()
    {
        BancoClasse f;
        // The spy is made before the typing, so it counts every update caused by the 19 key
        // presses.
        QSignalSpy aggiornata(&f.finestra, &FinestraClasse::AnteprimaAggiornata);
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Margherita Esposito"));
        QVERIFY(aggiornata.wait(2000));
        // After the first update, 200 ms more give a second one the time to arrive; the count must
        // still be 1.
        QTest::qWait(200);
        QCOMPARE(aggiornata.count(), 1);
        QCOMPARE(f.finestra.PagineAnteprima(), 2);
    }

    // Large print flows onto more pages; choosing a face changes nothing else.
    void caratteriGrandi()
    {
        BancoClasse f;
        // Two pupils give four pages in normal print, a small base against which the growth below
        // is measured.
        f.Di<QSpinBox>("spnAlunni")->setValue(2);
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 4);
        Spunta(f.Di<QCheckBox>("chkGrande"));
        QVERIFY(f.Di<QComboBox>("cmbCarattere")->isEnabled());
        QVERIFY(f.Di<QComboBox>("cmbCarattere")->count() > 0);
        // The exact number is left open, because it depends on how the text flows in large print;
        // what is fixed is that it grows and that the PDF below has the same number.
        QTRY_VERIFY(f.finestra.PagineAnteprima() > 4);
        QVERIFY(f.finestra.Scelta().grande);
        // The PDF has the pages the preview shows.
        QTemporaryDir cartella;
        const QString pdf = cartella.filePath(QStringLiteral("grande.pdf"));
        // The function given here stands in for the file chooser: no dialog opens, and the PDF
        // goes to the path it returns.
        f.finestra.ImpostaSceltaFile([pdf](QWidget*, const QString&) { return pdf; });
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        // wait() counts only a signal that arrives while it is waiting, so PdfSalvato has to come
        // from the event loop after the click has returned.
        QVERIFY(salvato.wait(20000));
        QCOMPARE(PaginePdf(pdf), f.finestra.PagineAnteprima());
        QCOMPARE(f.Di<QPrintPreviewWidget>("anteprima")->pageCount(), f.finestra.PagineAnteprima());
    }

    // Names cleared: no document, a message in the window, nothing to save or print; typed back,
    // the preview comes back.
    void nomiVuoti()
    {
        BancoClasse f;
        Spunta(f.Di<QRadioButton>("radNomi"));
        // -1 means that there is no document at all, which is different from a preview still to be
        // updated.
        QTRY_COMPARE(f.finestra.PagineAnteprima(), -1);
        QVERIFY(!f.Di<QPushButton>("btnPdf")->isEnabled());
        QVERIFY(!f.Di<QPushButton>("btnStampa")->isEnabled());
        // The reason stands in the window itself, next to the disabled buttons, and tells the
        // teacher what to do.
        QVERIFY(
            f.Di<QLabel>("lblStatoAnteprima")->text().contains(QStringLiteral("Scrivi i nomi degli alunni")));
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Luca"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 2);
    }

    // Two pupils of one name are told apart, and the window says so.
    void nomiUguali()
    {
        BancoClasse f;
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Rossi Mario\nRossi Mario"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 4);
        QVERIFY(!f.Di<QLabel>("lblAvvisoNomi")->text().isEmpty());
        // Scelta() gives the names as they go on the sheets, with their numbers, and not as they
        // were typed.
        QCOMPARE(f.finestra.Scelta().nomi,
                 QStringList({QStringLiteral("Rossi Mario (1)"), QStringLiteral("Rossi Mario (2)")}));
    }

    // More names than a class has: told in the window, nothing drawn, the names kept.
    void troppiNomi()
    {
        BancoClasse f;
        QStringList nomi;
        for (int i = 1; i <= 500; ++i)
            nomi << QStringLiteral("Alunno %1").arg(i);
        // Set in one go, as a paste would do; 500 lines typed key by key would add nothing to this
        // test.
        f.Di<QPlainTextEdit>("txtNomi")->setPlainText(nomi.join(QLatin1Char('\n')));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), -1);
        QVERIFY(!f.Di<QLabel>("lblStatoAnteprima")->text().isEmpty());
        // 499 line ends between 500 lines: the field keeps the whole list even though it is
        // refused.
        QCOMPARE(f.Di<QPlainTextEdit>("txtNomi")->toPlainText().count(QLatin1Char('\n')), 499);
    }

    // A code typed back gives that sheet and its key; a wrong one says so and stays in its field.
    void codice_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("valido");
        // The empty text asks the test to fetch a real code at run time, since a valid one depends
        // on the seed and on the choices.
        QTest::newRow("a code the window printed") << "" << true;
        QTest::newRow("a mistyped code") << "ABCD-EFGH" << false;
        QTest::newRow("too short") << "ABC" << false;
        // Codes use the digits 2 to 9 and the letters without I, L and O, as the pattern in the
        // test shows; every character of this row is outside that set.
        QTest::newRow("a letter never used in codes") << "O0O0-1I1I" << false;
    }

    void codice()
    {
        QFETCH(QString, codice);
        QFETCH(bool, valido);
        BancoClasse f;
        if (codice.isEmpty()) {
            // The code of the first pupil, read back from the saved PDF's footer.
            QTemporaryDir cartella;
            const QString pdf = cartella.filePath(QStringLiteral("classe.pdf"));
            f.finestra.ImpostaSceltaFile([pdf](QWidget*, const QString&) { return pdf; });
            QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
            QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
            QVERIFY(salvato.wait(20000));
            // "-f 1 -l 1" keeps pdftotext to the first page, the first pupil's sheet, so no other
            // pupil's code can match.
            const QString testo = CupsPrivato::TestoPdf(
                pdf, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1")});
            // Two groups of four characters from the codes' alphabet. The \b at each end keeps the
            // pattern from matching a piece of a longer word.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\b([2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4})\\b"))
                    .match(testo);
            QVERIFY2(m.hasMatch(), qPrintable(testo));
            // QFETCH made a local copy, so the code found can take the place of the empty text,
            // and the rest runs alike for all rows.
            codice = m.captured(1);
        }
        auto* campo = f.Di<QLineEdit>("txtCodice");
        QTest::keyClicks(campo, codice);
        QTest::keyClick(campo, Qt::Key_Return);
        if (valido) {
            // One sheet and its key replace the 50 pages of the class.
            QTRY_COMPARE(f.finestra.PagineAnteprima(), 2);
            QVERIFY(f.Di<QPushButton>("btnTornaAllaClasse")->isEnabled());
            QVERIFY(f.Di<QLabel>("lblStatoAnteprima")->text().contains(codice));
            QTest::mouseClick(f.Di<QPushButton>("btnTornaAllaClasse"), Qt::LeftButton);
            // Going back brings the class of 25 again: the code has not touched the choices.
            QTRY_COMPARE(f.finestra.PagineAnteprima(), 50);
        } else {
            // Read without waiting, so the message must be there as soon as Enter has been
            // handled.
            QVERIFY(!f.Di<QLabel>("lblStatoCodice")->text().isEmpty());
            // The mistyped code stays as it was, for the teacher to correct, and the class's
            // preview stays with it.
            QCOMPARE(campo->text(), codice);
            QCOMPARE(f.finestra.PagineAnteprima(), 50);
            QVERIFY(!f.Di<QPushButton>("btnTornaAllaClasse")->isEnabled());
        }
    }

    // A class list opened from a file, as registers export them; a bad file loses nothing typed.
    void apriElenco_data()
    {
        // Empty contents mean that no file is written; an empty list of names means that opening
        // must fail with a message.
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QStringList>("nomi");
        QTest::newRow("UTF-8, one a line, blank lines")
            << QByteArray("Niccolò Bianchi\n\n  \nAurora Esposito\n")
            << QStringList{"Niccolò Bianchi", "Aurora Esposito"};
        // The literal is cut after "\xec" because the "a" that follows would be read as part of
        // the hex escape.
        QTest::newRow("Windows-1252 with CRLF") << QByteArray("Niccol\xf2 Bianchi\r\nMat\xec"
                                                              "as Rossi\r\n")
                                                << QStringList{"Niccolò Bianchi", "Matìas Rossi"};
        QTest::newRow("missing file") << QByteArray() << QStringList();
        // The length is passed because the zero bytes would otherwise end the text early.
        QTest::newRow("binary file") << QByteArray("\x7f"
                                                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                                                   16)
                                     << QStringList();
    }

    void apriElenco()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QStringList, nomi);
        BancoClasse f;
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("classe.txt"));
        // The QFile lives only in this block; its destructor closes and flushes it before the
        // window reads the list.
        if (!contenuto.isEmpty()) {
            QFile file(percorso);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contenuto);
        }
        auto* testo = f.Di<QPlainTextEdit>("txtNomi");
        // Text already in the field, which a bad file must leave alone and a good one must make
        // recoverable.
        Scrivi(testo, QStringLiteral("Gia scritto"));
        f.finestra.ImpostaApriFile([percorso](QWidget*) { return percorso; });
        // Made before the click, so that it is already there when a message appears; the checks
        // below read from it what was shown.
        ChiusoreMessaggi chiusore;
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnApri")));
        if (nomi.isEmpty()) {
            // Exactly one message; the size_t matches the type of size(), as QCOMPARE wants the
            // same type on both sides.
            QCOMPARE(chiusore.Visti().size(), std::size_t(1));
            QVERIFY2(chiusore.Testi().first().startsWith(QStringLiteral("L'elenco «")),
                     qPrintable(chiusore.Testi().first()));
            QCOMPARE(testo->toPlainText(), QStringLiteral("Gia scritto"));
        } else {
            QVERIFY2(chiusore.Visti().empty(), qPrintable(chiusore.Testi().join(QLatin1Char('\n'))));
            QCOMPARE(testo->toPlainText().split(QLatin1Char('\n')), nomi);
            // Opening a list also moves the choice from the number of pupils to the names.
            QVERIFY(f.Di<QRadioButton>("radNomi")->isChecked());
            QTRY_COMPARE(f.finestra.PagineAnteprima(), 2 * int(nomi.size()));
            // What was typed before comes back with Ctrl+Z.
            testo->setFocus();
            // The opened list has to enter the field as an edit that can be undone:
            // QPlainTextEdit::setPlainText() would clear the undo history. A single Ctrl+Z must
            // bring back all that was there.
            QTest::keyClick(testo, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(testo->toPlainText(), QStringLiteral("Gia scritto"));
        }
    }

    // The PDF holds every page of the preview, each pupil's name on its sheet and its key.
    void salvaPdf()
    {
        BancoClasse f;
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Anna Rossi\nBruno Bianchi\nCarla Verdi"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 6);
        QTemporaryDir cartella;
        QString proposta;
        // No suffix typed: the file gets ".pdf".
        f.finestra.ImpostaSceltaFile([&](QWidget*, const QString& p) {
            // Keeps the path that the window proposes to the chooser, checked after the save.
            proposta = p;
            return cartella.filePath(QStringLiteral("terza B"));
        });
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        QVERIFY(salvato.wait(20000));
        // The signal carries the outcome first and then the path, here with the suffix added.
        QCOMPARE(salvato.first().at(0).toBool(), true);
        QVERIFY(proposta.endsWith(QStringLiteral("/schede.pdf")));
        const QString pdf = cartella.filePath(QStringLiteral("terza B.pdf"));
        QCOMPARE(salvato.first().at(1).toString(), pdf);
        QCOMPARE(PaginePdf(pdf), 6);
        const QStringList attesi{QStringLiteral("Anna Rossi"), QStringLiteral("Bruno Bianchi"),
                                 QStringLiteral("Carla Verdi")};
        for (int pagina = 1; pagina <= 6; ++pagina) {
            const QString testo = CupsPrivato::TestoPdf(pdf, {QStringLiteral("-f"), QString::number(pagina),
                                                              QStringLiteral("-l"), QString::number(pagina)});
            // Two pages for each pupil: pages 1 and 2 give index 0, 3 and 4 give 1, 5 and 6 give
            // 2.
            QVERIFY2(testo.contains(attesi[(pagina - 1) / 2]), qPrintable(testo));
        }
        // The whole folder is listed, so a temporary file left behind or a copy without the suffix
        // would show up here.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{QStringLiteral("terza B.pdf")});
    }

    // The real file chooser (Qt's own on offscreen; the desktop's, through its portal where there
    // is one): the name typed there is where the PDF goes.
    void salvaPdfColSelettore()
    {
        BancoClasse f;
        QTemporaryDir cartella;
        const QString pdf = cartella.filePath(QStringLiteral("classe.pdf"));
        bool visto = false;
        // Queued before the click because the chooser's own event loop keeps the click from
        // returning; this function runs inside that loop and closes the dialog.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* scelta = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Remembered for a check outside: a failed QTRY_VERIFY leaves only this function, and
            // `visto` then stays false.
            visto = scelta->acceptMode() == QFileDialog::AcceptSave;
            scelta->selectFile(pdf);
            // QFileDialog declares accept() protected; through QDialog the same virtual function
            // is public and still runs the chooser's version.
            static_cast<QDialog*>(scelta)->accept();
        });
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        QVERIFY(visto);
        QVERIFY(salvato.wait(20000));
        QCOMPARE(salvato.first().at(1).toString(), pdf);
        QCOMPARE(PaginePdf(pdf), 50);
    }

    // The real chooser adds the suffix itself: the name typed without it ("3A") is confirmed,
    // and written, as "3A.pdf".
    void selettoreAggiungeIlSuffisso()
    {
        BancoClasse f;
        QTemporaryDir cartella;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* scelta = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            scelta->setDirectory(cartella.path());
            scelta->selectFile(QStringLiteral("3A"));
            QCOMPARE(scelta->selectedFiles(), QStringList{cartella.filePath(QStringLiteral("3A.pdf"))});
            static_cast<QDialog*>(scelta)->accept();
        });
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        QVERIFY(salvato.wait(20000));
        QCOMPARE(salvato.first().at(1).toString(), cartella.filePath(QStringLiteral("3A.pdf")));
    }

    // Saving never replaces what the chooser did not confirm by that very name, nor a file that
    // is not a PDF of the program's: a name without its suffix whose ".pdf" exists is asked for
    // again; a class list, another program's PDF are refused, told once, and stay as they were.
    void nonSovrascrive_data()
    {
        QTest::addColumn<QString>("scelto");    // what the chooser returns first
        QTest::addColumn<QString>("esistente"); // the file already there
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("chiestoDiNuovo");
        QTest::newRow("last week's set, the name typed without .pdf") << "3A"
                                                                      << "3A.pdf" << QByteArray() << true;
        QTest::newRow("the class list") << "3A.csv"
                                        << "3A.csv" << QByteArray("Rossi Mario;3A\n") << false;
        QTest::newRow("another program's PDF")
            << "circolare.pdf"
            << "circolare.pdf" << QByteArray("%PDF-1.7\n<< /Creator (Ufficio) >>\n") << false;
    }

    void nonSovrascrive()
    {
        QFETCH(QString, scelto);
        QFETCH(QString, esistente);
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, chiestoDiNuovo);
        QTemporaryDir cartella;
        const QString file = cartella.filePath(esistente);
        BancoClasse f;
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 50);
        if (contenuto.isEmpty()) {
            // A set the program saved last week.
            f.finestra.ImpostaSceltaFile([file](QWidget*, const QString&) { return file; });
            QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
            QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
            QVERIFY(salvato.wait(20000));
            QCOMPARE(salvato.first().at(0).toBool(), true);
        } else {
            QFile scritto(file);
            QVERIFY(scritto.open(QIODevice::WriteOnly));
            scritto.write(contenuto);
        }
        QFile letto(file);
        QVERIFY(letto.open(QIODevice::ReadOnly));
        const QByteArray prima = letto.readAll();
        letto.close();
        QStringList proposte;
        f.finestra.ImpostaSceltaFile([&](QWidget*, const QString& proposta) {
            proposte.append(proposta);
            // The teacher, asked about "3A.pdf" by name, thinks again.
            return proposte.size() == 1 ? cartella.filePath(scelto) : QString();
        });
        ChiusoreMessaggi chiusore;
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        if (chiestoDiNuovo) {
            QCOMPARE(proposte.size(), 2);
            QCOMPARE(proposte.at(1), file);
            QVERIFY(!salvato.wait(300));
            QCOMPARE(chiusore.Testi(), QStringList());
        } else {
            QCOMPARE(proposte.size(), 1);
            QVERIFY(salvato.wait(20000));
            QCOMPARE(salvato.first().at(0).toBool(), false);
            QCOMPARE(chiusore.Testi().size(), 1);
            QVERIFY2(chiusore.Testi().first().contains(QStringLiteral("non è un PDF di Quotello")),
                     qPrintable(chiusore.Testi().first()));
        }
        QVERIFY(letto.open(QIODevice::ReadOnly));
        QCOMPARE(letto.readAll(), prima);
    }

    // A PDF that cannot be saved is told once; the names stay, no file or half file is left.
    void salvaPdfNonRiesce_data()
    {
        QTest::addColumn<QString>("dove");
        // Each word picks a destination in the test; "mancante" is the path set there before the
        // other cases are looked at.
        QTest::newRow("a folder that does not exist") << "mancante";
        QTest::newRow("a folder nobody may write into, root included") << "proc";
        QTest::newRow("a read-only folder") << "solalettura";
        QTest::newRow("a folder in place of the file") << "cartella";
    }

    void salvaPdfNonRiesce()
    {
        QFETCH(QString, dove);
        QTemporaryDir cartella;
        QString pdf = cartella.filePath(QStringLiteral("mancante/schede.pdf"));
        if (dove == QLatin1String("proc")) {
            // /proc takes no new files, not even from root, so this row also holds where the tests
            // run as root.
            pdf = QStringLiteral("/proc/schede.pdf");
        } else if (dove == QLatin1String("solalettura")) {
            // Root is not bound by the folder's permissions, so the save would succeed and the row
            // would fail for the wrong reason.
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders: the /proc row stands for it");
            // Read and enter without write: the folder can still be listed for the check at the
            // end, but nothing can be created in it.
            QVERIFY(QFile::setPermissions(cartella.path(), QFile::ReadOwner | QFile::ExeOwner));
            pdf = cartella.filePath(QStringLiteral("schede.pdf"));
        } else if (dove == QLatin1String("cartella")) {
            // A folder already has the very name of the PDF, so no file can take its place.
            QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("schede.pdf")));
            pdf = cartella.filePath(QStringLiteral("schede.pdf"));
        }
        BancoClasse f;
        Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Anna Rossi"));
        QTRY_COMPARE(f.finestra.PagineAnteprima(), 2);
        f.finestra.ImpostaSceltaFile([pdf](QWidget*, const QString&) { return pdf; });
        ChiusoreMessaggi chiusore;
        QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
        QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
        // The signal comes on failure too, with false as its first value, so the wait ends in
        // either case.
        QVERIFY(salvato.wait(20000));
        QCOMPARE(salvato.first().at(0).toBool(), false);
        QCOMPARE(chiusore.Visti().size(), std::size_t(1));
        QVERIFY2(chiusore.Testi().first().startsWith(QStringLiteral("Il PDF non è stato salvato in «")),
                 qPrintable(chiusore.Testi().first()));
        QCOMPARE(f.Di<QPlainTextEdit>("txtNomi")->toPlainText(), QStringLiteral("Anna Rossi"));
        // isFile() and not exists(): in the "cartella" row the path does exist, as a folder.
        QVERIFY(!QFileInfo(pdf).isFile());
        // Where the destination's own folder exists and can be listed, it must hold no files,
        // temporary ones included. QDir::Files leaves out the folder named "schede.pdf".
        if (dove == QLatin1String("solalettura") || dove == QLatin1String("cartella"))
            QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList());
        // The button is enabled again, so that the teacher can try another place.
        QVERIFY(f.Di<QPushButton>("btnPdf")->isEnabled());
    }

    // English where the desktop is not Italian; Italian where it is.
    void lingua_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("stampa");
        QTest::addColumn<QString>("codice");
        QTest::newRow("Italian desktop") << "it_IT"
                                         << "Quotello - schede per la classe"
                                         << "Sta&mpa..."
                                         << "Il codice «ABC»";
        QTest::newRow("English desktop") << "en_GB"
                                         << "Quotello - sheets for the class"
                                         << "&Print..."
                                         << "The code “ABC”";
        QTest::newRow("German desktop") << "de_DE"
                                        << "Quotello - sheets for the class"
                                        << "&Print..."
                                        << "The code “ABC”";
    }

    void lingua()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, titolo);
        QFETCH(QString, stampa);
        QFETCH(QString, codice);
        // The translators present before this row, so that the end of the test removes only those
        // it has added.
        const QList<QTranslator*> prima = qApp->findChildren<QTranslator*>();
        // True when a translation was installed. The program's own texts are Italian, so an
        // Italian desktop needs none and gets false.
        QCOMPARE(TraduzioneClasse(*qApp, QLocale(lingua)), !lingua.startsWith(QLatin1String("it")));
        {
            // The window is built after the translation is in place, and the block destroys it
            // before the translators are removed at the end.
            BancoClasse f;
            QCOMPARE(f.finestra.windowTitle(), titolo);
            QCOMPARE(f.Di<QPushButton>("btnStampa")->text(), stampa);
            // The class library's messages in the window's language too.
            auto* campo = f.Di<QLineEdit>("txtCodice");
            // Three characters are too few for a code, which gives a message that starts with the
            // code itself in the quotation marks of each language.
            QTest::keyClicks(campo, QStringLiteral("ABC"));
            QTest::keyClick(campo, Qt::Key_Return);
            QVERIFY2(f.Di<QLabel>("lblStatoCodice")->text().startsWith(codice),
                     qPrintable(f.Di<QLabel>("lblStatoCodice")->text()));
            // The pupils' sheets stay Italian whatever the desktop's language.
            QTemporaryDir cartella;
            const QString pdf = cartella.filePath(QStringLiteral("schede.pdf"));
            f.finestra.ImpostaSceltaFile([pdf](QWidget*, const QString&) { return pdf; });
            Spunta(f.Di<QRadioButton>("radNomi"));
            Scrivi(f.Di<QPlainTextEdit>("txtNomi"), QStringLiteral("Anna Rossi"));
            QTRY_COMPARE(f.finestra.PagineAnteprima(), 2);
            QSignalSpy salvato(&f.finestra, &FinestraClasse::PdfSalvato);
            QVERIFY(Clic(&f.finestra, QStringLiteral("btnPdf")));
            QVERIFY(salvato.wait(20000));
            const QString testo = CupsPrivato::TestoPdf(pdf);
            // Words printed on the sheets and keys; they are looked for in all the rows, English
            // and German desktops included.
            for (const char* italiano : {"Cognome e nome", "SOLUZIONI", "Codice "})
                QVERIFY2(testo.contains(QLatin1String(italiano)), italiano);
        }
        // Without this, the next row or test would start with the translation still installed.
        // findChildren() returns a list of its own, so deleting a translator does not disturb the
        // loop.
        for (QTranslator* t : qApp->findChildren<QTranslator*>())
            if (!prima.contains(t)) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
    }
};

// Makes the QApplication, runs the slots and returns the result. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFinestraClasse)
#include "test_finestra.moc"
