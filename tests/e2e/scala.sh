#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' colours and proportions, at scale factor 1 and 2 on a big screen: Quotello runs on its own
# Xvfb server, and every coloured control of both windows is read on screenshots at its own
# place (twips converted with the window's position and the factor): the colour that fills the
# middle of each button face, option, frame, label, list and shape must be its own colour, a
# coloured button's edge must be raised (sunken while pressed) and its focus rectangle must stay
# inside the face. A control drawn at a size or place that does not follow the factor, or a
# style's gradient over a control's colour, shows the wrong colour there.
# Usage: scala.sh QUOTELLO OUTPUT_FOLDER
set -euo pipefail
programma=$1
uscita=$2
. "$(dirname "$0")/../supporto/comune.sh"
mkdir -p "$uscita"
rm -f "$uscita"/*.png "$uscita"/*.txt

# Places of the controls, in twips of a window's client area, and the colour each must show.
# Start window: the background right of the level buttons, the light-cyan banner under the title
# box, the title box left of its text, the credits strip.
punti_inizio=(
  "10500 4500 srgb(192,255,192) background"
  "3000 1700 srgb(128,255,255) banner"
  "600 600 srgb(0,255,255) title box"
  "11700 1300 srgb(128,255,255) banner's right end"
  "10500 7000 srgb(192,255,192) background above the credits"
  "11400 7800 srgb(128,255,255) credits strip's right end"
)
# Worksheet window: the background between the two descriptions and below the grid, the right
# end (past any text) of the first and last cell of the first column and of the last column.
punti_scheda=(
  "2550 450 srgb(192,192,255) background between the descriptions"
  "4000 7800 srgb(192,192,255) background below the grid"
  "2200 1090 srgb(192,255,255) first cell"
  "2200 7375 srgb(192,255,255) last cell of the first column"
  "8720 1090 srgb(192,255,255) first cell of the last column"
  "8720 7375 srgb(192,255,255) last cell"
)

# The coloured controls: object name, the rectangle read (left and top as the windows place them,
# parent by parent, in twips: "5070+180" is a button at 180 in a frame at 5070; width and height
# in twips), the control's colour. A button, option, label or list is read on its whole box; a frame
# on a part of it that no child covers; a shape on a part that nothing above it covers. The
# colour must be the one that covers most of the middle half of the rectangle, and cover a good
# part of it: a caption covers less, and a gradient leaves no colour that much room.
controlli_inizio=(
  "Command1 5070+180 2910+480 3795 675 srgb(255,128,0)"
  "Command2 5070+180 2910+1200 3795 675 srgb(255,192,192)"
  "Command3 5070+180 2910+1920 3795 675 srgb(255,128,128)"
  "Command4 5070+180 2910+2640 3795 675 srgb(255,0,0)"
  "Command7 5070+180 2910+3600 3795 675 srgb(255,224,192)"
  "Frame1 5070+300 2910+3360 3600 195 srgb(192,255,192)"
  "Combo1 360 2220 11175 600 srgb(255,255,192)"
  "Label4 435 450 11235 885 srgb(0,255,255)"
  "Label3 240 7440 7230 495 srgb(128,255,255)"
  "Label5 7470 7440 3555 495 srgb(128,255,255)"
  "Shape2 900 1380 7800 480 srgb(128,255,255)"
  "Shape1 3000 1965 6000 30 srgb(0,192,192)"
)
controlli_scheda=(
  "Label2 120 210 2205 435 srgb(192,192,255)"
  "Frame1 8910+300 840+6380 2400 180 srgb(192,192,255)"
  "Frame2 8910+90+150 840+330+760 1065 205 srgb(128,128,255)"
  "Frame5 8910+1500+150 840+330+1040 1095 170 srgb(128,128,255)"
  "Frame3 8910+60+300 840+2580+765 2235 60 srgb(128,128,255)"
  "Frame4 8910+90+300 840+4200+765 2235 60 srgb(128,128,255)"
  "Opt1 8910+90+105 840+330+510 1185 195 srgb(192,192,255)"
  "Opt2 8910+90+150 840+330+1020 1125 225 srgb(192,192,255)"
  "Opt3 8910+90+150 840+330+1530 1125 225 srgb(192,192,255)"
  "Opt5 8910+1500+45 840+330+450 1275 540 srgb(192,192,255)"
  "Opt10 8910+1500+60 840+330+1260 1275 555 srgb(192,192,255)"
  "CmdSchedaAlunni 8910+60+120 840+2580+210 2655 540 srgb(192,192,255)"
  "CmdSchedaDocenti 8910+90+120 840+4200+210 2655 540 srgb(192,192,255)"
  "CmdRicomincia 8910+90 840+5790 2835 540 srgb(255,128,128)"
)
# Shown only once their view button has had the focus.
controlli_stampa=(
  "CmdStampaAlunni 8910+60+120 840+2580+840 2655 540 srgb(192,192,255)"
  "CmdStampaDocenti 8910+90+120 840+4200+840 2655 540 srgb(192,192,255)"
)
# The row of a table for one control.
riga_di() {
  local nome=$1 riga
  shift
  for riga in "$@"; do
    [ "${riga%% *}" = "$nome" ] && echo "$riga" && return 0
  done
  fallito "no control $nome in the table"
}

# A place in twips as a pixel of the client area at the current factor.
px() {
  echo $(((($1 * fattore) + 7) / 15))
}

# A place given parent by parent ("5070+180") in pixels of the client area, as the program
# places it: each step rounded to whole device-independent pixels, then the factor.
px_posto() {
  local somma=0 passo
  for passo in ${1//+/ }; do
    somma=$((somma + (passo + 7) / 15))
  done
  echo $((somma * fattore))
}

# A control's rectangle in pixels of the client area: L T R B (right and bottom excluded).
rettangolo() {
  local id x y w h
  read -r id x y w h _ <<<"$1"
  L=$(px_posto "$x")
  T=$(px_posto "$y")
  R=$((L + (w + 7) / 15 * fattore))
  B=$((T + (h + 7) / 15 * fattore))
}

# Screenshot of the client area only (for quick reading), as $uscita/NAME.ppm; the whole screen
# stays in NAME.png for whoever looks at a failure.
foto_area() {
  foto "$1"
  convert "$uscita/$1.png" -crop "${AW}x${AH}+${CX}+${CY}" +repage -depth 8 "$uscita/$1.ppm"
}

# The colour that covers most of a rectangle (X Y W H in pixels of the client area) and its
# share in percent: "srgb(r,g,b) share".
dominante() {
  convert "$uscita/$1.ppm" -crop "$4x$5+$2+$3" +repage -depth 8 -format %c histogram:info:- |
    sort -rn | head -n1 |
    awk -v n=$(($4 * $5)) '{ split($0, a, /[()]/); gsub(/ /, "", a[2]); c = $1; sub(/:$/, "", c);
                             printf "srgb(%s) %d\n", a[2], 100 * c / n }'
}

errori=0
sbaglia() {
  echo "FALLITO: $*" >&2
  errori=$((errori + 1))
}

# Reads every control of a table on a screenshot; each reading, with the one pixel at the
# control's centre, goes to letture.txt as well.
controlla_controlli() {
  local nome=$1
  shift
  local riga id atteso visto quota centro
  for riga in "$@"; do
    read -r id _ _ _ _ atteso <<<"$riga"
    rettangolo "$riga"
    read -r visto quota <<<"$(dominante "$nome" $((L + (R - L) / 4)) $((T + (B - T) / 4)) \
      $(((R - L) / 2)) $(((B - T) / 2 > 0 ? (B - T) / 2 : 1)))"
    read -r centro _ <<<"$(dominante "$nome" $(((L + R) / 2)) $(((T + B) / 2)) 1 1)"
    echo "factor $fattore $nome $id: expected $atteso, middle $visto ($quota%), centre pixel $centro" >>"$uscita/letture.txt"
    [ "$visto" = "$atteso" ] && [ "$quota" -ge 35 ] ||
      sbaglia "$nome: $id reads $visto ($quota% of its middle), expected $atteso"
  done
}

# A coloured button's edge: its outer top and bottom lines, away from the corners, one
# device-independent pixel thick and all of one colour (a blurred line at factor 2 is not).
controlla_rilievo() {
  local nome=$1 riga=$2 alto=$3 basso=$4 id visto quota
  id=${riga%% *}
  rettangolo "$riga"
  read -r visto quota <<<"$(dominante "$nome" $((L + (R - L) / 4)) "$T" $(((R - L) / 2)) "$fattore")"
  [ "$visto" = "$alto" ] && [ "$quota" -eq 100 ] || sbaglia "$nome: top edge of $id is $visto ($quota%), expected $alto"
  read -r visto quota <<<"$(dominante "$nome" $((L + (R - L) / 4)) $((B - fattore)) $(((R - L) / 2)) "$fattore")"
  [ "$visto" = "$basso" ] && [ "$quota" -eq 100 ] ||
    sbaglia "$nome: bottom edge of $id is $visto ($quota%), expected $basso"
}

# A button's caption centred on its face: the box of what is not face inside the edge has its
# centre within a pixel or two of the button's.
controlla_didascalia() {
  local nome=$1 riga=$2 id bordo w h x y
  id=${riga%% *}
  rettangolo "$riga"
  bordo=$((3 * fattore))
  read -r w h x y <<<"$(convert "$uscita/$nome.ppm" -crop "$((R - L - 2 * bordo))x$((B - T - 2 * bordo))+$((L + bordo))+$((T + bordo))" \
    +repage -trim -format '%w %h %X %Y' info:)"
  x=$((bordo + x + w / 2 - (R - L) / 2))
  y=$((bordo + y + h / 2 - (B - T) / 2))
  [ "${x#-}" -le $((2 * fattore)) ] && [ "${y#-}" -le $((2 * fattore)) ] ||
    sbaglia "$nome: the caption of $id is $x,$y pixels off the centre"
}

# The box of an option's caption right of its indicator: "W H" in pixels, the light edges of its
# letters left out.
didascalia_opzione() {
  local nome=$1 riga=$2
  rettangolo "$riga"
  convert "$uscita/$nome.ppm" -crop "$(((R - L) * 3 / 4))x$((B - T))+$((L + (R - L) / 4))+$T" +repage \
    -fuzz 10% -trim -format '%w %h' info:
}

# The "Operazioni" captions wrap on the whole width right of the indicator, in two lines: as wide
# as most of that width, and about twice as high as a caption of one line ("12 esercizi").
controlla_a_capo() {
  local nome=$1 riga=$2 w h _ uno id=${2%% *}
  read -r _ uno <<<"$(didascalia_opzione "$nome" "$(riga_di Opt3 "${controlli_scheda[@]}")")"
  read -r w h <<<"$(didascalia_opzione "$nome" "$riga")"
  rettangolo "$riga"
  [ $((w * 10)) -ge $(((R - L) * 3 / 4 * 7)) ] && [ $((h * 10)) -ge $((uno * 16)) ] && [ $((h * 10)) -le $((uno * 32)) ] ||
    sbaglia "$nome: the caption of $id is ${w}x$h, not two lines on the whole width (one line is $uno high)"
}

# The focus moved onto a button between two screenshots: something changed on it, all of it inside
# the face (two pixels of edge at each side), and the face's middle still has the control's colour.
controlla_fuoco() {
  local prima=$1 dopo=$2 riga=$3 id cambiato w h x y
  id=${riga%% *}
  rettangolo "$riga"
  cambiato=$(convert "$uscita/$prima.ppm" "$uscita/$dopo.ppm" -compose difference -composite \
    -crop "$((R - L))x$((B - T))+$L+$T" +repage -threshold 0 -bordercolor black -border 1 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r w h x y <<<"$cambiato"
  x=$((${x:-0} - 1))
  y=$((${y:-0} - 1))
  if [ -z "$cambiato" ] || [ "$w" -le 1 ] || [ "$h" -le 1 ]; then
    sbaglia "$dopo: nothing shows the focus on $id"
  elif [ "$x" -lt $((2 * fattore)) ] || [ "$y" -lt $((2 * fattore)) ] ||
    [ $((x + w)) -gt $((R - L - 2 * fattore)) ] || [ $((y + h)) -gt $((B - T - 2 * fattore)) ]; then
    sbaglia "$dopo: the focus on $id reaches its edge (${w}x$h at $x,$y of $((R - L))x$((B - T)))"
  fi
  controlla_controlli "$dopo" "$riga"
}

# Screenshots until a control's rectangle differs from an earlier screenshot.
attendi_cambio() {
  local prima=$1 dopo=$2 riga=$3 _
  rettangolo "$riga"
  for _ in $(seq 50); do
    foto_area "$dopo"
    [ "$(convert "$uscita/$prima.ppm" "$uscita/$dopo.ppm" -compose difference -composite \
      -crop "$((R - L))x$((B - T))+$L+$T" +repage -threshold 0 -format '%[fx:mean>0]' info:)" = 1 ] && return 0
    sleep 0.2
  done
}

# Checks every place of a list on a screenshot; waits for the first to be painted.
controlla() {
  local nome=$1
  shift
  local primo=1 riga x y atteso cosa visto _
  for riga in "$@"; do
    read -r x y atteso cosa <<<"$riga"
    x=$((CX + $(px "$x")))
    y=$((CY + $(px "$y")))
    if [ "$primo" -eq 1 ]; then
      for _ in $(seq 50); do
        foto "$nome"
        [ "$(colore "$nome" "$x" "$y")" = "$atteso" ] && break
        sleep 0.2
      done
      primo=0
    fi
    visto=$(colore "$nome" "$x" "$y")
    [ "$visto" = "$atteso" ] || fallito "$nome: $cosa at $x,$y is $visto, expected $atteso"
  done
}

BIANCO='srgb(255,255,255)'
NERO='srgb(0,0,0)'

clic_twip() {
  clic "$(px "$1")" "$(px "$2")"
}

avvia_xvfb 2600x2000
for fattore in 1 2; do
  avvia env QT_SCALE_FACTOR=$fattore "$programma" >"$uscita/quotello-$fattore.log" 2>&1
  quotello=$avviato

  inizio=$(finestra 'STAMPA SCHEDE')
  AW=$((792 * fattore))
  AH=$((554 * fattore))
  area_cliente "$inizio" "$AW" "$AH"
  controlla "inizio-$fattore" "${punti_inizio[@]}"
  [ "$(colore "inizio-$fattore" 3 3)" = 'srgb(192,255,192)' ] || fallito "the background does not fill the screen"
  # The list has the focus; no button has it yet.
  foto_area "inizio-$fattore"
  controlla_controlli "inizio-$fattore" "${controlli_inizio[@]}"
  for riga in "${controlli_inizio[@]:0:5}"; do
    controlla_rilievo "inizio-$fattore" "$riga" "$BIANCO" "$NERO"
    controlla_didascalia "inizio-$fattore" "$riga"
  done

  # Tab: the focus moves from the list to "ESCI".
  xdotool key Tab
  attendi_cambio "inizio-$fattore" "inizio-fuoco-$fattore" "$(riga_di Command7 "${controlli_inizio[@]}")"
  controlla_fuoco "inizio-$fattore" "inizio-fuoco-$fattore" "$(riga_di Command7 "${controlli_inizio[@]}")"

  # "Numero da 30 a 60" held down sinks; let go away from it, it does nothing.
  riga=$(riga_di Command2 "${controlli_inizio[@]}")
  rettangolo "$riga"
  xdotool mousemove --sync $((CX + (L + R) / 2)) $((CY + (T + B) / 2)) mousedown 1
  attendi_cambio "inizio-fuoco-$fattore" "inizio-giu-$fattore" "$riga"
  controlla_rilievo "inizio-giu-$fattore" "$riga" "$NERO" "$BIANCO"
  controlla_controlli "inizio-giu-$fattore" "$riga"
  xdotool mousemove --sync $((CX + $(px 10500))) $((CY + $(px 4500))) mouseup 1

  # "Numero  da 1 a 30": the worksheet window opens with its grid empty and the focus on the
  # "Operazioni" options.
  clic_twip 7147 3727
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  sparita 'STAMPA SCHEDE'
  AW=$((794 * fattore))
  AH=$((556 * fattore))
  area_cliente "$scheda" "$AW" "$AH"
  controlla "apertura-$fattore" "2550 450 srgb(192,192,255) background between the descriptions"
  foto_area "apertura-$fattore"
  controlla_controlli "apertura-$fattore" "${controlli_scheda[@]}"
  for riga in "${controlli_scheda[@]}"; do
    case $riga in Cmd*)
      controlla_rilievo "apertura-$fattore" "$riga" "$BIANCO" "$NERO"
      controlla_didascalia "apertura-$fattore" "$riga"
      ;;
    esac
  done
  # Every cell of the empty grid, at its centre.
  celle=()
  alto=(990 3195 5385)
  for e in $(seq 0 11); do
    for o in $(seq 0 9); do
      celle+=("$(px_posto $((105 + 2175 * (e % 4)))) $(px_posto "${alto[$((e / 4))]}+$((210 * o))")")
    done
  done
  formato=
  for cella in "${celle[@]}"; do
    read -r x y <<<"$cella"
    formato+="%[pixel:p{$((x + 71 * fattore)),$((y + 7 * fattore))}] "
  done
  n=0
  for visto in $(convert "$uscita/apertura-$fattore.ppm" -format "$formato" info:); do
    n=$((n + 1))
    [ "$visto" = 'srgb(192,255,255)' ] || sbaglia "apertura-$fattore: grid cell $n reads $visto"
  done
  [ "$n" -eq 120 ] || sbaglia "apertura-$fattore: $n grid cells read"

  # Tab twice: the focus goes from the options to "VISUALIZZA SCHEDA ALUNNI", whose print
  # button appears.
  xdotool key Tab Tab
  riga=$(riga_di CmdSchedaAlunni "${controlli_scheda[@]}")
  attendi_cambio "apertura-$fattore" "alunni-fuoco-$fattore" "$riga"
  controlla_fuoco "apertura-$fattore" "alunni-fuoco-$fattore" "$riga"

  # "VISUALIZZA SCHEDA DOCENTI" clicked: the teachers' sheet, both print buttons shown.
  clic_twip 10447 5520
  # The first cell gets its text: more than the cell's colour in its left part.
  for _ in $(seq 50); do
    foto "docenti-$fattore"
    [ "$(colori_distinti "docenti-$fattore" $((CX + $(px 120))) $((CY + $(px 1000))) "$(px 1800)" "$(px 200)")" -gt 1 ] && break
    sleep 0.2
  done
  controlla "docenti-$fattore" "${punti_scheda[@]}"
  [ "$(colori_distinti "docenti-$fattore" $((CX + $(px 120))) $((CY + $(px 1000))) "$(px 1800)" "$(px 200)")" -gt 1 ] ||
    fallito "no text in the first grid cell at factor $fattore"
  foto_area "docenti-$fattore"
  controlla_controlli "docenti-$fattore" "${controlli_scheda[@]}" "${controlli_stampa[@]}"
  for riga in "${controlli_stampa[@]}"; do
    controlla_rilievo "docenti-$fattore" "$riga" "$BIANCO" "$NERO"
  done
  # The "Operazioni" captions wrap on the whole width right of the indicator: two lines each.
  controlla_a_capo "docenti-$fattore" "$(riga_di Opt5 "${controlli_scheda[@]}")"
  controlla_a_capo "docenti-$fattore" "$(riga_di Opt10 "${controlli_scheda[@]}")"

  # "ESCI" of both windows: the program ends by itself.
  clic_twip 10402 7852
  sparita 'VISUALIZZAZIONE SCHEDA'
  inizio=$(finestra 'STAMPA SCHEDE')
  area_cliente "$inizio" $((792 * fattore)) $((554 * fattore))
  clic_twip 7147 6847
  attendi_fine "$quotello"
  [ "$codice" -eq 0 ] || fallito "exit code $codice at factor $fattore"
done
cat "$uscita/letture.txt"
[ "$errori" -eq 0 ] || fallito "$errori readings differ from the controls' colours"
echo "e2e: the controls' colours and proportions kept at factors 1 and 2"
