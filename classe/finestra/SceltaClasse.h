// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// What the class window hands to the class library, as values: the choices of the window and the
// class, and what the window needs back (pages drawn on any paged device, a PDF saved, a code
// read, a class list read). The window knows the library only through this interface.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace quotello {

struct SceltaClasse {
    int tipo = 0;    // index in TipiEsercizio
    int livello = 0; // index in Livelli
    int esercizi = 12;
    int operazioni = 10;
    // The class: its names, or, when there are none, a number of pupils.
    int alunni = 25;
    QStringList nomi;
    bool senzaDoppioni = false;
    bool senzaBanali = false;
    bool grande = false;
    QString faccia; // the large print's face; "" for the library's own choice
    bool soluzioniAllaFine = false;
    // For two-sided printing: each sheet on pieces of paper of its own, blank backs where needed.
    bool fronteRetro = false;
    // A code read from a page: that one sheet and its key, whatever the choices of the sheets and
    // the class say (the layout still follows the options).
    QString codice;
    // The class's seed: the same seed and choices give the same sheets again.
    std::uint64_t seme = 0;

    friend bool operator==(const SceltaClasse&, const SceltaClasse&) = default;
};

class MotoreClasse {
public:
    virtual ~MotoreClasse() = default;
    // Every page of the document on `dispositivo`, from its first page; the number of pages drawn,
    // or nothing with the reason in Italian. May run on any thread.
    virtual std::optional<int> Disegna(QPagedPaintDevice& dispositivo, const SceltaClasse& scelta,
                                       QString* errore) const = 0;
    // The document as a PDF at `percorso`, whole or not at all. May run on any thread.
    virtual bool SalvaPdf(const QString& percorso, const SceltaClasse& scelta, QString* errore) const = 0;
    // True when the code gives a sheet; false with the reason in Italian.
    virtual bool ControllaCodice(const QString& codice, QString* errore) const = 0;
    // The names of a class list file, or nothing with the reason in Italian.
    virtual std::optional<QStringList> LeggiElenco(const QString& percorso, QString* errore) const = 0;
    // The names typed or pasted, one a line, as the library reads them; and what it has to say
    // about them ("" when nothing: two pupils with one name, too many names).
    virtual QStringList Nomi(const QString& testo, QString* avviso) const = 0;
    // The fixed-pitch faces the large print can use, the library's choice first.
    virtual QStringList Facce() const = 0;
    // A seed for a new class.
    virtual std::uint64_t NuovoSeme() const = 0;
};

// The class library behind the interface.
std::shared_ptr<const MotoreClasse> NuovoMotoreClasse();

} // namespace quotello
