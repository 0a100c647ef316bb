# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's own files, copied as a clean clone has them: what git tracks (and what it would
# add), or, in a tree without git, everything less the top-level folders .gitignore names (the
# build folders). Sourced by the packaging scripts. Usage: copia_sorgente SOURCE_DIR DEST_DIR
copia_sorgente() {
  local sorgente=$1 destinazione=$2 schema
  local escludi=()
  mkdir -p "$destinazione"
  if git -C "$sorgente" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$sorgente" && git ls-files -z --cached --others --exclude-standard |
      tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$destinazione"
    return
  fi
  while read -r schema; do
    schema=${schema%/}
    [ "${schema#/}" != "$schema" ] && escludi+=(-path ".$schema" -prune -o)
  done <"$sorgente/.gitignore"
  (cd "$sorgente" && find . "${escludi[@]}" \( -type f -o -type l \) -print0 | tar --null -T - -cf -) |
    tar -xf - -C "$destinazione"
}
