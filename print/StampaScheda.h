// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the worksheet window's two print commands and how it is printed: the check for a
// Courier face, the header, the exercise lines of the print buffer and the footer.
// Callable without any window: the window passes its message box as the Avviso.
#pragma once

#include "Scheda.h"
#include "Stampante.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quotello {

// Shows a modal message and returns when it is closed.
using Avviso = std::function<void(const std::string&)>;
using FabbricaStampante = std::function<std::unique_ptr<Stampante>()>;
// Takes a job that the printer handed over and follows after the command has returned.
using Consegna = std::function<void(std::unique_ptr<Lavoro>)>;

// Which of the two print buttons was pressed: it sets the size of the exercise lines only.
// The lines themselves are the print buffer's, whichever sheet it was last given.
enum class TipoStampa { Alunni, Docenti };

// Everything one print puts on the page.
struct Pagina {
    std::string tipo;    // the kind's description, leading blanks included
    std::string livello; // the level's description
    std::string argomento;
    std::string nota;
    int puntiRighe; // the size of the exercise lines
    Conteggi conteggi;
    Scheda righe;

    // The page of a print button: the choices the worksheet was opened with, its counts now and
    // the print buffer, signed the same way by both buttons.
    static Pagina Di(TipoStampa tipo, const Scelta& scelta, Conteggi conteggi, const Scheda& schedaStampa);
};

// The first font of the printer, in its order, named exactly "Courier" or "Courier New".
std::optional<std::string> CercaCourier(Stampante& stampante);

// Checks the face, then prints header, lines and footer and ends the document. Without a
// Courier face it shows MessaggioFontMancante and prints nothing. On any printer failure the
// unfinished document is cancelled and MessaggioProblemaStampa shown once; nothing escapes.
void Stampa(const Pagina& pagina, Stampante& stampante, const Avviso& avviso);

// The same, creating the printer first; a factory that throws ErroreStampante counts as a
// printer failure. A job that the printer still follows goes to `consegna`, or is let go.
void Stampa(const Pagina& pagina, const FabbricaStampante& fabbrica, const Avviso& avviso,
            const Consegna& consegna = {});

} // namespace quotello
