#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Long use on a real X server with a window manager: the long-use test program (a thousand
# openings and closings of the worksheet window, memory compared after the hundredth and the
# last) runs on its own Xvfb under openbox instead of Qt's offscreen platform, so that the
# windows are really mapped, decorated, activated and destroyed on the X server.
# Usage: uso_lungo.sh TEST_PROGRAM OUTPUT_FOLDER
set -euo pipefail
prova=$1
uscita=$2
. "$(dirname "$0")/../supporto/comune.sh"
mkdir -p "$uscita"
rm -f "$uscita"/*.log

avvia_xvfb 1280x1024
# The window manager's own settings only: nobody's configuration changes the run.
export HOME=$comune_temp XDG_CONFIG_HOME=$comune_temp/config
# The server answers before the window manager connects to it.
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done
gestore_pronto() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# Ready once it has announced itself on the root window; started again if it went at once.
for volta in 1 2 3; do
  avvia openbox --sm-disable >"$uscita/openbox-$volta.log" 2>&1
  openbox=$avviato
  for _ in $(seq 100); do
    gestore_pronto && break
    kill -0 "$openbox" 2>/dev/null || break
    sleep 0.1
  done
  gestore_pronto && break
done
gestore_pronto || fallito "openbox did not start: $(cat "$uscita"/openbox-*.log "$comune_temp/xvfb.log")"

QT_QPA_PLATFORM=xcb "$prova" -maxwarnings 0 >"$uscita/uso_lungo.log" 2>&1 || {
  tail -n 20 "$uscita/uso_lungo.log" >&2
  fallito "long use on X failed"
}
grep 'resident after 100 and 1000' "$uscita/uso_lungo.log"
echo "e2e: a thousand openings on X with a window manager, memory flat"
