#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's road under KDE's compositor, kwin_wayland, nested on the test's own Xvfb server
# (whose keyboard and mouse are its seat), Quotello on Qt's Wayland platform; both prints read
# back from a private scheduler. What KWin itself says of the program's windows (the active
# window, the stacking order, where each window's client area lies, where the pointer is) is read
# through scripts loaded over its D-Bus; colours on screenshots of its X window; clicks and keys
# through xdotool. Before the road, several starts in a row, since both windows are mapped in the
# same turn of the event loop: each time the start window must be active, also after KWin itself
# activates the background (as its task switcher and taskbar do), and the start window closed by
# KWin, as its close box does, ends the program by itself with 0. With a number of ENDS, that many
# starts each closed so: the program must end every time (Qt's Wayland client, torn down, hung
# about once in a hundred or two).
# Usage: kwin_wayland.sh QUOTELLO CUPS_PRIVATO OUTPUT_FOLDER [ENDS]
set -euo pipefail
programma=$1
cups_privato=$2
uscita=$3
fini=${4:-3}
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
# What a script prints goes to KWin's log as its scripting's debug messages.
avvia env QT_LOGGING_RULES='kwin_scripting.debug=true' "$comune_temp/kwin_wayland" --x11-display "$DISPLAY" --socket quotello-kwin --width 1280 --height 1024 --no-lockscreen \
  --no-global-shortcuts >"$uscita/kwin.log" 2>&1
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
  local n_script file id _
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
  sed -n "s/.*QUOTELLO$n_script //p" "$uscita/kwin.log" | head -n1
}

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
avvia_programma() {
  avvia env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-kwin QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    "$programma" >"$uscita/$1.log" 2>&1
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
echo "e2e: the road under kwin_wayland, the start window active at every start and after KWin activated the background, $fini ends"
