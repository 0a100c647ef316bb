#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of Quotello on its own Xvfb server: finds the windows by their captions, clicks
# like a user, under one desktop's window manager (or none), checks the windows' colours on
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

# The road's hooks (strada.sh): the window manager's answers (the X focus on a bare server),
# xdotool's input, the X server's screenshots. Each start has a background of its own.
sfondi=()
avvia_programma() {
  # Arguments are ignored, Qt's own options too: a mirrored layout would move every button the
  # clicks aim at. The first start is given some.
  local argomenti=()
  [ "$1" != quotello ] || argomenti=(-reverse argomento-ignorato)
  avvia "$programma" "${argomenti[@]}" >"$uscita/$1.log" 2>&1
  quotello_pid=$avviato
  SFONDO=
}
# The window captioned ACTIVE is the active one, above the background; the program's other window
# is not on the screen unless STACK names it.
attendi() {
  local id altra
  for altra in 'STAMPA SCHEDE' 'VISUALIZZAZIONE SCHEDA'; do
    [[ ",$2," == *",$altra,"* ]] || sparita "$altra"
  done
  id=$(finestra "$1")
  if [ -z "$SFONDO" ]; then
    SFONDO=$(sfondo)
    sfondi+=("$SFONDO")
  fi
  attendi_attiva "$id" "'$1'"
  area_cliente "$id" "$3" "$4"
}
# As a pager or a task switcher asks the window manager; a bare server has none to ask.
attiva_sfondo() {
  [ "$gestore" = nessuno ] || xdotool windowactivate "$SFONDO" 2>/dev/null || true
}
tasto() {
  xdotool key "$1"
}
# The background fills the screen; left to right whatever the command line said: the menu's texts
# at the left end of its bar.
dopo_avvio() {
  [ "$(colore inizio 3 3)" = "$VERDE" ] || fallito "background at the screen's corner is $(colore inizio 3 3)"
  [ "$(colore inizio 1276 1020)" = "$VERDE" ] || fallito "background at the far corner is $(colore inizio 1276 1020)"
  [ "$(colori_distinti inizio $((CX + 2)) $((CY - 16)) 40 12)" -gt 2 ] || fallito "no menu text at the bar's left end"
  [ "$(colori_distinti inizio $((CX + 748)) $((CY - 16)) 40 12)" -le 2 ] || fallito "menu text at the bar's right end"
}
# The background goes with the program. A compositing window manager repaints the root a moment
# after the program's windows are destroyed: screenshots until the green has gone, for 10 s.
finito() {
  local _
  for _ in $(seq 50); do
    foto fine
    [ "$(colore fine 3 3)" = "$VERDE" ] || return 0
    sleep 0.2
  done
  fallito "background still on screen"
}
SFONDO_X=5 SFONDO_Y=1018
. "$(dirname "$0")/strada.sh"
strada

# What the window manager told for the whole run: the background never active, never above.
if [ "$gestore" != nessuno ]; then
  for id in "${sfondi[@]}"; do
    if grep -q "$id\b" "$uscita/attive.log"; then
      fallito "the background was active: $(grep -n "$id\b" "$uscita/attive.log" | head -n1)"
    fi
    if grep "$id\b" "$uscita/pila.log" | grep -v "# $id\b" | grep -q .; then
      fallito "the background above another window: $(grep "$id\b" "$uscita/pila.log" | grep -v "# $id\b" | head -n1)"
    fi
  done
fi
echo "e2e: the road under $gestore"
