#!/usr/bin/env bash
# The windows keep their proportions on a high-density screen: Quotello runs on its own big
# Xvfb screen at scale factor 1 and then 2; the start window and the worksheet window with the
# teachers' sheet are photographed, and the design's colours are checked at the same places of
# the design, given in twips and converted with the window's position and the factor. A control
# drawn at a size or place that does not follow the factor shows the wrong colour there.
# Usage: scala.sh QUOTELLO OUTPUT_FOLDER
set -euo pipefail
programma=$1
uscita=$2
. "$(dirname "$0")/comune.sh"
mkdir -p "$uscita"
rm -f "$uscita"/*.png

# Places of the design, in twips of a window's client area, and the colour each must show.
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

# A design place in twips as a screen pixel of the client area at the current factor.
px() {
  echo $(((($1 * fattore) + 7) / 15))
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

clic_twip() {
  clic "$(px "$1")" "$(px "$2")"
}

avvia_xvfb 2600x2000
for fattore in 1 2; do
  avvia env QT_SCALE_FACTOR=$fattore "$programma" >"$uscita/quotello-$fattore.log" 2>&1
  quotello=$avviato

  inizio=$(finestra 'STAMPA SCHEDE')
  area_cliente "$inizio" $((792 * fattore)) $((554 * fattore))
  controlla "inizio-$fattore" "${punti_inizio[@]}"
  [ "$(colore "inizio-$fattore" 3 3)" = 'srgb(192,255,192)' ] || fallito "the background does not fill the screen"

  # "Numero  da 1 a 30", then "VISUALIZZA SCHEDA DOCENTI" (centres of the buttons).
  clic_twip 7147 3727
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  sparita 'STAMPA SCHEDE'
  area_cliente "$scheda" $((794 * fattore)) $((556 * fattore))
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

  # "ESCI" of both windows: the program ends by itself.
  clic_twip 10402 7852
  sparita 'VISUALIZZAZIONE SCHEDA'
  inizio=$(finestra 'STAMPA SCHEDE')
  area_cliente "$inizio" $((792 * fattore)) $((554 * fattore))
  clic_twip 7147 6847
  attendi_fine "$quotello"
  [ "$codice" -eq 0 ] || fallito "exit code $codice at factor $fattore"
done
echo "e2e: proportions kept at factors 1 and 2"
