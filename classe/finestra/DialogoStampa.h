// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class program's print window: the printer, the copies, the paper and two-sided printing.
// The printers are asked of the scheduler on a worker thread, within a deadline, while the window
// is already up: a scheduler that is stuck or gone leaves the window answering, with a message in
// place of the printers and "Riprova".
#pragma once

#include "CodaCups.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QPageSize>
#include <QTimer>

#include <chrono>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quotello {

class DialogoStampa : public QDialog {
    Q_OBJECT
public:
    // `fronteRetro`: two-sided printing (on the long edge) chosen at first.
    explicit DialogoStampa(QWidget* genitore = nullptr,
                           std::chrono::milliseconds limite = std::chrono::milliseconds(5000),
                           bool fronteRetro = false);
    ~DialogoStampa() override;

    // What the teacher chose: the destination with the job's options, and the paper to draw on.
    Destinatario Scelto() const;
    QPageSize::PageSizeId Carta() const;
    int Copie() const;
    // Two-sided printing is chosen: the document has a blank back where a sheet needs one.
    bool FronteRetro() const;

signals:
    // The printers are listed (or the scheduler did not answer): the window is ready to use.
    void Elencate();
    // The teacher chose one-sided or two-sided printing.
    void FronteRetroScelto(bool fronteRetro);

private:
    void Chiedi();
    void Risposta();
    void NonRisponde();

    const std::chrono::milliseconds limite_;
    QComboBox* stampante_;
    QSpinBox* copie_;
    QComboBox* carta_;
    QComboBox* fronteRetro_;
    QLabel* stato_;
    QPushButton* stampa_;
    QPushButton* riprova_;
    std::shared_ptr<Interruttore> basta_;
    // The whole question's bound: the answer, or "non risponde", by then.
    QTimer scadenza_;
    bool risposto_ = false;
    QFutureWatcher<std::optional<Destinazioni>> elenco_;
};

} // namespace quotello
