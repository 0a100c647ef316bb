#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# "?" of the start window as a teacher meets it, on a private Xvfb: from the build folder, the
# installed tree and the unpacked Debian package. The companion stands in the private folder,
# never in bin/; "?" opens the information window, one more at each use, with no message box;
# the desktop entry's action opens it too; with the companion gone from the private folder and
# none on PATH, "?" shows the message box; a vedinfo.exe in the current folder is never started.
# Usage: vedinfo.sh BUILD_DIR DEB_DIR (the packages deb.sh built)
set -euo pipefail
costruzione=$(realpath "$1")
. "$(dirname "$0")/../supporto/comune.sh"

DESTDIR=$comune_temp/installata cmake --install "$costruzione" --prefix /usr >"$comune_temp/install.log" 2>&1 ||
  fallito "install: $(cat "$comune_temp/install.log")"
dpkg -x "$2"/quotello_*.deb "$comune_temp/pacchetto"

# An impostor in the folder Quotello is started from: it leaves a mark if it ever runs.
corrente=$comune_temp/corrente
mkdir -p "$corrente"
printf '#!/bin/sh\ntouch "%s/impostore-avviato"\n' "$comune_temp" >"$corrente/vedinfo.exe"
chmod +x "$corrente/vedinfo.exe"

# The x of the second item of the start window's menu bar ("?"), from a screenshot: the middle of
# the second run of columns that hold text, letters less than 6 pixels apart being one run.
x_del_secondo() {
  local w=$1 X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$w")"
  import -window root "$comune_temp/menu.png"
  convert "$comune_temp/menu.png" -crop "200x$((HEIGHT - 554))+$X+$Y" +repage -colorspace gray \
    -threshold 50% -negate -scale '200x1!' -threshold 1% txt:- |
    awk -F'[,:]' 'NR > 1 && /gray\(255\)/ {
        if (n == 0 || $1 - fine[n] > 6) inizio[++n] = $1
        fine[n] = $1
      }
      END { if (n >= 2) print int((inizio[2] + fine[2]) / 2) }'
}

# A click on the menu bar item at x; the pointer leaves first, as a wait for it to move to where it
# already is would never end.
clic_menu() {
  xdotool mousemove --sync 1 1 mousemove --sync $((CX + $1)) $((CY - 8)) click 1
}

# Waits up to 10 s for so many information windows to be visible.
attendi_info() {
  local attese=$1 _ trovate
  for _ in $(seq 100); do
    trovate=$({ xdotool search --onlyvisible --name '^Informazioni su Quotello$' 2>/dev/null || true; } | wc -l)
    [ "$trovate" -ge "$attese" ] && return 0
    sleep 0.1
  done
  fallito "$attese information windows expected, $trovate visible"
}

nessun_messaggio() {
  if xdotool search --onlyvisible --name '^Quotello$' >/dev/null 2>&1; then
    fallito "a message box came up"
  fi
}

# "?" of one program: PROGRAM its quotello, COMPANION the vedinfo.exe it must start; with
# "togli", the companion is then taken away for the missing case.
prova() {
  local nome=$1 programma=$2 compagno=$3 togli=${4:-}
  (cd "$corrente" && PATH=/usr/bin:/bin exec "$programma") >"$comune_temp/quotello-$nome.log" 2>&1 &
  local quotello=$!
  comune_pid+=("$quotello")
  local inizio
  inizio=$(finestra 'STAMPA SCHEDE')
  area_cliente "$inizio" 792 554
  local x
  x=$(x_del_secondo "$inizio")
  [ -n "$x" ] || fallito "$nome: no second item in the menu bar"

  # Two uses, two windows of the companion, and no message box. With no window manager the new
  # window lands on the screen's corner, over the menu bar: it is moved aside.
  clic_menu "$x"
  attendi_info 1
  local prima _
  prima=$(xdotool search --onlyvisible --name '^Informazioni su Quotello$' | head -n1)
  # It asks for the focus itself, and gets it where no window manager weighs the request.
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus)" = "$prima" ] && break
    sleep 0.1
  done
  [ "$(xdotool getwindowfocus)" = "$prima" ] || fallito "$nome: the information window has not the focus"
  xdotool windowmove --sync "$prima" 640 0
  clic_menu "$x"
  attendi_info 2
  nessun_messaggio
  local info pid
  info=$(xdotool search --onlyvisible --name '^Informazioni su Quotello$' | head -n1)
  pid=$(xdotool getwindowpid "$info")
  [ "$(readlink -f "/proc/$pid/exe")" = "$(readlink -f "$compagno")" ] ||
    fallito "$nome: the window belongs to $(readlink -f "/proc/$pid/exe")"
  tr '\0' '\n' <"/proc/$pid/environ" | grep -Eq '^DESKTOP_STARTUP_ID=quotello-[0-9]+-[0-9]+-vedinfo\.exe_TIME[0-9]+$' ||
    fallito "$nome: no startup id with a time handed on"
  # Esc closes each; they are programs of their own and end.
  local w
  for w in $(xdotool search --onlyvisible --name '^Informazioni su Quotello$'); do
    pid=$(xdotool getwindowpid "$w")
    xdotool windowfocus --sync "$w" key Escape
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fallito "$nome: the information program did not end on Esc"
  done

  # Without the companion in the private folder, nor on PATH: the message box, and never the
  # impostor of the current folder.
  if [ "$togli" = togli ]; then
    mv "$compagno" "$comune_temp/vedinfo.exe.tolto"
    clic_menu "$x"
    local scatola
    scatola=$(finestra '^Quotello$')
    xdotool windowfocus --sync "$scatola" key Return
    sparita '^Quotello$'
    mv "$comune_temp/vedinfo.exe.tolto" "$compagno"
  fi
  [ ! -e "$comune_temp/impostore-avviato" ] || fallito "$nome: the vedinfo.exe of the current folder was started"

  # "ESCI": the program ends by itself.
  clic 476 456
  attendi_fine "$quotello"
  [ "$codice" -eq 0 ] || fallito "$nome: exit code $codice: $(cat "$comune_temp/quotello-$nome.log")"

  echo "packaging: \"?\" checked from the $nome"
}

# An installed tree: the companion in the private folder and not in bin/, "?" with and without
# it, and the desktop entry's action.
albero() {
  local nome=$1 usr=$2/usr
  [ -x "$usr/lib/quotello/vedinfo.exe" ] || fallito "$nome: no vedinfo.exe in lib/quotello/"
  [ ! -e "$usr/bin/vedinfo.exe" ] || fallito "$nome: vedinfo.exe in bin/"
  if readelf -d "$usr/lib/quotello/vedinfo.exe" | grep -qE 'RPATH|RUNPATH'; then
    fallito "$nome: vedinfo.exe carries a library search path"
  fi
  prova "$nome" "$usr/bin/quotello" "$usr/lib/quotello/vedinfo.exe" togli

  local voce=$usr/share/applications/it.quotello.Quotello.desktop azione
  azione=$(sed -n '/^\[Desktop Action Informazioni\]/,/^\[/s/^Exec=//p' "$voce")
  [ "$azione" = /usr/lib/quotello/vedinfo.exe ] || fallito "$nome: the entry's action runs '$azione'"
  avvia "$2$azione"
  attendi_info 1
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Informazioni su Quotello$' | head -n1)" key Escape
  attendi_fine "$avviato"
  echo "packaging: the desktop entry's action checked from the $nome"
}

avvia_xvfb 1280x1024
# The build folder is the program's private folder there; its companion stays in place.
prova "build folder" "$costruzione/quotello" "$costruzione/vedinfo.exe"
albero "installed tree" "$comune_temp/installata"
albero "package" "$comune_temp/pacchetto"
