// The printing module's one entry point, looked up by name when the first print loads it.
#include "StampanteCups.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT quotello::Stampante* quotello_nuova_stampante()
{
    return quotello::NuovaStampanteCups().release();
}
