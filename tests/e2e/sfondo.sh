#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The background under one desktop's window manager on X11, on its own Xvfb server, asked what a
# teacher's desktop asks of it: the window manager must keep it out of the taskbar, the pager and
# the task switchers (KDE's has a state of its own) and, where it reads the program's Motif hints,
# offer no close for it; closing it, asked through the window manager as a taskbar's menu asks and sent to it
# directly as a window manager that ignored all that would send it, leaves it on the screen and
# the program running; "show desktop" (as a panel's button asks it) hides the program's windows
# and the background together, xfwm4's included, which leaves a window out of the taskbar in
# place; the window brought back as a taskbar's button brings it back brings the background with
# it, with the start window and with the worksheet window, and so does the mode's end; the background
# minimised alone comes back; a minimised window stays minimised until it is brought back; a
# window list's button minimises and brings back the start window in turn, the program alone on
# the desktop. The background is never the active window.
# Usage: sfondo.sh QUOTELLO OUTPUT_FOLDER WINDOW_MANAGER
set -euo pipefail

programma=$1
uscita=$2
gestore=$3
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
avvia_xvfb 1280x1024
# KWin prints what its scripts print as its scripting's debug messages.
QT_LOGGING_RULES='kwin_scripting.debug=true' avvia_gestore "$gestore"

attiva() {
  xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
}
pila() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ','
}
# On the screen: mapped with every window above it (a window manager's frame), and not hidden.
sullo_schermo() {
  xwininfo -id "$1" | grep -q 'Map State: IsViewable' && ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}
# Waits up to 10 s for a window (its id, a name for the message) to be on the screen (si) or not (no).
attendi_schermo() {
  local _
  for _ in $(seq 100); do
    if sullo_schermo "$1"; then [ "$3" = si ] && return 0; else [ "$3" = no ] && return 0; fi
    sleep 0.1
  done
  fallito "$2 ($1): on the screen '$3' expected; $(xwininfo -id "$1" | grep 'Map State') $(xprop -id "$1" _NET_WM_STATE)"
}
# Waits up to 10 s for a window to be the active one; the background at the bottom of the stack.
attendi_attiva() {
  local id vista _
  id=$(esadecimale "$1")
  for _ in $(seq 100); do
    vista=$(attiva)
    [ "$vista" = "$id" ] && break
    sleep 0.1
  done
  [ "$vista" = "$id" ] ||
    fallito "$2 ($id) is not the active window: $vista is, $(xprop -id "$vista" WM_NAME WM_CLASS 2>/dev/null | tr '\n' ' ')(background $SFONDO, stacking $(pila))"
  local sotto
  read -r sotto _ <<<"$(pila)"
  [ "$sotto" = "$SFONDO" ] || fallito "the background is not at the bottom: $(pila)"
}
# For a second and a half the window stays off the screen and the program running.
resta_nascosta() {
  local _
  for _ in $(seq 15); do
    ! sullo_schermo "$1" || fallito "$2 came back by itself"
    kill -0 "$quotello_pid" 2>/dev/null || fallito "the program ended"
    sleep 0.1
  done
}
# The background on the screen and drawn, at the screen's far corner.
sfondo_sullo_schermo() {
  attendi_schermo "$SFONDO" background si
  CX=0 CY=0 attendi_colore "$1" 1276 1020 "$VERDE"
}

avvia "$programma" >"$uscita/quotello.log" 2>&1
quotello_pid=$avviato
avvia xprop -spy -root _NET_ACTIVE_WINDOW >"$uscita/attive.log"
inizio=$(finestra 'STAMPA SCHEDE')
SFONDO=
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --class '^Quotello$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && SFONDO=$(esadecimale "$id")
  done
  [ -n "$SFONDO" ] && break
  sleep 0.1
done
[ -n "$SFONDO" ] || fallito "no window of the program covers the screen"
attendi_attiva "$inizio" 'the start window'

# What the window manager makes of the background: the states it keeps (a window manager rewrites
# the property with those it knows) and the actions it allows.
stati=$(xprop -id "$SFONDO" _NET_WM_STATE)
attesi=(_NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_BELOW)
[ "$gestore" != kwin ] || attesi+=(_KDE_NET_WM_STATE_SKIP_SWITCHER)
for stato in "${attesi[@]}"; do
  grep -q "$stato\b" <<<"$stati" || fallito "the background is not $stato: $stati"
done
# Where the window manager reads the Motif hints it offers no close (openbox keeps its close
# and xfwm4 keep their close whatever they say, and KWin its minimise and move).
azioni=$(xprop -id "$SFONDO" _NET_WM_ALLOWED_ACTIONS)
grep -q '_NET_WM_ACTION' <<<"$azioni" || fallito "$gestore tells no allowed actions: $azioni"
if [ "$gestore" != openbox ] && [ "$gestore" != xfwm4 ] && grep -q '_NET_WM_ACTION_CLOSE\b' <<<"$azioni"; then
  fallito "$gestore offers to close the background: $azioni"
fi

# KWin's own view of the background, read through its scripting over D-Bus: out of its task
# switcher (Alt+Tab), its taskbar and its pager, and not closable; then closed as the close button
# of its window overview closes a window.
kwin_dice() {
  local file=$uscita/script-$2.js id _
  # KWin 5 lists its windows through clientList() and names each by its X11 id; KWin 6 (Debian
  # 13) lists them through windowList() and names none by it: there the background is the
  # program's window captioned "Quotello".
  printf 'const s = workspace.windowList ? workspace.windowList().find(w => w.pid == %d && w.caption == "Quotello") : workspace.clientList().find(w => w.windowId == %d);\n%s\nprint("QUOTELLO%s " + risposta);\n' \
    "$quotello_pid" "$SFONDO" "$1" "$2" >"$file"
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$file" string:"quotello-$2" | awk '/int32/ { print $2 }')
  [ -n "$id" ] || fallito "KWin did not load a script"
  dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null
  for _ in $(seq 50); do
    grep -qh "QUOTELLO$2 " "$uscita"/gestore-kwin-*.log && break
    sleep 0.1
  done
  sed -n "s/.*QUOTELLO$2 //p" "$uscita"/gestore-kwin-*.log | head -n1
}
if [ "$gestore" = kwin ]; then
  visto=$(kwin_dice 'const risposta = ["skipSwitcher", "skipTaskbar", "skipPager", "closeable"].map(p => p + "=" + s[p]).join(" ");' stati)
  [ "$visto" = "skipSwitcher=true skipTaskbar=true skipPager=true closeable=false" ] || fallito "KWin says of the background: '$visto'"
  [ "$(kwin_dice 's.closeWindow(); const risposta = "chiusa";' chiusura)" = chiusa ] || fallito "KWin ran no close"
fi

# Closed as a taskbar's menu asks, through the window manager, and by the protocol's own message
# sent straight to the window.
wmctrl -i -c "$SFONDO"
# (A background already gone makes the message fail: the check below tells.)
chiedi_chiusura "$SFONDO"
for _ in $(seq 15); do
  kill -0 "$quotello_pid" 2>/dev/null || fallito "the program ended when its background was closed"
  sullo_schermo "$SFONDO" || fallito "the background went when it was closed"
  sleep 0.1
done
attendi_attiva "$inizio" 'the start window'

# Minimised by itself, as a window manager that allows it does, the background comes back.
xdotool windowminimize "$SFONDO"
attendi_schermo "$SFONDO" background si
sfondo_sullo_schermo minimizzato
attendi_attiva "$inizio" 'the start window'

# "Show desktop", then the start window brought back by its taskbar button. KWin shows the
# desktop by raising the desktop's own window over the others, hiding none: there nothing goes.
mostra_desktop() {
  [ "$gestore" != kwin ] || return 0
  wmctrl -k on
  attendi_schermo "$1" "$2" no
  attendi_schermo "$SFONDO" background no
}
mostra_desktop "$inizio" 'the start window'
xdotool windowactivate "$inizio"
attendi_attiva "$inizio" 'the start window, brought back'
sfondo_sullo_schermo desktop-inizio

# "Show desktop" ended as the panel's button ends it: the windows come back, the green with them.
if [ "$gestore" != kwin ]; then
  mostra_desktop "$inizio" 'the start window'
  wmctrl -k off
  attendi_schermo "$inizio" 'the start window, back with the desktop mode ended' si
  sfondo_sullo_schermo desktop-finito
  xdotool windowactivate "$inizio"
  attendi_attiva "$inizio" 'the start window, back with the desktop mode ended'
fi

# The same with the worksheet window, "Numero da 30 a 60", open.
attendi_colore inizio-riportata 40 40 "$CIANO" area_cliente "$inizio" 792 554

# The start window's button in a window list, clicked three times over with the program alone on
# the desktop, as Cinnamon's applet acts on a click: the window named active is minimised, any
# other brought back. Where the window manager minimises a window without a minimise box.
pulsante_elenco() {
  if [ "$(attiva)" = "$(esadecimale "$1")" ]; then xdotool windowminimize "$1"; else xdotool windowactivate "$1"; fi
}
# Waits up to 10 s for a window to be named active no more.
attendi_non_attiva() {
  local id _
  id=$(esadecimale "$1")
  for _ in $(seq 100); do
    [ "$(attiva)" != "$id" ] && return 0
    sleep 0.1
  done
  fallito "$2 ($id) is still named the active window: its button would minimise it again"
}
azioni=$(xprop -id "$inizio" _NET_WM_ALLOWED_ACTIONS)
if [ "$gestore" = muffin ] || grep -q _NET_WM_ACTION_MINIMIZE <<<"$azioni"; then
  for giro in 1 2 3; do
    pulsante_elenco "$inizio"
    attendi_schermo "$inizio" "the start window, minimised by its button ($giro)" no
    attendi_non_attiva "$inizio" "the start window, minimised by its button ($giro)"
    pulsante_elenco "$inizio"
    attendi_schermo "$inizio" "the start window, brought back by its button ($giro)" si
    attendi_attiva "$inizio" "the start window, brought back by its button ($giro)"
    sfondo_sullo_schermo "elenco-$giro"
    attendi_colore "elenco-inizio-$giro" 40 40 "$CIANO" area_cliente "$inizio" 792 554
  done
fi
clic 476 296
scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
attendi_attiva "$scheda" 'the worksheet window'
mostra_desktop "$scheda" 'the worksheet window'
xdotool windowactivate "$scheda"
attendi_attiva "$scheda" 'the worksheet window, brought back'
sfondo_sullo_schermo desktop-scheda
[ -z "$(finestre_di 'STAMPA SCHEDE')" ] || fallito "the start window came back with the worksheet window"

# Minimised, where the window manager minimises a window without a minimise box, the worksheet
# window stays so until it is brought back; the background stays. muffin offers no minimise for
# it, but Cinnamon's window list minimises the focused window whatever it offers, as muffin does
# on the window's own request.
azioni=$(xprop -id "$scheda" _NET_WM_ALLOWED_ACTIONS)
if [ "$gestore" = muffin ] && grep -q _NET_WM_ACTION_MINIMIZE <<<"$azioni"; then
  fallito "muffin offers to minimise the worksheet window: $azioni"
fi
if [ "$gestore" = muffin ] || grep -q _NET_WM_ACTION_MINIMIZE <<<"$azioni"; then
  xdotool windowminimize "$scheda"
  attendi_schermo "$scheda" 'the worksheet window' no
  resta_nascosta "$scheda" 'the minimised worksheet window'
  sullo_schermo "$SFONDO" || fallito "the background went with the minimised worksheet window"
  xdotool windowactivate "$scheda"
  attendi_attiva "$scheda" 'the worksheet window, brought back'
  sfondo_sullo_schermo minimizzata
fi

# "ESCI" of both windows, once each is drawn: the program ends by itself with 0.
attendi_schermo "$scheda" 'the worksheet window' si
attendi_colore riportata 170 30 "$LILLA" area_cliente "$scheda" 794 556
# Under a loaded sanitizer build, a click given to the window openbox has just brought back was
# lost about once in eight runs: while the worksheet window is still there after 5 s, its "ESCI"
# is clicked again, twice at most.
for _ in 1 2 3; do
  clic 693 523
  for _ in $(seq 50); do
    [ "$(attiva)" = "$(esadecimale "$inizio")" ] && break 2
    sleep 0.1
  done
  [ -n "$(finestre_di 'VISUALIZZAZIONE SCHEDA')" ] || break
  area_cliente "$scheda" 794 556
done
attendi_attiva "$inizio" 'the start window'
attendi_colore ritorno 40 40 "$CIANO" area_cliente "$inizio" 792 554
clic 476 456
attendi_fine "$quotello_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice"
if grep -q "$SFONDO\b" "$uscita/attive.log"; then
  fallito "the background was active: $(grep -n "$SFONDO\b" "$uscita/attive.log" | head -n1)"
fi
echo "e2e: the background under $gestore"
