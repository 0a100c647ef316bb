// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The guard and the closer of message boxes: both watch the boxes being shown through an event
// filter on the application, so that a box is met whichever handler opens it and however late.
#include "Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <algorithm>

namespace quotello {
namespace {

// The closers alive, innermost last; the guard leaves boxes alone while there is one.
std::vector<ChiusoreMessaggi*>& Chiusori()
{
    static std::vector<ChiusoreMessaggi*> chiusori;
    return chiusori;
}

QMessageBox* ScatolaMostrata(QObject* oggetto, QEvent* evento)
{
    return evento->type() == QEvent::Show ? qobject_cast<QMessageBox*>(oggetto) : nullptr;
}

// Rejected from the box's own event loop, once that runs; dropped if the box is gone by then.
void Rifiuta(QMessageBox* scatola)
{
    QMetaObject::invokeMethod(
        scatola, [scatola] { scatola->reject(); }, Qt::QueuedConnection);
}

} // namespace

GuardiaMessaggi::GuardiaMessaggi()
{
    qApp->installEventFilter(this);
}

GuardiaMessaggi::~GuardiaMessaggi()
{
    qApp->removeEventFilter(this);
}

bool GuardiaMessaggi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (QMessageBox* scatola = ScatolaMostrata(oggetto, evento); scatola && Chiusori().empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: \"%1\"").arg(scatola->text())),
                     __FILE__, __LINE__);
        Rifiuta(scatola);
    }
    return QObject::eventFilter(oggetto, evento);
}

ChiusoreMessaggi::ChiusoreMessaggi(Sguardo guarda) : guarda_(std::move(guarda))
{
    Chiusori().push_back(this);
    qApp->installEventFilter(this);
}

ChiusoreMessaggi::~ChiusoreMessaggi()
{
    qApp->removeEventFilter(this);
    std::erase(Chiusori(), this);
    // A box still up when the scope ends (a test that returned early) is closed all the same;
    // the presses this closer had queued go with it.
    for (const QPointer<QMessageBox>& scatola : std::as_const(viste_))
        if (scatola && scatola->isVisible())
            Rifiuta(scatola);
}

QStringList ChiusoreMessaggi::Testi() const
{
    QStringList testi;
    for (const MessaggioVisto& v : visti_)
        testi << v.testo;
    return testi;
}

QStringList ChiusoreMessaggi::Titoli() const
{
    QStringList titoli;
    for (const MessaggioVisto& v : visti_)
        titoli << v.titolo;
    return titoli;
}

bool ChiusoreMessaggi::eventFilter(QObject* oggetto, QEvent* evento)
{
    QMessageBox* scatola = ScatolaMostrata(oggetto, evento);
    if (scatola && Chiusori().back() == this) {
        visti_.push_back({scatola->text(), scatola->windowTitle(), scatola->icon(),
                          static_cast<int>(scatola->buttons().size()),
                          scatola->standardButtons() == QMessageBox::Ok});
        QPointer<QMessageBox> vista(scatola);
        viste_.append(vista);
        // Posted to this closer, not to the box: if the closer goes first, so does the press.
        QMetaObject::invokeMethod(
            this, [this, vista] { Chiudi(vista); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(oggetto, evento);
}

void ChiusoreMessaggi::Chiudi(const QPointer<QMessageBox>& scatola)
{
    if (scatola && guarda_)
        guarda_(*scatola);
    if (!scatola)
        return;
    if (QAbstractButton* ok = scatola->button(QMessageBox::Ok))
        ok->click();
    else
        scatola->reject();
}

} // namespace quotello
