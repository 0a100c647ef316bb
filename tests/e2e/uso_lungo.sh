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
avvia_gestore openbox

QT_QPA_PLATFORM=xcb "$prova" -maxwarnings 0 >"$uscita/uso_lungo.log" 2>&1 || {
  tail -n 20 "$uscita/uso_lungo.log" >&2
  fallito "long use on X failed"
}
grep 'resident after 100 and 1000' "$uscita/uso_lungo.log"
echo "e2e: a thousand openings on X with a window manager, memory flat"
