#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The background on every workspace, under one window manager on its own Xvfb server with two
# workspaces: the window manager keeps it on all of them; the start window moved to the second
# workspace, as a pager or a window's menu moves it, and that workspace shown, has the green behind
# it there; the background itself moved to one workspace, as an overview's drag moves it, is back
# on all of them; the worksheet window opened there has it behind it too.
# Usage: scrivanie.sh QUOTELLO OUTPUT_FOLDER WINDOW_MANAGER
set -euo pipefail

programma=$1
uscita=$2
gestore=$3
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
avvia_xvfb 1280x1024
avvia_gestore "$gestore"

# Two workspaces, as a teacher's desktop has them.
wmctrl -n 2
for _ in $(seq 100); do
  xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q '= 2$' && break
  sleep 0.1
done
xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q '= 2$' ||
  fallito "$gestore did not make two workspaces: $(xprop -root _NET_NUMBER_OF_DESKTOPS)"

# The workspace a window is on, as the window manager writes it: 4294967295 for all of them.
scrivania_di() {
  xprop -id "$1" _NET_WM_DESKTOP | sed -n 's/.* = //p'
}
# Waits up to 10 s for a window (its id, a name for the message) to be on a workspace.
attendi_scrivania() {
  local visto _
  for _ in $(seq 100); do
    visto=$(scrivania_di "$1")
    [ "$visto" = "$3" ] && return 0
    sleep 0.1
  done
  fallito "$2 ($1) is on workspace '$visto', expected $3"
}
attendi_corrente() {
  local _
  for _ in $(seq 100); do
    xprop -root _NET_CURRENT_DESKTOP | grep -q "= $1\$" && return 0
    sleep 0.1
  done
  fallito "workspace $1 not shown: $(xprop -root _NET_CURRENT_DESKTOP)"
}
# Mapped and viewable: on the workspace shown.
attendi_visibile() {
  local _
  for _ in $(seq 100); do
    xwininfo -id "$1" | grep -q 'Map State: IsViewable' && return 0
    sleep 0.1
  done
  fallito "$2 ($1) is not on the screen: $(xwininfo -id "$1" | grep 'Map State') workspace $(scrivania_di "$1")"
}
# The green at the screen's far corner, outside every window.
verde_sullo_schermo() {
  CX=0 CY=0 attendi_colore "$1" 1276 1020 "$VERDE"
}
TUTTE=4294967295

avvia "$programma" >"$uscita/quotello.log" 2>&1
quotello_pid=$avviato
inizio=$(finestra 'STAMPA SCHEDE')
SFONDO=
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --class '^Quotello$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && SFONDO=$(esadecimale "$id")
  done
  [ -n "$SFONDO" ] && break
  sleep 0.1
done
[ -n "$SFONDO" ] || fallito "no window of the program covers the screen"
attendi_scrivania "$SFONDO" background "$TUTTE"
verde_sullo_schermo partenza

# The start window moved to the second workspace, and that one shown.
wmctrl -i -r "$inizio" -t 1
attendi_scrivania "$inizio" 'the start window' 1
wmctrl -s 1
attendi_corrente 1
attendi_visibile "$inizio" 'the start window'
attendi_visibile "$SFONDO" background
verde_sullo_schermo seconda

# The background moved to the first workspace alone: it is back on all of them.
wmctrl -i -r "$SFONDO" -t 0
attendi_scrivania "$SFONDO" background "$TUTTE"
attendi_visibile "$SFONDO" 'the background moved away'
verde_sullo_schermo spostato

# The worksheet window opened on the second workspace: the green behind it.
xdotool windowactivate "$inizio" 2>/dev/null || true
attendi_colore inizio 40 40 "$CIANO" area_cliente "$inizio" 792 554
clic 476 296
scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
attendi_scrivania "$scheda" 'the worksheet window' 1
attendi_visibile "$SFONDO" background
verde_sullo_schermo scheda

# Back on the first workspace, where none of the program's windows is now: the background is
# there too, under the other programs.
wmctrl -s 0
attendi_corrente 0
attendi_visibile "$SFONDO" background

kill "$quotello_pid"
echo "e2e: the background on every workspace under $gestore"
