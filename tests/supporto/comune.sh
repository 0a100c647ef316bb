# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared pieces of the end-to-end scripts, sourced by them (and by the packaging checks and the
# figures script): a private Xvfb server on a display number of its own choosing, the wait for a
# window by its caption, client-area geometry, clicks, screenshots and the windows' colours on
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
  # What those started of their own (a window manager's helpers) may still write its last files
  # as it ends: the folder goes once they have. Cleaning up never decides the row's outcome.
  local _
  for _ in $(seq 20); do
    rm -rf "$comune_temp" 2>/dev/null && return 0
    sleep 0.2
  done
  rm -rf "$comune_temp" || true
}
trap comune_chiudi EXIT

# The message says what was expected and what came; what it quotes is cut to a few lines.
fallito() {
  local messaggio="$*"
  if [ ${#messaggio} -gt 1500 ]; then
    messaggio="${messaggio:0:1500}... ($((${#messaggio} - 1500)) more characters)"
  fi
  echo "FALLITO: $messaggio" >&2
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

# A window's id as the window manager's lists write it (0x...).
esadecimale() {
  printf '0x%x' "$1"
}

# The ids of the program's visible windows (WM_CLASS "Quotello", which leaves out the frames that
# a window manager's helper may draw with the same caption) whose caption matches.
finestre_di() {
  local nome classe
  nome=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
  classe=$(xdotool search --onlyvisible --class '^Quotello$' 2>/dev/null || true)
  [ -n "$nome" ] && [ -n "$classe" ] || return 0
  grep -Fx -f <(echo "$classe") <<<"$nome" || true
}

# The id of the program's visible window whose caption matches, waiting up to 30 s for it.
finestra() {
  local id _
  for _ in $(seq 300); do
    id=$(finestre_di "$1" | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fallito "no visible window named '$1'"
  echo "$id"
}

sparita() {
  local _
  for _ in $(seq 300); do
    [ -z "$(finestre_di "$1")" ] && return 0
    sleep 0.1
  done
  fallito "window '$1' still visible"
}

# Screen position (CX, CY) of a window's client area, below its menu bar, given the client
# area's size in pixels, and the menu bar's height in MENU; fails when the window does not have
# that width.
area_cliente() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  # xwininfo's absolute place where it is installed: xdotool's counts the frame of a reparenting
  # window manager twice (on a bare server the two agree).
  if command -v xwininfo >/dev/null; then
    read -r X Y WIDTH HEIGHT <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
      /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
  else
    eval "$(xdotool getwindowgeometry --shell "$1")"
  fi
  [ "$WIDTH" -eq "$2" ] || fallito "window width $WIDTH, expected $2"
  local menu=$((HEIGHT - $3))
  [ "$menu" -gt 0 ] || fallito "no menu bar above the client area (height $HEIGHT)"
  CX=$X
  CY=$((Y + menu))
  MENU=$menu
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

# Screenshots until the pixel (client coordinates) has the colour: the window may not be painted
# yet. A command given after the colour (with its arguments) runs before each screenshot, to read
# the window's place (CX, CY) again where it may have moved.
attendi_colore() {
  local nome=$1 dx=$2 dy=$3 atteso=$4 x y visto=
  shift 4
  for _ in $(seq 50); do
    [ $# -eq 0 ] || "$@"
    x=$((CX + dx)) y=$((CY + dy))
    foto "$nome"
    visto=$(colore "$nome" "$x" "$y")
    [ "$visto" = "$atteso" ] && return 0
    sleep 0.2
  done
  fallito "$nome: pixel $x,$y is $visto, expected $atteso"
}

# The windows' colours as the screenshots give them: the windows' green, the banner's cyan, the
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

# A session bus of the run's own, in DBUS_SESSION_BUS_ADDRESS: the desktops' window managers and
# the accessibility bus live on it.
avvia_bus() {
  avvia dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$comune_temp/bus" >/dev/null 2>&1
  local _
  for _ in $(seq 100); do
    [ -s "$comune_temp/bus" ] && break
    sleep 0.1
  done
  [ -s "$comune_temp/bus" ] || fallito "no session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$comune_temp/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts a window manager on the Xvfb server, as the desktop it belongs to starts it, with its own
# settings only (nobody's configuration changes the run), and waits until it has announced
# itself on the root window; one that went at once is started again. "nessuno": a bare X server.
# Its log in $uscita/gestore-NAME-N.log.
avvia_gestore() {
  local nome=$1 comando volta _
  case $nome in
  nessuno) return 0 ;;
  openbox) comando=(openbox --sm-disable) ;;
  xfwm4) comando=(env XDG_CURRENT_DESKTOP=XFCE xfwm4 --sm-client-disable) ;;
  mutter) comando=(env XDG_CURRENT_DESKTOP=GNOME mutter --x11 --replace --sm-disable) ;;
  kwin) comando=(env XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true kwin_x11 --replace) ;;
  marco) comando=(env XDG_CURRENT_DESKTOP=MATE marco --replace --sm-disable --no-composite) ;;
  metacity) comando=(env XDG_CURRENT_DESKTOP=GNOME-Flashback:GNOME metacity --replace --sm-disable --no-composite) ;;
  # Cinnamon's: settings in memory, not through the dconf service the session would start.
  muffin) comando=(env XDG_CURRENT_DESKTOP=X-Cinnamon GSETTINGS_BACKEND=memory muffin --replace --sm-disable --x11) ;;
  *) fallito "no window manager '$nome'" ;;
  esac
  export HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -s "$comune_temp/bus" ] || avvia_bus
  # The server answers before the window manager connects to it.
  for _ in $(seq 100); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
  done
  for volta in 1 2 3; do
    avvia "${comando[@]}" >"$uscita/gestore-$nome-$volta.log" 2>&1
    for _ in $(seq 150); do
      if gestore_pronto; then
        sonda_gestore && return 0
        fallito "$nome framed no window in 20 s: $(cat "$uscita"/gestore-"$nome"-*.log)"
      fi
      kill -0 "$avviato" 2>/dev/null || break
      sleep 0.1
    done
  done
  fallito "$nome did not start: $(cat "$uscita"/gestore-"$nome"-*.log)"
}
gestore_pronto() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# Whether the window manager frames a window now. A window manager sets its mark on the root
# before its loop takes the windows' map requests, and a window mapped while it starts may be left
# unframed, or unmapped, for ever (openbox did, about once in forty starts): probe windows are
# shown, a new one every 2 s while none is managed (WM_STATE), for up to 20 s, and then closed.
sonda_gestore() {
  local sonde=() id volta inquadrata= _
  for volta in $(seq 200); do
    if [ $((volta % 20)) -eq 1 ] && [ ${#sonde[@]} -lt 5 ]; then
      xmessage -name "quotello-sonda-$volta" -title "quotello-sonda-$volta" sonda >/dev/null 2>&1 &
      sonde+=("$!")
    fi
    # Every window of such a caption: a window manager's frames may carry it too (mutter 48's do).
    for id in $(xdotool search --name '^quotello-sonda-' 2>/dev/null || true); do
      xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' && inquadrata=$id
    done
    [ -n "$inquadrata" ] && break
    sleep 0.1
  done
  kill "${sonde[@]}" 2>/dev/null || true
  wait "${sonde[@]}" 2>/dev/null || true
  [ -n "$inquadrata" ]
}

# The private scheduler, default queue and all, in CUPS_SERVER; the folder its queue's jobs land
# in, in LAVORI. The user's own printer choices play no part.
avvia_cups() {
  avvia "$1" "$comune_temp/cups" >"$uscita/cups.log" 2>&1
  local _
  for _ in $(seq 300); do
    [ -s "$comune_temp/cups" ] && break
    kill -0 "$avviato" 2>/dev/null || fallito "private scheduler: $(cat "$uscita/cups.log")"
    sleep 0.1
  done
  [ -s "$comune_temp/cups" ] || fallito "the private scheduler did not start"
  CUPS_SERVER=$(sed -n 's/^CUPS_SERVER=//p' "$comune_temp/cups")
  LAVORI=$(sed -n 's/^LAVORI=//p' "$comune_temp/cups")
  export CUPS_SERVER HOME=$comune_temp
  unset PRINTER LPDEST
}

# Waits for the n-th job to reach the private queue and writes its text to $uscita/NAME.txt: one
# page, with the level's description (third argument) and the note of the footer.
lavoro() {
  local n=$1 nome=$2 livello=$3 pdf _
  for _ in $(seq 300); do
    pdf=$(find "$LAVORI" -name 'lavoro-*.pdf' | sort | sed -n "${n}p")
    [ -n "$pdf" ] && break
    sleep 0.1
  done
  [ -n "$pdf" ] || fallito "job $n did not reach the private queue"
  pdftotext -raw "$pdf" "$uscita/$nome.txt"
  [ "$(tr -cd '\f' <"$uscita/$nome.txt" | wc -c)" -eq 1 ] || fallito "$nome: not one page"
  grep -q "Livello di difficoltà: $livello" "$uscita/$nome.txt" || fallito "$nome: no level in the footer"
  grep -q 'Scheda per alunni stampata con Quotello' "$uscita/$nome.txt" || fallito "$nome: no footer note"
}

# Waits for the worksheet window's grid, its client area at CX, CY, to show text in its first
# label (piena) or none (vuota).
attendi_griglia() {
  local nome=$1 stato=$2 n _
  for _ in $(seq 50); do
    foto "$nome"
    n=$(colori_distinti "$nome" $((CX + 7)) $((CY + 66)) 143 14)
    { [ "$stato" = piena ] && [ "$n" -gt 1 ]; } || { [ "$stato" = vuota ] && [ "$n" -eq 1 ]; } && return 0
    sleep 0.2
  done
  fallito "$nome: the grid's first label is not $stato"
}


# Sends an X11 window (its id) the protocol's own close request, WM_DELETE_WINDOW, straight from
# the test, as a window manager that ignored the window's hints would send it. A window already
# gone makes the request fail, which is not reported: the caller checks what is left.
chiedi_chiusura() {
  python3 - "$1" <<'PYTHON' || true
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class Messaggio(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("resto", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
finestra = int(sys.argv[1], 0)
m = Messaggio(type=33, window=finestra, message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0), format=32)
m.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, finestra, 0, 0, ctypes.byref(m))
x.XFlush(d)
PYTHON
}
