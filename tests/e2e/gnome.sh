#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's road under GNOME Shell on Wayland, headless: the program on Qt's Wayland platform
# (wayland) or on X11 through the shell's own Xwayland (xcb). Both prints are read back from a
# private scheduler.
#
# Everything is read from and done through the shell itself, with a small extension of the test's
# own: it switches on the shell's unsafe mode (for its Eval and Screenshot calls on D-Bus), keeps
# a log of every change of the focused window, and drives a virtual pointer and keyboard of the
# shell's seat. The focused window and the stacking order are the shell's; colours are read on the
# shell's screenshots. The start and worksheet windows must have the keyboard when the road says
# so, also after the shell itself activates the background (as its task switcher and overview
# do), and the background must never stay focused nor stand above another window of the program.
#
# With the platform left to the program (sessione: the session's WAYLAND_DISPLAY and DISPLAY, as
# GNOME gives them, and no QT_QPA_PLATFORM), and on Wayland, the background is then asked what the
# shell asks of a window: left to itself the program must come through Xwayland, out of the
# overview and the task switcher, with no close button there; closed as the overview's close
# button closes a window, it stays and the program runs on; the worksheet window minimised stays
# so until it is brought back (through Xwayland the shell offers no minimise for a window without
# a minimise box: it stays where it was); and a click on the green, over another program's
# window, leaves that window behind the worksheet window, which keeps the keyboard.
# Usage: gnome.sh QUOTELLO CUPS_PRIVATO OUTPUT_FOLDER PLATFORM (wayland, xcb or sessione)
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

programma=$1
cups_privato=$2
uscita=$3
piattaforma=$4
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log "$uscita"/*.txt
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config \
  XDG_DATA_HOME=$comune_temp/data GSETTINGS_BACKEND=keyfile
unset DISPLAY WAYLAND_DISPLAY

avvia_cups "$cups_privato"

# A system bus of the run's own that starts no service: the shell asks it for many, and gets
# none.
cat >"$comune_temp/sistema.conf" <<EOF
<busconfig><type>system</type><listen>unix:path=$comune_temp/sistema</listen><auth>EXTERNAL</auth>
<policy context="default"><allow user="*"/><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
EOF
avvia dbus-daemon --config-file="$comune_temp/sistema.conf" --nofork --nopidfile >"$uscita/sistema.log" 2>&1
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$comune_temp/sistema
avvia_bus

# The test's extension, in the form the shell's version loads: modules from GNOME 45 on.
estensione=quotello-prove@quotello.it
cartella=$XDG_DATA_HOME/gnome-shell/extensions/$estensione
mkdir -p "$cartella" "$XDG_CONFIG_HOME/glib-2.0/settings"
versione=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
printf '{"uuid": "%s", "name": "Prove di Quotello", "description": "Prove", "shell-version": ["%s"]}\n' \
  "$estensione" "$versione" >"$cartella/metadata.json"
corpo='
function avvia(Clutter, GLib, Main, Meta) {
    global.context.unsafe_mode = true;
    const posto = Clutter.get_default_backend().get_default_seat();
    const puntatore = posto.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    const tastiera = posto.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    const ora = () => GLib.get_monotonic_time();
    const fuoco = [];
    global.display.connect("notify::focus-window", () => {
        const f = global.display.focus_window;
        fuoco.push(f ? f.get_title() : "");
    });
    const finestre = pid => global.display.sort_windows_by_stacking(global.display.list_all_windows())
        .filter(f => f.get_pid() === pid);
    global._quotello = {
        clic(x, y) {
            puntatore.notify_absolute_motion(ora(), x, y);
            puntatore.notify_button(ora(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
            puntatore.notify_button(ora(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
            return "ok";
        },
        tasto(nome) {
            tastiera.notify_keyval(ora(), Clutter["KEY_" + nome], Clutter.KeyState.PRESSED);
            tastiera.notify_keyval(ora(), Clutter["KEY_" + nome], Clutter.KeyState.RELEASED);
            return "ok";
        },
        // The program'"'"'s windows from the bottom up: caption|x y w h of the client area, then
        // the focused window'"'"'s caption.
        finestre(pid) {
            return finestre(pid).map(f => {
                const r = f.frame_rect_to_client_rect(f.get_frame_rect());
                return f.get_title() + "|" + [r.x, r.y, r.width, r.height].join(" ");
            }).join("\n");
        },
        attiva() {
            const f = global.display.focus_window;
            return f ? f.get_title() : "";
        },
        // What the task switcher and the overview do to a window.
        attivaSfondo(pid) {
            const f = finestre(pid).find(f => f.get_title() === "Quotello");
            f.activate(global.display.get_current_time_roundtrip());
            return "ok";
        },
        fuoco() { return fuoco.join("\n"); },
        // What the shell makes of the background: on which platform it came, whether the overview
        // and the task switcher leave it out (the overview shows only windows not skipped by the
        // taskbar, the switcher those of the normal tab chain), whether the overview offers to
        // close it.
        sfondo(pid) {
            const f = finestre(pid).find(f => f.get_title() === "Quotello");
            const tutte = global.display.get_tab_list(Meta.TabList.NORMAL, null);
            return [f.get_client_type() === Meta.WindowClientType.X11 ? "x11" : "wayland",
                "skip_taskbar=" + f.skip_taskbar, "can_close=" + f.can_close(),
                "switcher=" + tutte.includes(f)].join(" ");
        },
        // The close button of a window'"'"'s thumbnail in the overview.
        chiudi(pid, titolo) {
            finestre(pid).find(f => f.get_title().trim() === titolo).delete(global.get_current_time());
            return "ok";
        },
        // Minimises a window as the shell does (its keyboard shortcut, a dock); tells whether the
        // shell offers to minimise it.
        minimizza(pid, titolo) {
            const f = finestre(pid).find(f => f.get_title().trim() === titolo);
            f.minimize();
            return "can_minimize=" + f.can_minimize();
        },
        minimizzata(pid, titolo) {
            return finestre(pid).find(f => f.get_title().trim() === titolo).minimized;
        },
        attivaFinestra(pid, titolo) {
            finestre(pid).find(f => f.get_title().trim() === titolo).activate(global.display.get_current_time_roundtrip());
            return "ok";
        },
        sposta(pid, x, y) {
            finestre(pid).forEach(f => f.move_frame(true, x, y));
            return "ok";
        },
        // Every window from the bottom up: pid:caption.
        pila() {
            return global.display.sort_windows_by_stacking(global.display.list_all_windows())
                .map(f => f.get_pid() + ":" + f.get_title().trim()).join("\n");
        },
        // The shell starts on its overview, where no window has the keyboard.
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
  cat >"$cartella/extension.js" <<EOF
import Clutter from 'gi://Clutter';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
$corpo
export default class Prove extends Extension {
    enable() { avvia(Clutter, GLib, Main, Meta); }
    disable() {}
}
EOF
else
  cat >"$cartella/extension.js" <<EOF
$corpo
function init() {}
function enable() { avvia(imports.gi.Clutter, imports.gi.GLib, imports.ui.main, imports.gi.Meta); }
function disable() {}
EOF
fi
printf "[org/gnome/shell]\nenabled-extensions=['%s']\nwelcome-dialog-last-shown-version='999'\n" "$estensione" \
  >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"

x11=--no-x11
[ "$piattaforma" = wayland ] || x11=
avvia gnome-shell --headless --wayland $x11 --virtual-monitor 1280x1024 --wayland-display quotello-gnome \
  >"$uscita/gnome-shell.log" 2>&1
shell_pid=$avviato

# A call of the extension, by the shell's Eval; its answer, unquoted.
shell() {
  local risposta
  risposta=$(timeout 10 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "global._quotello.$1" 2>&1) || return 1
  case $risposta in "(true, "*) ;; *) return 1 ;; esac
  # gdbus writes the answer as a GVariant text: (true, 'JSON'), the string quoted as Python does.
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
[ "$(shell 'senzaPanoramica()')" = true ] ||
  fallito "the shell stays on its overview: $(shell 'ambiente("HOME")' 2>&1) $(tail -n 5 "$uscita/gnome-shell.log")"

# The shell's own screenshot, into $uscita/NAME.png.
foto() {
  timeout 10 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$uscita/$1.png" >/dev/null
  # Without its alpha channel, the colours read as on the X server's screenshots.
  mogrify -alpha off "$uscita/$1.png"
}

# A click at a point of the client area, in pixels; a key by its name.
clic() {
  shell "clic($((CX + $1)), $((CY + $2)))" >/dev/null
}
tasto() {
  shell "tasto(\"$1\")" >/dev/null
}

# Waits up to 15 s for a window, by caption, to have the keyboard with the program's windows
# stacked, bottom up, as given (captions, "," between them), and for its place to be the same in
# three readings in a row (the shell may move a window it has just mapped); sets CX, CY to its
# client area (its size given in pixels: the area at the bottom of the window, inside the border
# that Qt draws on Wayland).
attendi() {
  local attiva=$1 attese=$2 w=$3 h=$4 viste titoli vista posto prima= uguali=0 _
  for _ in $(seq 150); do
    viste=$(shell "finestre($quotello_pid)" || true)
    titoli=$(cut -d'|' -f1 <<<"$viste" | sed 's/^ *//' | paste -sd, -)
    vista=$(shell 'attiva()' | sed 's/^ *//' || true)
    posto=$(grep "^ *$attiva|" <<<"$viste" | cut -d'|' -f2 || true)
    if [ "$vista" = "$attiva" ] && [ "$titoli" = "$attese" ] && [ "$posto" = "$prima" ]; then
      uguali=$((uguali + 1))
      [ "$uguali" -ge 2 ] && break
    else
      uguali=0
    fi
    prima=$posto
    sleep 0.1
  done
  [ "$vista" = "$attiva" ] && [ "$titoli" = "$attese" ] ||
    fallito "'$vista' has the keyboard, windows '$titoli'; expected '$attiva' over '$attese'"
  local x y larghezza altezza margine
  read -r x y larghezza altezza <<<"$posto"
  margine=$(((larghezza - w) / 2))
  CX=$((x + margine))
  CY=$((y + altezza - margine - h))
}

avvia_programma() {
  if [ "$piattaforma" = wayland ]; then
    avvia env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-gnome "$programma" >"$uscita/$1.log" 2>&1
  elif [ "$piattaforma" = sessione ]; then
    avvia env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=quotello-gnome \
      DISPLAY="$(shell 'ambiente("DISPLAY")')" \
      XAUTHORITY="$(shell 'ambiente("XAUTHORITY")')" "$programma" >"$uscita/$1.log" 2>&1
  else
    avvia env QT_QPA_PLATFORM=xcb DISPLAY="$(shell 'ambiente("DISPLAY")')" \
      XAUTHORITY="$(shell 'ambiente("XAUTHORITY")')" "$programma" >"$uscita/$1.log" 2>&1
  fi
  quotello_pid=$avviato
}

attiva_sfondo() {
  shell "attivaSfondo($quotello_pid)" >/dev/null
}
SFONDO_X=5 SFONDO_Y=1018
. "$(dirname "$0")/strada.sh"
strada

# The shell's log of the focused window: the background never kept the keyboard. Where the shell
# gave it to the background, the next window to have it is one of the program's in front.
shell 'fuoco()' >"$uscita/fuoco.txt"
if awk '{ sub(/^ +/, "") } prima == "Quotello" && $0 != "STAMPA SCHEDE" && $0 != "VISUALIZZAZIONE SCHEDA" { male = 1 }
  { prima = $0 } END { exit !(male || prima == "Quotello") }' "$uscita/fuoco.txt"; then
  fallito "the background kept the keyboard: $(paste -sd'|' "$uscita/fuoco.txt")"
fi
# For a second and a half a check holds and the program runs.
resta() {
  local _
  for _ in $(seq 15); do
    "$@" || fallito "no longer so: $*; the keyboard went to: $(shell 'fuoco()' | paste -sd'|')"
    kill -0 "$quotello_pid" 2>/dev/null || fallito "the program ended"
    sleep 0.1
  done
}
ha_sfondo() {
  grep -q '^Quotello|' <<<"$(shell "finestre($quotello_pid)")"
}
minimizzata() {
  [ "$(shell "minimizzata($quotello_pid, \"$1\")")" = "${2:-true}" ]
}

if [ "$piattaforma" != xcb ]; then
  # Another program's window first, at the bottom left of the screen, under where the green comes.
  avvia env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quotello-gnome "$(dirname "$programma")/vedinfo.exe" \
    >"$uscita/vedinfo.log" 2>&1
  altro_pid=$avviato
  for _ in $(seq 100); do
    grep -q '^ *Informazioni su Quotello|' <<<"$(shell "finestre($altro_pid)")" && break
    sleep 0.1
  done
  for _ in $(seq 100); do
    shell "sposta($altro_pid, 0, 600)" >/dev/null
    read -r _ ay _ <<<"$(shell "finestre($altro_pid)" | cut -d'|' -f2)"
    [ "$ay" -ge 600 ] && break
    sleep 0.1
  done
  [ "$ay" -ge 600 ] || fallito "the other program's window stays at y $ay"
  avvia_programma quotello-sfondo
  attendi_inizio sfondo-inizio
  # A plain Wayland window has no way to stay out of the overview and the switcher nor to lose
  # its close button there: what the shell says of it is told, and it must still stay.
  visto=$(shell "sfondo($quotello_pid)")
  atteso="x11 skip_taskbar=true can_close=false switcher=false"
  [ "$piattaforma" = sessione ] || atteso="wayland skip_taskbar=false can_close=true switcher=true"
  [ "$visto" = "$atteso" ] || fallito "the shell says of the background: $visto"
  shell "chiudi($quotello_pid, \"Quotello\")" >/dev/null
  resta ha_sfondo
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554

  # The worksheet window: minimised where the shell minimises it, it stays so until it is brought
  # back, and then has the keyboard; where the shell offers no minimise for a window without a
  # minimise box (GNOME Shell on X11), it stays where it was, with the keyboard.
  clic 476 296
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  posto_scheda="$CX $CY"
  # On Wayland the program is not told that the shell minimised a window (its activation goes to
  # the background, which hands it back): there the worksheet window is not minimised.
  offerta=
  [ "$piattaforma" = wayland ] || offerta=$(shell "minimizza($quotello_pid, \"VISUALIZZAZIONE SCHEDA\")")
  if [ "$offerta" = can_minimize=true ]; then
    resta minimizzata 'VISUALIZZAZIONE SCHEDA'
    shell "attivaFinestra($quotello_pid, \"VISUALIZZAZIONE SCHEDA\")" >/dev/null
  else
    resta minimizzata 'VISUALIZZAZIONE SCHEDA' false
  fi
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  minimizzata 'VISUALIZZAZIONE SCHEDA' false || fallito "the worksheet window is still minimised"
  [ "$offerta" != can_minimize=false ] || [ "$CX $CY" = "$posto_scheda" ] ||
    fallito "the worksheet window moved from $posto_scheda to $CX $CY"

  # A click on the green where the other program's window lies under it, or else where the green
  # shows (through Xwayland the background is kept below every other window, which stands on it).
  read -r ax ay _ <<<"$(shell "finestre($altro_pid)" | cut -d'|' -f2)"
  px=$((ax + 20)) py=$((ay + 20))
  if shell 'pila()' | sed -n "/^$quotello_pid:Quotello$/,\$p" | grep -q "^$altro_pid:"; then
    px=1270 py=$SFONDO_Y
  fi
  foto clic-sul-verde
  [ "$(colore clic-sul-verde "$px" "$py")" = "$VERDE" ] || fallito "no green at $px,$py"
  CX=0 CY=0 clic "$px" "$py"
  sopra_la_scheda() {
    ! shell 'pila()' | sed -n '/VISUALIZZAZIONE SCHEDA$/,$p' | grep -q "^$altro_pid:"
  }
  resta sopra_la_scheda
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  clic 693 523
  attendi_inizio sfondo-ritorno
  clic 476 456
  fine_strada 'the background checks'
fi

echo "e2e: the road under GNOME Shell, $piattaforma: the background focused $(grep -c '^Quotello$' "$uscita/fuoco.txt" || true) times, handed back each time"
