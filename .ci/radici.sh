# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh minimal Debian roots for CI, shared by .ci/debian13 and .ci/pacchetto (sourced by them):
# a release's minimal root made by mmdebstrap from the archive this machine's apt uses, fresh
# roots unpacked from it, and commands run in them under bubblewrap. apt's downloaded packages
# are kept between runs in QUOTELLO_CI_CACHE.
# The caller sets rilascio (the code name), lavoro (a work folder it removes) and fase (a
# function that announces a step); radice_base sets base, archivi and mirror.
cache=${QUOTELLO_CI_CACHE:-/var/cache/quotello-ci}

# The Debian archive that this machine's own release comes from, as apt itself reports it (its
# lists are fetched first when there are none yet).
archivio() {
  local cerca=(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Origin: Debian'
    'Label: Debian' "Codename: $(. /etc/os-release && echo "$VERSION_CODENAME")")
  [ -n "$("${cerca[@]}")" ] || apt-get update -qq
  mirror=$("${cerca[@]}" | head -n1)
  [ -n "$mirror" ] || {
    echo "apt names no archive for this machine's release" >&2
    exit 1
  }
}

# Runs a command as root in a root folder under bubblewrap: in mount, PID, IPC and UTS
# namespaces of its own, with a fresh /proc, /dev (with /dev/pts and /dev/shm), /tmp and /run,
# /sys read-only, and apt's kept packages; the environment is a fresh login's. When the command ends, the
# kernel ends every process left in its PID namespace, daemons included, and drops the mounts.
# With --senza-rete it also gets a network namespace with only a loopback: no test reaches the
# network, and the X servers and printers the tests start cannot meet this machine's.
nella_radice() {
  local rete=()
  if [ "$1" = --senza-rete ]; then
    rete=(--unshare-net)
    shift
  fi
  local radice=$1
  shift
  bwrap --bind "$radice" / --proc /proc --dev /dev --perms 1777 --tmpfs /dev/shm \
    --perms 1777 --tmpfs /tmp --tmpfs /run --ro-bind /sys /sys --bind "$archivi" /var/cache/apt/archives \
    --unshare-pid --unshare-ipc --unshare-uts "${rete[@]}" --die-with-parent \
    --clearenv --setenv HOME /root --setenv LANG C.UTF-8 --setenv TERM dumb \
    --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin --chdir / -- "$@"
}

# A fresh root from the release's minimal root.
prepara_radice() {
  mkdir -p "$1"
  tar --numeric-owner -xpf "$base" -C "$1"
}

# The release's minimal root as a tarball, as a machine's installer leaves it: a name for
# localhost, and no service started by package installs (the tests start their own). A root
# used once need not survive a power cut: dpkg skips its syncs.
radice_base() {
  base=$lavoro/$rilascio-minbase.tar
  archivi=$cache/apt-$rilascio
  mkdir -p "$archivi"
  archivio
  fase "a minimal root made by mmdebstrap"
  mmdebstrap --variant=minbase --dpkgopt=force-unsafe-io \
    --customize-hook='printf "127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n" >"$1/etc/hosts"' \
    --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d" && chmod 755 "$1/usr/sbin/policy-rc.d"' \
    "$rilascio" "$base" "$mirror" >"$lavoro/mmdebstrap-$rilascio.log" 2>&1 || {
    tail -n 30 "$lavoro/mmdebstrap-$rilascio.log"
    exit 1
  }
}
