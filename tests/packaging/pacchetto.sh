#!/usr/bin/env bash
# The Debian package as a teacher's machine gets it: CPack builds it from the build folder into a
# folder of its own, its Depends must name the computed libraries and the fonts, all packages
# this machine really has, apt must find nothing else to install for it, and the program
# unpacked from it must start on its own Xvfb, show the start window and end through "ESCI".
# Usage: pacchetto.sh BUILD_DIR
set -euo pipefail
costruzione=$(realpath "$1")
. "$(dirname "$0")/../supporto/comune.sh"
. "$(dirname "$0")/appstream.sh"

cpack --config "$costruzione/CPackConfig.cmake" -G DEB -B "$comune_temp/cpack" >"$comune_temp/cpack.log" 2>&1 ||
  fallito "cpack: $(tail -n 20 "$comune_temp/cpack.log")"
pacchetti=("$comune_temp"/cpack/quotello_*.deb)
[ ${#pacchetti[@]} -eq 1 ] && [ -f "${pacchetti[0]}" ] || fallito "expected one package, found: ${pacchetti[*]}"
deb=${pacchetti[0]}

# Depends: the libraries dpkg-shlibdeps found in the program, and the fonts it prints and draws with.
# A library is named by the package that provides it on this release: Debian 13's libraries moved
# to 64-bit time under new names (libqt6core6t64, libcups2t64) that provide the old ones.
dipende=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dipende"
nomi=$(tr ',' '\n' <<<"$dipende" | sed -E 's/^ *//; s/[ (|].*//')
# Each name is a package this machine has installed: a misspelt one would make the package
# uninstallable. What they provide counts as named.
forniti=
for nome in $nomi; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$nome" 2>/dev/null)" = installed ] ||
    fallito "Depends names $nome, which is not an installed package here"
  forniti+="$nome"$'\n'$(dpkg-query -W -f='${Provides}' "$nome" | tr ',' '\n' | sed -E 's/^ *//; s/[ (].*//')$'\n'
done
for atteso in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 \
  libcups2 fonts-liberation fonts-urw-base35; do
  grep -qx "$atteso" <<<"$forniti" || fallito "Depends lacks $atteso"
done
simulato=$(apt-get install -s --no-install-recommends "$deb" 2>&1) || fallito "apt cannot install it: $simulato"
altri=$(grep -E '^Inst ' <<<"$simulato" | grep -v '^Inst quotello ' || true)
[ -z "$altri" ] || fallito "apt would also install: $altri"

radice=$comune_temp/radice
dpkg -x "$deb" "$radice"
for file in usr/bin/quotello usr/share/applications/it.quotello.Quotello.desktop \
  usr/share/icons/hicolor/scalable/apps/it.quotello.Quotello.svg usr/share/metainfo/it.quotello.Quotello.metainfo.xml; do
  [ -f "$radice/$file" ] || fallito "package lacks $file"
done
# An installed program must not look for libraries in folders of its own (an empty entry
# would even mean the current folder).
if readelf -d "$radice/usr/bin/quotello" | grep -qE 'RPATH|RUNPATH'; then
  fallito "usr/bin/quotello carries a library search path: $(readelf -d "$radice/usr/bin/quotello" | grep -E 'RPATH|RUNPATH')"
fi
rapporto=$(valida_appstream validate-tree "$radice") || fallito "appstream: $rapporto"

avvia_xvfb 1280x1024
avvia "$radice/usr/bin/quotello" >"$comune_temp/quotello.log" 2>&1
quotello=$avviato
inizio=$(finestra 'STAMPA SCHEDE')
[ "$(xdotool getwindowname "$inizio")" = "     STAMPA SCHEDE" ] ||
  fallito "caption '$(xdotool getwindowname "$inizio")'"
# "ESCI" of the start window: the program ends by itself.
area_cliente "$inizio" 792 554
clic 476 456
attendi_fine "$quotello"
[ "$codice" -eq 0 ] || fallito "exit code $codice: $(cat "$comune_temp/quotello.log")"
echo "packaging: $(basename "$deb") built, unpacked, started and left"
