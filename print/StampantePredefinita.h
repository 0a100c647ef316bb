// The printer the print commands use: the CUPS default destination, from the printing module.
#pragma once

#include "Stampante.h"

#include <memory>

namespace quotello {

// Loads the printing module at the first call. Throws ErroreStampante when the module cannot be
// loaded; the printer's own failures come from its operations.
std::unique_ptr<Stampante> StampantePredefinita();

} // namespace quotello
