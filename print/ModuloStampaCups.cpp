// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The printing plugin: the CUPS printer, handed to the program when its first print loads it.
#include "ModuloStampa.h"
#include "StampanteCups.h"

#include <QObject>

namespace quotello {

class ModuloStampaCups : public QObject, public ModuloStampa {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUOTELLO_MODULO_STAMPA_IID)
    Q_INTERFACES(quotello::ModuloStampa)

public:
    std::unique_ptr<Stampante> NuovaStampante() const override { return NuovaStampanteCups(); }
};

} // namespace quotello

#include "ModuloStampaCups.moc"
