// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The class program's window: the choices of the sheets and the class on the left, the preview of
// every page on the right, "Salva PDF" and "Stampa". A change of choice is shown in the preview
// after a short pause (several changes in a row draw once); the PDF is saved and the print handed
// over on worker threads, so that the window answers whatever the disk or the print service do.
// Nothing the teacher typed is lost on a fault: each is told once, in Italian.
#pragma once

#include "CodaCups.h"
#include "SceltaClasse.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QPageSize>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace quotello {

class LavoriInCorso;
class DialogoStampa;

class FinestraClasse : public QMainWindow {
    Q_OBJECT
public:
    // How the window asks where to save a PDF, and how it lets the teacher choose a printer: the
    // desktop's own file chooser and the program's print window, unless a test says otherwise.
    using SceltaFile = std::function<QString(QWidget* genitore, const QString& proposta)>;
    using ApriFile = std::function<QString(QWidget* genitore)>;

    explicit FinestraClasse(std::shared_ptr<const MotoreClasse> motore, QWidget* genitore = nullptr);
    ~FinestraClasse() override;

    // What the window shows now, as the library gets it.
    SceltaClasse Scelta() const;
    // Pages in the preview; -1 while the choices make no document.
    int PagineAnteprima() const { return pagine_; }

    void ImpostaSceltaFile(SceltaFile scelta) { sceltaFile_ = std::move(scelta); }
    void ImpostaApriFile(ApriFile apri) { apriFile_ = std::move(apri); }
    // The class's seed, for sheets that a test knows.
    void ImpostaSeme(std::uint64_t seme)
    {
        seme_ = seme;
        Aggiorna();
    }
    // How long the scheduler has to answer, for the print window and the hand-over.
    void ImpostaLimiteStampa(std::chrono::milliseconds limite) { limiteStampa_ = limite; }
    // How long the window's end waits for the prints still being handed over.
    void ImpostaLimiteUscita(std::chrono::milliseconds limite) { limiteUscita_ = limite; }
    // The session ends (a logout, Ctrl+C): every window of the program goes, a message box that is
    // up included, and the window closes as File > Esci closes it, then the program ends.
    void Termina();
    // Prints whose hand-over to the scheduler has not ended yet.
    int ConsegneInCorso() const { return consegneInCorso_; }

    // Opens a class list file into the names (what "Apri elenco" does once a file is chosen).
    bool ApriElenco(const QString& percorso);

signals:
    // The preview shows the current choices (or their fault).
    void AnteprimaAggiornata(int pagine);
    // A PDF save has ended; `riuscito` false when the teacher was told it failed.
    void PdfSalvato(bool riuscito, const QString& percorso);
    // A print was handed over, or not (told to the teacher).
    void StampaConsegnata();
    // A print job has ended in the queue.
    void StampaFinita(bool fallita);

    // The print has left the program for the scheduler's queue.
    void StampaInCoda();
    // The window has closed for good, every hand-over in flight ended or given up.
    void Chiusa();

protected:
    // Closing (the close box, File > Esci, Ctrl+Q, the session's end) waits for the prints still
    // being handed over, at most the exit's bound, with the window up and saying so.
    void closeEvent(QCloseEvent* evento) override;

private:
    void Costruisci();
    void Cambiata();
    void Aggiorna();
    void Disegna(QPrinter* carta);
    void UsaCodice();
    void Apri();
    void SalvaPdf();
    void PdfFinito();
    void Stampa();
    void Consegna(const SceltaClasse& scelta, const Destinatario& dove, QPageSize::PageSizeId carta);
    void Avvisa(const QString& testo);
    void MostraStato(QWidget* stato);

    std::shared_ptr<const MotoreClasse> motore_;
    std::uint64_t seme_;
    SceltaFile sceltaFile_;
    ApriFile apriFile_;
    std::chrono::milliseconds limiteStampa_{5000};
    // The close waits for the sets on their way as long as a hand-over takes on the slowest road
    // the printing allows (seven requests to a server 2 s away, 4 s each), as Quotello's exit.
    std::chrono::milliseconds limiteUscita_{30000};

    QComboBox* tipo_ = nullptr;
    QComboBox* livello_ = nullptr;
    QComboBox* esercizi_ = nullptr;
    QComboBox* operazioni_ = nullptr;
    QRadioButton* perNumero_ = nullptr;
    QRadioButton* perNomi_ = nullptr;
    QSpinBox* alunni_ = nullptr;
    QPlainTextEdit* nomi_ = nullptr;
    QPushButton* apri_ = nullptr;
    QLabel* avvisoNomi_ = nullptr;
    QCheckBox* senzaDoppioni_ = nullptr;
    QCheckBox* senzaBanali_ = nullptr;
    QCheckBox* grande_ = nullptr;
    QComboBox* faccia_ = nullptr;
    QComboBox* soluzioni_ = nullptr;
    QCheckBox* fronteRetro_ = nullptr;
    QLineEdit* codice_ = nullptr;
    QPushButton* usaCodice_ = nullptr;
    QPushButton* annullaCodice_ = nullptr;
    QPushButton* nuove_ = nullptr;
    QLabel* statoCodice_ = nullptr;
    QLabel* statoAnteprima_ = nullptr;
    QPushButton* salvaPdf_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QScrollArea* scorrimento_ = nullptr;

    std::unique_ptr<QPrinter> carta_;
    QPrintPreviewWidget* anteprima_ = nullptr;
    QTimer attesa_;
    QElapsedTimer ultimoDisegno_;
    // The code in force: it replaces the choices until it is set aside.
    QString codiceInUso_;
    SceltaClasse disegnata_;
    int pagine_ = -1;
    QString errore_;

    QFutureWatcher<QString> pdf_;
    QString percorsoPdf_;
    std::unique_ptr<LavoriInCorso> lavori_;
    QPointer<DialogoStampa> dialogoStampa_;
    int consegneInCorso_ = 0;
    // Closing: waiting for the hand-overs; closed: they are over, the window may go.
    bool chiudendo_ = false;
    bool congedata_ = false;
    bool termina_ = false;
};

} // namespace quotello
