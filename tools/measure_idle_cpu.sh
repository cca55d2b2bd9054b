#!/usr/bin/env bash
# Measures the CPU time the game takes while nobody plays, under Xvfb:
# 20 s of a still board (a new game waiting for its first roll) and 20 s of the
# game-over animation, next to a bare SDL program presenting 25 frames a second.
# Usage: xvfb-run -a -s '-screen 0 800x700x24' tools/measure_idle_cpu.sh build/default/bolvane
set -euo pipefail
binary=$1
seconds=${2:-20}
work=$(mktemp -d /tmp/bolvane-idle-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
ticks=$(getconf CLK_TCK)

# User plus system CPU seconds the process has used so far.
cpu_seconds() { awk -v t="$ticks" '{printf "%.2f", ($14 + $15) / t}' "/proc/$1/stat"; }

measure() {  # pid label
  local before after
  before=$(cpu_seconds "$1")
  sleep "$seconds"
  after=$(cpu_seconds "$1")
  awk -v a="$after" -v b="$before" -v s="$seconds" -v l="$2" \
    'BEGIN {printf "%-28s %6.2f s CPU in %d s (%.1f%% of one core)\n", l, a - b, s, 100 * (a - b) / s}'
}

g++ -O2 "$(dirname "$0")/bare_present.cpp" -o "$work/bare_present" $(sdl2-config --cflags --libs)
"$work/bare_present" & bare=$!
sleep 1
measure $bare "bare SDL, 25 frames/s"
kill $bare; wait $bare 2>/dev/null || true

"$binary" 2>/dev/null & game=$!
sleep 1
wid=$(xdotool search --name '^Bolvane$' | head -1)
click() { xdotool mousemove --window "$wid" $((2 * $1 + 1)) $((2 * $2 + 1)) click 1; sleep 0.3; }
click 120 160                      # the title goes
sleep 1
measure $game "game-over animation"
click 25 310; click 30 197         # MENU, New: the Players screen
click 210 292                      # OK: one player, waiting for the first roll
sleep 1
measure $game "still board"
kill $game; wait $game 2>/dev/null || true
