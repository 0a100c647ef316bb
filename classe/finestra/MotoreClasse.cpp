// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's choices as the class library takes them.
#include "SceltaClasse.h"

#include "Classe.h"
#include "Documento.h"
#include "Elenco.h"

#include <QPagedPaintDevice>

namespace quotello {
namespace {

// Turns one set of window choices into a drawn document or a PDF, and checks codes and name lists
// for the window. Drawing and saving take the same path: the choices become library options,
// Classe makes the pupils from them or from a code, and the library lays out the result. Motore
// has no fields of its own, so a call carries no choices over to the next. Faults come back as
// text through the caller's pointer, which is written without a null check and so must point to a
// string.
classe::Opzioni OpzioniDi(const SceltaClasse& s)
{
    classe::Opzioni o;
    // The choice holds a position in Livelli, not the level's code; its range is not checked here,
    // so the caller must keep it inside the table.
    o.livello = Livelli[static_cast<std::size_t>(s.livello)].codice;
    o.tipo = s.tipo;
    o.conteggi = {s.esercizi, s.operazioni};
    o.regole = {s.senzaDoppioni, s.senzaBanali};
    o.grande = s.grande;
    o.faccia = s.faccia;
    o.chiavi = s.soluzioniAllaFine ? classe::Chiavi::AllaFine : classe::Chiavi::DopoOgniAlunno;
    o.fronteRetro = s.fronteRetro;
    return o;
}

class Motore final : public MotoreClasse {
public:
    std::optional<int> Disegna(QPagedPaintDevice& dispositivo, const SceltaClasse& scelta,
                               QString* errore) const override
    {
        // Not const: with a code in the choices, Classe overwrites these options, so they are read
        // for drawing only after that call.
        classe::Opzioni opzioni = OpzioniDi(scelta);
        const std::optional<std::vector<classe::Alunno>> alunni = Classe(scelta, opzioni, errore);
        if (!alunni)
            return std::nullopt;
        const QString motivo = classe::DisegnaDocumento(dispositivo, *alunni, opzioni);
        if (!motivo.isEmpty()) {
            *errore = motivo;
            return std::nullopt;
        }
        // Counted on the same device and with the same options as the drawing.
        return static_cast<int>(classe::PagineDocumento(*alunni, opzioni, dispositivo).size());
    }

    bool SalvaPdf(const QString& percorso, const SceltaClasse& scelta, QString* errore) const override
    {
        classe::Opzioni opzioni = OpzioniDi(scelta);
        const std::optional<std::vector<classe::Alunno>> alunni = Classe(scelta, opzioni, errore);
        if (!alunni)
            return false;
        *errore = classe::SalvaPdf(percorso, *alunni, opzioni);
        return errore->isEmpty();
    }

    bool ControllaCodice(const QString& codice, QString* errore) const override
    {
        return classe::AlunnoDaCodice(codice, nullptr, errore).has_value();
    }

    std::optional<QStringList> LeggiElenco(const QString& percorso, QString* errore) const override
    {
        const classe::Elenco elenco = classe::LeggiElencoDaFile(percorso);
        if (!elenco.Valido()) {
            *errore = elenco.errore;
            return std::nullopt;
        }
        return elenco.nomi;
    }

    QStringList Nomi(const QString& testo, QString* avviso) const override
    {
        const classe::Elenco elenco = classe::ElencoDaTesto(testo);
        if (!elenco.Valido()) {
            *avviso = elenco.errore;
            return {};
        }
        *avviso = elenco.avvisi.join(QLatin1Char('\n'));
        // A wrong number of names replaces the reader's warnings, yet the names are still
        // returned. An empty list gets no such warning, because Classe then goes by the number of
        // pupils.
        if (const QString troppi = classe::ErroreNumeroAlunni(elenco.nomi.size());
            !troppi.isEmpty() && !elenco.nomi.isEmpty())
            *avviso = troppi;
        return elenco.nomi;
    }

    QStringList Facce() const override { return classe::FacceFisse(); }

    std::uint64_t NuovoSeme() const override { return classe::NuovoSemeClasse(); }

private:
    // The pupils of the choices, or of the code; the code's own choices replace the window's.
    static std::optional<std::vector<classe::Alunno>> Classe(const SceltaClasse& scelta,
                                                             classe::Opzioni& opzioni, QString* errore)
    {
        // A code wins over everything else: names, number and seed are ignored and the class is a
        // single pupil.
        if (!scelta.codice.isEmpty()) {
            std::optional<classe::Alunno> alunno = classe::AlunnoDaCodice(scelta.codice, &opzioni, errore);
            if (!alunno)
                return std::nullopt;
            return std::vector<classe::Alunno>{std::move(*alunno)};
        }
        if (const QString e = opzioni.Errore(); !e.isEmpty()) {
            *errore = e;
            return std::nullopt;
        }
        // Names outrank the number: with 3 names and alunni at 25, 3 is checked and 3 names are
        // passed on.
        const qsizetype quanti = scelta.nomi.isEmpty() ? scelta.alunni : scelta.nomi.size();
        if (const QString e = classe::ErroreNumeroAlunni(quanti); !e.isEmpty()) {
            *errore = e;
            return std::nullopt;
        }
        return scelta.nomi.isEmpty() ? classe::GeneraClasse(opzioni, scelta.alunni, scelta.seme)
                                     : classe::GeneraClasse(opzioni, scelta.nomi, scelta.seme);
    }
};

} // namespace

std::shared_ptr<const MotoreClasse> NuovoMotoreClasse()
{
    return std::make_shared<const Motore>();
}

} // namespace quotello
