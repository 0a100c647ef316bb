#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of Quotello on its own Xvfb server: finds the windows by their captions, clicks
# like a user (level "Numero da 30 a 60", "VISUALIZZA SCHEDA DOCENTI", "ESCI", "ESCI"), takes
# screenshots into the output folder, checks the colours of the design on them, and checks that
# the program ends by itself with exit code 0.
# Usage: percorso.sh QUOTELLO OUTPUT_FOLDER
set -euo pipefail

programma=$1
uscita=$2
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log
. "$(dirname "$0")/../supporto/comune.sh"
avvia_xvfb 1280x1024

# Arguments are ignored, Qt's own options too: a mirrored layout would move every button the
# clicks below aim at.
avvia "$programma" -reverse argomento-ignorato >"$uscita/quotello.log" 2>&1
quotello_pid=$avviato

# Start: the background fills the screen, the start window stands in front of it.
inizio=$(finestra 'STAMPA SCHEDE')
area_cliente "$inizio" 792 554
attendi_colore inizio 40 40 "$CIANO"
[ "$(colore inizio 3 3)" = "$VERDE" ] || fallito "background at the screen's corner is $(colore inizio 3 3)"
[ "$(colore inizio 1276 1020)" = "$VERDE" ] || fallito "background at the far corner is $(colore inizio 1276 1020)"
[ "$(colore inizio $((CX + 700)) $((CY + 300)))" = "$VERDE" ] || fallito "start window background"
# Left to right whatever the command line said: the menu's texts at the left end of its bar.
[ "$(colori_distinti inizio $((CX + 2)) $((CY - 16)) 40 12)" -gt 2 ] || fallito "no menu text at the bar's left end"
[ "$(colori_distinti inizio $((CX + 748)) $((CY - 16)) 40 12)" -le 2 ] || fallito "menu text at the bar's right end"

# "Numero da 30 a 60": the worksheet window opens, the start window hides.
clic 476 296
scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
sparita 'STAMPA SCHEDE'
area_cliente "$scheda" 794 556
attendi_colore scheda 170 30 "$LILLA"
[ "$(colore scheda $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour"
[ "$(colori_distinti scheda $((CX + 7)) $((CY + 66)) 143 14)" -eq 1 ] || fallito "grid not empty at opening"
[ "$(colore scheda $((CX + 700)) $((CY + 410)))" = "$VIOLA" ] || fallito "print button shown at opening"

# "VISUALIZZA SCHEDA DOCENTI": the teachers' sheet fills the grid, its print button appears.
clic 696 368
for _ in $(seq 50); do
  foto docenti
  [ "$(colori_distinti docenti $((CX + 7)) $((CY + 66)) 143 14)" -gt 1 ] && break
  sleep 0.2
done
[ "$(colori_distinti docenti $((CX + 7)) $((CY + 66)) 143 14)" -gt 1 ] || fallito "no text in the first grid label"
[ "$(colori_distinti docenti $((CX + 442)) $((CY + 359)) 143 14)" -gt 1 ] || fallito "no text in the last grid label"
[ "$(colore docenti $((CX + 700)) $((CY + 410)))" != "$VIOLA" ] || fallito "teachers' print button still hidden"
[ "$(colore docenti $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour after the display"

# "ESCI" of the worksheet window: back to the start window.
clic 693 523
sparita 'VISUALIZZAZIONE SCHEDA'
inizio=$(finestra 'STAMPA SCHEDE')
area_cliente "$inizio" 792 554
attendi_colore ritorno 40 40 "$CIANO"

# "ESCI" of the start window: the background goes with it and the program ends by itself.
clic 476 456
attendi_fine "$quotello_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice"
foto fine
[ "$(colore fine 3 3)" != "$VERDE" ] || fallito "background still on screen"
echo "e2e: percorso completo"
