#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The class program as a teacher runs it: quotello-classe started with no arguments on its own
# Xvfb under one desktop's window manager, with a private scheduler and its default queue, driven
# by the keyboard alone. The window opens whole on the screen and has the keyboard; three names
# typed (one accented) show in the preview; Ctrl+S saves the PDF through the file chooser (a path
# typed, Enter), one page per pupil and one key each, every name on its pages; Ctrl+P opens the
# print window in front of the class window, Enter prints one job with the three names to the
# default queue; a second print, and Ctrl+Q (or SIGTERM, on the laptop's screen) right after it,
# ends the program with code 0 once that set is on the queue too, no message box shown on the way.
# Usage: percorso.sh QUOTELLO_CLASSE CUPS_PRIVATO OUTPUT_FOLDER WINDOW_MANAGER [SCREEN, WxH: 1280x1024]
set -euo pipefail

programma=$(realpath "$1")
cups_privato=$2
uscita=$3
gestore=$4
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log "$uscita"/*.txt "$uscita"/*.pdf
. "$(dirname "$0")/../supporto/comune.sh"
schermo=${5:-1280x1024}
avvia_xvfb "$schermo"
LARGO=${schermo%x*} ALTO=${schermo#*x}
avvia_gestore "$gestore"
avvia_cups "$cups_privato"
# An Italian teacher's keyboard: "ò" on a key of its own, typed as she types it. (A character the
# layout lacks is typed by xdotool through a key it remaps for a moment, which the program may read
# after the mapping is back, and lose.)
setxkbmap -layout it

TITOLO='Quotello - schede per la classe'
NOMI=('Rossi Anna' 'Niccolò Bianchi' 'Verdi Luca')

attiva() {
  xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
}
# The program's visible top-level windows captioned $1 (a message box carries the window's own),
# by its window class: a window manager's frames may carry the caption too (mutter 48's do).
con_titolo() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -qi 'quotello' && echo "$id"
  done
  return 0
}
# The first of those windows, waiting up to 10 s for it; empty when none comes.
primo_con_titolo() {
  local id= _
  for _ in $(seq 100); do
    id=$(con_titolo "$1" | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
# Waits up to 10 s for every window captioned $1 to go.
sparita_titolo() {
  local _
  for _ in $(seq 100); do
    [ -z "$(con_titolo "$1")" ] && return 0
    sleep 0.1
  done
  fallito "'$1' still on the screen"
}
# Fails at once, with a screenshot, when the program shows a window besides the class window and
# the one the road expects (a message box, a second dialog).
solo_attese() {
  local n
  n=$(con_titolo "$TITOLO" | wc -l)
  if [ "$n" -gt 1 ]; then
    foto messaggio
    fallito "a message box over the class window (screenshot messaggio.png): $(cat "$uscita/classe.log")"
  fi
}
# Waits up to 10 s for a window (its id) to be the one the window manager says is active.
attendi_attiva() {
  local id vista _
  id=$(esadecimale "$1")
  for _ in $(seq 100); do
    vista=$(attiva)
    [ "$vista" = "$id" ] && return 0
    sleep 0.1
  done
  foto attiva
  fallito "$2 ($id) is not the active window: $vista is, $(xprop -id "$vista" WM_NAME 2>/dev/null)"
}
# The window (its id) and its frame inside the screen (its client area in IX IY IW IH), once the window manager has framed and
# placed it: its frame declared and its place the same on two readings.
geometria() {
  local X Y W H estremi
  read -r X Y W H <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
  estremi=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$estremi" ] && echo "$X $Y $W $H $estremi"
}
intera() {
  local X Y W H sx dx su giu ora prima='' _
  for _ in $(seq 100); do
    ora=$(geometria "$1" || true)
    [ -n "$ora" ] && [ "$ora" = "$prima" ] && break
    prima=$ora
    sleep 0.1
  done
  [ -n "$ora" ] && [ "$ora" = "$prima" ] || fallito "$2 not framed and placed in 10 s: $ora"
  read -r X Y W H sx dx su giu <<<"$ora"
  [ $((X - sx)) -ge 0 ] && [ $((Y - su)) -ge 0 ] && [ $((X + W + dx)) -le "$LARGO" ] && [ $((Y + H + giu)) -le "$ALTO" ] ||
    fallito "$2 not whole on the ${LARGO}x${ALTO} screen: ${W}x${H} at $X,$Y, frame $sx $dx $su $giu"
  IX=$X IY=$Y IW=$W IH=$H
}
# A signature of the preview's area (the right half of the class window) on a screenshot.
impronta_anteprima() {
  foto anteprima
  convert "$uscita/anteprima.png" -crop "$((FW / 2))x$((FH - 120))+$((FX + FW / 2))+$((FY + 60))" +repage \
    -format '%#' info:
}
# Waits up to 10 s for the preview to stand still, different from the signature given (if any).
attendi_anteprima() {
  local prima=${1:-} ora ultima='' _
  for _ in $(seq 50); do
    ora=$(impronta_anteprima)
    [ "$ora" != "$prima" ] && [ "$ora" = "$ultima" ] && echo "$ora" && return 0
    ultima=$ora
    sleep 0.2
  done
  fallito "the preview did not settle on new pages"
}
# The job files the private queue has received.
lavori() {
  find "$LAVORI" -name 'lavoro-*.pdf' | sort
}

# Italian texts whatever the machine's language.
avvia env -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 "$programma" >"$uscita/classe.log" 2>&1
classe_pid=$avviato

# 1. The window, whole, with the keyboard.
id=
for _ in $(seq 300); do
  id=$(con_titolo "$TITOLO" | head -n1)
  [ -n "$id" ] && break
  kill -0 "$classe_pid" 2>/dev/null || fallito "the program ended at start: $(cat "$uscita/classe.log")"
  sleep 0.1
done
[ -n "$id" ] || fallito "no window '$TITOLO'"
attendi_attiva "$id" "the class window"
setxkbmap -query | grep -q '^layout: *it$' || fallito "the keyboard is not Italian: $(setxkbmap -query)"
intera "$id" "the class window"
FX=$IX FY=$IY FW=$IW FH=$IH
echo "classe: the window ${FW}x${FH} at $FX,$FY"
solo_attese
prima=$(attendi_anteprima)

# 2. The class as names typed into the names field: Alt+A chooses names, Tab goes into the field.
xdotool key --clearmodifiers alt+a
xdotool key --clearmodifiers Tab
for nome in "${NOMI[@]}"; do
  xdotool type --delay 20 "$nome"
  xdotool key Return
done
attendi_anteprima "$prima" >/dev/null
solo_attese
attendi_attiva "$id" "the class window, the names typed"

# 3. The PDF through the window's own command and the file chooser it opens.
pdf=$uscita/schede.pdf
xdotool key --clearmodifiers ctrl+s
dialogo=$(primo_con_titolo 'Salva le schede in PDF')
[ -n "$dialogo" ] || { foto salva; fallito "Ctrl+S opened no file chooser"; }
attendi_attiva "$dialogo" "the file chooser"
intera "$dialogo" "the file chooser"
# The file name's field has the keyboard, its proposal selected: the path typed replaces it.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$pdf"
xdotool key Return
for _ in $(seq 300); do
  [ -s "$pdf" ] && break
  solo_attese
  sleep 0.1
done
[ -s "$pdf" ] || { foto salva; fallito "no PDF saved at the path typed"; }
sparita_titolo 'Salva le schede in PDF'
pagine=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pagine" = $((2 * ${#NOMI[@]})) ] || fallito "the PDF has $pagine pages, expected $((2 * ${#NOMI[@]}))"
for i in "${!NOMI[@]}"; do
  for pagina in $((2 * i + 1)) $((2 * i + 2)); do
    pdftotext -f "$pagina" -l "$pagina" "$pdf" "$uscita/pagina-$pagina.txt"
    grep -qF "${NOMI[$i]}" "$uscita/pagina-$pagina.txt" ||
      fallito "page $pagina of the PDF does not name ${NOMI[$i]}: $(head -c 300 "$uscita/pagina-$pagina.txt")"
  done
done
grep -q 'Soluzioni' "$uscita/pagina-2.txt" || fallito "page 2 is not the first pupil's key"
attendi_attiva "$id" "the class window, the PDF saved"
solo_attese

# 4. The print window, in front, and one job on the default queue.
[ -z "$(lavori)" ] || fallito "a job on the queue before printing: $(lavori)"
xdotool key --clearmodifiers ctrl+p
stampa=$(primo_con_titolo 'Stampa le schede')
[ -n "$stampa" ] || { foto stampa; fallito "Ctrl+P opened no print window"; }
attendi_attiva "$stampa" "the print window"
intera "$stampa" "the print window"
# Above the class window in the window manager's stacking order.
pila=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')
sopra=$(awk -v a="$(esadecimale "$id")" -v b="$(esadecimale "$stampa")" \
  '{ for (i = 1; i <= NF; i++) { if ($i == a) pa = i; if ($i == b) pb = i } } END { print (pb > pa) }' <<<"$pila")
[ "$sopra" = 1 ] || fallito "the print window is below the class window: $pila"
# Its "Stampa" is the default once the printers are listed: Enter until the window goes, each
# press given a second to close it, so that no press reaches the class window behind it.
for volta in $(seq 20); do
  xdotool key Return
  chiusa=
  for _ in $(seq 10); do
    [ -z "$(con_titolo 'Stampa le schede')" ] && chiusa=1 && break
    sleep 0.1
  done
  [ -z "$chiusa" ] || break
done
[ -n "$chiusa" ] || { foto stampa; fallito "Enter did not print from the print window"; }
echo "classe: printed at press $volta"
job=
for _ in $(seq 300); do
  job=$(lavori | head -n1)
  [ -n "$job" ] && break
  solo_attese
  sleep 0.1
done
[ -n "$job" ] || fallito "no job reached the default queue"
pdftotext "$job" "$uscita/lavoro.txt"
for nome in "${NOMI[@]}"; do
  grep -qF "$nome" "$uscita/lavoro.txt" || fallito "the job does not name $nome"
done
lavoro_pagine=$(pdfinfo "$job" | sed -n 's/^Pages: *//p')
[ "$lavoro_pagine" = "$pagine" ] || fallito "the job has $lavoro_pagine pages, the PDF $pagine"
attendi_attiva "$id" "the class window, the job printed"
solo_attese

# 5. A second set, and out at once, right after its "Stampa": through the window's own command on
# the big screen, through a logout's SIGTERM on the laptop's. The set still being handed over
# reaches the queue before the program ends, with code 0.
xdotool key --clearmodifiers ctrl+p
stampa=$(primo_con_titolo 'Stampa le schede')
[ -n "$stampa" ] || { foto stampa; fallito "Ctrl+P opened no print window the second time"; }
attendi_attiva "$stampa" "the print window, the second time"
for volta in $(seq 20); do
  xdotool key Return
  chiusa=
  for _ in $(seq 10); do
    [ -z "$(con_titolo 'Stampa le schede')" ] && chiusa=1 && break
    sleep 0.1
  done
  [ -z "$chiusa" ] || break
done
[ -n "$chiusa" ] || { foto stampa; fallito "Enter did not print from the print window the second time"; }
if [ "$schermo" = 1366x768 ]; then
  kill -TERM "$classe_pid"
else
  xdotool key --clearmodifiers ctrl+q
fi
attendi_fine "$classe_pid" foto
[ "$codice" -eq 0 ] || fallito "exit code $codice: $(cat "$uscita/classe.log")"
for _ in $(seq 100); do
  [ "$(lavori | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(lavori | wc -l)" -eq 2 ] || fallito "not two jobs on the queue after the end: $(lavori)"
echo "classe: the class road under $gestore"
