// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk through the program as a user would go: clicks on every reachable
// control of the visible window, the list's popup, Tab, Enter, Esc, Space and the arrows, the
// menu bar, close requests, clicks on the background and on the grid, "?" with the companion
// missing and the print buttons on a recording printer that now and then has no Courier face
// or fails. After every action the walk checks what the program promises; leaving the program
// ends a segment and a fresh program goes on. The seed is printed; QUOTELLO_SEME replays a walk,
// QUOTELLO_AZIONI sets its length: 20,000 actions unless told; the sanitizer build asks for
// 8,000, since every action costs several times as much there.
#include "Banco.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "StampanteRegistrata.h"
#include "TestiStampa.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <deque>
#include <random>
#include <set>

using namespace quotello;

namespace {

// Counts how deep user input is being delivered to widgets: input delivered while another
// input's handler is still running would be one handler inside another.
class ApplicazioneSorvegliata final : public QApplication {
public:
    using QApplication::QApplication;
    static inline int profondita = 0;
    static inline int massima = 0;

    bool notify(QObject* destinatario, QEvent* evento) override
    {
        // A message box's input is meant to come inside a handler, and the list's popup hands
        // its keys on to the list itself.
        const QWidget* finestra =
            destinatario->isWidgetType() ? static_cast<QWidget*>(destinatario)->window() : nullptr;
        const bool ingresso = finestra && Ingresso(evento) && !qobject_cast<const QDialog*>(finestra) &&
                              finestra->windowType() != Qt::Popup;
        if (ingresso)
            massima = std::max(massima, ++profondita);
        const bool esito = QApplication::notify(destinatario, evento);
        if (ingresso)
            --profondita;
        return esito;
    }

private:
    static bool Ingresso(const QEvent* evento)
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return true;
        // A close request from the window system; "ESCI" closes its window from its own click.
        case QEvent::Close: return evento->spontaneous();
        default: return false;
        }
    }
};

constexpr int Esercizi[] = {4, 8, 12};
constexpr const char* OpzioniEsercizi[] = {"Opt1", "Opt2", "Opt3"};
constexpr int Operazioni[] = {5, 10};
constexpr const char* OpzioniOperazioni[] = {"Opt5", "Opt10"};

} // namespace

class TestPasseggiata : public QObject {
    Q_OBJECT

private:
    std::mt19937_64 caso_;
    std::unique_ptr<Banco> b_;
    StampantiRegistrate stampanti_;
    int info_ = 0;    // "?" used during the current action
    int scaduti_ = 0; // waits for the windows to settle that ran out
    std::deque<QString> ultime_;
    // Every text each grid cell has shown during this run of the program.
    std::array<std::array<std::set<std::string>, MaxOperazioni + 1>, MaxEsercizi + 1> mostrati_;

    int Fino(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(caso_)); }
    bool Probabile(double p) { return std::bernoulli_distribution(p)(caso_); }
    template <class T> T* Scegli(const QList<T*>& tra)
    {
        return tra.isEmpty() ? nullptr : tra[Fino(static_cast<int>(tra.size()))];
    }

    FrmInizio* Inizio() const { return b_->programma.Inizio(); }
    FrmStampa* Scheda() const { return b_->programma.Scheda(); }
    bool InCorso() const { return !b_->Aperte().isEmpty(); }

    // The window the user can reach: the worksheet while it is open, else the start window.
    Finestra* Davanti() const
    {
        if (FrmStampa* s = Scheda())
            return s;
        return Inizio();
    }

    void Nota(const QString& azione)
    {
        ultime_.push_back(azione);
        if (ultime_.size() > 25)
            ultime_.pop_front();
    }

    // A fresh program, started as main starts it.
    void Avvia()
    {
        b_.reset();
        EliminaRimandate();
        b_ = std::make_unique<Banco>();
        b_->servizi.stampante = stampanti_.Fabbrica();
        for (auto& riga : mostrati_)
            for (auto& cella : riga)
                cella.clear();
        b_->programma.Avvia();
        connect(b_->programma.Inizio()->findChild<QAction*>(QStringLiteral("mnuInfo")), &QAction::triggered,
                this, [this] { ++info_; });
        Nota(QStringLiteral("--- nuovo programma"));
    }

    // Let activation, hiding and deferred deletion take place.
    void Assesta()
    {
        QCoreApplication::processEvents();
        EliminaRimandate();
        const bool assestato = QTest::qWaitFor(
            [this] {
                if (!InCorso())
                    return true;
                Finestra* davanti = Davanti();
                const bool inizioGiusto = Inizio() && Inizio()->isVisible() == !Scheda();
                return davanti && QApplication::activeWindow() == davanti && inizioGiusto;
            },
            2000);
        scaduti_ += !assestato;
        EliminaRimandate();
    }

    // Exits of the program are drawn rarely, so that a segment goes deep.
    static bool EsceDalProgramma(const Finestra* davanti, const QObject* controllo)
    {
        return qobject_cast<const FrmInizio*>(davanti) &&
               (controllo->objectName() == QLatin1String("Command7") ||
                controllo->objectName() == QLatin1String("mnuEsci"));
    }

    void PreparaStampante()
    {
        stampanti_.fonts = Probabile(0.1)
                               ? std::vector<std::string>{"Arial", "COURIER NEW", "Courier New Bold"}
                               : std::vector<std::string>{"Arial", "Courier New", "Courier"};
        stampanti_.guastoAllaChiamata = Probabile(0.15) ? 1 + Fino(450) : 0;
    }

    void Clic(QWidget* controllo)
    {
        Nota(QStringLiteral("clic %1").arg(controllo->objectName()));
        PreparaStampante();
        QTest::mouseClick(controllo, Qt::LeftButton, {}, controllo->rect().center());
    }

    // The list's popup, opened by a click or by Space: pick another kind, or
    // leave it with Esc, as a user would before anything else.
    void Tendina()
    {
        const bool aperta = QApplication::activePopupWidget();
        for (int tasto = 0; QWidget* tendina = QApplication::activePopupWidget(); ++tasto) {
            // The keys go where a keyboard would send them: the popup's list.
            QWidget* fuoco = QApplication::focusWidget();
            QWidget* dove = fuoco && fuoco->window() == tendina ? fuoco : tendina;
            if (tasto > 0 || Probabile(0.5)) {
                Nota(QStringLiteral("  tendina: %1").arg(tasto > 0 ? "Invio" : "Esc"));
                QTest::keyClick(dove, tasto > 0 ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                Nota(QStringLiteral("  tendina: freccia"));
                QTest::keyClick(dove, Probabile(0.5) ? Qt::Key_Down : Qt::Key_Up);
            }
            if (tasto > 2)
                break;
        }
        // The offscreen platform makes a popup the active window and, once it closes, activates
        // nothing; on a desktop a popup never takes activation from its window.
        QCoreApplication::processEvents();
        if (aperta && !QApplication::activePopupWidget() && QApplication::activeWindow() != Davanti())
            Davanti()->activateWindow();
    }

    void UnaAzione()
    {
        Finestra* davanti = Davanti();
        const int tipo = Fino(100);
        if (tipo < 45) {
            QList<QWidget*> controlli;
            for (QWidget* w : davanti->findChildren<QWidget*>())
                if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisible() &&
                    w->isEnabled())
                    controlli << w;
            // The print buttons show only after their view button had the focus: give them a
            // fair share once they are there.
            QList<QWidget*> stampe;
            for (QWidget* w : controlli)
                if (w->objectName().startsWith(QLatin1String("CmdStampa")))
                    stampe << w;
            QWidget* scelto = Scegli(!stampe.isEmpty() && Probabile(0.2) ? stampe : controlli);
            if (scelto && EsceDalProgramma(davanti, scelto) && !Probabile(0.1))
                return UnaAzione();
            Clic(scelto);
        } else if (tipo < 80) {
            static constexpr Qt::Key Tasti[] = {
                Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                Qt::Key_Space, Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right};
            const Qt::Key tasto = Tasti[Fino(static_cast<int>(std::size(Tasti)))];
            QWidget* fuoco = QApplication::focusWidget();
            if (!fuoco || fuoco->window() != davanti)
                fuoco = davanti;
            // Enter on the start window's list or on its ESCI ends the program: drawn rarely too.
            if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Space) &&
                EsceDalProgramma(davanti, fuoco) && !Probabile(0.1))
                return UnaAzione();
            Nota(QStringLiteral("tasto %1 su %2").arg(QKeySequence(tasto).toString(), fuoco->objectName()));
            PreparaStampante();
            QTest::keyClick(fuoco, tasto);
        } else if (tipo < 88) {
            auto* barra = davanti->findChild<QMenuBar*>(QStringLiteral("BarraMenu"));
            QAction* comando = barra ? Scegli(barra->actions()) : nullptr;
            if (!comando || (EsceDalProgramma(davanti, comando) && !Probabile(0.1)))
                return UnaAzione();
            Nota(QStringLiteral("menu %1").arg(comando->objectName()));
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(comando).center());
        } else if (tipo < 93) {
            if (qobject_cast<FrmInizio*>(davanti) && !Probabile(0.1))
                return UnaAzione();
            Nota(QStringLiteral("chiusura di %1").arg(davanti->objectName()));
            davanti->close();
        } else if (tipo < 96) {
            Nota(QStringLiteral("clic sullo sfondo"));
            auto* sfondo = b_->programma.Sfondo();
            QTest::mouseClick(sfondo, Qt::LeftButton, {},
                              QPoint(Fino(sfondo->width()), Fino(sfondo->height())));
        } else {
            QList<QLabel*> etichette = davanti->findChildren<QLabel*>();
            QLabel* scelta = Scegli(etichette);
            if (!scelta)
                return UnaAzione();
            Nota(QStringLiteral("clic su %1").arg(scelta->objectName()));
            QTest::mouseClick(scelta, Qt::LeftButton, {}, scelta->rect().center());
        }
    }

    // The messages an action must have shown: one per print that met no Courier face or a
    // fault, one " File mancante" per use of "?"; and each print's lines are the buffer's.
    QString ControllaStampe(const QStringList& visti, std::size_t daStampante)
    {
        QStringList attesi(info_, QStringLiteral(" File mancante"));
        const quotello::Scheda& buffer = b_->servizi.SchedaStampa;
        const FrmStampa* scheda = b_->programma.Scheda();
        const Conteggi conteggi = scheda ? scheda->ConteggiAttuali() : Conteggi{};
        for (std::size_t i = daStampante; i < stampanti_.fatte.size(); ++i) {
            const StampanteRegistrata& s = *stampanti_.fatte[i];
            const bool guasta =
                s.falliscoAllaChiamata > 0 && static_cast<int>(s.chiamate.size()) >= s.falliscoAllaChiamata;
            const bool courier = std::any_of(s.fonts.begin(), s.fonts.end(), [](const std::string& f) {
                return f == "Courier" || f == "Courier New";
            });
            if (guasta) {
                attesi << Qs(MessaggioProblemaStampa);
                if (s.chiamate.back().tipo != Chiamata::KillDoc)
                    return QStringLiteral("a failed print was not cancelled");
                continue;
            }
            if (!courier) {
                attesi << Qs(MessaggioFontMancante);
                if (std::any_of(s.chiamate.begin(), s.chiamate.end(),
                                [](const Chiamata& c) { return c.tipo == Chiamata::Print; }))
                    return QStringLiteral("printed without a Courier face");
                continue;
            }
            if (s.chiamate.back().tipo != Chiamata::EndDoc)
                return QStringLiteral("a sound print did not end its document");
            std::vector<std::string> righe, attese;
            for (const Chiamata& c : s.chiamate)
                if (c.tipo == Chiamata::Print)
                    righe.push_back(c.testo);
            for (int e = 1; e <= conteggi.esercizi; ++e)
                for (int o = 1; o <= conteggi.operazioni; ++o)
                    if (!buffer(e, o).Vuota())
                        attese.emplace_back(buffer(e, o).Testo());
            if (righe.size() != attese.size() + 5 ||
                !std::equal(attese.begin(), attese.end(), righe.begin() + 2))
                return QStringLiteral("the page's lines are not the print buffer's");
        }
        QStringList ordinati = visti;
        ordinati.sort();
        attesi.sort();
        if (ordinati != attesi)
            return QStringLiteral("messages %1, expected %2").arg(visti.join('|'), attesi.join('|'));
        return {};
    }

    QString ControllaFinestre()
    {
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal box is still open");
        if (QApplication::activePopupWidget())
            return QStringLiteral("a popup is still open");
        if (ApplicazioneSorvegliata::massima > 1)
            return QStringLiteral("input delivered inside another input's handler");
        if (!InCorso())
            return {};
        auto* sfondo = b_->programma.Sfondo();
        FrmInizio* inizio = Inizio();
        FrmStampa* scheda = Scheda();
        // Closed windows are deleted by now (Assesta): every worksheet window left is one.
        int schede = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            schede += qobject_cast<FrmStampa*>(w) != nullptr;
        if (!sfondo || !sfondo->isVisible() || sfondo->isEnabled())
            return QStringLiteral("the background is not there, visible and disabled");
        if (!inizio)
            return QStringLiteral("the start window went while the background stays");
        if (schede > 1)
            return QStringLiteral("%1 worksheet windows").arg(schede);
        if (inizio->isVisible() == (scheda != nullptr))
            return QStringLiteral("start window visible %1 with the worksheet %2")
                .arg(inizio->isVisible())
                .arg(scheda ? "open" : "closed");
        if (scheda && !scheda->isVisible())
            return QStringLiteral("the worksheet window is loaded but hidden");
        if (QApplication::activeWindow() != Davanti())
            return QStringLiteral("the keyboard does not reach %1").arg(Davanti()->objectName());
        const int tipo = Controllo<QComboBox>(inizio, QStringLiteral("Combo1"))->currentIndex();
        if (tipo < 0 || tipo > 2)
            return QStringLiteral("the list has no kind selected");
        return scheda ? ControllaScheda(scheda) : QString();
    }

    QString ControllaScheda(FrmStampa* scheda)
    {
        const Conteggi n = scheda->ConteggiAttuali();
        const Schede& schede = scheda->SchedeGenerate();
        const quotello::Scheda& buffer = b_->servizi.SchedaStampa;
        // The options and the counts agree.
        for (int i = 0; i < 3; ++i)
            if (Controllo<QRadioButton>(scheda, QString::fromLatin1(OpzioniEsercizi[i]))->isChecked() !=
                (n.esercizi == Esercizi[i]))
                return QStringLiteral("%1 does not match the count of exercises %2")
                    .arg(OpzioniEsercizi[i])
                    .arg(n.esercizi);
        for (int i = 0; i < 2; ++i)
            if (Controllo<QRadioButton>(scheda, QString::fromLatin1(OpzioniOperazioni[i]))->isChecked() !=
                (n.operazioni == Operazioni[i]))
                return QStringLiteral("%1 does not match the count of operations %2")
                    .arg(OpzioniOperazioni[i])
                    .arg(n.operazioni);
        // Every label shows nothing or its own cell of one of the two sheets, all of the same
        // one, and that text is what the buffer holds there.
        int alunni = 0, docenti = 0;
        for (int e = 1; e <= MaxEsercizi; ++e)
            for (int o = 1; o <= MaxOperazioni; ++o) {
                const QString nome = QStringLiteral("LblOp%1").arg(GrigliaScheda::Indice(e, o));
                const std::string testo = Controllo<QLabel>(scheda, nome)->text().toStdString();
                if (testo.empty())
                    continue;
                alunni += testo == schede.alunni(e, o).Testo();
                docenti += testo == schede.docenti(e, o).Testo();
                if (testo != schede.alunni(e, o).Testo() && testo != schede.docenti(e, o).Testo())
                    return QStringLiteral("%1 shows \"%2\", not its cell").arg(nome, Qs(testo));
                if (testo != buffer(e, o).Testo())
                    return QStringLiteral("%1 shows \"%2\", the buffer holds \"%3\"")
                        .arg(nome, Qs(testo), Qs(buffer(e, o).Testo()));
                mostrati_[e][o].insert(testo);
            }
        if (alunni && docenti)
            return QStringLiteral("the grid mixes both sheets");
        return {};
    }

    // The buffer holds, at each cell, nothing or a text that its label once showed.
    QString ControllaBuffer()
    {
        const quotello::Scheda& buffer = b_->servizi.SchedaStampa;
        for (int e = 1; e <= MaxEsercizi; ++e)
            for (int o = 1; o <= MaxOperazioni; ++o) {
                const std::string cella(buffer(e, o).Testo());
                if (cella.empty())
                    continue;
                if (!mostrati_[e][o].count(cella))
                    return QStringLiteral("buffer cell %1,%2 holds \"%3\", never displayed there")
                        .arg(e)
                        .arg(o)
                        .arg(Qs(cella));
            }
        return {};
    }

private slots:
    void passeggiata()
    {
        bool ok = false;
        const quint64 seme = qEnvironmentVariable("QUOTELLO_SEME").toULongLong(&ok);
        const quint64 usato = ok ? seme : QRandomGenerator::system()->generate64();
        const int azioni = qEnvironmentVariableIsSet("QUOTELLO_AZIONI")
                               ? qEnvironmentVariableIntValue("QUOTELLO_AZIONI")
                               : 20000;
        qInfo("seed %llu (replay with QUOTELLO_SEME=%llu), %d actions", usato, usato, azioni);
        caso_.seed(usato);

        int programmi = 0, stampe = 0, messaggi = 0;
        Avvia();
        ++programmi;
        Assesta();
        for (int passo = 1; passo <= azioni; ++passo) {
            info_ = 0;
            ApplicazioneSorvegliata::massima = 0;
            const std::size_t daStampante = stampanti_.fatte.size();
            QStringList visti;
            {
                ChiusoreMessaggi chiusore;
                UnaAzione();
                Tendina();
                Assesta();
                visti = chiusore.Testi();
            }
            Assesta();
            messaggi += static_cast<int>(visti.size());
            stampe += static_cast<int>(stampanti_.fatte.size() - daStampante);
            QString errore = ControllaStampe(visti, daStampante);
            if (errore.isEmpty())
                errore = ControllaFinestre();
            if (errore.isEmpty() && InCorso())
                errore = ControllaBuffer();
            if (!errore.isEmpty()) {
                QStringList storia(ultime_.begin(), ultime_.end());
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions:\n  %4")
                                     .arg(usato)
                                     .arg(passo)
                                     .arg(errore, storia.join(QStringLiteral("\n  ")))));
            }
            stampanti_.fatte.clear();
            if (!InCorso()) {
                // The program ended: every window is gone with it.
                if (QApplication::topLevelWidgets().size() > 0) {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (qobject_cast<Finestra*>(w))
                            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3 outlived the program")
                                                 .arg(usato)
                                                 .arg(passo)
                                                 .arg(w->objectName())));
                }
                Avvia();
                ++programmi;
                Assesta();
            }
        }
        qInfo("%d actions walked in %d runs of the program, %d prints, %d message boxes, %d waits ran out",
              azioni, programmi, stampe, messaggi, scaduti_);
        b_.reset();
    }
};

int main(int argc, char* argv[])
{
    // "?" must meet a missing companion program: PATH holds only an empty folder.
    QTemporaryDir vuota;
    qputenv("PATH", QFile::encodeName(vuota.path()));
    ApplicazioneSorvegliata app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPasseggiata prova;
    // The offscreen platform's notices (no raise(), a click on a label nobody takes) come by
    // the thousand; the walk's own summary must still be printed.
    QStringList argomenti = QCoreApplication::arguments();
    argomenti << QStringLiteral("-maxwarnings") << QStringLiteral("0");
    return QTest::qExec(&prova, argomenti);
}

#include "test_passeggiata.moc"
