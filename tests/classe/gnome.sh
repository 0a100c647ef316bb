#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The class program under GNOME Shell on Wayland, headless, on a laptop's 1366x768: on Qt's
# Wayland platform, its own road there (wayland), and started as a GNOME session starts it
# (sessione: WAYLAND_DISPLAY and DISPLAY, no QT_QPA_PLATFORM), where it must take the shell's
# Xwayland. Either way the window, as the shell lays it out, is whole on the screen, its title bar
# included, and a logout's SIGTERM ends the program with code 0. The shell is read through a small
# extension of the test's own, called by the shell's Eval.
# Usage: gnome.sh QUOTELLO_CLASSE CUPS_PRIVATO OUTPUT_FOLDER PLATFORM (wayland or sessione)
set -euo pipefail

# GNOME Shell reaches logind through /run/systemd when it finds it there, and then wants a seat
# and a session the run does not have: a mount namespace of the run's own hides it.
# A plain chroot has no such namespace to give: its root is no mount point, whose mounts unshare
# could make private, and the kernel gives a chrooted user no user namespace. There the run goes
# on in the folders as they are, with no logind to find (nothing was booted there).
if [ -z "${QUOTELLO_GNOME_SPAZIO:-}" ]; then
  spazio=(unshare --mount)
  [ "$(id -u)" -eq 0 ] || spazio=(unshare --map-root-user --mount)
  if "${spazio[@]}" true 2>/dev/null; then
    exec "${spazio[@]}" env QUOTELLO_GNOME_SPAZIO=1 bash "$0" "$@"
  fi
  QUOTELLO_GNOME_SPAZIO=0
fi
# The shell starts Xwayland with its sockets in /tmp/.X11-unix, which it wants writable by everyone
# with the sticky bit, as a booted system makes it; in a root that was never booted (a chroot) it
# makes the folder itself without those rights and then ends on "not writable". The run has one
# of its own, or, with no namespace, makes the folder as a booted system would.
if [ "$QUOTELLO_GNOME_SPAZIO" = 1 ]; then
  [ ! -d /run/systemd ] || mount -t tmpfs tmpfs /run/systemd
  [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
  mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
else
  mkdir -p -m 1777 /tmp/.X11-unix
  [ -w /tmp/.X11-unix ] && [ -k /tmp/.X11-unix ] || {
    echo "FALLITO: /tmp/.X11-unix is not writable by everyone with the sticky bit" >&2
    exit 1
  }
fi

programma=$(realpath "$1")
cups_privato=$2
uscita=$3
piattaforma=$4
case $piattaforma in wayland | sessione) ;; *) echo "no platform '$piattaforma'" >&2 && exit 2 ;; esac
mkdir -p "$uscita"
rm -f "$uscita"/*.log
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
LARGO=1366 ALTO=768
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config \
  XDG_DATA_HOME=$comune_temp/data GSETTINGS_BACKEND=keyfile
unset DISPLAY WAYLAND_DISPLAY
avvia_cups "$cups_privato"

# A system bus of the run's own that starts no service: the shell asks it for many, and gets
# none.
cat >"$comune_temp/sistema.conf" <<FINE
<busconfig><type>system</type><listen>unix:path=$comune_temp/sistema</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
FINE
avvia dbus-daemon --config-file="$comune_temp/sistema.conf" --nofork --nopidfile >"$uscita/sistema.log" 2>&1
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$comune_temp/sistema
avvia_bus

# The test's extension, in the form the shell's version loads: modules from GNOME 45 on.
estensione=quotello-classe-prove@quotello.it
cartella=$XDG_DATA_HOME/gnome-shell/extensions/$estensione
mkdir -p "$cartella" "$XDG_CONFIG_HOME/glib-2.0/settings"
versione=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
printf '{"uuid": "%s", "name": "Prove della classe", "description": "Prove", "shell-version": ["%s"]}\n' \
  "$estensione" "$versione" >"$cartella/metadata.json"
corpo='
function avvia(GLib, Main, Meta) {
    global.context.unsafe_mode = true;
    global._quotello = {
        // The window of that title: on which platform it came, its frame (title bar included)
        // and the work area of its monitor, as "x y w h".
        finestra(pid, titolo) {
            const f = global.display.list_all_windows().find(f => f.get_pid() === pid && f.get_title().trim() === titolo);
            if (!f)
                return "";
            const r = f.get_frame_rect(), a = f.get_work_area_current_monitor();
            return [f.get_client_type() === Meta.WindowClientType.X11 ? "x11" : "wayland",
                r.x, r.y, r.width, r.height, a.x, a.y, a.width, a.height].join(" ");
        },
        senzaPanoramica() {
            if (!Main.layoutManager._startingUp && Main.overview.visible && !Main.overview.animationInProgress)
                Main.overview.hide();
            return !Main.layoutManager._startingUp && !Main.overview.visible;
        },
        ambiente(nome) { return GLib.getenv(nome) || ""; },
    };
}
'
if [ "$versione" -ge 45 ]; then
  cat >"$cartella/extension.js" <<FINE
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
$corpo
export default class Prove extends Extension {
    enable() { avvia(GLib, Main, Meta); }
    disable() {}
}
FINE
else
  cat >"$cartella/extension.js" <<FINE
$corpo
function init() {}
function enable() { avvia(imports.gi.GLib, imports.ui.main, imports.gi.Meta); }
function disable() {}
FINE
fi
printf "[org/gnome/shell]\nenabled-extensions=['%s']\nwelcome-dialog-last-shown-version='999'\n" "$estensione" \
  >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"

x11=--no-x11
[ "$piattaforma" = wayland ] || x11=
avvia gnome-shell --headless --wayland $x11 --virtual-monitor "${LARGO}x${ALTO}" --wayland-display quotello-gnome \
  >"$uscita/gnome-shell.log" 2>&1
shell_pid=$avviato

# A call of the extension, by the shell's Eval; its answer, unquoted.
shell() {
  local risposta
  risposta=$(timeout 10 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "global._quotello.$1" 2>&1) || return 1
  case $risposta in "(true, "*) ;; *) return 1 ;; esac
  python3 -c 'import ast, json, sys; v = json.loads(ast.literal_eval(sys.argv[1][len("(true, "):-1])); print(v if isinstance(v, str) else json.dumps(v))' "$risposta"
}
for _ in $(seq 300); do
  shell 'ambiente("HOME")' >/dev/null 2>&1 && break
  kill -0 "$shell_pid" 2>/dev/null || fallito "GNOME Shell did not start: $(tail -n 20 "$uscita/gnome-shell.log")"
  sleep 0.1
done
shell 'ambiente("HOME")' >/dev/null || fallito "the test's extension did not start: $(tail -n 20 "$uscita/gnome-shell.log")"
for _ in $(seq 100); do
  [ "$(shell 'senzaPanoramica()')" = true ] && break
  sleep 0.1
done

# Italian texts whatever the machine's language: the window is found by its title.
if [ "$piattaforma" = wayland ]; then
  avvia env -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-gnome \
    "$programma" >"$uscita/classe.log" 2>&1
else
  avvia env -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=quotello-gnome DISPLAY="$(shell 'ambiente("DISPLAY")')" \
    XAUTHORITY="$(shell 'ambiente("XAUTHORITY")')" "$programma" >"$uscita/classe.log" 2>&1
fi
classe_pid=$avviato

# The window as the shell has laid it out: the same in three readings in a row.
prima= uguali=0 vista=
for _ in $(seq 150); do
  kill -0 "$classe_pid" 2>/dev/null || fallito "the class program ended: $(cat "$uscita/classe.log")"
  vista=$(shell "finestra($classe_pid, \"Quotello - schede per la classe\")" || true)
  if [ -n "$vista" ] && [ "$vista" = "$prima" ]; then
    uguali=$((uguali + 1))
    [ "$uguali" -ge 2 ] && break
  else
    uguali=0
  fi
  prima=$vista
  sleep 0.1
done
[ -n "$vista" ] || fallito "the shell lists no class window"
read -r tipo x y larghezza altezza ax ay al aa <<<"$vista"
echo "classe: the window ${larghezza}x${altezza} at $x,$y ($tipo) in the work area ${al}x${aa} at $ax,$ay"
atteso=x11
[ "$piattaforma" = sessione ] || atteso=wayland
[ "$tipo" = "$atteso" ] || fallito "the class window came as a $tipo window, expected $atteso"
[ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + larghezza)) -le $((ax + al)) ] &&
  [ $((y + altezza)) -le $((ay + aa)) ] ||
  fallito "the window ${larghezza}x${altezza} at $x,$y is not whole in the work area ${al}x${aa} at $ax,$ay"

# A logout: SIGTERM ends the program with 0.
kill -TERM "$classe_pid"
attendi_fine "$classe_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice after SIGTERM: $(cat "$uscita/classe.log")"
echo "classe: the class window under GNOME Shell on Wayland ($piattaforma)"
