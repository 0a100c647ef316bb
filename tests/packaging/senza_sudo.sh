#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The install script as root, as a user with sudo and as a user without it, on a copy of the
# scripts in a folder whose name holds a space and a quote: the machine's own id, dpkg-query,
# apt-get, apt-cache, sudo and su are stubs that record their calls. Without sudo the script
# names, in one line, the su command to run as root and exits with 3; that very command, run as
# root, installs what is missing. Usage: senza_sudo.sh SOURCE_DIR
set -euo pipefail
sorgente=$(realpath "$1")
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

clone="$temp/scuola d'estate/quotello"
mkdir -p "$clone/scripts"
cp "$sorgente/scripts/install-deps.sh" "$sorgente/scripts/comeroot.sh" "$clone/scripts/"
registro=$temp/chiamate
export QUOTELLO_REGISTRO=$registro

# The stubs: the user's id from QUOTELLO_UID; every package installed when QUOTELLO_TUTTO=1;
# apt-get, sudo and su record their arguments, su runs its command as root.
stub() {
  mkdir -p "$temp/$1"
  printf '#!/bin/bash\n%s\n' "$3" >"$temp/$1/$2"
  chmod 755 "$temp/$1/$2"
}
for cartella in con senza; do
  mkdir -p "$temp/$cartella"
  for programma in bash env dirname basename; do
    ln -s "$(command -v "$programma")" "$temp/$cartella/$programma"
  done
  stub $cartella id '[ "$1" = -u ] && echo "$QUOTELLO_UID"'
  stub $cartella dpkg-query '[ "${QUOTELLO_TUTTO:-0}" = 1 ] && printf installed || printf not-installed'
  stub $cartella apt-cache 'exit 0'
  stub $cartella apt-get 'echo "apt-get $* (uid $QUOTELLO_UID)" >>"$QUOTELLO_REGISTRO"'
  stub $cartella su 'echo "su $1" >>"$QUOTELLO_REGISTRO"; [ "$1" = -c ] || exit 1; QUOTELLO_UID=0 exec /bin/bash -c "$2"'
done
stub con sudo 'echo "sudo $1" >>"$QUOTELLO_REGISTRO"; QUOTELLO_UID=0 exec "$@"'

installa='apt-get install -y -qq --no-install-recommends build-essential cmake'
# uid | sudo on PATH | every package installed | exit code | calls recorded, one per line
casi=(
  "0|senza|0|0|apt-get update -qq (uid 0)
${installa}"
  "1000|con|0|0|sudo apt-get
apt-get update -qq (uid 0)
sudo env
${installa}"
  "1000|senza|0|3|"
  "1000|senza|1|0|"
  "0|con|1|0|"
)
for caso in "${casi[@]}"; do
  IFS='|' read -r uid cartella tutto atteso chiamate <<<"${caso%%$'\n'*}"
  [ "$caso" = "${caso%%$'\n'*}" ] || chiamate="$chiamate"$'\n'"${caso#*$'\n'}"
  : >"$registro"
  esito=0
  (cd "$temp" && env -i PATH="$temp/$cartella" QUOTELLO_UID="$uid" QUOTELLO_TUTTO="$tutto" \
    QUOTELLO_REGISTRO="$registro" /bin/bash "$clone/scripts/install-deps.sh" run) \
    >"$temp/out" 2>"$temp/err" || esito=$?
  nome="uid $uid, sudo $cartella, all installed $tutto"
  [ "$esito" -eq "$atteso" ] || fallito "$nome: exit code $esito, not $atteso: $(cat "$temp/err")"
  # The install line names the packages after the options: only its start is compared.
  registrato=$(sed -E 's/^(apt-get install -y -qq --no-install-recommends build-essential cmake).*/\1/' "$registro")
  [ "$registrato" = "$chiamate" ] || fallito "$nome: calls
$registrato
not
$chiamate"
done

# Without sudo: one line, naming the su command and the code; the command as printed, run as root
# through su, installs what is missing.
righe=$(wc -l <"$temp/err")
: >"$registro"
(cd "$temp" && env -i PATH="$temp/senza" QUOTELLO_UID=1000 QUOTELLO_REGISTRO="$registro" \
  /bin/bash "$clone/scripts/install-deps.sh" run test) >"$temp/out" 2>"$temp/err" || true
[ "$(wc -l <"$temp/err")" -eq 1 ] || fallito "without sudo, not one line: $(cat "$temp/err")"
riga=$(cat "$temp/err")
atteso="install-deps.sh: this needs root and there is no sudo here: as root, run  su -c 'bash /"
[ "${riga:0:${#atteso}}" = "$atteso" ] || fallito "without sudo: $riga"
[ ! -s "$registro" ] || fallito "without sudo, apt was called: $(cat "$registro")"
comando=${riga#*  }
comando=${comando%  then this command again}
(cd "$temp" && env -i PATH="$temp/senza" QUOTELLO_UID=1000 QUOTELLO_REGISTRO="$registro" \
  /bin/bash -c "$comando") >"$temp/out" 2>"$temp/err" || fallito "$comando: $(cat "$temp/err")"
registrato=$(sed -E 's/^(apt-get install -y -qq --no-install-recommends build-essential cmake).*(valgrind).*/\1 ... \2/' "$registro")
[ "$registrato" = "su -c
apt-get update -qq (uid 0)
apt-get install -y -qq --no-install-recommends build-essential cmake ... valgrind" ] ||
  fallito "$comando: calls
$registrato"
echo "packaging: install-deps.sh as root, with sudo and without it ($comando)"
