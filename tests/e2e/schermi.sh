#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the windows come on a teacher's screens, on a real X server under a window manager:
#   due     two monitors of one Xvfb screen (xrandr --setmonitor), a laptop's and a projector's,
#           under openbox: started with the pointer on the projector, the background covers the
#           projector alone and the start window comes centred on it; the worksheet window opens
#           centred on the monitor where the start window is, on the laptop once the teacher has
#           moved it there; the launch feedback the desktop started is ended.
#   scala   1366x768 at scale factor 1.75 under openbox, or the window manager named after it:
#           both windows whole on the screen, frame
#           and all, drawn smaller by one factor; the grid's last cell and "ESCI" where that factor
#           puts them, and "ESCI" of each window, clicked there, closes it.
#   ritorno under marco, or the window manager named after it: the start window comes back at
#           the same place after each of three openings of the worksheet window.
#   cornice 1366x768 at scale factor 1.75, the test itself declaring the worksheet window's frame
#           (_NET_FRAME_EXTENTS) a second after the window has painted, as a busy window manager
#           does: the window, fitted first with a title bar allowed for, is fitted again to the
#           frame declared, and is the largest that fits with it.
#   staccato the two monitors under openbox, the program started on the projector, then the
#           projector unplugged: the background covers the laptop, the start window is whole on
#           it, and the worksheet window opens centred there.
# Usage: schermi.sh QUOTELLO OUTPUT_FOLDER due|scala|ritorno|cornice|staccato [WINDOW_MANAGER]
set -euo pipefail
programma=$1
uscita=$2
modo=$3
gestore=${4:-}
. "$(dirname "$0")/../supporto/comune.sh"
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.log

# A window's client area (below its menu bar: X Y W H, the whole window less AH rows at the top)
# and its frame with the extents the window manager has set (FX FY FW FH), once the window
# manager has framed it and it has stopped moving.
geometria() {
  local id=$1 prima= ora estensioni sx dx alto basso _
  for _ in $(seq 50); do
    estensioni=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    ora="$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }') ${estensioni:-}"
    [ -n "${estensioni:-}" ] && [ "$ora" = "$prima" ] && break
    prima=$ora
    sleep 0.1
  done
  read -r X Y W H sx dx alto basso <<<"$ora"
  [ -n "${basso:-}" ] || fallito "the window manager has not framed window $id"
  FX=$((X - sx)) FY=$((Y - alto)) FW=$((W + sx + dx)) FH=$((H + alto + basso))
}

# The frame lies wholly on a monitor (X Y W H).
sul_monitor() {
  [ "$FX" -ge "$1" ] && [ "$FY" -ge "$2" ] && [ $((FX + FW)) -le $(($1 + $3)) ] && [ $((FY + FH)) -le $(($2 + $4)) ]
}

# The frame lies on a monitor, its centre within a title bar's height of the monitor's.
centrata_su() {
  local nome=$1 dx dy
  shift
  sul_monitor "$@" || fallito "$nome: frame ${FW}x$FH at $FX,$FY is not on the monitor $*"
  dx=$((FX + FW / 2 - $1 - $3 / 2))
  dy=$((FY + FH / 2 - $2 - $4 / 2))
  [ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ] ||
    fallito "$nome: frame ${FW}x$FH at $FX,$FY is $dx,$dy off the centre of the monitor $*"
}

# A click at a place of a client area, in twips, at a factor given as a fraction (pixels of the
# client area per 1000 device-independent pixels).
# The pointer goes through a neighbouring pixel first: a move to where it already is (the same
# button clicked again) never ends xdotool's wait for the move.
clic_in_scala() {
  local x=$((X + $1 * $3 / 15000)) y=$((Y + $2 * $3 / 15000))
  xdotool mousemove --sync $((x + 1)) "$y" mousemove --sync "$x" "$y" click 1
}

# Waits up to 10 s for the window manager to make a window (its id, a name for the message) the
# active one, as a teacher sees it before clicking: a click given to a window mapped and not yet
# activated may be lost (muffin on Debian 13, under load, lost about one in ten).
attendi_attiva() {
  local id vista _
  id=$(printf '0x%x' "$1")
  for _ in $(seq 100); do
    vista=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
    [ "$vista" = "$id" ] && return 0
    sleep 0.1
  done
  fallito "$2 ($id) is not the active window: $vista is"
}

# The start window's and the worksheet window's client areas at factor 1, and their "ESCI".
LARGHEZZA_INIZIO=792
ALTEZZA_INIZIO=554
LARGHEZZA_SCHEDA=794
ALTEZZA_SCHEDA=556
esci_scheda=(10402 7852)
esci_inizio=(7147 6847)

# Both windows at factor 1: the client area is the bottom of the window.
area_intera() {
  geometria "$1"
  [ "$W" -eq "$2" ] || fallito "window width $W, expected $2"
  Y=$((Y + H - $3))
}

case $modo in
due)
  avvia_xvfb 3200x1080
  portatile=(0 0 1280 800)
  proiettore=(1280 0 1920 1080)
  xrandr --setmonitor portatile 1280/338x800/211+0+0 screen >/dev/null
  xrandr --setmonitor proiettore 1920/508x1080/286+1280+0 none >/dev/null
  xrandr --listmonitors >"$uscita/monitor.log"
  grep -q proiettore "$uscita/monitor.log" || fallito "no second monitor: $(cat "$uscita/monitor.log")"
  avvia_gestore openbox
  # The launch feedback's messages go to the root window.
  avvia xev -root -event property >"$uscita/avvio.log" 2>&1
  sleep 0.3
  xdotool mousemove 2240 540
  avvia env DESKTOP_STARTUP_ID=quotello-prova_TIME1 "$programma" >"$uscita/quotello.log" 2>&1
  quotello=$avviato

  inizio=$(finestra 'STAMPA SCHEDE')
  geometria "$inizio"
  centrata_su "the start window" "${proiettore[@]}"
  foto inizio
  [ "$(colore inizio 1290 1070)" = "$VERDE" ] || fallito "the projector is not green: $(colore inizio 1290 1070)"
  [ "$(colore inizio 640 400)" != "$VERDE" ] || fallito "the background covers the laptop too"
  for _ in $(seq 50); do
    grep -q '_NET_STARTUP_INFO' "$uscita/avvio.log" && break
    sleep 0.1
  done
  grep -q '_NET_STARTUP_INFO' "$uscita/avvio.log" || fallito "the launch feedback was never ended"

  # Enter in the list: the worksheet window, on the projector.
  xdotool key Return
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  sparita 'STAMPA SCHEDE'
  geometria "$scheda"
  centrata_su "the worksheet window opened from the projector" "${proiettore[@]}"
  area_intera "$scheda" $LARGHEZZA_SCHEDA $ALTEZZA_SCHEDA
  clic_in_scala "${esci_scheda[@]}" 1000
  sparita 'VISUALIZZAZIONE SCHEDA'

  # The start window dragged to the laptop: the worksheet window opens there.
  inizio=$(finestra 'STAMPA SCHEDE')
  xdotool windowmove "$inizio" 200 100
  for _ in $(seq 50); do
    geometria "$inizio"
    sul_monitor "${portatile[@]}" && break
    sleep 0.1
  done
  sul_monitor "${portatile[@]}" || fallito "the start window was not moved to the laptop"
  xdotool windowactivate --sync "$inizio" key Return
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  geometria "$scheda"
  centrata_su "the worksheet window opened from the laptop" "${portatile[@]}"
  foto scheda
  [ "$(colore scheda 1290 1070)" = "$VERDE" ] || fallito "the background has left the projector"
  area_intera "$scheda" $LARGHEZZA_SCHEDA $ALTEZZA_SCHEDA
  clic_in_scala "${esci_scheda[@]}" 1000
  sparita 'VISUALIZZAZIONE SCHEDA'
  inizio=$(finestra 'STAMPA SCHEDE')
  area_intera "$inizio" $LARGHEZZA_INIZIO $ALTEZZA_INIZIO
  clic_in_scala "${esci_inizio[@]}" 1000
  ;;
scala)
  avvia_xvfb 1366x768
  avvia_gestore "${gestore:-openbox}"
  avvia env QT_SCALE_FACTOR=1.75 "$programma" >"$uscita/quotello.log" 2>&1
  quotello=$avviato
  schermo=(0 0 1366 768)
  inizio=$(finestra 'STAMPA SCHEDE')
  geometria "$inizio"
  sul_monitor "${schermo[@]}" || fallito "the start window's frame ${FW}x$FH at $FX,$FY is off the screen"

  xdotool key Return
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  sparita 'STAMPA SCHEDE'
  # Smaller than at 1.75, and the largest that fits: as high as the screen, less the
  # device-independent pixel it spares at each side and one of the factor's search, 6 of the
  # screen's pixels at 1.75 (fitted again to the real frame once the window manager has declared
  # it, which a busy machine may show a few seconds later: read again for up to 10 s).
  margine=6
  for _ in $(seq 50); do
    geometria "$scheda"
    [ "$FH" -lt $((768 - margine)) ] || break
    sleep 0.2
  done
  sul_monitor "${schermo[@]}" || fallito "the worksheet window's frame ${FW}x$FH at $FX,$FY is off the screen"
  fattore=$((W * 1000 / LARGHEZZA_SCHEDA))
  [ "$fattore" -lt 1750 ] || fallito "the worksheet window is drawn at $fattore/1000"
  [ "$FH" -ge $((768 - margine)) ] || fallito "the worksheet window's frame is ${FW}x$FH, smaller than it could be"
  echo "worksheet window at $fattore/1000, frame ${FW}x$FH at $FX,$FY" >"$uscita/scala.log"
  altezza=$((ALTEZZA_SCHEDA * fattore / 1000))
  Y=$((Y + H - altezza))
  CX=$X CY=$Y
  # The background between the descriptions, and the grid's last cell, at the same factor.
  attendi_colore scheda $((2550 * fattore / 15000)) $((450 * fattore / 15000)) "$LILLA"
  x=$(((105 + 2175 * 3 + 300) * fattore / 15000))
  y=$(((5385 + 210 * 9 + 110) * fattore / 15000))
  [ "$(colore scheda $((X + x)) $((Y + y)))" = "$CELLA" ] ||
    fallito "the grid's last cell at $x,$y reads $(colore scheda $((X + x)) $((Y + y)))"
  attendi_attiva "$scheda" 'the worksheet window'
  clic_in_scala "${esci_scheda[@]}" "$fattore"
  sparita 'VISUALIZZAZIONE SCHEDA'

  inizio=$(finestra 'STAMPA SCHEDE')
  attendi_attiva "$inizio" 'the start window'
  geometria "$inizio"
  sul_monitor "${schermo[@]}" || fallito "the start window's frame ${FW}x$FH at $FX,$FY is off the screen"
  fattore=$((W * 1000 / LARGHEZZA_INIZIO))
  Y=$((Y + H - ALTEZZA_INIZIO * fattore / 1000))
  clic_in_scala "${esci_inizio[@]}" "$fattore"
  ;;
ritorno)
  avvia_xvfb 1280x1024
  if [ "${gestore:-marco}" = marco ]; then
    export HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
    avvia_bus
    avvia env GSETTINGS_BACKEND=memory marco --replace --sm-disable >"$uscita/marco.log" 2>&1
    for _ in $(seq 100); do
      gestore_pronto && break
      sleep 0.1
    done
    gestore_pronto || fallito "marco did not start: $(cat "$uscita/marco.log")"
    sonda_gestore || fallito "marco framed no window in 20 s: $(cat "$uscita/marco.log")"
  else
    avvia_gestore "$gestore"
  fi
  avvia "$programma" >"$uscita/quotello.log" 2>&1
  quotello=$avviato
  posto=
  for volta in 1 2 3 4; do
    inizio=$(finestra 'STAMPA SCHEDE')
    area_intera "$inizio" $LARGHEZZA_INIZIO $ALTEZZA_INIZIO
    echo "showing $volta: client area at $X,$Y" >>"$uscita/posti.log"
    [ -z "$posto" ] || [ "$posto" = "$X,$Y" ] || fallito "the start window came back at $X,$Y, it was at $posto"
    posto="$X,$Y"
    [ "$volta" -lt 4 ] || break
    xdotool windowactivate --sync "$inizio" key Return
    scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
    sparita 'STAMPA SCHEDE'
    area_intera "$scheda" $LARGHEZZA_SCHEDA $ALTEZZA_SCHEDA
    attendi_attiva "$scheda" 'the worksheet window'
    clic_in_scala "${esci_scheda[@]}" 1000
    sparita 'VISUALIZZAZIONE SCHEDA'
  done
  attendi_attiva "$inizio" 'the start window'
  clic_in_scala "${esci_inizio[@]}" 1000
  ;;
cornice)
  avvia_xvfb 1366x768
  avvia env QT_SCALE_FACTOR=1.75 "$programma" >"$uscita/quotello.log" 2>&1
  quotello=$avviato
  finestra 'STAMPA SCHEDE' >/dev/null
  xdotool key Return
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  sparita 'STAMPA SCHEDE'
  altezza() {
    xwininfo -id "$scheda" | awk '/^ *Height:/ { print $NF }'
  }
  # Painted (the background below the grid, a few pixels above the window's bottom edge), fitted
  # with the room of a title bar allowed for (40 device-independent pixels, 70 of the screen's),
  # and no frame declared yet; the frame comes a second later.
  read -r CX CY w h <<<"$(xwininfo -id "$scheda" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
  attendi_colore prima $((w * 2 / 5)) $((h - 6)) "$LILLA"
  sleep 1
  prima=$(altezza)
  [ "$prima" -le $((768 - 70)) ] || fallito "the worksheet window is $prima high before any frame is known"
  # A title bar of 24 pixels and no borders: the largest window that fits is 744 high, less the
  # device-independent pixel it spares at each side and one of the factor's search, 6 of the
  # screen's pixels at 1.75.
  xprop -id "$scheda" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "0, 0, 24, 0"
  for _ in $(seq 50); do
    ora=$(altezza)
    [ "$ora" -lt $((744 - 6)) ] || break
    sleep 0.2
  done
  echo "worksheet window $prima high, then $ora with the frame declared" >"$uscita/cornice.log"
  [ "$ora" -ge $((744 - 6)) ] && [ "$ora" -le 744 ] ||
    fallito "the worksheet window is $ora high with a 24-pixel title bar declared on a 768-pixel screen (it was $prima)"
  read -r x y w h <<<"$(xwininfo -id "$scheda" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } END { print x, y, w }') $ora"
  # Whole on the screen with the title bar declared above it.
  [ "$x" -ge 0 ] && [ "$y" -ge 24 ] && [ $((x + w)) -le 1366 ] && [ $((y + h)) -le 768 ] ||
    fallito "the worksheet window ${w}x$h at $x,$y, under a 24-pixel title bar, is off the screen"
  X=$x Y=$((y + h - ALTEZZA_SCHEDA * w / LARGHEZZA_SCHEDA)) W=$w
  clic_in_scala "${esci_scheda[@]}" $((w * 1000 / LARGHEZZA_SCHEDA))
  sparita 'VISUALIZZAZIONE SCHEDA'
  inizio=$(finestra 'STAMPA SCHEDE')
  read -r x y w h <<<"$(xwininfo -id "$inizio" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
  X=$x Y=$((y + h - ALTEZZA_INIZIO * w / LARGHEZZA_INIZIO))
  clic_in_scala "${esci_inizio[@]}" $((w * 1000 / LARGHEZZA_INIZIO))
  ;;
staccato)
  # The projector unplugged while the program runs on it: its monitor goes and the screen shrinks
  # to the laptop's (Xvfb reports an error for the output it does not have, and shrinks all the
  # same). The background and the start window come to the laptop, whole on it; the worksheet
  # window then opens there.
  avvia_xvfb 3200x1080
  portatile=(0 0 1280 800)
  proiettore=(1280 0 1920 1080)
  xrandr --setmonitor portatile 1280/338x800/211+0+0 screen >/dev/null
  xrandr --setmonitor proiettore 1920/508x1080/286+1280+0 none >/dev/null
  avvia_gestore openbox
  xdotool mousemove 2240 540
  avvia "$programma" >"$uscita/quotello.log" 2>&1
  quotello=$avviato
  inizio=$(finestra 'STAMPA SCHEDE')
  geometria "$inizio"
  centrata_su "the start window" "${proiettore[@]}"
  sfondo=
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --class '^Quotello$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq 1920 ] && [ "$HEIGHT" -eq 1080 ] && sfondo=$id
    done
    [ -n "$sfondo" ] && break
    sleep 0.1
  done
  [ -n "$sfondo" ] || fallito "no background on the projector"

  xrandr --delmonitor proiettore >/dev/null
  xrandr --fb 1280x800 >/dev/null 2>&1 || true
  for _ in $(seq 100); do
    [[ "$(xdpyinfo | grep dimensions)" == *' 1280x800 '* ]] && break
    sleep 0.1
  done
  [[ "$(xdpyinfo | grep dimensions)" == *' 1280x800 '* ]] || fallito "the screen did not shrink: $(xdpyinfo | grep dimensions)"
  posto_sfondo() {
    xwininfo -id "$sfondo" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
  }
  for _ in $(seq 100); do
    [ "$(posto_sfondo)" = "0 0 1280 800" ] && break
    sleep 0.1
  done
  [ "$(posto_sfondo)" = "0 0 1280 800" ] || fallito "the background is at $(posto_sfondo), not over the laptop's 0 0 1280 800"
  for _ in $(seq 100); do
    geometria "$inizio"
    sul_monitor "${portatile[@]}" && break
    sleep 0.1
  done
  sul_monitor "${portatile[@]}" || fallito "the start window, frame ${FW}x$FH at $FX,$FY, is not whole on the laptop"
  CX=0 CY=0 attendi_colore staccato 1276 796 "$VERDE"

  xdotool windowactivate --sync "$inizio" key Return
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  geometria "$scheda"
  centrata_su "the worksheet window opened after the projector went" "${portatile[@]}"
  area_intera "$scheda" $LARGHEZZA_SCHEDA $ALTEZZA_SCHEDA
  clic_in_scala "${esci_scheda[@]}" 1000
  sparita 'VISUALIZZAZIONE SCHEDA'
  inizio=$(finestra 'STAMPA SCHEDE')
  area_intera "$inizio" $LARGHEZZA_INIZIO $ALTEZZA_INIZIO
  clic_in_scala "${esci_inizio[@]}" 1000
  ;;
*) fallito "no mode '$modo'" ;;
esac
attendi_fine "$quotello"
[ "$codice" -eq 0 ] || fallito "exit code $codice"
echo "e2e: $modo"
