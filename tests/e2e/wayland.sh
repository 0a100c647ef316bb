#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole road of Quotello on Wayland: weston runs nested on the test's own Xvfb server, with
# that server's keyboard and mouse as its seat, and Quotello runs on Qt's Wayland platform with no
# X display at all. xdotool types and clicks on weston's X window, weston passes the input on.
#
# What the windows do is read from the compositor itself: weston's debug protocol prints its
# scene graph, the program's top-level windows in stacking order with their captions, places and
# opaque parts (the content without the decoration Qt draws around it). That is what is on the
# screen, whatever the program believes, and it tells where the compositor has put each window,
# so that clicks can aim at the controls' places. Colours are checked on screenshots of weston's
# window, activation by where the keyboard goes, a message box's text on the accessibility bus,
# the prints on the page that reaches a private CUPS scheduler (pdftotext of the job).
# Usage: wayland.sh QUOTELLO CUPS_PRIVATO OUTPUT_FOLDER
set -euo pipefail

programma=$1
cups_privato=$2
uscita=$3
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log "$uscita"/*.txt
. "$(dirname "$0")/../supporto/comune.sh"
export LC_ALL=C.UTF-8
# CUPS's queue commands (cupsreject, cupsaccept) live in sbin, which a user's PATH lacks.
export PATH=$PATH:/usr/sbin:/sbin
# A strip of the X screen right of and below weston's window, for the pointer to enter it from.
avvia_xvfb 1300x1044

# The compositor's runtime folder is private to this run, as a session's is to its user.
runtime=$comune_temp/run
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quotello-wayland
# Pixman draws without a GPU; weston 12 and later name the renderer instead.
if weston --help 2>&1 | grep -q -- '--renderer'; then
  disegno=--renderer=pixman
else
  disegno=--use-pixman
fi
# Weston's own settings, not the user's: without the fade of a closing window, whose surface
# weston keeps until the fade is over, the keyboard moves on at once when a message box or a
# window goes, instead of a second later; no screen fading to black while the run is idle.
printf '[core]\nidle-time=0\n[shell]\nclose-animation=none\nstartup-animation=none\n' >"$comune_temp/weston.ini"
avvia weston --backend=x11-backend.so --socket="$WAYLAND_DISPLAY" --config="$comune_temp/weston.ini" "$disegno" --width=1280 \
  --height=1024 --debug --log="$uscita/weston.log" >"$uscita/weston-uscita.log" 2>&1
weston_pid=$avviato
for _ in $(seq 100); do
  [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fallito "weston did not start: $(cat "$uscita/weston.log")"
  sleep 0.1
done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || fallito "weston did not start: $(cat "$uscita/weston.log")"
# Weston's X window: where the Wayland screen lies on the X server.
compositore=$(timeout 30 xdotool search --sync --onlyvisible --class 'Weston Compositor' 2>/dev/null | head -n1) || true
[ -n "$compositore" ] || fallito "no X window of weston"
eval "$(xdotool getwindowgeometry --shell "$compositore")"
WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
# Weston follows the X pointer once it has entered its window: a pointer that was already there
# when the window appeared stays, for weston, at the screen's corner, where a click opens a
# terminal from the panel's launcher.
xdotool mousemove --sync $((WX + WW + 10)) $((WY + WH + 10))

# A session bus of the run's own with the accessibility bus on it: a message box tells its text
# there, which a screenshot does not, and each window its role and name.
avvia_bus
avvia /usr/libexec/at-spi-bus-launcher --launch-immediately >"$uscita/at-spi.log" 2>&1

# The texts of the program's message boxes, one a line, as a screen reader reads them.
testi_messaggi() {
  timeout 10 /usr/bin/python3 - <<'EOF' 2>/dev/null || true
import pyatspi

def etichette(nodo):
    for figlio in nodo:
        if figlio is None:
            continue
        if figlio.getRoleName() == 'label' and figlio.name:
            yield figlio.name
        yield from etichette(figlio)

for programma in pyatspi.Registry.getDesktop(0):
    if programma is None or programma.name != 'Quotello':
        continue
    for finestra in programma:
        if finestra is not None and finestra.getRoleName() in ('alert', 'dialog'):
            print(' '.join(etichette(finestra)))
EOF
}

# The program's windows on the accessibility bus, one a line: role|name.
finestre_sul_bus() {
  timeout 10 /usr/bin/python3 - <<'EOF' 2>/dev/null || true
import pyatspi

for programma in pyatspi.Registry.getDesktop(0):
    if programma is None or programma.name != 'Quotello':
        continue
    for finestra in programma:
        if finestra is not None:
            print(finestra.getRoleName() + '|' + finestra.name.strip())
EOF
}

# The private scheduler, default queue and all; the user's own printer choices play no part.
avvia_cups "$cups_privato"

# The program's top-level windows as weston stacks them, the top one first, one a line:
# caption|surface x1 y1 x2 y2|opaque x1 y1 x2 y2, in the Wayland screen's pixels.
viste() {
  timeout 10 weston-debug scene-graph 2>/dev/null | awk '
    function fine() { if (titolo != "") print titolo "|" posto "|" opaco; titolo = "" }
    function numeri(s) { gsub(/->/, " ", s); gsub(/[^0-9-]+/, " ", s); sub(/^ +/, "", s); sub(/ +$/, "", s); return s }
    /^(Layer|Output)/ || /^\tView / { fine() }
    # A window that has gone but is still fading out has no description: it is not counted.
    /^\tView .*role xdg_toplevel.*top-level window/ {
      titolo = $0
      sub(/.*top-level window \047/, "", titolo); sub(/\047 of [^,]*, 0x[0-9a-f]+\):$/, "", titolo)
      gsub(/^ +| +$/, "", titolo)
      posto = ""; opaco = ""
    }
    titolo != "" && /^\t\tposition:/ { posto = numeri($0) }
    titolo != "" && /^\t\t\[fully opaque\]/ { opaco = posto }
    titolo != "" && /^\t\t\[opaque:/ { opaco = numeri($0) }
    END { fine() }'
}

# Waits up to 15 s for the captions, top to bottom, to be the expected ones ("," between them).
# A window the road does not expect, a message box above all, fails the run at once. A message
# box, like the background, has the program's name as its caption.
attendi_viste() {
  local attese=$1 viste_ora titoli estranee scatole giuste=0 _
  # Message boxes expected: the captions "Quotello" but the background's.
  scatole=$(($(grep -o 'Quotello' <<<"$attese" | wc -l || true) - 1))
  for _ in $(seq 150); do
    viste_ora=$(viste)
    titoli=$(cut -d'|' -f1 <<<"$viste_ora" | paste -sd, -)
    # Until the decoration's size is known, the windows' opaque parts are needed too (Qt tells
    # them at a window's first showing). The background lets clicks through, which Qt tells the
    # compositor as an opaque part outside it: its colour is checked on the screen instead. A
    # window shown again (as the start window is when the background took the keyboard at start)
    # may never tell it: twenty readings with the right windows are enough then.
    [ "$titoli" = "$attese" ] && giuste=$((giuste + 1))
    if [ "$titoli" = "$attese" ] && { [ -n "$MARGINI" ] || [ "$giuste" -ge 20 ] ||
      ! grep -v '^Quotello|' <<<"$viste_ora" | grep -q '|$'; }; then
      echo "$viste_ora" >"$comune_temp/viste"
      return 0
    fi
    # Any window but the program's two windows and the background is a message box.
    estranee=$(grep -v -e '^STAMPA SCHEDE|' -e '^VISUALIZZAZIONE SCHEDA|' -e "^Quotello|0 [0-9]* $WW $WH|" \
      <<<"$viste_ora" | grep . || true)
    if [ -n "$estranee" ] && [ "$(wc -l <<<"$estranee")" -gt "$scatole" ]; then
      foto inatteso
      fallito "a window the road does not open: '$(head -n1 <<<"$estranee")', saying '$(testi_messaggi |
        paste -sd'|' -)' (screenshot inatteso.png), windows: $titoli"
    fi
    sleep 0.1
  done
  fallito "windows '$titoli', expected '$attese': $(tr '\n' ';' <<<"$viste_ora")"
}
MARGINI=

# The last scene read by attendi_viste: one window's surface and opaque part.
rettangoli() {
  grep -m1 "^$1|" "$comune_temp/viste" | cut -d'|' -f"$2"
}

# The background lies under every other window and fills the screen below weston's panel.
controlla_sfondo() {
  local x1 y1 x2 y2
  [ "$(tail -n1 "$comune_temp/viste" | cut -d'|' -f1)" = Quotello ] || fallito "the background is not at the bottom"
  read -r x1 y1 x2 y2 <<<"$(tail -n1 "$comune_temp/viste" | cut -d'|' -f2)"
  [ "$x1" -eq 0 ] && [ "$x2" -eq "$WW" ] && [ "$y2" -eq "$WH" ] && [ "$y1" -lt 100 ] ||
    fallito "the background covers $x1,$y1 -> $x2,$y2, not the screen ${WW}x$WH"
}

# Screen position (CX, CY) of a window's client area, given its size in pixels: the bottom of
# the window's content, inside the decoration that Qt draws around it; the menu bar's height in
# MENU. The decoration's widths (MARGINI: left, top, right, bottom) are learnt from the first
# window whose opaque part the compositor knows: a window shown again may not tell it.
area_wayland() {
  local x1 y1 x2 y2 ox1 oy1 ox2 oy2 sx sa dx db
  read -r x1 y1 x2 y2 <<<"$(rettangoli "$1" 2)"
  read -r ox1 oy1 ox2 oy2 <<<"$(rettangoli "$1" 3)"
  if [ -n "$oy2" ]; then
    MARGINI="$((ox1 - x1)) $((oy1 - y1)) $((x2 - ox2)) $((y2 - oy2))"
  fi
  if [ -n "$MARGINI" ]; then
    read -r sx sa dx db <<<"$MARGINI"
    ox1=$((x1 + sx)) oy1=$((y1 + sa)) ox2=$((x2 - dx)) oy2=$((y2 - db))
    MENU=$((oy2 - oy1 - $3))
    [ "$MENU" -gt 0 ] || fallito "no menu bar above the client area of '$1'"
  else
    # Not told yet: Qt's border is as wide at the sides as at the bottom.
    sx=$(((x2 - x1 - $2) / 2))
    ox1=$((x1 + sx)) ox2=$((x2 - sx)) oy2=$((y2 - sx))
  fi
  [ $((ox2 - ox1)) -eq "$2" ] || fallito "'$1' is $((ox2 - ox1)) wide, expected $2"
  CX=$((WX + ox1))
  CY=$((WY + oy2 - $3))
}

# A click at a point of the client area, in pixels, once weston has seen the pointer there: a
# press that reaches weston before the motion lands where the pointer was before.
clic() {
  local x=$((CX + $1)) y=$((CY + $2)) x1 y1 x2 y2 _
  # Without --sync, which waits for a motion that does not come when the pointer is there.
  xdotool mousemove "$x" "$y"
  for _ in $(seq 50); do
    read -r x1 y1 x2 y2 <<<"$(timeout 10 weston-debug scene-graph 2>/dev/null |
      awk '/role wl_pointer-cursor/ { c = 1; next } c && /position:/ { gsub(/->/, " "); gsub(/[^0-9-]+/, " "); print; exit }')"
    [ -n "$y2" ] && [ "$x1" -le $((x - WX)) ] && [ $((x - WX)) -lt "$x2" ] && [ "$y1" -le $((y - WY)) ] &&
      [ $((y - WY)) -lt "$y2" ] && break
    sleep 0.05
  done
  xdotool click 1
}

# The road's hooks (strada.sh): weston's scene graph, xdotool's input, the X server's screenshots.
avvia_programma() {
  # No X display for the program: it runs on Wayland or not at all.
  avvia env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$programma" >"$uscita/$1.log" 2>&1
  quotello_pid=$avviato
}
# Weston lists the windows top first: the window in front is the one that has the keyboard, which
# the keys of the road then show. The background stays at the bottom, filling the screen.
attendi() {
  local titoli titolo dall_alto=
  IFS=, read -ra titoli <<<"$2"
  for titolo in "${titoli[@]}"; do
    dall_alto=$titolo${dall_alto:+,$dall_alto}
  done
  [ "${titoli[-1]}" = "$1" ] || fallito "the road waits for '$1' behind other windows: $2"
  attendi_viste "$dall_alto"
  controlla_sfondo
  area_wayland "$1" "$3" "$4"
}
# Weston's shell activates a window when it is clicked: its task switcher needs a held key.
attiva_sfondo() {
  CX=0 CY=0 clic "$SFONDO_X" "$SFONDO_Y"
}
tasto() {
  xdotool key "$1"
}

# A queue that refuses the job: the message box comes in front of the worksheet window and takes
# the keyboard, Enter closes it; the keyboard is back in the worksheet window, where Enter presses
# the print button that has the focus. Once the queue accepts again, that print goes through.
dopo_stampe() {
  # A screen reader finds the worksheet window and the background as windows with their names.
  local finestre attesa
  finestre=$(finestre_sul_bus)
  for attesa in 'frame|VISUALIZZAZIONE SCHEDA' 'frame|Sfondo di Quotello'; do
    grep -qxF "$attesa" <<<"$finestre" ||
      fallito "no '$attesa' on the accessibility bus: $(paste -sd';' <<<"$finestre")"
  done
  cupsreject Quotello
  clic 700 410
  attendi_viste 'Quotello,VISUALIZZAZIONE SCHEDA,Quotello'
  local messaggio
  messaggio=$(testi_messaggi)
  [ "$messaggio" = 'Problema di stampa nella stampante utilizzata.' ] || fallito "the message box says '$messaggio'"
  xdotool key Return
  attendi_viste 'VISUALIZZAZIONE SCHEDA,Quotello'
  xdotool key Return
  attendi_viste 'Quotello,VISUALIZZAZIONE SCHEDA,Quotello'
  cupsaccept Quotello
  xdotool key Return
  attendi_viste 'VISUALIZZAZIONE SCHEDA,Quotello'
  xdotool key Return
  lavoro 3 ancora 'Numeri da 30 a 60'
  [ "$(find "$LAVORI" -name 'lavoro-*.pdf' | wc -l)" -eq 3 ] || fallito "a refused print reached the queue"
}
non_finito() {
  foto non-finito
  fallito "the program did not end; windows: $(viste | cut -d'|' -f1 | paste -sd, -) (non-finito.png)"
}
# Every window has gone with the program.
finito() {
  attendi_viste ''
}

SFONDO_X=$((WX + 5)) SFONDO_Y=$((WY + WH - 6))
. "$(dirname "$0")/strada.sh"
strada
echo "e2e: the road on Wayland"
