# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared pieces of the end-to-end scripts, sourced by them (and by the packaging checks and the
# figures script): a private Xvfb server on a display number of its own choosing, the wait for a
# window by its caption, client-area geometry, clicks, screenshots and the design's colours on
# them. Everything started here is stopped by the EXIT trap it installs.

comune_temp=$(mktemp -d)
comune_pid=()

comune_chiudi() {
  local pid
  for pid in "${comune_pid[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${comune_pid[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$comune_temp"
}
trap comune_chiudi EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

# Starts Xvfb with one screen of the given size (WxH) and points DISPLAY at it. Without
# -noreset the server starts over each time its last client leaves, and a program started right
# after one that ended (the companion after Quotello, a window manager after a probe) finds no
# display for that moment.
avvia_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$comune_temp/display" 2>"$comune_temp/xvfb.log" &
  comune_pid+=($!)
  local _
  for _ in $(seq 100); do
    [ -s "$comune_temp/display" ] && break
    sleep 0.1
  done
  [ -s "$comune_temp/display" ] || fallito "Xvfb did not start: $(cat "$comune_temp/xvfb.log")"
  export DISPLAY=":$(head -n1 "$comune_temp/display")"
  export XDG_RUNTIME_DIR=$comune_temp
  unset QT_QPA_PLATFORM
}

# Starts a program in the background, stopped with the rest at exit; its pid in $avviato.
avvia() {
  "$@" &
  avviato=$!
  comune_pid+=("$avviato")
}

# The id of the visible window whose caption matches, waiting up to 30 s for it.
finestra() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [ -n "$id" ] || fallito "no visible window named '$1'"
  echo "$id"
}

sparita() {
  local _
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fallito "window '$1' still visible"
}

# Screen position (CX, CY) of a window's client area, below its menu bar, given the client
# area's size in pixels; fails when the window does not have that width.
area_cliente() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$WIDTH" -eq "$2" ] || fallito "window width $WIDTH, expected $2"
  local menu=$((HEIGHT - $3))
  [ "$menu" -gt 0 ] || fallito "no menu bar above the client area (height $HEIGHT)"
  CX=$X
  CY=$((Y + menu))
}

# A click at a point of the client area, in pixels.
clic() {
  xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click 1
}

# Waits up to 10 s for a process to end; its exit code in $codice. When it does not end, the
# command given second (a screenshot, a fuller message) runs before the run fails.
attendi_fine() {
  local _
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    [ -z "${2:-}" ] || "$2"
    fallito "the program did not end"
  fi
  codice=0
  wait "$1" || codice=$?
  local resto=() pid
  for pid in "${comune_pid[@]}"; do
    [ "$pid" = "$1" ] || resto+=("$pid")
  done
  comune_pid=("${resto[@]}")
}

# Screenshot of the whole screen into $uscita/NAME.png.
foto() {
  import -window root "$uscita/$1.png"
}

# Colour of one screen pixel of a screenshot, as ImageMagick writes it: srgb(r,g,b).
colore() {
  convert "$uscita/$1.png" -format "%[pixel:p{$2,$3}]" info:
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

# The design's colours as the screenshots give them: the windows' green, the banner's cyan, the
# buttons' lilac, the grid's cells, the selected option's violet.
VERDE='srgb(192,255,192)'
CIANO='srgb(0,255,255)'
LILLA='srgb(192,192,255)'
CELLA='srgb(192,255,255)'
VIOLA='srgb(128,128,255)'

# Number of distinct colours in a rectangle (x y w h) of a screenshot.
colori_distinti() {
  convert "$uscita/$1.png" -crop "$4x$5+$2+$3" +repage -format '%k' info:
}
