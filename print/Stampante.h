// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer as the printed page sees it: a font list, a face and a size, a position in twips
// and positioned text, then the end of the document. The page procedures are written against
// this interface only, so they draw the same way on the real printer and on a recording one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace quotello {

// Every failure of the printer layer that is known at once: an unknown face, a bad size, a page
// the printer cannot take.
class ErroreStampante : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document that EndDoc ended and that the printer hands to its queue and follows there, after
// the print command has returned: the queue may take seconds to answer, a real printer seconds or
// minutes for a page, and only then is it known whether the page came out. Destroyed before
// Segui, it prints nothing; destroyed later, it stops the following, and a job already in the
// queue goes on there.
class Lavoro {
public:
    virtual ~Lavoro() = default;
    // Hands the document over and follows it. `finito` runs once, on the window's thread from
    // its event loop, when the job has ended: with true when it will not print (refused, not
    // handed over in time, failed or lost by the queue, its printer unreachable), false when it
    // printed or was let go by its own user.
    virtual void Segui(std::function<void(bool fallito)> finito) = 0;
    // The program is ending: `fatto` runs once, on the window's thread, when the document has
    // left the program (handed over, or its hand-over ended either way); at once where nothing is
    // on its way any more. The job may be destroyed before, which hands nothing more over.
    virtual void Congeda(std::function<void()> fatto) { fatto(); }
};

class Stampante {
public:
    virtual ~Stampante() = default;

    // How many font names the printer offers, and the name at 0..FontCount()-1.
    virtual std::int16_t FontCount() = 0;
    virtual std::string Fonts(int indice) = 0;
    // Every later text is drawn in this face; the name must be one of Fonts().
    virtual void FontName(const std::string& nome) = 0;
    // In points; applies to the texts printed after it.
    virtual void FontSize(int punti) = 0;
    // In twips from the printable area's top-left: the top-left corner of the next text.
    virtual void CurrentX(int twip) = 0;
    virtual void CurrentY(int twip) = 0;
    // Draws the text (UTF-8) at the current position; the first text begins the document.
    virtual void Print(const std::string& testo) = 0;
    // Ends the page and the document and hands them to the printer. What the printer can tell at
    // once is thrown as ErroreStampante; a printer that must ask its queue first tells it through
    // LavoroConsegnato().
    virtual void EndDoc() = 0;
    // The job the last EndDoc handed over, when the printer learns its outcome only later; none
    // for a printer that knows it when EndDoc returns.
    virtual std::unique_ptr<Lavoro> LavoroConsegnato() { return nullptr; }
    // Drops an unfinished document so that nothing of it is ever printed. Never fails.
    virtual void KillDoc() noexcept = 0;
};

} // namespace quotello
