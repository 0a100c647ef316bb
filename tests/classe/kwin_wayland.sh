#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The class program under KDE's compositor, kwin_wayland, nested on the test's own Xvfb, on a
# laptop's 1366x768: started as a Plasma Wayland session starts it (KWin runs its Xwayland, the
# program is given WAYLAND_DISPLAY and DISPLAY and no QT_QPA_PLATFORM) it must take Xwayland by
# itself; on Qt's Wayland platform (wayland) it comes as a Wayland window. Either way the window is
# whole within the screen KWin lays out, as KWin itself says through a script loaded over its
# D-Bus, and a logout's SIGTERM ends the program with code 0.
# Usage: kwin_wayland.sh QUOTELLO_CLASSE CUPS_PRIVATO OUTPUT_FOLDER PLATFORM (sessione or wayland)
set -euo pipefail
programma=$(realpath "$1")
cups_privato=$2
uscita=$3
piattaforma=$4
case $piattaforma in wayland | sessione) ;; *) echo "no platform '$piattaforma'" >&2 && exit 2 ;; esac
mkdir -p "$uscita"
rm -f "$uscita"/*.log "$uscita"/*.js
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
LARGO=1366 ALTO=768
avvia_xvfb 1400x820
avvia_cups "$cups_privato"
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
unset WAYLAND_DISPLAY
avvia_bus

# The binary carries file capabilities that a container may refuse to grant: a copy has none.
cp "$(command -v kwin_wayland)" "$comune_temp/kwin_wayland"
# KWin starts its Xwayland, as in a session; a program of its own start writes its display down.
cat >"$comune_temp/sessione.sh" <<FINE
#!/bin/sh
printf '%s\n%s\n' "\$DISPLAY" "\${XAUTHORITY:-}" >"$comune_temp/sessione.tmp" && mv "$comune_temp/sessione.tmp" "$comune_temp/sessione"
FINE
chmod +x "$comune_temp/sessione.sh"
avvia env QT_LOGGING_RULES='kwin_scripting.debug=true' "$comune_temp/kwin_wayland" --x11-display "$DISPLAY" \
  --socket quotello-kwin --width "$LARGO" --height "$ALTO" --no-lockscreen --no-global-shortcuts \
  --xwayland "$comune_temp/sessione.sh" >"$uscita/kwin.log" 2>&1
kwin_pid=$avviato
for _ in $(seq 100); do
  [ -S "$runtime/quotello-kwin" ] && break
  kill -0 "$kwin_pid" 2>/dev/null || fallito "kwin_wayland did not start: $(tail -n 20 "$uscita/kwin.log")"
  sleep 0.1
done
[ -S "$runtime/quotello-kwin" ] || fallito "kwin_wayland did not start"
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Introspectable.Introspect \
    >/dev/null 2>&1 && break
  sleep 0.1
done
for _ in $(seq 100); do
  [ -s "$comune_temp/sessione" ] && break
  sleep 0.1
done
[ -s "$comune_temp/sessione" ] || fallito "KWin started no Xwayland: $(tail -n 20 "$uscita/kwin.log")"
xwayland=$(sed -n 1p "$comune_temp/sessione") xautorita=$(sed -n 2p "$comune_temp/sessione")

# Runs a KWin script (its body after the line that finds the class window) and prints what it
# printed, its line marked QUOTELLO and its number. Counted in a file: the scripts run in command
# substitutions, whose variables do not come back.
echo 0 >"$comune_temp/script"
kwin() {
  local n_script file id _
  n_script=$(($(cat "$comune_temp/script") + 1))
  echo "$n_script" >"$comune_temp/script"
  file=$uscita/script-$n_script.js
  cat >"$file" <<FINE
const tutte = workspace.stackingOrder || workspace.clientList();
const w = tutte.find(v => v.pid == $classe_pid && v.caption.trim() == "Quotello - schede per la classe");
$1
print("QUOTELLO$n_script " + risposta);
FINE
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$file" string:"quotello-$n_script" | awk '/int32/ { print $2 }')
  [ -n "$id" ] || fallito "KWin did not load a script"
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
  for _ in $(seq 50); do
    grep -q "QUOTELLO$n_script " "$uscita/kwin.log" && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript string:"quotello-$n_script" >/dev/null 2>&1 || true
  sed -n "s/.*QUOTELLO$n_script //p" "$uscita/kwin.log" | head -n1
}

# Italian texts whatever the machine's language: the window is found by its title.
if [ "$piattaforma" = sessione ]; then
  avvia env -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true \
    WAYLAND_DISPLAY=quotello-kwin DISPLAY="$xwayland" XAUTHORITY="$xautorita" "$programma" >"$uscita/classe.log" 2>&1
else
  avvia env -u DISPLAY -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-kwin "$programma" >"$uscita/classe.log" 2>&1
fi
classe_pid=$avviato

# The window as KWin has it: mapped, its rectangle settled.
geometria=
for _ in $(seq 100); do
  kill -0 "$classe_pid" 2>/dev/null || fallito "the class program ended: $(cat "$uscita/classe.log")"
  geometria=$(kwin 'const f = w ? (w.frameGeometry || w.geometry) : null;
    const risposta = f ? [f.x, f.y, f.width, f.height].map(Math.round).join(" ") : "";')
  [ -n "$geometria" ] && break
  sleep 0.2
done
[ -n "$geometria" ] ||
  fallito "KWin lists no class window; its windows: $(kwin 'const risposta = tutte.map(v => v.pid + ":" + v.caption).join(", ");')"
sleep 1
geometria=$(kwin 'const f = w.frameGeometry || w.geometry;
  const risposta = [f.x, f.y, f.width, f.height].map(Math.round).join(" ");')
read -r x y larghezza altezza <<<"$geometria"
echo "classe: the window ${larghezza}x${altezza} at $x,$y under KWin ($piattaforma)"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + larghezza)) -le "$LARGO" ] && [ $((y + altezza)) -le "$ALTO" ] ||
  fallito "the window ${larghezza}x${altezza} at $x,$y is not whole on the ${LARGO}x${ALTO} screen"

# Through Xwayland where the session has it: an X window of that title on KWin's X display.
sulla_x=$(DISPLAY=$xwayland XAUTHORITY=$xautorita xdotool search --pid "$classe_pid" --name '^Quotello - schede per la classe$' 2>/dev/null | head -n1 || true)
if [ "$piattaforma" = sessione ]; then
  [ -n "$sulla_x" ] || fallito "the class window did not come through Xwayland in a Plasma Wayland session"
else
  [ -z "$sulla_x" ] || fallito "the class window came through Xwayland with Qt's Wayland platform named"
fi

# A logout: SIGTERM ends the program with 0.
kill -TERM "$classe_pid"
attendi_fine "$classe_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice after SIGTERM: $(cat "$uscita/classe.log")"
echo "classe: the class window under KWin on Wayland ($piattaforma)"
