#!/usr/bin/env bash
# Measures the wall time of a whole game of four computer players at the
# instant pace in a real window, driven by keys as a player would: from OK on
# the Players screen to the moment the finished game leaves the store. Needs
# an X display with a window manager, xdotool and sqlite3:
#   xvfb-run -a -s '-screen 0 800x700x24' tools/measure_instant_game.sh build/default/bolvane [runs]
# (start openbox or another window manager on that display first, or let the
# script start openbox when it is installed).
set -euo pipefail
binary=$(realpath "$1")
runs=${2:-3}
work=$(mktemp -d /tmp/bolvane-instant-XXXXXX)
pid=""
wm=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if command -v openbox >/dev/null && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi

key() { xdotool key --window "$wid" --delay 60 "$@"; sleep 0.3; }
stored_games() { sqlite3 "$database" 'SELECT count(*) FROM saved_game' 2>/dev/null || echo 1; }

for ((run = 1; run <= runs; ++run)); do
  export XDG_CONFIG_HOME=$work/config$run XDG_RUNTIME_DIR=$work/runtime$run
  mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
  database=$XDG_CONFIG_HOME/bolvane/settings.db
  "$binary" 2>>"$work/log" &
  pid=$!
  wid=""
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name '^Bolvane$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window" >&2; exit 1; }
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  sleep 0.5
  key space        # the title ends: the first start's Players screen
  key F2           # PLAYER 1, to reach the menu
  key Escape o 7 7 Return  # Options: the pace on to instant
  key Escape n n   # New, not the same players: the Players screen again
  key ctrl+1 ctrl+2 ctrl+3 ctrl+4
  start=$(date +%s.%N)
  key F2
  until [ "$(stored_games)" = 0 ]; do
    sleep 0.05
    kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
    awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN {exit !(n - s > 120)}' && { echo "no end in 120 s" >&2; exit 1; }
  done
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v r="$run" 'BEGIN {printf "run %d: %.2f s from OK to the game'"'"'s end\n", r, e - s}'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done
