#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's road under KDE's compositor, kwin_wayland, nested on the test's own Xvfb server
# (whose keyboard and mouse are its seat); both prints read back from a private scheduler. The
# program on Qt's Wayland platform (wayland), or started as a Plasma Wayland session starts it
# (sessione: KWin runs its Xwayland, the program is given WAYLAND_DISPLAY and DISPLAY and no
# QT_QPA_PLATFORM, and must take Xwayland by itself). What KWin itself says of the program's
# windows (the active window, the stacking order, where each window's client area lies, where the
# pointer is, the states of the background) is read through scripts loaded over its D-Bus;
# colours on screenshots of its X window; clicks and keys through xdotool. Before the road,
# several starts in a row, since both windows are mapped in the same turn of the event loop: each
# time the start window must be active, also after KWin itself activates the background (as its
# task switcher and taskbar do), and the start window closed by KWin, as its close box does, ends
# the program by itself with 0. With a number of ENDS, that many starts each closed so: the
# program must end every time (Qt's Wayland client, torn down, hung about once in a hundred or
# two).
#
# After the road the background is asked what Plasma asks of a window: what KWin makes of it (out
# of its task switcher, taskbar and pager, not closeable, as an X11 window can be told; a plain
# Wayland window can be told none of it, and is pinned as KWin lists it); closed by KWin as its
# overview's close button closes a window (and, through Xwayland, as a taskbar's menu asks it and
# by the protocol's own message sent straight to it) it stays and the program runs on; "show
# desktop" then the start window activated bring it back with nothing minimised; minimised by
# KWin (its "minimise all") it comes back through Xwayland; the worksheet window minimised by
# KWin stays so until it is brought back, the background staying; a click on the green, over
# another program's window, leaves the worksheet window active with that window behind it. The
# background never keeps the activation that KWin gives it (through Xwayland it never has it).
# Usage: kwin_wayland.sh QUOTELLO CUPS_PRIVATO OUTPUT_FOLDER PLATFORM [ENDS]
set -euo pipefail
programma=$1
cups_privato=$2
uscita=$3
piattaforma=$4
fini=${5:-3}
case $piattaforma in wayland | sessione) ;; *) echo "no platform '$piattaforma'" >&2 && exit 2 ;; esac
mkdir -p "$uscita"
rm -f "$uscita"/*.log "$uscita"/*.js "$uscita"/*.png "$uscita"/*.txt
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
avvia_xvfb 1300x1044
avvia_cups "$cups_privato"
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
unset WAYLAND_DISPLAY
avvia_bus

# The binary carries file capabilities that a container may refuse to grant: a copy has none.
cp "$(command -v kwin_wayland)" "$comune_temp/kwin_wayland"
# KWin starts its Xwayland, as in a session, and the programs it starts are told its display and
# authority: a program of its own start writes them down.
cat >"$comune_temp/sessione.sh" <<EOF
#!/bin/sh
printf '%s\n%s\n' "\$DISPLAY" "\${XAUTHORITY:-}" >"$comune_temp/sessione.tmp" && mv "$comune_temp/sessione.tmp" "$comune_temp/sessione"
EOF
chmod +x "$comune_temp/sessione.sh"
# What a script prints goes to KWin's log as its scripting's debug messages.
avvia env QT_LOGGING_RULES='kwin_scripting.debug=true' "$comune_temp/kwin_wayland" --x11-display "$DISPLAY" --socket quotello-kwin --width 1280 --height 1024 --no-lockscreen \
  --no-global-shortcuts --xwayland "$comune_temp/sessione.sh" >"$uscita/kwin.log" 2>&1
kwin_pid=$avviato
for _ in $(seq 100); do
  [ -S "$runtime/quotello-kwin" ] && break
  kill -0 "$kwin_pid" 2>/dev/null || fallito "kwin_wayland did not start: $(tail -n 20 "$uscita/kwin.log")"
  sleep 0.1
done
[ -S "$runtime/quotello-kwin" ] || fallito "kwin_wayland did not start"
# Its scripting comes on the bus a little after the socket.
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Introspectable.Introspect \
    >/dev/null 2>&1 && break
  sleep 0.1
done
# KWin's X window: where the Wayland screen lies on the X server.
for _ in $(seq 100); do
  compositore=$(xwininfo -root -children | awk '/"KDE Wayland Compositor/ { print $1; exit }')
  [ -n "$compositore" ] && break
  sleep 0.1
done
[ -n "$compositore" ] || fallito "no X window of kwin_wayland"
for _ in $(seq 100); do
  [ -s "$comune_temp/sessione" ] && break
  sleep 0.1
done
[ -s "$comune_temp/sessione" ] || fallito "KWin started no Xwayland: $(tail -n 20 "$uscita/kwin.log")"
xwayland=$(sed -n 1p "$comune_temp/sessione") xautorita=$(sed -n 2p "$comune_temp/sessione")
[ -n "$xwayland" ] || fallito "KWin gave its session no DISPLAY"
area_cliente_x() {
  read -r WX WY <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    END { print x, y }')"
}
area_cliente_x "$compositore"
# The pointer enters KWin's window from outside it.
xdotool mousemove --sync $((WX + 1290)) $((WY + 1034))

# Runs a KWin script (its body after the lines that find the program's windows: tutte, bottom up,
# and sfondo, the background) and prints what it printed, its line marked QUOTELLO and its number.
# Counted in a file: the scripts run in command substitutions, whose variables do not come back.
echo 0 >"$comune_temp/script"
kwin() {
  local n_script file id risposta _
  n_script=$(($(cat "$comune_temp/script") + 1))
  echo "$n_script" >"$comune_temp/script"
  file=$uscita/script-$n_script.js
  cat >"$file" <<EOF
const tutte = workspace.stackingOrder || workspace.clientList().sort((a, b) => a.stackingOrder - b.stackingOrder);
const programma = tutte.filter(w => w.pid == $quotello_pid);
const sfondo = programma.find(w => w.caption == "Quotello");
const attiva = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
$1
print("QUOTELLO$n_script " + risposta);
EOF
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$file" string:"quotello-$n_script" | awk '/int32/ { print $2 }')
  [ -n "$id" ] || fallito "KWin did not load a script"
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
  for _ in $(seq 50); do
    grep -q "QUOTELLO$n_script " "$uscita/kwin.log" && break
    sleep 0.1
  done
  risposta=$(sed -n "s/.*QUOTELLO$n_script //p" "$uscita/kwin.log" | head -n1)
  # A script that has answered is unloaded, unless it is kept to log what follows: over 500
  # starts KWin would otherwise run thousands of them, and slow down with each.
  [ "${kwin_tieni:-}" = 1 ] || dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript string:"quotello-$n_script" >/dev/null 2>&1 || true
  printf '%s\n' "$risposta"
}

# Every change of KWin's active window goes to its log, as pid|caption.
quotello_pid=0
kwin_tieni=1 kwin '(workspace.windowActivated || workspace.clientActivated).connect(w =>
        print("QUOTELLO-ATTIVA " + (w ? w.pid + "|" + w.caption.trim() : "")));
      const risposta = "ok";' >/dev/null

# The program's windows, bottom up, and the active one.
stato() {
  kwin 'const risposta = programma.map(w => w.caption.trim()).join(",") + "|" + (attiva ? attiva.caption.trim() : "");'
}

# Waits up to 10 s for the state: windows bottom up, then the active one.
attendi_stato() {
  local visto _
  for _ in $(seq 50); do
    visto=$(stato)
    [ "$visto" = "$1" ] && return 0
    sleep 0.2
  done
  fallito "KWin says '$visto', expected '$1'"
}

# Where KWin has no decoration of its own to offer (a bare KWin has none), Qt draws a title bar of
# its own inside the window, at a height that changes with Qt's version and outside the rectangle
# KWin tells. Without it the menu bar and the client area fill that rectangle exactly; the border
# Qt draws is in the weston and GNOME Shell runs.
# In a session the program is given what Plasma gives the programs it starts, and no platform.
avvia_programma() {
  if [ "$piattaforma" = sessione ]; then
    avvia env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true \
      WAYLAND_DISPLAY=quotello-kwin DISPLAY="$xwayland" XAUTHORITY="$xautorita" "$programma" >"$uscita/$1.log" 2>&1
  else
    avvia env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-kwin QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
      "$programma" >"$uscita/$1.log" 2>&1
  fi
  quotello_pid=$avviato
}

# A program that does not end: what each of its threads waits in.
fili() {
  local filo
  for filo in /proc/"$quotello_pid"/task/*; do
    echo "thread $(cat "$filo/comm" 2>/dev/null) waits in $(cat "$filo/wchan" 2>/dev/null)" >&2
  done
  echo "at start $volta of $fini (log $log.log)" >&2
}
for volta in $(seq "$fini"); do
  log=quotello-avvio-$volta
  [ "$volta" -le 3 ] || log=quotello-avvio
  avvia_programma "$log"
  attendi_stato 'Quotello,STAMPA SCHEDE|STAMPA SCHEDE'
  if [ "$volta" -le 3 ]; then
    kwin 'if (workspace.activeWindow !== undefined) workspace.activeWindow = sfondo; else workspace.activeClient = sfondo;
          const risposta = "ok";' >/dev/null
    attendi_stato 'Quotello,STAMPA SCHEDE|STAMPA SCHEDE'
  fi
  kwin 'programma.find(w => w.caption.trim() == "STAMPA SCHEDE").closeWindow(); const risposta = "ok";' >/dev/null
  attendi_fine "$quotello_pid" fili
  [ "$codice" -eq 0 ] || fallito "exit code $codice after KWin closed the start window at start $volta"
done

# The road's hooks (strada.sh): KWin's answers, xdotool's input, the X server's screenshots.
attendi() {
  attendi_stato "$2|$1"
  local x y w h
  # KWin 5 names the rectangle of a window that has no frame of KWin's own frameGeometry only.
  read -r x y w h <<<"$(kwin "const v = programma.find(w => w.caption.trim() == \"$1\");
    const f = v.clientGeometry || v.frameGeometry;
    const risposta = [f.x, f.y, f.width, f.height].map(Math.round).join(\" \");")"
  CX=$((WX + x + (w - $3) / 2))
  CY=$((WY + y + h - (w - $3) / 2 - $4))
}
attiva_sfondo() {
  kwin 'if (workspace.activeWindow !== undefined) workspace.activeWindow = sfondo; else workspace.activeClient = sfondo;
        const risposta = "ok";' >/dev/null
}
# A click once KWin has seen the pointer there: a press that reaches it before the motion lands
# where the pointer was.
clic() {
  local x=$((CX + $1)) y=$((CY + $2)) visto _
  xdotool mousemove "$x" "$y"
  for _ in $(seq 50); do
    visto=$(kwin 'const risposta = Math.round(workspace.cursorPos.x) + " " + Math.round(workspace.cursorPos.y);')
    [ "$visto" = "$((x - WX)) $((y - WY))" ] && break
    sleep 0.05
  done
  xdotool click 1
}
tasto() {
  xdotool key "$1"
}
SFONDO_X=$((WX + 5)) SFONDO_Y=$((WY + 1018))
. "$(dirname "$0")/strada.sh"
strada

# For a second and a half a check holds and the program runs.
resta() {
  local _
  for _ in $(seq 15); do
    "$@" || fallito "no longer so: $*; KWin says '$(stato)'"
    kill -0 "$quotello_pid" 2>/dev/null || fallito "the program ended"
    sleep 0.1
  done
}
# Waits up to 10 s for a check to hold.
finche() {
  local _
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  fallito "not so after 10 s: $*; KWin says '$(stato)'"
}
# What KWin says of one of the program's windows (by caption): a property, or an expression of v.
di() {
  kwin "const v = programma.find(w => w.caption.trim() == \"$1\"); const risposta = v ? $2 : \"none\";"
}
sfondo_presente() {
  [ "$(di Quotello 'v.minimized + " " + (v.frameGeometry.width >= 1280 && v.frameGeometry.height >= 1024)')" = "false true" ]
}
scheda_minimizzata() {
  [ "$(di 'VISUALIZZAZIONE SCHEDA' v.minimized)" = "${1:-true}" ]
}

# Another program's window first, at the bottom left of the screen, under where the green comes.
avvia env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-kwin QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
  "$(dirname "$programma")/vedinfo.exe" >"$uscita/vedinfo.log" 2>&1
altro_pid=$avviato
altra() {
  kwin "const a = tutte.find(w => w.pid == $altro_pid); $1"
}
altra_presente() {
  [ "$(altra 'const risposta = a ? "si" : "no";')" = si ]
}
finche altra_presente
posto_altra() {
  [ "$(altra 'a.frameGeometry = {x: 0, y: 600, width: a.frameGeometry.width, height: a.frameGeometry.height};
              const risposta = Math.round(a.frameGeometry.y);')" = 600 ]
}
finche posto_altra

avvia_programma quotello-sfondo
attendi_inizio sfondo-inizio
# The platform the program took by itself: through Xwayland its windows are X11 windows there.
x11=
if [ "$piattaforma" = sessione ]; then
  for id in $(DISPLAY=$xwayland XAUTHORITY=$xautorita xdotool search --class '^Quotello$' 2>/dev/null); do
    eval "$(DISPLAY=$xwayland XAUTHORITY=$xautorita xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && x11=$id
  done
  [ -n "$x11" ] || fallito "the program did not take Xwayland: no X11 window of it covers the screen"
fi

# KWin's own view of the background. An X11 window is told out of the switcher, the taskbar and
# the pager and not closeable, and, taking no part in the focus, is offered no minimise; KWin
# offers every normal Wayland window to be minimised, whatever its hints say (it comes back,
# below). A plain Wayland window can be told none of that.
visto=$(di Quotello '["skipSwitcher", "skipTaskbar", "skipPager", "closeable", "minimizable"].map(p => p + "=" + v[p]).join(" ")')
atteso="skipSwitcher=true skipTaskbar=true skipPager=true closeable=false minimizable=false"
[ "$piattaforma" = sessione ] ||
  atteso="skipSwitcher=false skipTaskbar=false skipPager=false closeable=true minimizable=true"
[ "$visto" = "$atteso" ] || fallito "KWin says of the background: '$visto', expected '$atteso'"

# Closed by KWin as its overview's close button closes a window; through Xwayland also as a
# taskbar's menu asks it (wmctrl) and by WM_DELETE_WINDOW sent straight to it.
[ "$(di Quotello '(v.closeWindow(), "chiusa")')" = chiusa ] || fallito "KWin ran no close"
if [ -n "$x11" ]; then
  DISPLAY=$xwayland XAUTHORITY=$xautorita wmctrl -i -c "$x11"
  DISPLAY=$xwayland XAUTHORITY=$xautorita chiedi_chiusura "$x11"
fi
resta sfondo_presente
attendi_inizio sfondo-chiuso

# "Show desktop", as a panel's button asks KWin, over a desktop's own window (violet, the size of
# the screen, of the desktop's type, as Plasma's own is): KWin raises it over every other window
# and hides none, and leaves that mode when a window is activated, as a taskbar's button does;
# the background comes back with the start window, nothing of the program minimised.
cat >"$comune_temp/scrivania.py" <<'PYTHON'
import ctypes, signal
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_void_p, ctypes.c_int]
x.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1280, 1024, 0, 0, 0x604080)
tipo = (ctypes.c_ulong * 1)(x.XInternAtom(d, b"_NET_WM_WINDOW_TYPE_DESKTOP", 0))
x.XChangeProperty(d, w, x.XInternAtom(d, b"_NET_WM_WINDOW_TYPE", 0), 4, 32, 0, tipo, 1)
x.XStoreName(d, w, b"Scrivania")
x.XMapWindow(d, w)
x.XFlush(d)
signal.pause()
PYTHON
avvia env DISPLAY="$xwayland" XAUTHORITY="$xautorita" python3 "$comune_temp/scrivania.py"
scrivania() {
  [ "$(kwin 'const risposta = tutte.some(w => w.desktopWindow && w.caption == "Scrivania");')" = true ]
}
finche scrivania
mostra_desktop() {
  dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.freedesktop.DBus.Properties.Get \
    string:org.kde.KWin string:showingDesktop | grep -q "boolean $1"
}
dbus-send --session --type=method_call --dest=org.kde.KWin /KWin org.kde.KWin.showDesktop boolean:true
nessuna_minimizzata() {
  [ "$(kwin 'const risposta = programma.filter(w => w.minimized).length;')" = 0 ]
}
# On Wayland the program is not told that the desktop is shown: the activation KWin may give the
# background meanwhile is handed back, which ends the mode at once (as a minimised window comes
# straight back there). Through Xwayland the mode must hold until the start window is brought back.
mostrata=0
for _ in $(seq 100); do
  mostra_desktop true && mostrata=1 && break
  sleep 0.1
done
[ "$mostrata" = 1 ] || [ "$piattaforma" = wayland ] ||
  fallito "\"show desktop\" did not hold; KWin says '$(stato)'"
if [ "$mostrata" = 1 ] && mostra_desktop true; then
  CX=0 CY=0 attendi_colore desktop "$SFONDO_X" "$SFONDO_Y" 'srgb(96,64,128)'
  resta nessuna_minimizzata
fi
kwin 'const v = programma.find(w => w.caption.trim() == "STAMPA SCHEDE");
      if (workspace.activeWindow !== undefined) workspace.activeWindow = v; else workspace.activeClient = v;
      const risposta = "ok";' >/dev/null
finche mostra_desktop false
attendi_inizio desktop-inizio
CX=0 CY=0 attendi_colore desktop-sfondo "$SFONDO_X" "$SFONDO_Y" "$VERDE"
nessuna_minimizzata || fallito "a window of the program is minimised after \"show desktop\""

# Minimised by KWin, as its "minimise all" does: through Xwayland the program is told, and brings
# it back with the start window. On Wayland the program is not told, and KWin minimises the start
# window with it, as a child of it; both come back when KWin activates it, as its taskbar entry
# does.
di Quotello '(v.minimized = true, "ok")' >/dev/null
if [ -n "$x11" ]; then
  finche sfondo_presente
else
  inizio_minimizzato() {
    [ "$(di Quotello v.minimized) $(di 'STAMPA SCHEDE' v.minimized)" = "true true" ]
  }
  resta inizio_minimizzato
  attiva_sfondo
fi
attendi_inizio sfondo-minimizzato
resta sfondo_presente
CX=0 CY=0 attendi_colore sfondo-riportato "$SFONDO_X" "$SFONDO_Y" "$VERDE"

# The worksheet window minimised by KWin (its title bar's menu, its taskbar entry): through
# Xwayland it stays so until KWin brings it back, the background staying. On Wayland the program
# is not told, and hands back the activation that KWin gives the background: the window comes back.
clic 476 296
attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
di 'VISUALIZZAZIONE SCHEDA' '(v.minimized = true, "ok")' >/dev/null
if [ -n "$x11" ]; then
  resta scheda_minimizzata
  resta sfondo_presente
  kwin 'const v = programma.find(w => w.caption.trim() == "VISUALIZZAZIONE SCHEDA");
        if (workspace.activeWindow !== undefined) workspace.activeWindow = v; else workspace.activeClient = v;
        const risposta = "ok";' >/dev/null
else
  finche scheda_minimizzata false
fi
attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
scheda_minimizzata false || fallito "the worksheet window is still minimised"
sfondo_presente || fallito "the background went with the worksheet window"

# A click on the green where the other program's window lies under it, or else where the green
# shows (through Xwayland the background is kept below every other window, which stands on it):
# the worksheet window keeps the activation, and the other window stays behind it.
read -r ax ay <<<"$(altra 'const risposta = [a.frameGeometry.x, a.frameGeometry.y].map(Math.round).join(" ");')"
px=$((WX + ax + 20)) py=$((WY + ay + 20))
sotto_il_verde() {
  kwin "const i = tutte.findIndex(w => w.pid == $altro_pid);
        const risposta = i >= 0 && i < tutte.indexOf(sfondo) ? \"si\" : \"no\";"
}
[ "$(sotto_il_verde)" = si ] || px=$((WX + 1270)) py=$SFONDO_Y
foto clic-sul-verde
[ "$(colore clic-sul-verde "$px" "$py")" = "$VERDE" ] || fallito "no green at $px,$py"
CX=0 CY=0 clic "$px" "$py"
dietro_la_scheda() {
  [ "$(kwin "const i = tutte.findIndex(w => w.pid == $altro_pid);
              const risposta = i < tutte.findIndex(w => w.caption.trim() == \"VISUALIZZAZIONE SCHEDA\") ? \"si\" : \"no\";")" = si ]
}
resta dietro_la_scheda
attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
clic 693 523
attendi_inizio sfondo-ritorno
clic 476 456
fine_strada 'the background checks'

# KWin's log of its active window, for the whole run: through Xwayland the background is never the
# active window; on Wayland, where KWin gives it the activation, the next window active is one of
# the program's own in front of it.
sed -n 's/.*QUOTELLO-ATTIVA \(.\)/\1/p' "$uscita/kwin.log" >"$uscita/attive.txt"
if [ "$piattaforma" = sessione ]; then
  ! grep -q '|Quotello$' "$uscita/attive.txt" ||
    fallito "the background was active: $(grep -m1 '|Quotello$' "$uscita/attive.txt")"
elif ! awk -F'|' 'prima != "" && ($1 != prima || ($2 != "STAMPA SCHEDE" && $2 != "VISUALIZZAZIONE SCHEDA")) { male = 1 }
  { prima = $2 == "Quotello" ? $1 : "" } END { exit male || prima != "" }' "$uscita/attive.txt"; then
  fallito "the background kept the activation: $(paste -sd' ' "$uscita/attive.txt")"
fi
echo "e2e: the road under kwin_wayland ($piattaforma), the start window active at every start and after KWin activated the background, $fini ends; the background's checks"
