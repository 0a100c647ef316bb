#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of this clone for the release this machine runs, installing first
# what the build needs (build-essential and the package's Build-Depends); then, as asked:
#   --installa          installs the package on this machine with apt
#   --deposito FOLDER   puts it in the school's apt repository FOLDER/CODENAME (bookworm,
#                       trixie: one folder per release), made with apt-ftparchive (apt-utils)
# The package lands beside the clone, as dpkg-buildpackage leaves it, and its path is the last
# line printed. Installs and writes to FOLDER as root directly, through sudo otherwise; without
# sudo it prints the one command to run as root instead and exits with code 3 (2: bad arguments).
# Usage: pacchetto.sh [--installa] [--deposito FOLDER]
set -euo pipefail
. "$(dirname "$0")/comeroot.sh"
script=$0
argomenti=("$@")
installa=0
deposito=
while [ $# -gt 0 ]; do
  case $1 in
  --installa) installa=1 ;;
  --deposito)
    [ $# -ge 2 ] && [ -n "$2" ] || {
      echo "pacchetto.sh: --deposito needs a folder" >&2
      exit 2
    }
    deposito=$2
    shift
    ;;
  *)
    echo "pacchetto.sh: unknown argument '$1' (--installa, --deposito FOLDER)" >&2
    exit 2
    ;;
  esac
  shift
done
come_root_per "$script" "${argomenti[@]}"
[ -z "$deposito" ] || deposito=$(realpath -m "$deposito")
cd "$(dirname "$script")/.."

apt=("${come_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends build-essential
"${apt[@]}" build-dep -y -qq ./
dpkg-buildpackage -us -uc

# The binary version adds the release it was built on (debian/rules).
versione=$(dpkg-parsechangelog -S Version)+deb$(. /etc/os-release && echo "${VERSION_ID%%.*}")
pacchetto=$(realpath "../quotello_${versione}_$(dpkg --print-architecture).deb")
[ -f "$pacchetto" ] || {
  echo "pacchetto.sh: dpkg-buildpackage left no $pacchetto" >&2
  exit 1
}

if [ "$installa" = 1 ]; then
  "${apt[@]}" install -y "$pacchetto"
fi

if [ -n "$deposito" ]; then
  "${apt[@]}" install -y -qq --no-install-recommends apt-utils
  cartella=$deposito/$(. /etc/os-release && echo "$VERSION_CODENAME")
  # The index and the Release file that names it; Release is written outside the folder first,
  # so that it does not list itself, and any older one is dropped before the index is read.
  "${come_root[@]}" bash -c 'set -euo pipefail
    mkdir -p "$1" && cp "$2" "$1/" && cd "$1" && rm -f Release InRelease Release.gpg
    apt-ftparchive packages . >Packages
    release=$(mktemp)
    apt-ftparchive release . >"$release"
    chmod 644 "$release" && mv "$release" Release' - "$cartella" "$pacchetto"
  echo "pacchetto.sh: the repository $cartella holds $(basename "$pacchetto")" >&2
fi
echo "$pacchetto"
