// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window bench and the teacher's clicks.
#include "Banco.h"
#include "Generazione.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QtTest>

namespace quotello {

Banco::~Banco()
{
    // The body of a destructor runs before the members are destroyed, so the services are still
    // alive while the pending windows are deleted.
    EliminaRimandate();
}

FrmInizio* Banco::AvviaProgramma()
{
    programma.Avvia();
    FrmInizio* inizio = programma.Inizio();
    // A missing start window skips the wait and is returned as null just below.
    if (inizio && !QTest::qWaitForWindowActive(inizio, MsAttivazione))
        return nullptr;
    return inizio;
}

QStringList Banco::Aperte() const
{
    QStringList aperte;
    // The casts give the three window types the common one that the list needs.
    for (QWidget* f : {static_cast<QWidget*>(programma.Sfondo()), static_cast<QWidget*>(programma.Inizio()),
                       static_cast<QWidget*>(programma.Scheda())})
        if (f)
            aperte << f->objectName();
    return aperte;
}

FrmStampa* Banco::ApriScheda(std::int16_t livello, std::size_t tipo)
{
    // The level code must be one that TrovaLivello finds, since its result is dereferenced at
    // once.
    FrmStampa& scheda = programma.ApriScheda({*TrovaLivello(livello), TipiEsercizio.at(tipo)});
    return QTest::qWaitForWindowActive(&scheda, MsAttivazione) ? &scheda : nullptr;
}

FrmStampa* Banco::ApriDaInizio(const QString& pulsante)
{
    FrmInizio* inizio = programma.Inizio();
    if (!inizio || !Clic(inizio, pulsante))
        return nullptr;
    FrmStampa* scheda = programma.Scheda();
    return scheda && QTest::qWaitForWindowActive(scheda, MsAttivazione) ? scheda : nullptr;
}

bool Clic(QWidget* finestra, const QString& nome)
{
    auto* pulsante = Controllo<QAbstractButton>(finestra, nome);
    if (!pulsante)
        return false;
    // A click sent to a disabled button has no effect, and without this check the caller would
    // still be told that it succeeded.
    if (!pulsante->isVisible() || !pulsante->isEnabled()) {
        qWarning("%s cannot be clicked: %s", qPrintable(nome), pulsante->isVisible() ? "disabled" : "hidden");
        return false;
    }
    QTest::mouseClick(pulsante, Qt::LeftButton);
    return true;
}

// The name is tried as a button, then as a menu command, and only then as the close box. That last
// way also gives false when the window refuses to close.
bool ChiudiVia(QWidget* finestra, const QString& via)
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

void EliminaRimandate()
{
    // Deferred deletions normally wait for control to return to the event loop. The null receiver
    // extends this to the objects of the whole thread, not just one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quotello
