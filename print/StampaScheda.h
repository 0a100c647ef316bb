// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The two print commands of the worksheet window and the page they print: the check for a
// Courier face, the header, the exercise lines of the print buffer and the footer.
// Callable without any window: the window passes its message box as the Avviso.
#pragma once

#include "Modulo2.h"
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

// The bodies of CmdStampaAlunni and CmdStampaDocenti: set TipoStampa and NotaPiede, then print.
// A printer failure is shown once as MessaggioProblemaStampa; nothing escapes.
void StampaAlunni(Modulo2& m, Stampante& stampante, const Avviso& avviso);
void StampaDocenti(Modulo2& m, Stampante& stampante, const Avviso& avviso);
// The same, creating the printer first; a factory that throws ErroreStampante counts as a
// printer failure. A job that the printer still follows goes to `consegna`, or is let go.
void StampaAlunni(Modulo2& m, const FabbricaStampante& fabbrica, const Avviso& avviso,
                  const Consegna& consegna = {});
void StampaDocenti(Modulo2& m, const FabbricaStampante& fabbrica, const Avviso& avviso,
                   const Consegna& consegna = {});

// The first font of the printer, in its order, named exactly "Courier" or "Courier New".
std::optional<std::string> CercaCourier(Stampante& stampante);

// Checks the face, then prints header, lines and footer and ends the document. Without a
// Courier face it shows MessaggioFontMancante and prints nothing. On any printer failure the
// unfinished document is cancelled and MessaggioProblemaStampa shown once.
void StampaScheda(Modulo2& m, Stampante& stampante, const Avviso& avviso);

// The name line and the kind line. Failures reach the caller.
void Intestazione(Modulo2& m, Stampante& stampante);

} // namespace quotello
