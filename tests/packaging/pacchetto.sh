#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a teacher's machine gets it (built by deb.sh into DEB_DIR): its version
# is the program's for this release, its Depends must name the computed libraries and the fonts,
# all packages this machine really has, apt must find nothing else to install for it, it runs no
# script of its own at install or removal, and the program unpacked from it must start on its own
# Xvfb, show the start window with the window class the desktop entry names, and end through
# "ESCI". Usage: pacchetto.sh SOURCE_DIR DEB_DIR
set -euo pipefail
sorgente=$(realpath "$1")
. "$(dirname "$0")/../supporto/comune.sh"
. "$(dirname "$0")/appstream.sh"

pacchetti=("$2"/quotello_*.deb)
[ ${#pacchetti[@]} -eq 1 ] && [ -f "${pacchetti[0]}" ] || fallito "expected one package, found: ${pacchetti[*]}"
deb=${pacchetti[0]}

# One version everywhere: the project's, the changelog's, the metadata's newest release and the
# "?" window's; the package's adds the release it was built for.
versione=$(sed -nE 's/^project\(Quotello VERSION ([0-9.]+) .*/\1/p' "$sorgente/CMakeLists.txt")
[ -n "$versione" ] || fallito "no version in CMakeLists.txt"
[ "$(cd "$sorgente" && dpkg-parsechangelog -SVersion)" = "$versione" ] ||
  fallito "debian/changelog is at $(cd "$sorgente" && dpkg-parsechangelog -SVersion), the project at $versione"
for meta in it.quotello.Quotello it.quotello.QuotelloClasse; do
  grep -m1 '<release ' "$sorgente/packaging/$meta.metainfo.xml" | grep -q "version=\"$versione\"" ||
    fallito "the newest release of $meta's metadata is not $versione"
done
rilascio=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
[ "$(dpkg-deb -f "$deb" Version)" = "$versione+deb$rilascio" ] ||
  fallito "package version $(dpkg-deb -f "$deb" Version), expected $versione+deb$rilascio"
# No ldconfig nor any other script: the plugin is private, off the loader's path.
script=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)
[ -z "$script" ] || fallito "the package runs scripts: $script"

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
  libcups2 fonts-liberation; do
  grep -qx "$atteso" <<<"$forniti" || fallito "Depends lacks $atteso"
done
# fontconfig maps Courier and Arial onto Liberation's faces: no second family of fonts.
for superfluo in fonts-urw-base35 fontconfig; do
  ! grep -qx "$superfluo" <<<"$nomi" || fallito "Depends names $superfluo"
done
simulato=$(apt-get install -s --no-install-recommends "$deb" 2>&1) || fallito "apt cannot install it: $simulato"
altri=$(grep -E '^Inst ' <<<"$simulato" | grep -v '^Inst quotello ' || true)
[ -z "$altri" ] || fallito "apt would also install: $altri"

radice=$comune_temp/radice
dpkg -x "$deb" "$radice"
for file in usr/bin/quotello usr/share/man/man1/quotello.1.gz usr/share/doc/quotello/copyright \
  usr/share/applications/it.quotello.Quotello.desktop \
  usr/share/icons/hicolor/scalable/apps/it.quotello.Quotello.svg usr/share/metainfo/it.quotello.Quotello.metainfo.xml \
  usr/bin/quotello-classe usr/share/man/man1/quotello-classe.1.gz \
  usr/share/applications/it.quotello.QuotelloClasse.desktop \
  usr/share/icons/hicolor/scalable/apps/it.quotello.QuotelloClasse.svg \
  usr/share/metainfo/it.quotello.QuotelloClasse.metainfo.xml; do
  [ -f "$radice/$file" ] || fallito "package lacks $file"
done
# An installed program must not look for libraries in folders of its own (an empty entry
# would even mean the current folder).
for programma in quotello quotello-classe; do
  if readelf -d "$radice/usr/bin/$programma" | grep -qE 'RPATH|RUNPATH'; then
    fallito "usr/bin/$programma carries a library search path: $(readelf -d "$radice/usr/bin/$programma" | grep -E 'RPATH|RUNPATH')"
  fi
done
rapporto=$(valida_appstream validate-tree "$radice") || fallito "appstream: $rapporto"

avvia_xvfb 1280x1024
avvia "$radice/usr/bin/quotello" >"$comune_temp/quotello.log" 2>&1
quotello=$avviato
inizio=$(finestra 'STAMPA SCHEDE')
[ "$(xdotool getwindowname "$inizio")" = "     STAMPA SCHEDE" ] ||
  fallito "caption '$(xdotool getwindowname "$inizio")'"
# The shell matches the window to the menu entry by its class.
classe=$(sed -n 's/^StartupWMClass=//p' "$radice/usr/share/applications/it.quotello.Quotello.desktop")
[ -n "$classe" ] || fallito "the desktop entry names no StartupWMClass"
xprop -id "$inizio" WM_CLASS | grep -q "\"$classe\"\$" ||
  fallito "window class $(xprop -id "$inizio" WM_CLASS), the entry names $classe"
# "ESCI" of the start window: the program ends by itself.
area_cliente "$inizio" 792 554
clic 476 456
attendi_fine "$quotello"
[ "$codice" -eq 0 ] || fallito "exit code $codice: $(cat "$comune_temp/quotello.log")"

# The class program unpacked from the package, under an Italian and an English desktop: its
# window comes with its title in the desktop's language (the translation is built in) and the
# window class its entry names, and Ctrl+Q ("Esci" in its File menu) ends it.
classe=$(sed -n 's/^StartupWMClass=//p' "$radice/usr/share/applications/it.quotello.QuotelloClasse.desktop")
[ -n "$classe" ] || fallito "the class program's entry names no StartupWMClass"
for caso in "it_IT.UTF-8|Quotello - schede per la classe" "en_GB.UTF-8|Quotello - sheets for the class"; do
  lingua=${caso%%|*}
  titolo=${caso#*|}
  avvia env -u LANGUAGE -u LC_MESSAGES LC_ALL="$lingua" "$radice/usr/bin/quotello-classe" >"$comune_temp/classe.log" 2>&1
  classe_pid=$avviato
  id=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$titolo\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fallito "$lingua: no window '$titolo': $(cat "$comune_temp/classe.log")"
  xprop -id "$id" WM_CLASS | grep -q "\"$classe\"\$" ||
    fallito "class window's class $(xprop -id "$id" WM_CLASS), its entry names $classe"
  xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers ctrl+q
  attendi_fine "$classe_pid"
  [ "$codice" -eq 0 ] || fallito "$lingua: quotello-classe's exit code $codice: $(cat "$comune_temp/classe.log")"
done
echo "packaging: $(basename "$deb") checked, unpacked, started and left"
