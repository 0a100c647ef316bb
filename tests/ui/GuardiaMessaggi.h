// A message box that a test did not ask for fails that test at once with the box's text, and is
// closed, so that nothing waits for a click that never comes. A test that expects boxes says so
// for as long as it does (MessaggiAttesi, or the closers built on it).
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace quotello {

class GuardiaMessaggi : public QObject {
public:
    GuardiaMessaggi() { qApp->installEventFilter(this); }
    ~GuardiaMessaggi() override { qApp->removeEventFilter(this); }

    // How many closers are waiting for boxes now.
    static int& Attesi()
    {
        static int attesi = 0;
        return attesi;
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && Attesi() == 0)
            if (auto* scatola = qobject_cast<QMessageBox*>(oggetto)) {
                QTest::qFail(
                    qPrintable(QStringLiteral("unexpected message box: \"%1\"").arg(scatola->text())),
                    __FILE__, __LINE__);
                // Closed from its own event loop, once that runs.
                QPointer<QMessageBox> chiudi(scatola);
                QMetaObject::invokeMethod(
                    scatola,
                    [chiudi] {
                        if (chiudi)
                            chiudi->reject();
                    },
                    Qt::QueuedConnection);
            }
        return QObject::eventFilter(oggetto, evento);
    }
};

// While it lives, message boxes are expected and left to whoever closes them.
struct MessaggiAttesi {
    MessaggiAttesi() { ++GuardiaMessaggi::Attesi(); }
    ~MessaggiAttesi() { --GuardiaMessaggi::Attesi(); }
    MessaggiAttesi(const MessaggiAttesi&) = delete;
    MessaggiAttesi& operator=(const MessaggiAttesi&) = delete;
};

} // namespace quotello
