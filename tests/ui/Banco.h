// The test bench of the window tests: a fresh shared state, random source and window services
// per case, the lookup of a control by its design name, and the closing of a message box that a
// handler opens modally; any other box fails the case at once.
#pragma once

#include "Finestre.h"
#include "FonteCasuale.h"
#include "FrmInizio.h"
#include "FrmSfondo.h"
#include "FrmStampa.h"
#include "GuardiaMessaggi.h"
#include "Modulo2.h"
#include "Servizi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace quotello {

struct Banco {
    GuardiaMessaggi guardia;
    std::unique_ptr<Modulo2> modulo = std::make_unique<Modulo2>();
    GeneratoreCasuale fonte;
    Finestre finestre;
    Servizi servizi{*modulo, fonte, finestre};
    Modulo2& m = *modulo;

    // Starts the program as main does (the background window's Load opens the start window) and
    // waits for the start window to be active; nullptr if it never becomes so.
    FrmInizio* AvviaProgramma()
    {
        finestre.Carica<FrmSfondo>(servizi);
        FrmInizio* inizio = finestre.Trova<FrmInizio>();
        if (inizio && !QTest::qWaitForWindowActive(inizio))
            return nullptr;
        return inizio;
    }

    // The worksheet window opened as a level button opens it, for a level code and the index of
    // a kind in the start window's list; nullptr if it never becomes active.
    FrmStampa* ApriScheda(std::int16_t livello, std::size_t tipo)
    {
        ScegliLivello(m, *TrovaLivello(livello));
        ApplicaTipo(m, TipiEsercizio.at(tipo));
        FrmStampa& scheda = finestre.Mostra<FrmStampa>(servizi);
        return QTest::qWaitForWindowActive(&scheda) ? &scheda : nullptr;
    }
};

template <class W> W* Controllo(QObject* finestra, const QString& nome)
{
    W* w = finestra->findChild<W*>(nome);
    if (!w)
        qWarning("no control %s", qPrintable(nome));
    return w;
}

// Closes a window as a teacher would: one of its buttons or menu commands by design name, or
// "close" for its close box. False when the window has no such way.
inline bool ChiudiVia(QWidget* finestra, const QString& via)
{
    if (auto* pulsante = finestra->findChild<QPushButton*>(via)) {
        QTest::mouseClick(pulsante, Qt::LeftButton);
        return true;
    }
    if (auto* comando = finestra->findChild<QAction*>(via)) {
        comando->trigger();
        return true;
    }
    return via == QLatin1String("close") && finestra->close();
}

// Runs deferred deletions, so that unloaded windows are really gone.
inline void EliminaRimandate()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a modal message box showed before it was closed with OK.
struct MessaggioVisto {
    QString testo;
    QString titolo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    int pulsanti = 0;
    bool okSoltanto = false;
    bool visto = false;
};

// Waits, inside the message box's own event loop, for the box to appear, records it and
// presses OK. Until then it keeps looking, so the handler that opens the box may start later.
inline void ChiudiIlMessaggio(MessaggioVisto* visto, std::shared_ptr<MessaggiAttesi> atteso = {})
{
    if (!atteso)
        atteso = std::make_shared<MessaggiAttesi>();
    QTimer::singleShot(10, qApp, [visto, atteso] {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!scatola) {
            ChiudiIlMessaggio(visto, atteso);
            return;
        }
        visto->visto = true;
        visto->testo = scatola->text();
        visto->titolo = scatola->windowTitle();
        visto->icona = scatola->icon();
        visto->pulsanti = static_cast<int>(scatola->buttons().size());
        visto->okSoltanto = scatola->standardButtons() == QMessageBox::Ok;
        scatola->button(QMessageBox::Ok)->click();
    });
}

} // namespace quotello
