#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Figures of one run on this machine, side by side:
#  - start-up: exec to the start window mapped, Quotello against the same start screen drawn
#    with plain Qt widgets (quotello_minimo; medians of alternating runs), and the peak resident
#    memory at that moment;
#  - memory once the worksheet window has been opened and closed (driven with xdotool);
#  - the generation of a sheet against its floor (quotello_bench);
#  - one print of the teachers' sheet to a private CUPS queue against a minimal QPrinter
#    program, and the same click on a simulated driverless printer taking 20 s a page, timed to
#    the window's next event (quotello_stampa; needs a build with the tests, and root or a user
#    that may run cupsd);
#  - a class of 28 pupils with their keys (56 pages) to PDF against a plain QPdfWriter program
#    drawing the same pages, alternating, and memory over 100 class sets (quotello_classe_bench).
# Usage: bench/confronta.sh [BUILD_DIR] [RUNS]     (default build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-10}
cmake --build "$build" --target quotello quotello_minimo quotello_cronometro quotello_bench >/dev/null
# Only a build with the tests has the private scheduler that the print figure uses.
cmake --build "$build" --target quotello_stampa >/dev/null 2>&1 || true
cmake --build "$build" --target quotello_classe_bench >/dev/null
uscita=$(mktemp -d)
. tests/supporto/comune.sh
trap 'comune_chiudi; rm -rf "$uscita"' EXIT
avvia_xvfb 1280x1024
tmp=$comune_temp

titolo="     STAMPA SCHEDE"
for i in $(seq "$runs"); do
  "$build/bench/quotello_cronometro" "$titolo" "$build/quotello" 2>/dev/null >>"$tmp/quotello"
  "$build/bench/quotello_cronometro" "$titolo" "$build/bench/quotello_minimo" 2>/dev/null >>"$tmp/minimo"
done

mediana() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
rapporto() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
q_ms=$(cut -d' ' -f1 "$tmp/quotello" | mediana)
m_ms=$(cut -d' ' -f1 "$tmp/minimo" | mediana)
q_kb=$(cut -d' ' -f2 "$tmp/quotello" | mediana)
m_kb=$(cut -d' ' -f2 "$tmp/minimo" | mediana)
echo "date: $(date -u +%Y-%m-%d), $(nproc) cores, $runs alternating runs each"
echo "start-up (median ms): quotello $q_ms, the same start screen in plain Qt $m_ms, ratio $(rapporto "$q_ms" "$m_ms") (goal <= 1.1)"
echo "peak memory at start (median kB): quotello $q_kb, plain Qt $m_kb, ratio $(rapporto "$q_kb" "$m_kb") (goal <= 1.1)"

# The worksheet window opened with "Numero  da 1 a 30" and closed with its "ESCI", three times
# in a fresh program each; VmHWM and VmRSS once the start window is back.
memoria() {
  sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"
}
for i in 1 2 3; do
  avvia "$build/quotello" 2>/dev/null
  pid=$avviato
  inizio=$(finestra 'STAMPA SCHEDE')
  area_cliente "$inizio" 792 554
  clic 476 248
  finestra 'VISUALIZZAZIONE SCHEDA' >/dev/null
  sparita 'STAMPA SCHEDE'
  scheda=$(finestra 'VISUALIZZAZIONE SCHEDA')
  area_cliente "$scheda" 794 556
  clic 693 523
  sparita 'VISUALIZZAZIONE SCHEDA'
  finestra 'STAMPA SCHEDE' >/dev/null
  sleep 0.5
  memoria "$pid" VmHWM >>"$tmp/hwm"
  memoria "$pid" VmRSS >>"$tmp/rss"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
hwm=$(mediana <"$tmp/hwm")
rss=$(mediana <"$tmp/rss")
echo "memory after the worksheet window opened and closed (median of 3, kB): peak $hwm, resident $rss;" \
  "peak against the plain Qt start screen's $(rapporto "$hwm" "$m_kb")"

"$build/bench/quotello_bench" --benchmark_format=console --benchmark_color=false 2>/dev/null >"$tmp/bench.txt"
awk '$1 ~ /^BM_GeneraScheda\// {split($1, a, "/"); g[a[2]] = $2} $1 ~ /^BM_DrawFloor\// {split($1, a, "/"); f[a[2]] = $2}
  END {for (l = 1; l <= 4; l++) printf "generation, level %d: %.0f ns a sheet, floor %.0f ns, ratio %.2f (goal <= 2.5)\n", l, g[l], f[l], g[l] / f[l]}' \
  "$tmp/bench.txt"

if [ -x "$build/bench/quotello_stampa" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/quotello_stampa" "$runs" 2>/dev/null | grep -E '^print'

fi
QT_QPA_PLATFORM=offscreen "$build/bench/quotello_classe_bench" "$runs" 2>/dev/null | grep -E '^class'
