#!/usr/bin/env bash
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
temp=$(mktemp -d)
xvfb_pid=
quotello_pid=

chiudi() {
  [ -n "$quotello_pid" ] && kill "$quotello_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$temp"
}
trap chiudi EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$temp/display" 2>"$uscita/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$temp/display" ] && break
  sleep 0.1
done
[ -s "$temp/display" ] || fallito "Xvfb did not start"
export DISPLAY=":$(head -n1 "$temp/display")"
export XDG_RUNTIME_DIR=$temp
unset QT_QPA_PLATFORM

# Arguments are ignored, Qt's own options too: a mirrored layout would move every button the
# clicks below aim at.
"$programma" -reverse argomento-ignorato >"$uscita/quotello.log" 2>&1 &
quotello_pid=$!

# The id of the visible window whose caption matches, waiting for it to appear.
finestra() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fallito "no visible window named '$1'"
}

sparita() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fallito "window '$1' still visible"
}

# Client-area origin and size of a window: the menu bar sits above the client area.
# Sets X Y (screen position of the client area's top-left) for the given client height.
area_cliente() {
  local WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$WIDTH" -eq "$2" ] || fallito "window width $WIDTH, expected $2"
  local menu=$((HEIGHT - $3))
  [ "$menu" -gt 0 ] || fallito "no menu bar above the client area (height $HEIGHT)"
  CX=$X
  CY=$((Y + menu))
}

clic() {
  xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click 1
}

foto() {
  import -window root "$uscita/$1.png"
}

colore() {
  convert "$uscita/$1.png" -format "%[pixel:p{$2,$3}]" info:
}

colori_distinti() {
  convert "$uscita/$1.png" -crop "$4x$5+$2+$3" +repage -format '%k' info:
}

# Screenshots until the pixel (client coordinates) has the colour: the window may not be painted yet.
attendi_colore() {
  local nome=$1 x=$((CX + $2)) y=$((CY + $3)) atteso=$4 visto=
  for _ in $(seq 50); do
    foto "$nome"
    visto=$(colore "$nome" "$x" "$y")
    [ "$visto" = "$atteso" ] && return 0
    sleep 0.2
  done
  fallito "$nome: pixel $x,$y is $visto, expected $atteso"
}

VERDE='srgb(192,255,192)'
CIANO='srgb(0,255,255)'
LILLA='srgb(192,192,255)'
CELLA='srgb(192,255,255)'
VIOLA='srgb(128,128,255)'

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
for _ in $(seq 100); do
  kill -0 "$quotello_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$quotello_pid" 2>/dev/null && fallito "the program did not end"
codice=0
wait "$quotello_pid" || codice=$?
quotello_pid=
[ "$codice" -eq 0 ] || fallito "exit code $codice"
foto fine
[ "$(colore fine 3 3)" != "$VERDE" ] || fallito "background still on screen"
echo "e2e: percorso completo"
