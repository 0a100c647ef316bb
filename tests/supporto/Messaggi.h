// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes in the tests. A box that a test did not ask for fails that test at once with the
// box's text, and is closed, so that nothing waits for a click that never comes (GuardiaMessaggi,
// part of every window bench). A test that expects boxes holds a closer for as long as it does:
// it records what each box showed and presses its OK from the box's own event loop, and it goes
// with the scope that holds it, so that nothing of it runs once the test has returned.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quotello {

class GuardiaMessaggi : public QObject {
public:
    GuardiaMessaggi();
    ~GuardiaMessaggi() override;
    GuardiaMessaggi(const GuardiaMessaggi&) = delete;
    GuardiaMessaggi& operator=(const GuardiaMessaggi&) = delete;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// What a message box showed.
struct MessaggioVisto {
    QString testo;
    QString titolo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    int pulsanti = 0;
    bool okSoltanto = false;
};

// While it lives, every message box that comes up is recorded and closed with OK (or rejected when
// it has none); when closers are nested, the innermost one takes the boxes.
class ChiusoreMessaggi : public QObject {
public:
    // `guarda` looks at each box from its own event loop, before OK is pressed: what the rest of
    // the program shows while the box is up.
    using Sguardo = std::function<void(QMessageBox&)>;
    explicit ChiusoreMessaggi(Sguardo guarda = {});
    ~ChiusoreMessaggi() override;
    ChiusoreMessaggi(const ChiusoreMessaggi&) = delete;
    ChiusoreMessaggi& operator=(const ChiusoreMessaggi&) = delete;

    // The boxes seen so far, oldest first.
    const std::vector<MessaggioVisto>& Visti() const { return visti_; }
    QStringList Testi() const;
    QStringList Titoli() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Chiudi(const QPointer<QMessageBox>& scatola);

    Sguardo guarda_;
    std::vector<MessaggioVisto> visti_;
    QList<QPointer<QMessageBox>> viste_;
};

} // namespace quotello
