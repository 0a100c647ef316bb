# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's roads of a newcomer and of a school, run as written in fresh roots (sourced by
# .ci/pacchetto after radici.sh): the quick start and the school repository's command as a user
# without sudo, who is told the one su command to run as root, and that command run as root; then,
# in another fresh root, a school machine's set-up as the README gives it, and apt install.

# The N-th sh block of the README under the heading "### TITLE".
blocco_readme() {
  awk -v titolo="### $1" -v n="$2" '
    /^```/ {
      if (codice) { codice = 0; copia = 0 } else { codice = 1; if (dentro && $0 == "```sh") copia = (++conta == n) }
      next
    }
    codice { if (copia) print; next }
    /^#/ { dentro = ($0 == titolo) }' README.md
}

# Runs a command in a root as the user maestra, with a fresh login's environment.
come_maestra() {
  local radice=$1
  shift
  nella_radice "$radice" setpriv --reuid=maestra --regid=maestra --init-groups \
    env -i HOME=/home/maestra LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin "$@"
}

# The su command that a script told the user to run as root, from its one line on stderr.
comando_su() {
  [ "$(wc -l <"$1")" -eq 1 ] || {
    echo "expected one line, not: $(cat "$1")" >&2
    return 1
  }
  local riga
  riga=$(cat "$1")
  [[ $riga == *"no sudo here: as root, run  su -c '"*"'  then this command again" ]] || {
    echo "no su command in: $riga" >&2
    return 1
  }
  riga=${riga#*  su -c \'}
  riga=${riga%\'  then this command again}
  # Undo the quoting of single quotes for su -c's one word.
  printf '%s' "${riga//\'\\\'\'/\'}"
}

# In the root, with the clone at CLONE (inside it): the quick start and the school repository's
# command as maestra, a user without sudo (each exits with 3 and names its su command), then that
# command run as root as su would run it: the package built and the repository made in
# /srv/quotello of the root.
strada_server() {
  local radice=$1 clone=$2 esito
  # The clone readable by the user, as a clone of the user's own would be.
  nella_radice "$radice" bash -c 'useradd -m maestra && chmod -R o+rX "$1" &&
    for d in "$1"; do while [ "$d" != / ]; do d=$(dirname "$d"); chmod o+x "$d"; done; done' - "$clone"
  nella_radice "$radice" sh -c '! command -v sudo >/dev/null' || { echo "the root has sudo: nothing to test" >&2; return 1; }
  fase "as a user without sudo: the quick start, scripts/run.sh"
  esito=0
  come_maestra "$radice" bash -c "cd $clone && scripts/run.sh" >"$lavoro/maestra.out" 2>"$lavoro/maestra.err" || esito=$?
  [ "$esito" -eq 3 ] || { echo "scripts/run.sh without sudo: exit code $esito: $(cat "$lavoro/maestra.err")" >&2; return 1; }
  cat "$lavoro/maestra.err"
  comando_su "$lavoro/maestra.err" >/dev/null
  local server
  server=$(blocco_readme "Installing it on a school's machines" 1)
  [ -n "$server" ] || { echo "the README has no school repository command" >&2; return 1; }
  fase "as a user without sudo: the README's repository command, $server"
  esito=0
  come_maestra "$radice" bash -c "cd $clone && $server" >"$lavoro/maestra.out" 2>"$lavoro/maestra.err" || esito=$?
  [ "$esito" -eq 3 ] || { echo "$server without sudo: exit code $esito: $(cat "$lavoro/maestra.err")" >&2; return 1; }
  cat "$lavoro/maestra.err"
  local comando
  comando=$(comando_su "$lavoro/maestra.err")
  fase "as root, the command it named: $comando"
  nella_radice "$radice" bash -c "cd /root && $comando" >"$lavoro/server.log" 2>&1 ||
    { tail -n 40 "$lavoro/server.log"; return 1; }
  tail -n 2 "$lavoro/server.log"
  # Release names the index it signs for and not itself.
  nella_radice "$radice" bash -c 'cd /srv/quotello/*/ && grep -q " Packages$" Release && ! grep -q " Release$" Release &&
    ls quotello_*.deb' || { echo "the repository's Release lists itself or not its index" >&2; return 1; }
}

# A fresh root as a school machine: the repository of the server root as a shared folder, the
# README's set-up as written (its address the folder's), and quotello installed from it.
strada_cliente() {
  local cliente=$1 deposito=$2
  prepara_radice "$cliente"
  mkdir -p "$cliente/srv"
  cp -a "$deposito" "$cliente/srv/quotello"
  local impostazione
  impostazione=$(blocco_readme "Installing it on a school's machines" 2)
  grep -q '^deposito=' <<<"$impostazione" || { echo "the README's set-up names no deposito= address" >&2; return 1; }
  impostazione=$(sed 's|^deposito=.*|deposito=file:///srv/quotello|' <<<"$impostazione")
  fase "a school machine: the README's set-up, then apt"
  nella_radice "$cliente" bash -c "set -e
$impostazione" >"$lavoro/cliente.log" 2>&1 || { tail -n 40 "$lavoro/cliente.log"; return 1; }
  nella_radice "$cliente" dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}\n' quotello
}
