# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh minimal Debian roots for CI, shared by .ci/debian13 and .ci/pacchetto (sourced by them):
# the archive of this machine's apt sources, a minimal root of a release kept as a tarball in
# QUOTELLO_CI_CACHE (made again after a week, brought up to date otherwise) with apt's downloaded
# packages, fresh roots unpacked from it, and commands run inside them.
# The caller sets rilascio (the code name), lavoro (a work folder it removes) and fase (a
# function that announces a step); radice_base sets base, archivi and aggiorna.
cache=${QUOTELLO_CI_CACHE:-/var/cache/quotello-ci}

# The first Debian archive of this machine's apt sources that carries a release (not its
# -updates or -security suites), one-line or deb822 format, disabled entries left out.
archivio() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -E 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" && $3 !~ /[-\/]/ { print $2; exit }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v RS= '{
      tipi = uri = suite = ""; attiva = 1
      n = split($0, righe, "\n")
      for (i = 1; i <= n; i++) {
        p = index(righe[i], ":")
        if (righe[i] ~ /^[ \t]*#/ || p == 0) continue
        chiave = tolower(substr(righe[i], 1, p - 1)); valore = substr(righe[i], p + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", valore)
        if (chiave == "types") tipi = valore
        else if (chiave == "uris") uri = valore
        else if (chiave == "suites") suite = valore
        else if (chiave == "enabled" && valore ~ /^no/) attiva = 0
      }
      if (!attiva || (" " tipi " ") !~ / deb /) next
      split(uri, u, /[ \t]+/)
      ns = split(suite, s, /[ \t]+/)
      for (i = 1; i <= ns; i++) if (s[i] !~ /[-\/]/) { print u[1]; exit }
    }' "$file"
  done
}

# Runs a command as root in a root folder, in a mount namespace of its own: the root itself (so
# that the tests' own mount namespaces can change how "/" propagates), /proc, /sys, /dev (with
# /dev/pts and /dev/shm), a fresh /run and apt's kept packages are mounted for it and unmounted
# when it ends; the kernel drops them with the namespace even if it is killed. The environment is
# a fresh login's, not this machine's. With --senza-rete the command also gets a network
# namespace of its own with only a loopback: no test reaches the network, and the X servers and
# printers the tests start cannot meet this machine's on their abstract sockets and ports.
nella_radice() {
  local rete=()
  if [ "$1" = --senza-rete ]; then
    rete=(--net)
    shift
  fi
  local radice=$1
  shift
  unshare --mount --propagation private "${rete[@]}" -- bash -euo pipefail -c '
    radice=$(realpath "$1") archivi=$2 rete=$3
    shift 3
    smonta() {
      # A daemon that a test left running would hold the mounts: a fault, said and ended.
      local processo rimasti=()
      local spazio
      spazio=$(cat "$radice/run/.spazio-ci" 2>/dev/null || true)
      for processo in /proc/[0-9]*; do
        [ -n "$spazio" ] && [ "$(readlink "$processo/ns/mnt" 2>/dev/null)" = "$spazio" ] || continue
        rimasti+=("${processo#/proc/}")
        echo "left running in the root: $(tr "\0" " " <"$processo/cmdline" 2>/dev/null)" >&2
      done
      if [ ${#rimasti[@]} -gt 0 ]; then
        kill -KILL "${rimasti[@]}" 2>/dev/null || true
        for processo in "${rimasti[@]}"; do
          while [ -e "/proc/$processo" ]; do sleep 0.1; done
        done
      fi
      umount -R "$radice" 2>/dev/null || true
      [ ${#rimasti[@]} -eq 0 ] || exit 1
    }
    trap smonta EXIT
    mount --bind "$radice" "$radice"
    mount -t proc proc "$radice/proc"
    mount --rbind /sys "$radice/sys"
    mount --rbind /dev "$radice/dev"
    mount -t tmpfs -o mode=755 tmpfs "$radice/run"
    mount --bind "$archivi" "$radice/var/cache/apt/archives"
    [ -z "$rete" ] || ip link set lo up
    # The root becomes the root of a mount namespace of its own, not a chroot: a test that
    # enters a namespace and comes back lands in it again, never on this machine.
    unshare --mount --propagation private -- sh -c '"'"'cd "$1" && shift && pivot_root . . && umount -l . && cd / &&
      readlink /proc/self/ns/mnt >/run/.spazio-ci &&
      exec env -i HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"'"'"' \
      entra "$radice" "$@"
  ' nella_radice "$radice" "$archivi" "${rete[*]}" "$@"
}

# A fresh root from the kept tarball, made as a machine's installer leaves it: a name for
# localhost, this machine's name servers, and no service started by package installs (the tests
# start their own).
prepara_radice() {
  mkdir -p "$1"
  tar --numeric-owner -xpf "$base" -C "$1"
  [ ! -e /etc/resolv.conf ] || cp -L /etc/resolv.conf "$1/etc/resolv.conf"
  printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$1/etc/hosts"
  printf '#!/bin/sh\nexit 101\n' >"$1/usr/sbin/policy-rc.d"
  chmod 755 "$1/usr/sbin/policy-rc.d"
  # A root used once need not survive a power cut: dpkg skips its syncs.
  echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/quotello-ci"
  if [ "$aggiorna" = si ]; then
    nella_radice "$1" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -qq >/dev/null'
  fi
}

# The release's minimal root as a tarball, made with debootstrap when missing or a week old.
radice_base() {
  base=$cache/$rilascio-minbase.tar
  archivi=$cache/apt-$rilascio
  mkdir -p "$archivi/partial"
  aggiorna=si
  if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
    mirror=$(archivio | head -n1)
    [ -n "$mirror" ] || {
      echo "no Debian archive found in this machine's apt sources" >&2
      exit 1
    }
    fase "making a minimal root with debootstrap from $mirror"
    debootstrap --variant=minbase --cache-dir="$archivi" "$rilascio" "$lavoro/base" "$mirror" >"$lavoro/debootstrap.log" 2>&1 || {
      tail -n 30 "$lavoro/debootstrap.log"
      exit 1
    }
    tar --numeric-owner -cpf "$base.nuovo" -C "$lavoro/base" .
    mv "$base.nuovo" "$base"
    rm -rf --one-file-system "$lavoro/base"
    aggiorna=no
  else
    fase "minimal root from the cache ($(date -r "$base" +%F)), brought up to date"
  fi
}
