#!/usr/bin/env bash
# Measures the CPU time the game takes while nobody plays, under Xvfb, next to a
# bare SDL program on the same renderer presenting 25 frames a second, and only
# waking 25 times a second: `seconds` (20) each of the game-over animation and
# the same with the window hidden (unmapped), and `still` seconds (60) each of
# a still board (a new game waiting for its first roll), the same hidden, and
# the bare program's wake-up loop. Each line gives the share of one core, the
# times the process's threads were switched in a second (their wake-ups), and
# for the still board its ratio to the bare wake-up loop of the same run.
#   xvfb-run -a -s '-screen 0 800x700x24' tools/measure_idle_cpu.sh build/default/bolvane [seconds] [big] [still]
# With "big", both windows are made as large as the screen first (the picture
# then scales 3x on a 1920 x 1080 screen), as a full-screen window is.
# SDL_RENDER_DRIVER and SDL_AUDIODRIVER in the environment reach both programs.
set -euo pipefail
binary=$1
seconds=${2:-20}
big=${3:-}
still=${4:-60}
work=$(mktemp -d /tmp/bolvane-idle-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
ticks=$(getconf CLK_TCK)
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')

# User plus system CPU seconds the process has used so far.
cpu_seconds() { awk -v t="$ticks" '{printf "%.2f", ($14 + $15) / t}' "/proc/$1/stat"; }

# Context switches of all the process's threads so far: each is a wake-up or a preemption.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}'
}

bare_still=""
measure() {  # pid label [seconds]
  local before after s=${3:-$seconds} wakes_before wakes_after share
  before=$(cpu_seconds "$1")
  wakes_before=$(switches "$1")
  sleep "$s"
  after=$(cpu_seconds "$1")
  wakes_after=$(switches "$1")
  share=$(awk -v a="$after" -v b="$before" -v s="$s" 'BEGIN {printf "%.3f", 100 * (a - b) / s}')
  awk -v a="$after" -v b="$before" -v s="$s" -v l="$2" -v p="$share" -v w=$((wakes_after - wakes_before)) \
      -v bare="$bare_still" \
    'BEGIN {printf "%-34s %6.2f s CPU in %d s (%.3f%% of one core, %.1f wakes/s)", l, a - b, s, p, w / s
            if (l ~ /^still/ && bare != "") printf ", %.2f x the bare wake-up loop", (bare > 0 ? p / bare : 0)
            printf "\n"}'
  last_share=$share
}

g++ -O2 "$(dirname "$0")/bare_present.cpp" -o "$work/bare_present" $(sdl2-config --cflags --libs)
if [[ -n $big ]]; then "$work/bare_present" --size "$screen" & else "$work/bare_present" & fi
bare=$!
sleep 1
measure $bare "bare SDL, 25 frames/s${big:+ at $screen}"
kill $bare; wait $bare 2>/dev/null || true
"$work/bare_present" --still & bare=$!
sleep 1
measure $bare "bare SDL, still, 25 wakes/s" "$still"
bare_still=$last_share
kill $bare; wait $bare 2>/dev/null || true

"$binary" 2>/dev/null & game=$!
sleep 1
wid=$(xdotool search --name '^Bolvane$' | head -1)
if [[ -n $big ]]; then xdotool windowsize "$wid" ${screen/x/ }; sleep 0.5; fi
# The picture's pixel (x, y) in the window, whatever whole factor it is scaled by.
read -r ww wh < <(xdotool getwindowgeometry "$wid" | awk '/Geometry:/ {split($2, g, "x"); print g[1], g[2]}')
scale=$(( ww / 240 < wh / 320 ? ww / 240 : wh / 320 ))
click() {
  xdotool mousemove --window "$wid" $(( (ww - 240 * scale) / 2 + scale * $1 + 1 )) \
    $(( (wh - 320 * scale) / 2 + scale * $2 + 1 )) click 1
  sleep 0.3
}
click 120 160                      # the title goes
sleep 1
measure $game "game-over animation${big:+ at $screen}"
xdotool windowunmap "$wid"; sleep 1
measure $game "game-over animation, hidden"
xdotool windowmap "$wid"; sleep 1
click 25 310; click 30 197         # MENU, New: the Players screen
click 210 292                      # OK: one player, waiting for the first roll
sleep 1
measure $game "still board" "$still"
xdotool windowunmap "$wid"; sleep 1
measure $game "still board, hidden" "$still"
kill $game; wait $game 2>/dev/null || true
