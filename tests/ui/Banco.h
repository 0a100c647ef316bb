// The test bench of the window tests: a fresh shared state, random source and window services
// per case, the lookup of a control by its design name, and the closing of a message box that a
// handler opens modally.
#pragma once

#include "Finestre.h"
#include "FonteCasuale.h"
#include "Modulo2.h"
#include "Servizi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace quotello {

struct Banco {
    std::unique_ptr<Modulo2> modulo = std::make_unique<Modulo2>();
    GeneratoreCasuale fonte;
    Finestre finestre;
    Servizi servizi{*modulo, fonte, finestre};
    Modulo2& m = *modulo;
};

template <class W> W* Controllo(QObject* finestra, const QString& nome)
{
    W* w = finestra->findChild<W*>(nome);
    if (!w)
        qWarning("no control %s", qPrintable(nome));
    return w;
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
inline void ChiudiIlMessaggio(MessaggioVisto* visto)
{
    QTimer::singleShot(10, qApp, [visto] {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!scatola) {
            ChiudiIlMessaggio(visto);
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
