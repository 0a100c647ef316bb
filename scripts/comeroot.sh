# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that install Debian packages: sets come_root to the prefix that runs a
# command as root. As root nothing; with sudo, sudo; with neither (a machine installed with a
# root password has no sudo), it prints in one line the command to run as root instead, the
# calling script with its own arguments under su, and exits with code 3.
# Usage: come_root_per SCRIPT [ARG...]  (the script's path and arguments as it was called)
come_root_per() {
  if [ "$(id -u)" -eq 0 ]; then
    come_root=()
  elif command -v sudo >/dev/null 2>&1; then
    come_root=(sudo)
  else
    local script
    script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    shift
    # The command as one word for su -c, safe whatever the path and the arguments hold.
    local comando
    comando=$(printf '%q ' bash "$script" "$@")
    comando=${comando% }
    comando=${comando//\'/\'\\\'\'}
    echo "$(basename "$script"): this needs root and there is no sudo here: as root, run  su -c '$comando'  then this command again" >&2
    exit 3
  fi
}
