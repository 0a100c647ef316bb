// Closes with OK every message box that a handler opens modally while this object lives, and
// keeps their texts, so that a test can tell how many boxes came up and what they said.
#pragma once

#include "GuardiaMessaggi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace quotello {

class ChiusoreMessaggi : public QObject {
public:
    ChiusoreMessaggi()
    {
        // Fires inside the box's own event loop, as soon as that loop is idle.
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &ChiusoreMessaggi::Guarda);
        timer_.start();
    }

    QStringList testi;
    QStringList titoli;

private:
    MessaggiAttesi attesi_;

    void Guarda()
    {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!scatola || !scatola->isVisible())
            return;
        testi << scatola->text();
        titoli << scatola->windowTitle();
        if (QAbstractButton* ok = scatola->button(QMessageBox::Ok))
            ok->click();
        else
            scatola->reject();
    }

    QTimer timer_;
};

} // namespace quotello
