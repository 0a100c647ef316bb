#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of Quotello on its own Xvfb server: finds the windows by their captions, clicks
# like a user, under one desktop's window manager (or none), checks the design's colours on
# screenshots and reads the two prints back from a private scheduler: the teacher's whole road.
# Level "Numero da 30 a 60", both views, both prints, "Cancella scheda", "ESCI" of both windows;
# then again through the menus' "Esci". The program ends by itself with exit code 0 each time.
#
# Under a window manager, what is on the screen is read from the window manager itself: the
# active window (_NET_ACTIVE_WINDOW) and the stacking order (_NET_CLIENT_LIST_STACKING), followed
# for the whole run. The start and worksheet windows must become active when the road says so,
# and the background must never be active nor above another window of the program, whatever is
# done to it: a click, an activation asked for as a pager or a task switcher asks for it.
# Usage: percorso.sh QUOTELLO CUPS_PRIVATO OUTPUT_FOLDER WINDOW_MANAGER (nessuno: none)
set -euo pipefail

programma=$1
cups_privato=$2
uscita=$3
gestore=$4
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log "$uscita"/*.txt
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
avvia_xvfb 1280x1024
avvia_gestore "$gestore"
avvia_cups "$cups_privato"

# A window id as the window manager writes it.
esadecimale() {
  printf '0x%x' "$1"
}

# The window that has the keyboard: the window manager's active window, or the X focus on a bare
# server.
attiva() {
  if [ "$gestore" = nessuno ]; then
    esadecimale "$(xdotool getwindowfocus)"
  else
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
  fi
}

# The program's windows from the bottom up, as the window manager stacks them.
pila() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ','
}

# Waits up to 10 s for a window (its id, its name for the message) to be the active one, and
# above the background.
attendi_attiva() {
  local id nome=$2 vista _
  id=$(esadecimale "$1")
  for _ in $(seq 100); do
    vista=$(attiva)
    [ "$vista" = "$id" ] && break
    sleep 0.1
  done
  [ "$vista" = "$id" ] ||
    fallito "$nome ($id) is not the active window: $vista is, $(xprop -id "$vista" WM_NAME WM_CLASS 2>/dev/null | tr '\n' ' ')(background $SFONDO, stacking $(pila))"
  [ "$gestore" = nessuno ] && return 0
  local sotto
  read -r sotto _ <<<"$(pila)"
  [ "$sotto" = "$SFONDO" ] || fallito "the background is not at the bottom: $(pila)"
}

# The background: the program's window that covers the whole screen.
sfondo() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW _
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --class '^Quotello$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && esadecimale "$id" && return 0
    done
    sleep 0.1
  done
  fallito "no window of the program covers the screen"
}

# From here on, every change of the active window and of the stacking order goes to a log.
if [ "$gestore" != nessuno ]; then
  avvia xprop -spy -root _NET_ACTIVE_WINDOW >"$uscita/attive.log"
  avvia xprop -spy -root _NET_CLIENT_LIST_STACKING >"$uscita/pila.log"
fi

# Arguments are ignored, Qt's own options too: a mirrored layout would move every button the
# clicks below aim at.
avvia "$programma" -reverse argomento-ignorato >"$uscita/quotello.log" 2>&1
quotello_pid=$avviato

# Start: the background fills the screen, the start window stands in front of it, active.
inizio=$(finestra 'STAMPA SCHEDE')
SFONDO=$(sfondo)
attendi_attiva "$inizio" 'the start window'
area_cliente "$inizio" 792 554
attendi_colore inizio 40 40 "$CIANO"
[ "$(colore inizio 3 3)" = "$VERDE" ] || fallito "background at the screen's corner is $(colore inizio 3 3)"
[ "$(colore inizio 1276 1020)" = "$VERDE" ] || fallito "background at the far corner is $(colore inizio 1276 1020)"
[ "$(colore inizio $((CX + 700)) $((CY + 300)))" = "$VERDE" ] || fallito "start window background"
# Left to right whatever the command line said: the menu's texts at the left end of its bar.
[ "$(colori_distinti inizio $((CX + 2)) $((CY - 16)) 40 12)" -gt 2 ] || fallito "no menu text at the bar's left end"
[ "$(colori_distinti inizio $((CX + 748)) $((CY - 16)) 40 12)" -le 2 ] || fallito "menu text at the bar's right end"

# A click on the background, then its activation asked of the window manager as a pager or a
# task switcher asks: the start window keeps the keyboard. The list has the focus: Down picks
# "Calcolo del segno", which the teachers' page shows below.
xdotool mousemove --sync 5 1018 click 1
attendi_attiva "$inizio" 'the start window after a click on the background'
if [ "$gestore" != nessuno ]; then
  xdotool windowactivate "$SFONDO" 2>/dev/null || true
  attendi_attiva "$inizio" "the start window after the background's activation"
fi
xdotool key Down

# "Numero da 30 a 60": the worksheet window opens in front and active, the start window hides.
clic 476 296
scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
sparita 'STAMPA SCHEDE'
attendi_attiva "$scheda" 'the worksheet window'
area_cliente "$scheda" 794 556
attendi_colore scheda 170 30 "$LILLA"
[ "$(colore scheda $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour"
attendi_griglia scheda vuota
[ "$(colore scheda $((CX + 694)) $((CY + 302)))" = "$VIOLA" ] || fallito "pupils' print button shown at opening"
[ "$(colore scheda $((CX + 700)) $((CY + 410)))" = "$VIOLA" ] || fallito "teachers' print button shown at opening"

# "VISUALIZZA SCHEDA ALUNNI", then "STAMPA SCHEDA ": the pupils' page, no answers on it.
clic 694 260
attendi_griglia alunni piena
[ "$(colore alunni $((CX + 694)) $((CY + 302)))" != "$VIOLA" ] || fallito "pupils' print button still hidden"
clic 694 302
lavoro 1 alunni 'Numeri da 30 a 60'
if grep -q '(' "$uscita/alunni.txt"; then fallito "answers on the pupils' page"; fi

# "VISUALIZZA SCHEDA DOCENTI", then "STAMPA SCHEDA": the teachers' page, with a sign in
# brackets for every one of the 120 operations, since the kind is "Calcolo del segno".
clic 696 368
attendi_griglia docenti piena
[ "$(colore docenti $((CX + 700)) $((CY + 410)))" != "$VIOLA" ] || fallito "teachers' print button still hidden"
[ "$(colore docenti $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour after the display"
clic 700 410
lavoro 2 docenti 'Numeri da 30 a 60'
segni=$(grep -o '( *[<>=] *)' "$uscita/docenti.txt" | wc -l)
[ "$segni" -eq 120 ] || fallito "teachers' page: $segni signs in brackets, expected 120"

# A click on the background while the worksheet window is open: it stays in front and active.
xdotool mousemove --sync 5 1018 click 1
attendi_attiva "$scheda" 'the worksheet window after a click on the background'

# "Cancella scheda": both print buttons go, the grid is blank.
clic 694 460
attendi_griglia cancellata vuota
[ "$(colore cancellata $((CX + 694)) $((CY + 302)))" = "$VIOLA" ] || fallito "pupils' print button still shown"
[ "$(colore cancellata $((CX + 700)) $((CY + 410)))" = "$VIOLA" ] || fallito "teachers' print button still shown"

# "ESCI" of the worksheet window: back to the start window, active.
clic 693 523
sparita 'VISUALIZZAZIONE SCHEDA'
inizio=$(finestra 'STAMPA SCHEDE')
attendi_attiva "$inizio" 'the start window, back'
area_cliente "$inizio" 792 554
attendi_colore ritorno 40 40 "$CIANO"

# "ESCI" of the start window: the background goes with it and the program ends by itself.
clic 476 456
attendi_fine "$quotello_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice"
foto fine
[ "$(colore fine 3 3)" != "$VERDE" ] || fallito "background still on screen"
primo_sfondo=$SFONDO

# The other way out, through the menus: the worksheet window's "Esci", then the start window's
# "Esci" (the first command of each menu bar, half the menu bar's height above the client area).
avvia "$programma" >"$uscita/quotello-menu.log" 2>&1
quotello_pid=$avviato
inizio=$(finestra 'STAMPA SCHEDE')
SFONDO=$(sfondo)
attendi_attiva "$inizio" 'the start window'
area_cliente "$inizio" 792 554
clic 476 296
scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
attendi_attiva "$scheda" 'the worksheet window'
area_cliente "$scheda" 794 556
clic 14 $((-MENU / 2))
sparita 'VISUALIZZAZIONE SCHEDA'
inizio=$(finestra 'STAMPA SCHEDE')
attendi_attiva "$inizio" 'the start window, back'
area_cliente "$inizio" 792 554
clic 14 $((-MENU / 2))
attendi_fine "$quotello_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice after the menus' \"Esci\""

# What the window manager told for the whole run: the background never active, never above.
if [ "$gestore" != nessuno ]; then
  for id in "$primo_sfondo" "$SFONDO"; do
    if grep -q "$id\b" "$uscita/attive.log"; then
      fallito "the background was active: $(grep -n "$id\b" "$uscita/attive.log" | head -n1)"
    fi
    if grep "$id\b" "$uscita/pila.log" | grep -v "# $id\b" | grep -q .; then
      fallito "the background above another window: $(grep "$id\b" "$uscita/pila.log" | grep -v "# $id\b" | head -n1)"
    fi
  done
fi
echo "e2e: the road under $gestore"
