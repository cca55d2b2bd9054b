#!/usr/bin/env bash
# A still board sleeps until something happens, and what must wake it still
# does at once: a second start brings the first copy forward (it answers at
# once, not after its one second of waiting), a hang-up saves and ends it, the
# display going away ends it, and a click is answered. While it sleeps it takes
# next to no CPU.
# Usage:
#   asleep.sh BOLVANE_BINARY OUTPUT_FOLDER
set -euo pipefail
binary=$1
out=$2/asleep
# shellcheck source=window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
begin_window_run asleep
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A new game of one player, waiting for the first roll: nothing moves.
still_board() {
  start
  click 120 160 1     # the title goes
  click 25 310 0.5    # MENU
  click 30 197 0.5    # New: the Players screen
  click 210 292 2     # OK: the board, still (the roll button's sound device closes after 5 s)
}

# Waits up to $2 whole seconds for the program to end; fails with $1 if it does
# not, or if it ended otherwise than with status $3 (any exit status when
# "exit": Xlib ends the program with 1 when its display goes).
expect_end_within() {
  local deadline=$((SECONDS + $2)) status
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -le $deadline ]; do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "$1: the program was still running $2 s later"
  wait "$pid" && status=0 || status=$?
  pid=""
  if [ "$3" = exit ]; then
    [ "$status" -lt 128 ] || fail "$1: the program was ended by signal $((status - 128))"
  else
    [ "$status" -eq "$3" ] || fail "$1: the program ended with $status"
  fi
}

still_board
sleep 5
before=$(cpu_ticks "$pid")
sleep 10
used=$(( $(cpu_ticks "$pid") - before ))
# 10 s at 25 ticks a second took 5 or more clock ticks of CPU when every tick woke.
[ "$used" -le 2 ] || fail "a still board used $used/$ticks s of CPU in 10 s"

# A second start while it sleeps: the first answers at once.
begin=$(date +%s%N)
"$binary" 2>"$work/second.err" || fail "the second start failed: $(cat "$work/second.err")"
took=$(( ($(date +%s%N) - begin) / 1000000 ))
grep -q "did not answer" "$work/second.err" && fail "the sleeping copy did not answer the second start"
[ "$took" -lt 900 ] || fail "the second start took $took ms to be answered"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"

# A click wakes it: the roll's dice show.
shot before-roll
click 208 285 1
shot after-roll
[ "$(differ before-roll after-roll)" -gt 0 ] || fail "a click on Roll changed nothing while it slept"
sleep 6  # the roll ends, the board is still again, the sound device closes

# A hang-up while it sleeps: it saves and ends of its own accord.
kill -HUP "$pid"
expect_end_within "hang-up" 2 0

# The display going away while it sleeps ends it.
still_board
sleep 3
kill -TERM "$xserver"; wait "$xserver" 2>/dev/null || true; xserver=""
expect_end_within "display gone" 3 exit
echo "PASS (second start answered in $took ms)"
