#!/usr/bin/env bash
# The display going away (the X server ends, the session is logged out) ends
# the program: it must not stay behind, spinning, on a dead connection. Twice:
# once while the program waits for its next frame, once while it closes its
# window (the server ends between the close and the window's teardown).
# Usage:
#   display_lost.sh BOLVANE_BINARY OUTPUT_FOLDER
set -euo pipefail
binary=$1
out=$2/display-lost
# shellcheck source=window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
begin_window_run display-lost
# A sound device that opens, as on a desktop with a sound card: its thread is
# running when the display goes.
export SDL_AUDIODRIVER=dummy

# Waits up to 10 s for the program to end, which it must do by itself (an
# exit status, not a signal such as an abort).
expect_end() {
  local until=$((SECONDS + 10)) status
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $until ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    local cpu
    cpu=$(ps -o %cpu= -p "$pid" || true)
    fail "$1: the program is still running${cpu:+ (at ${cpu// /} % of a core)} 10 s after its display went away"
  fi
  wait "$pid" && status=0 || status=$?
  pid=""
  [ "$status" -lt 128 ] || fail "$1: the program was ended by signal $((status - 128))"
}

# While it waits for its next frame, on the board.
start
click 120 160 1
kill -TERM "$xserver"; wait "$xserver" 2>/dev/null || true; xserver=""
expect_end "waiting"

# While it closes its window: the close and the end of the server together.
start_x_server
start
sleep 1
kill -TERM "$pid" "$xserver"; wait "$xserver" 2>/dev/null || true; xserver=""
expect_end "closing"
echo "PASS"
