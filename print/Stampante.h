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

// Every failure of the printer layer: no default printer, a job the scheduler refuses, a page
// that cannot be drawn, an unknown face.
class ErroreStampante : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document that EndDoc handed to the printer's queue and that the printer still follows there,
// after the print command has returned: a real printer takes seconds or minutes for a page, and
// only then does its queue know whether the page came out. Destroying it stops the following;
// the job itself goes on in the queue.
class Lavoro {
public:
    virtual ~Lavoro() = default;
    // Starts following. `finito` runs once, on the window's thread from its event loop, when the
    // job has ended: with true when the queue failed it (aborted, cancelled by the system,
    // stopped), false when it printed or was let go.
    virtual void Segui(std::function<void(bool fallito)> finito) = 0;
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
    // once (no printer, a queue that refuses or is stopped, a page that cannot be written) is
    // thrown as ErroreStampante.
    virtual void EndDoc() = 0;
    // The job the last EndDoc handed over, when the printer learns its outcome only later; none
    // for a printer that knows it when EndDoc returns.
    virtual std::unique_ptr<Lavoro> LavoroConsegnato() { return nullptr; }
    // Drops an unfinished document so that nothing of it is ever printed. Never fails.
    virtual void KillDoc() noexcept = 0;
};

} // namespace quotello
