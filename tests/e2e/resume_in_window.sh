#!/usr/bin/env bash
# A game in progress survives closing the window: the real program in a real
# window (a private Xvfb), driven by clicks, plays a few turns of two people,
# is told to close (SIGTERM, which reaches the program as the window's close),
# and after a new start and the title shows the very same board: cards, dice,
# holds and the player to move.
# Usage:
#   resume_in_window.sh BOLVANE_BINARY OUTPUT_FOLDER
set -euo pipefail
binary=$1
out=$2/resume
# shellcheck source=window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
begin_window_run resume

close_window() {
  kill -TERM "$pid"
  wait "$pid" && status=0 || status=$?
  pid=""
  [ "$status" = 0 ] || fail "closing ended the program with $status"
}

# --- First start: a game of two people, a few turns in -------------------------
start
click 120 160 0.4               # any release closes the start-up title: the Players screen
key 0 1; key 1 1                # A B
key 10 2                        # enter: next row
key 2 1; key 3 1                # C D
click 210 292 0.4               # OK
shot 01-game-start
for turn in 1 2 3 4 5; do
  click 208 285 1.2             # roll, and let the dice settle
  click 200 98 0.2              # hold a die
  click 208 285 1.2             # roll again
  # Score the first free cell, column x1 first.
  for category in 47 61 75 89 103 117 160 173 187 201 215 229 243; do
    xdotool mousemove --window "$wid" $((2 * 89 + 1)) $((2 * (category + 6) + 1)) click 1
  done
  sleep 0.3
done
click 208 285 1.2               # the next player's first roll
click 200 98 0.5                # and a hold: mid-turn
sleep 1
shot 02-before-closing
[ "$(differ 01-game-start 02-before-closing)" -gt 100 ] || fail "the game did not move"
close_window
[ "$(sqlite3 "$database" "SELECT count(*) FROM saved_game")" = 1 ] || fail "no game kept in $database"

# --- Second start: after the title, the same board ------------------------------
start
shot 03-title
click 120 160 0.4               # close the title
sleep 1
shot 04-after-restart
[ "$(differ 03-title 04-after-restart)" -gt 10000 ] || fail "the title did not close"
[ "$(differ 02-before-closing 04-after-restart)" = 0 ] ||
  fail "the board after the restart differs from the one closed ($(differ 02-before-closing 04-after-restart) pixels)"
close_window
echo "PASS: screenshots in $out"
