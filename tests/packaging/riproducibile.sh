#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Reproducible: the same source built again, later, in a folder of another name and depth, gives
# the very bytes of the packages deb.sh built. Usage: riproducibile.sh SOURCE_DIR DEB_DIR
set -euo pipefail
sorgente=$(realpath "$1")
prima=$(realpath "$2")
. "$(dirname "$0")/sorgente.sh"
altrove=$(mktemp -d)
trap 'rm -rf "$altrove"' EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

cartella=$altrove/un/altro/posto/quotello
copia_sorgente "$sorgente" "$cartella"
(cd "$cartella" && dpkg-buildpackage -us -uc -b) >"$altrove/costruzione.log" 2>&1 ||
  fallito "dpkg-buildpackage: $(tail -n 30 "$altrove/costruzione.log")"
confrontati=0
for deb in "$prima"/*.deb; do
  nome=$(basename "$deb")
  [ -f "$altrove/un/altro/posto/$nome" ] || fallito "the second build made no $nome"
  cmp -s "$deb" "$altrove/un/altro/posto/$nome" ||
    fallito "$nome differs between $(dirname "$deb") and $cartella"
  confrontati=$((confrontati + 1))
  echo "packaging: $nome $(sha256sum <"$deb" | cut -c1-16) from both builds"
done
[ "$confrontati" -ge 1 ] || fallito "no package in $prima"
