#!/usr/bin/env bash
# Started where no display can be opened, the game must say why and end with a
# failing status, not pass for a normal run.
#   no_display.sh BOLVANE_BINARY
set -uo pipefail
work=$(mktemp -d /tmp/bolvane-nodisplay-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=x11 DISPLAY=:65000 \
  timeout 20 "$1" 2>"$work/err"
status=$?
cat "$work/err"
[ "$status" = 1 ] || { echo "FAIL: ended with $status, not 1"; exit 1; }
grep -q '^bolvane: cannot open the display: ' "$work/err" || { echo "FAIL: no reason given"; exit 1; }
echo PASS
