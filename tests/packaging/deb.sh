#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package built as Debian builds it: dpkg-buildpackage on a clean copy of the
# project's files, into OUT (the packages the other packaging tests read); then lintian, pedantic
# and with every info tag, which must report no error and no warning, and hardening-check on
# every ELF file of the packages. With --controlla, only the checks, of a build made the same way
# elsewhere (OUT/costruzione/quotello built, its log in OUT/costruzione.log), as CI does in a root
# that had only the build's packages. Usage: deb.sh SOURCE_DIR OUT | deb.sh --controlla OUT
set -euo pipefail
fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

if [ "$1" = --controlla ]; then
  uscita=$2
else
  sorgente=$(realpath "$1")
  uscita=$2
  . "$(dirname "$0")/sorgente.sh"
  rm -rf "$uscita"
  mkdir -p "$uscita/costruzione"
  copia_sorgente "$sorgente" "$uscita/costruzione/quotello"
  (cd "$uscita/costruzione/quotello" && dpkg-buildpackage -us -uc) >"$uscita/costruzione.log" 2>&1 ||
    fallito "dpkg-buildpackage: $(tail -n 30 "$uscita/costruzione.log")"
fi
pacchetti=("$uscita"/costruzione/quotello_*.deb)
[ ${#pacchetti[@]} -eq 1 ] && [ -f "${pacchetti[0]}" ] || fallito "expected one package, found: ${pacchetti[*]}"
cp "$uscita"/costruzione/*.deb "$uscita"/costruzione/*.dsc "$uscita"/costruzione/*.tar.* "$uscita/"
echo "packaging: built $(cd "$uscita" && ls ./*.deb ./*.dsc | tr '\n' ' ')"

# The project has no mail address yet (see the README, "Reporting a problem"): the tags about
# the placeholder are left out here and nothing else.
esito=0
rapporto=$(LC_ALL=C.UTF-8 lintian --pedantic --display-info --fail-on error,warning \
  --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
  "$uscita"/costruzione/quotello_*.changes 2>&1) || esito=$?
rapporto=$(grep -v '^running with root privileges' <<<"$rapporto" || true)
[ "$esito" -eq 0 ] || fallito "lintian: $rapporto"
echo "lintian $(dpkg-query -W -f='${Version}' lintian): ${rapporto:-no tag}"

# Every protection on every ELF file. Control-flow protection (x86's IBT) is marked only where
# the C library's start files carry it too (neither on Debian 12 nor on 13); branch protection
# is AArch64's (BTI, PAC), checked by Debian 13's hardening-check on every architecture.
# Fortify: every compilation has _FORTIFY_SOURCE; C++'s own copies (std::string, containers)
# call the compiler's built-ins with sizes known only at run time, which no checked variant
# covers, so hardening-check may find no checked call to count.
opzioni=(--nofortify)
avvio=$(gcc -print-file-name=Scrt1.o)
LC_ALL=C readelf -n "$avvio" | grep -q 'x86 feature: IBT' || opzioni+=(--nocfprotection)
if grep -q nobranchprotection "$(command -v hardening-check)" && [ "$(dpkg --print-architecture)" != arm64 ]; then
  opzioni+=(--nobranchprotection)
fi
if grep -E '(^|[ /])(c\+\+|g\+\+)[^ ]* .* -c ' "$uscita/costruzione.log" | grep -vq -- '-D_FORTIFY_SOURCE=[23]'; then
  fallito "a compilation without _FORTIFY_SOURCE: $(grep -E ' -c ' "$uscita/costruzione.log" | grep -v -- '-D_FORTIFY_SOURCE=[23]' | head -n 1)"
fi
albero=$uscita/albero
rm -rf "$albero"
dpkg -x "${pacchetti[0]}" "$albero"
elf=()
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = 177ELF ] && elf+=("$file")
done < <(find "$albero" -type f -print0)
[ ${#elf[@]} -ge 3 ] || fallito "expected the program, its plugin and vedinfo.exe, found: ${elf[*]}"
esito=$(hardening-check "${opzioni[@]}" "${elf[@]}" 2>&1) || fallito "hardening-check ${opzioni[*]}: $esito"
echo "$esito"
