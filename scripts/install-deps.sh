#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quotello need.
# Installs only what is missing: as root directly, through sudo otherwise.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # the program
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libcups2-dev
  fonts-liberation fonts-urw-base35 fontconfig
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
  # end-to-end: a real X server, a private print scheduler, reading the page back
  xvfb xauth xdotool x11-utils cups-daemon cups-client poppler-utils imagemagick
  # print tests: driverless queues on CUPS's printer simulator with the real filters, and the
  # D-Bus and Avahi daemons (started by the tests themselves) that the simulator needs
  cups-ipp-utils cups-filters avahi-daemon dbus-daemon iproute2 util-linux
  # long use on a real X server: a light window manager
  openbox
  # Wayland: Qt's Wayland platform, weston nested on the test X server for the end-to-end run,
  # and the accessibility bus that run reads message boxes from
  qt6-wayland weston at-spi2-core python3-pyatspi
  # benchmarks: timing windows as they map on the X server
  libx11-dev
  # packaging checks
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
