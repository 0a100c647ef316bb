#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence of every file, as REUSE asks: `reuse lint` on the project's own
# files, and the GPL's text in LICENSES/ the text Debian ships. Usage: reuse.sh SOURCE_DIR
set -euo pipefail
sorgente=$(realpath "$1")
. "$(dirname "$0")/sorgente.sh"
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

copia_sorgente "$sorgente" "$copia/albero"
rapporto=$(cd "$copia/albero" && LC_ALL=C.UTF-8 reuse lint 2>&1) || fallito "reuse lint: $rapporto"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$sorgente/LICENSES/GPL-3.0-or-later.txt" /usr/share/common-licenses/GPL-3 ||
    fallito "LICENSES/GPL-3.0-or-later.txt is not the text of the GPL, version 3"
fi
echo "packaging: $(grep -E 'Files with license information' <<<"$rapporto")"
