#!/usr/bin/env bash
# Quotello on Qt's Wayland platform under KDE's compositor, kwin_wayland, on a virtual screen:
# what KWin itself says of the program's windows, through scripts loaded over its D-Bus (the
# active window, the stacking order), several starts in a row since both windows are mapped in
# the same turn of the event loop; the background activated by KWin, as its task switcher and
# taskbar do, gives the keyboard back to the start window; the start window closed by KWin, as
# its close box does, ends the program by itself with 0. The virtual screen has no seat: the
# teacher's clicks of the road are in the other end-to-end runs.
# Usage: kwin_wayland.sh QUOTELLO OUTPUT_FOLDER
set -euo pipefail
programma=$1
uscita=$2
mkdir -p "$uscita"
rm -f "$uscita"/*.log "$uscita"/*.js
. "$(dirname "$0")/../supporto/comune.sh"
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
unset DISPLAY WAYLAND_DISPLAY
avvia_bus

# The binary carries file capabilities that a container may refuse to grant: a copy has none.
cp "$(command -v kwin_wayland)" "$comune_temp/kwin_wayland"
# What a script prints goes to KWin's log as its scripting's debug messages.
avvia env QT_LOGGING_RULES='kwin_scripting.debug=true' "$comune_temp/kwin_wayland" --virtual --socket quotello-kwin --width 1280 --height 1024 --no-lockscreen \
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

for volta in 1 2 3 4 5; do
  avvia env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-kwin "$programma" >"$uscita/quotello-$volta.log" 2>&1
  quotello_pid=$avviato
  attendi_stato 'Quotello,STAMPA SCHEDE|STAMPA SCHEDE'
  kwin 'if (workspace.activeWindow !== undefined) workspace.activeWindow = sfondo; else workspace.activeClient = sfondo;
        const risposta = "ok";' >/dev/null
  attendi_stato 'Quotello,STAMPA SCHEDE|STAMPA SCHEDE'
  kwin 'programma.find(w => w.caption.trim() == "STAMPA SCHEDE").closeWindow(); const risposta = "ok";' >/dev/null
  attendi_fine "$quotello_pid"
  [ "$codice" -eq 0 ] || fallito "exit code $codice after KWin closed the start window"
done
echo "e2e: five starts under kwin_wayland, the start window active, the background handing the keyboard back"
