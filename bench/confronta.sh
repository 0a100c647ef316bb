#!/usr/bin/env bash
# Figures of one run on this machine, side by side:
#  - start-up: exec to the start window mapped, Quotello against the minimal Qt program
#    (medians of alternating runs), and the peak resident memory at that moment;
#  - the generation of a sheet against its floor (quotello_bench).
# Usage: bench/confronta.sh [BUILD_DIR] [RUNS]     (default build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-10}
cmake --build "$build" --target quotello quotello_minimo quotello_cronometro quotello_bench >/dev/null

tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")
export XDG_RUNTIME_DIR=$tmp

titolo="     STAMPA SCHEDE"
for i in $(seq "$runs"); do
  "$build/bench/quotello_cronometro" "$titolo" "$build/quotello" >>"$tmp/quotello"
  "$build/bench/quotello_cronometro" "$titolo" "$build/bench/quotello_minimo" >>"$tmp/minimo"
done

mediana() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
q_ms=$(cut -d' ' -f1 "$tmp/quotello" | mediana)
m_ms=$(cut -d' ' -f1 "$tmp/minimo" | mediana)
q_kb=$(cut -d' ' -f2 "$tmp/quotello" | mediana)
m_kb=$(cut -d' ' -f2 "$tmp/minimo" | mediana)
echo "date: $(date -u +%Y-%m-%d), $(nproc) cores, $runs alternating runs each"
rapporto() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "start-up (median ms): quotello $q_ms, minimal $m_ms, ratio $(rapporto "$q_ms" "$m_ms") (goal <= 1.2)"
echo "peak memory at start (median kB): quotello $q_kb, minimal $m_kb, ratio $(rapporto "$q_kb" "$m_kb") (goal <= 1.2)"

"$build/bench/quotello_bench" --benchmark_format=csv 2>/dev/null >"$tmp/bench.csv"
awk -F, '/BM_GeneraScheda\// {split($1, a, "/"); g[a[2]] = $4} /BM_DrawFloor\// {split($1, a, "/"); f[a[2]] = $4}
  END {for (l = 1; l <= 4; l++) printf "generation, level %d: %.0f ns a sheet, floor %.0f ns, ratio %.2f (goal <= 2.5)\n", l, g[l], f[l], g[l] / f[l]}' \
  "$tmp/bench.csv"
