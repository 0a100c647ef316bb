#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quotello needs, by group:
#   run   building and running the program (what scripts/run.sh needs)
#   test  what the tests, the benchmarks, the fuzzer and the packaging checks add
#   ci    what .ci/run adds: making fresh Debian roots to build, install and test the package in
# With no group: run and test. Usage: install-deps.sh [GROUP...]
# The names are the same on Debian 12 (bookworm) and Debian 13 (trixie). Installs only what is
# missing: as root directly, through sudo otherwise. Without sudo, as another user, it prints the
# one command to run as root instead and exits with code 3; an unknown group exits with 2, a
# name the release's archive lacks with 1.
set -euo pipefail
. "$(dirname "$0")/comeroot.sh"

run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libcups2-dev
  # the window states on X11 that Qt does not set itself
  libxcb1-dev
  # the windows' and the page's faces: fontconfig maps Arial and Courier onto them
  fonts-liberation
  # the class program's English texts: Qt's translation tools (lupdate, lrelease) and their CMake
  qt6-tools-dev qt6-l10n-tools
)

test=(
  # sanitizers and the fuzzer: clang and the runtime that matches the release's clang
  clang libclang-rt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
  # end-to-end: a real X server, a private print scheduler, reading the page back
  xvfb xauth xdotool x11-utils cups-daemon cups-client poppler-utils imagemagick
  # the class program's road: an Italian keyboard layout on the test's X server (setxkbmap)
  x11-xkb-utils
  # the printer font list's tests: a fixed-pitch face wider than Courier
  fonts-dejavu-core
  # the start picture's test: the URW faces it is drawn the same without
  fonts-urw-base35
  # the windows' texts with each default sans-serif a teacher's desktop brings: Noto Sans (KDE,
  # Cinnamon and LibreOffice bring it, and it becomes fontconfig's default) and GNOME's Cantarell;
  # DejaVu Sans and Liberation Sans come above
  fonts-noto-core fonts-cantarell
  # the class program's large print: the easy-reading fixed-pitch face its tests draw in
  fonts-opendyslexic
  # print tests: driverless queues on CUPS's printer simulator with the real filters, and the
  # D-Bus system bus (started by the tests themselves) that the simulator needs to start; the
  # GNOME run's own mount namespace (unshare)
  cups-ipp-utils cups-filters dbus-daemon util-linux
  # print tests: a private scheduler whose clock is apart from the program's
  libfaketime
  # long use on a real X server: a light window manager; the teacher's road under Xfce's, GNOME's
  # and KDE's window managers on X11, and under GNOME Shell and KWin on Wayland
  openbox xfwm4 mutter kwin-x11 gnome-shell xwayland kwin-wayland
  # the background and the start window's returns under MATE's window manager (with the mouse
  # settings it will not start without) and GNOME Flashback's, and "show desktop" and closing
  # asked as a panel asks
  marco mate-settings-daemon-common metacity wmctrl
  # the background, the scale, the returns and the road under Cinnamon's window manager (with
  # the settings daemon's schemas it will not start without)
  muffin cinnamon-settings-daemon
  # Wayland: Qt's Wayland platform, weston nested on the test X server for the end-to-end run,
  # and the accessibility bus that run reads message boxes from
  qt6-wayland weston at-spi2-core python3-pyatspi
  # two monitors of one Xvfb screen for the end-to-end runs (xrandr --setmonitor)
  x11-xserver-utils
  # benchmarks: timing windows as they map on the X server
  libx11-dev
  # packaging checks: the validators, the Debian package built as Debian builds it (debhelper),
  # lintian, hardening-check (devscripts), and the licence of every file (reuse)
  desktop-file-utils appstream dpkg-dev file debhelper lintian devscripts reuse
)

ci=(
  # fresh Debian roots, and the sandbox that runs commands in them
  mmdebstrap bubblewrap
  # the default sans-serif each run of the suite has (fc-match)
  fontconfig
  # the package's install, upgrade and purge test, and the local apt repository it upgrades from
  piuparts apt-utils
)

[ $# -gt 0 ] || set -- run test
packages=()
for group in "$@"; do
  case $group in
  run) packages+=("${run[@]}") ;;
  test) packages+=("${test[@]}") ;;
  ci) packages+=("${ci[@]}") ;;
  *)
    echo "install-deps.sh: unknown group '$group' (run, test, ci)" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

come_root_per "$0" "$@"
"${come_root[@]}" apt-get update -qq
# A name this release's archive does not have would stop apt before it installs anything: say
# which one, on which release.
unknown=()
for p in "${missing[@]}"; do
  apt-cache show "$p" >/dev/null 2>&1 || unknown+=("$p")
done
if [ ${#unknown[@]} -gt 0 ]; then
  release=$(. /etc/os-release && echo "${PRETTY_NAME:-$ID}")
  echo "install-deps.sh: not in the package archive of $release: ${unknown[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${come_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
