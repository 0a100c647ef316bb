#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a temporary root, as a distribution's packager does: the program, its
# desktop entry, its icon and its AppStream metadata land where the desktop looks for them, the
# entry and the metadata pass their validators, and they name each other, the icon and the
# program consistently. Usage: installa.sh BUILD_DIR
set -euo pipefail
costruzione=$(realpath "$1")
. "$(dirname "$0")/appstream.sh"
radice=$(mktemp -d)
trap 'rm -rf "$radice"' EXIT

fallito() {
  echo "FALLITO: $*" >&2
  exit 1
}

DESTDIR=$radice cmake --install "$costruzione" --prefix /usr >"$radice/install.log" ||
  fallito "install: $(cat "$radice/install.log")"
usr=$radice/usr
voce=$usr/share/applications/it.quotello.Quotello.desktop
meta=$usr/share/metainfo/it.quotello.Quotello.metainfo.xml
[ -x "$usr/bin/quotello" ] || fallito "no program in bin/"
[ -f "$voce" ] || fallito "no desktop entry in share/applications/"
[ -f "$meta" ] || fallito "no AppStream metadata in share/metainfo/"

# desktop-file-validate reports hints, warnings and errors; only hints are acceptable.
esito=$(desktop-file-validate "$voce" 2>&1) || fallito "desktop-file-validate: $esito"
grep -Ei 'error|warning' <<<"$esito" && fallito "desktop-file-validate: $esito"
rapporto=$(valida_appstream validate "$meta") || fallito "appstreamcli: $rapporto"

chiave() {
  sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$voce"
}
# What the menu shows: English texts by default, Italian ones for an Italian desktop, in
# Education and Math.
[ "$(chiave Name)" = Quotello ] || fallito "Name=$(chiave Name)"
chiave Comment | grep -q 'worksheets of division exercises' || fallito "Comment=$(chiave Comment)"
chiave 'Comment\[it\]' | grep -q 'schede di esercizi sulle divisioni' || fallito "Comment[it]=$(chiave 'Comment\[it\]')"
chiave 'GenericName\[it\]' | grep -q 'Schede di divisioni' || fallito "GenericName[it]=$(chiave 'GenericName\[it\]')"
# The metadata says the same in both languages.
grep -q '<summary xml:lang="it">Schede di esercizi sulle divisioni' "$meta" || fallito "no Italian summary"
[ "$(chiave Categories)" = "Education;Math;" ] || fallito "Categories=$(chiave Categories)"
# The program reads no command line, so the launcher passes none; the name resolves on PATH to
# the installed program.
[ "$(chiave Exec)" = quotello ] || fallito "Exec=$(chiave Exec)"
# The launcher shows that the program is starting, until its first window comes (Qt tells the
# desktop so).
[ "$(chiave StartupNotify)" = true ] || fallito "StartupNotify=$(chiave StartupNotify)"
# The icon the entry names is the one installed, a real SVG picture.
icona=$usr/share/icons/hicolor/scalable/apps/$(chiave Icon).svg
[ -f "$icona" ] || fallito "the entry's icon $(chiave Icon) is not in hicolor/scalable/apps"
grep -q '<svg' "$icona" || fallito "$icona is not an SVG picture"
# The metadata launches this entry and provides this program.
grep -q '<launchable type="desktop-id">it.quotello.Quotello.desktop</launchable>' "$meta" ||
  fallito "the metadata does not launch the installed entry"
grep -q '<binary>quotello</binary>' "$meta" || fallito "the metadata does not provide bin/quotello"

# Quotello's entry offers the class program as an action, by the name installed on PATH.
sed -n '/^\[Desktop Action Classe\]/,/^\[/p' "$voce" | grep -qx 'Exec=quotello-classe' ||
  fallito "Quotello's entry offers no action that starts quotello-classe"
sed -n '/^\[Desktop Action Classe\]/,/^\[/p' "$voce" | grep -qx 'Name\[it\]=Schede per la classe' ||
  fallito "the class action has no Italian name"

# The class program: its own entry, metadata, icon and manual page, validated and naming each
# other and the program, English with Italian.
voce=$usr/share/applications/it.quotello.QuotelloClasse.desktop
meta=$usr/share/metainfo/it.quotello.QuotelloClasse.metainfo.xml
[ -x "$usr/bin/quotello-classe" ] || fallito "no class program in bin/"
[ -f "$voce" ] || fallito "no class program's desktop entry"
[ -f "$meta" ] || fallito "no class program's metadata"
[ -f "$usr/share/man/man1/quotello-classe.1" ] || fallito "no class program's manual page"
esito=$(desktop-file-validate "$voce" 2>&1) || fallito "desktop-file-validate: $esito"
grep -Ei 'error|warning' <<<"$esito" && fallito "desktop-file-validate: $esito"
rapporto=$(valida_appstream validate "$meta") || fallito "appstreamcli: $rapporto"
[ "$(chiave Name)" = "Quotello - sheets for the class" ] || fallito "Name=$(chiave Name)"
[ "$(chiave 'Name\[it\]')" = "Quotello - schede per la classe" ] || fallito "Name[it]=$(chiave 'Name\[it\]')"
chiave 'Comment\[it\]' | grep -q 'scheda di divisioni diversa per ogni alunno' ||
  fallito "Comment[it]=$(chiave 'Comment\[it\]')"
[ "$(chiave Categories)" = "Education;Math;" ] || fallito "Categories=$(chiave Categories)"
[ "$(chiave Exec)" = quotello-classe ] || fallito "Exec=$(chiave Exec)"
icona=$usr/share/icons/hicolor/scalable/apps/$(chiave Icon).svg
[ -f "$icona" ] || fallito "the class entry's icon $(chiave Icon) is not in hicolor/scalable/apps"
grep -q '<svg' "$icona" || fallito "$icona is not an SVG picture"
cmp -s "$icona" "$usr/share/icons/hicolor/scalable/apps/it.quotello.Quotello.svg" &&
  fallito "the class program has Quotello's own icon"
grep -q '<summary xml:lang="it">Una scheda di divisioni diversa per ogni alunno' "$meta" ||
  fallito "no Italian summary for the class program"
grep -q '<launchable type="desktop-id">it.quotello.QuotelloClasse.desktop</launchable>' "$meta" ||
  fallito "the class metadata does not launch the installed entry"
grep -q '<binary>quotello-classe</binary>' "$meta" || fallito "the class metadata does not provide bin/quotello-classe"
# The manual page formats without a warning and names every option of the command line.
pagina=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$usr/share/man/man1/quotello-classe.1" 2>&1) ||
  fallito "man: $pagina"
grep -qi 'warning' <<<"$pagina" && fallito "man: $pagina"
for opzione in --livello --tipo --alunni --pdf --codice --copie --grande --help --version; do
  grep -q -- "$opzione" <<<"$pagina" || fallito "the manual page does not name $opzione"
done
echo "packaging: installed tree checked"
