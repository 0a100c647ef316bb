// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A private CUPS scheduler for tests: its own configuration and spool in a temporary folder (in
// memory where the system has a memory file system), reached through a unix socket that
// CUPS_SERVER points at while the object lives, with a raw default queue whose backend copies
// each job's file into a folder. The machine's own printing system is never touched, nor the
// user's own choice of printer: while the object lives HOME is a folder of its own (no
// ~/.cups/lpoptions) and PRINTER and LPDEST are unset. Needs root or a user that may run cupsd.
// On request it also runs driverless printers: CUPS's printer simulator behind an IPP Everywhere
// queue, with the system's real filters. The queue is made from the simulator's address with
// DNS-SD off; the simulator still needs a D-Bus system bus to start, so one of its own is started
// too, with no Avahi daemon on it.
#pragma once

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace quotello {

// The ways printing breaks in the tests, one row each in CupsPrivato.cpp: the default queue
// stopped, refusing jobs or gone, the scheduler gone; or, made the default, a queue whose backend
// ends every job with an exit code of a real printer's (under the queue's error policy), which
// the scheduler learns only after it has taken the job.
enum class Guasto {
    CodaFerma,
    CodaCheRifiuta,
    NessunaPredefinita,
    SchedulerSpento,
    BackendFallisce,                // exit 1, the queue stops (CUPS's default policy)
    BackendFallisceLavoroAnnullato, // exit 1 under abort-job
    BackendFermaLaCoda,             // exit 4
    BackendCancellaIlLavoro,        // exit 5
    BackendTrattieneIlLavoro,       // exit 3: the job is held, no fault for the program
    BackendSiIncastraAMeta,         // exit 1 three seconds into the job, as a jam halfway through
};

class CupsPrivato {
public:
    // Starts the scheduler and creates the default queue Coda(); see Pronto() and Errore().
    CupsPrivato();
    ~CupsPrivato();
    CupsPrivato(const CupsPrivato&) = delete;
    CupsPrivato& operator=(const CupsPrivato&) = delete;

    bool Pronto() const { return errore_.isEmpty(); }
    const QString& Errore() const { return errore_; }

    QString Cartella() const { return cartella_.path(); }
    QString Socket() const;
    QString CartellaLavori() const;
    static QString Coda() { return QStringLiteral("Quotello"); }

    // Runs a CUPS client or admin program (lpadmin, lpstat, cupsreject, ...) against this
    // scheduler; true when it exits with 0. Its output goes to *uscita when given.
    bool Esegui(const QString& programma, const QStringList& argomenti, QString* uscita = nullptr) const;
    // A raw queue whose jobs land in CartellaLavori(), enabled and accepting; with a PPD when
    // `ppd` is a file, so that the queue reports that PPD's paper and margins.
    bool AggiungiCoda(const QString& nome, const QString& ppd = {}) const;
    // A queue whose backend fails every job with exit code `uscita` (1 failed, 3 hold, 4 stop,
    // 5 cancel), under the error policy given (stop-printer when empty, CUPS's default), after
    // working on it for `secondi`.
    bool AggiungiCodaGuasta(const QString& nome, int uscita, const QString& politica = {},
                            int secondi = 0) const;
    // A queue whose backend keeps each job processing until Rilascia(), then delivers it as
    // AggiungiCoda's does.
    bool AggiungiCodaTrattenuta(const QString& nome) const;
    bool Rilascia() const;
    // A queue whose printer prints each job for `secondi` without a page count, saying only
    // "Connected to printer." (the socket backend's words while it streams), or with all
    // `pagineDiColpo` counted at once at the start (a PPD filter chain's), then delivers it as
    // AggiungiCoda's does.
    bool AggiungiCodaMuta(const QString& nome, int secondi, int pagineDiColpo = 0) const;
    // A queue whose printer is off, whose backend says so in Italian only and never gets further;
    // made the only member of the class `classe` where one is named.
    bool AggiungiCodaSpenta(const QString& nome, const QString& classe = {}) const;
    bool RendiPredefinita(const QString& nome) const;

    // Breaks printing as the row of `guasto` says, and mends it again: after Ripara the scheduler
    // is up and Coda() the default queue, enabled and accepting. The backend's faults print
    // through the queue CodaGuasta().
    bool Rompi(Guasto guasto);
    bool Ripara(Guasto guasto);
    static bool DopoLaPresa(Guasto guasto);
    static QString CodaGuasta() { return QStringLiteral("Guasta"); }
    // Whatever a case did: the scheduler up and going on, no job waiting, a held printer released, every
    // queue but Coda() removed, and Coda() the default, enabled and accepting.
    bool Ripristina();

    // A driverless queue on a printer simulator that takes `secondi` for every job. The
    // documents it received stay in CartellaIpp(nome). False, with Errore(), when something did
    // not start.
    bool AggiungiStampanteIpp(const QString& nome, double secondi);
    QString CartellaIpp(const QString& nome) const;
    // The jobs not finished yet, with their state, as `lpstat -l -o` lists them.
    QString InAttesa() const;

    // Switches a driverless printer off: its simulator ends, so that nothing answers at its
    // address, or, `bloccata`, stops where it is and answers nothing; and back on, at the same
    // address, with what it received before kept.
    bool SpegniStampanteIpp(const QString& nome, bool bloccata);
    bool RiaccendiStampanteIpp(const QString& nome);

    // The scheduler's clock `secondi` ahead of this machine's (behind where negative), from its
    // next start on: the scheduler is started again with it.
    bool SpostaOrologio(int secondi);

    // Stops the scheduler (as if it had gone away) and starts it again on the same socket.
    void Ferma();
    bool Avvia();
    // The scheduler stuck where it is, answering nothing (as one stuck on a dead network printer
    // or a full disk), and going on again.
    bool Congela();
    bool Scongela();
    // The scheduler dies at once, as in a crash, and forgets the unfinished jobs whose files it
    // had not kept: their control and data files go with it. Avvia starts it again.
    bool Schianta();
    // The numbers of the unfinished jobs, as the scheduler lists them.
    QList<int> NumeriInAttesa() const;
    // How many requests of an IPP operation ("Get-Job-Attributes") the scheduler has answered:
    // a test that means "nothing happens" waits for the program's own looks at the job.
    int Richieste(const QString& operazione) const;

    // The job files received so far, oldest first, and a wait for the n-th of them ("" when it
    // does not arrive within the deadline).
    QStringList Lavori() const;
    // What a program that reads the jobs back (pdftotext, pdffonts) prints on its standard
    // output, "" when it fails; and the text of a job's PDF through pdftotext with `opzioni`.
    static QString Uscita(const QString& programma, const QStringList& argomenti);
    static QString TestoPdf(const QString& pdf, const QStringList& opzioni = {});
    QString AttendiLavoro(int numero, int secondi = 30) const;
    // What the scheduler gave the backend with a job received: "copies=N", then each of the job's
    // options as "name=value"; empty when the job has no such record.
    static QStringList OpzioniLavoro(const QString& lavoro);

private:
    bool ScriviConfigurazione();
    bool AvviaBus();
    // Starts a helper that keeps running; false, with Errore(), when it exits or does not print
    // `pronto` on its standard error within the deadline ("" waits for the start only).
    QProcess* Servizio(const QString& programma, const QStringList& argomenti, const QByteArray& pronto);

    QTemporaryDir cartella_;
    std::unique_ptr<QProcess> cupsd_;
    bool congelato_ = false;
    int orologio_ = 0;
    // The simulators by queue name: their process, among the services, and how it was started.
    struct Simulatore {
        QProcess* processo;
        QStringList argomenti;
    };
    QMap<QString, Simulatore> simulatori_;
    // The bus and the simulators, stopped in reverse order.
    std::vector<std::unique_ptr<QProcess>> servizi_;
    QProcessEnvironment ambienteServizi_;
    bool bus_ = false;
    QString errore_;
    struct Variabile {
        const char* nome;
        bool cera;
        QByteArray valore;
    };
    std::vector<Variabile> precedenti_;
};

} // namespace quotello
