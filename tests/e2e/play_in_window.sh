#!/usr/bin/env bash
# Plays Bolvane in a real window, driven by simulated clicks and keys, from a
# fresh start with no saved settings: title, the Players screen it opens
# (two names, one clicked and one typed on the keyboard, two computer players), Options,
# a first turn played by keys, some turns (or a whole game with "full"),
# Quit; then a second start that plays again with the same players.
# It starts its own virtual X server (Xvfb), so it needs no display.
# Usage:
#   play_in_window.sh BOLVANE_BINARY OUTPUT_FOLDER [quick|full]
set -euo pipefail
binary=$1
out=$2
mode=${3:-quick}
# shellcheck source=window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
begin_window_run e2e

# The stored text of a value, UTF-16 up to its terminator, as plain ASCII.
stored() {
  local hex text="" unit
  hex=$(sqlite3 "$database" "SELECT hex(data) FROM named_values WHERE name = '$1';")
  while [ ${#hex} -ge 4 ]; do
    unit=${hex:0:4}
    hex=${hex:4}
    [ "$unit" = 0000 ] && break
    text+=$(printf "\\x${unit:0:2}")
  done
  printf '%s' "$text"
}

# --- First start -----------------------------------------------------------
start
read -r width height < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$width" = 480 ] && [ "$height" = 640 ] || fail "window is ${width}x${height}, not 480x640"
shot 01-title

# A second copy finds this one, asks it forward and ends at once with 0.
timeout 10 "$binary" 2>/dev/null || fail "the second copy did not exit with 0"
kill -0 "$pid" || fail "the running copy ended"

click 120 160 0.4               # any release closes the start-up title
shot 02-board
[ "$(differ 01-title 02-board)" -gt 10000 ] || fail "the title did not close"

# No game and no players yet: the title gives way to the Players screen.
key 0 1; key 1 1                # A B
key 10 2                        # enter: next row
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool type --delay 150 cd     # C D on the desktop keyboard
sleep 0.2
click 228 91; click 228 105     # rows 3 and 4 play by themselves
sleep 0.6                       # let the cursor blink on
shot 05-players
click 210 292 0.4               # OK

click 25 310 0.2                # MENU
shot 03-menu
click 30 227 0.3                # Options
click 100 91                    # Show Animation off: rolls settle at once
shot 04-options
click 214 307 0.3               # OK saves the options
shot 06-game-start

# The first turn by keys: roll, keep die 1, roll again, show the card's cursor
# (on Aces), score there.
keys() {
  for k in "$@"; do xdotool key "$k"; sleep 0.15; done
}
keys space 1 space
sleep 0.3
shot 06a-rolled
[ "$(differ 06-game-start 06a-rolled)" -gt 100 ] || fail "Space did not roll"
keys Down Return
sleep 0.3
shot 06b-scored-by-keys
[ "$(differ 06a-rolled 06b-scored-by-keys)" -gt 20 ] || fail "Enter did not score the cursor's cell"

# A person's turn: roll twice, then tap every cell until one is free; taps
# during the computer players' turns are ignored by the board.
play_for() {
  local until=$((SECONDS + $1))
  while [ $SECONDS -lt "$until" ]; do
    click 208 285 0.15
    click 208 285 0.15
    for category in 47 61 75 89 103 117 160 173 187 201 215 229 243; do
      for column in 0 1 2; do
        xdotool mousemove --window "$wid" $((2 * (89 + 35 * column) + 1)) $((2 * (category + 6) + 1)) click 1
      done
    done
    sleep 0.3
    if [ "$mode" = full ] && [ -n "$(sqlite3 "$database" "SELECT 1 FROM named_values WHERE name = 'hsn0'" 2>/dev/null)" ]; then
      return 0
    fi
  done
}
if [ "$mode" = full ]; then
  play_for 3600
  sleep 1
  click 25 310 0.2; click 30 242 0.4   # MENU, Scores: the High Scores panel
  shot 08-high-scores
  click 197 265 0.3                    # OK
else
  play_for 40
fi
shot 07-game
[ "$(differ 06-game-start 07-game)" -gt 100 ] || fail "the game did not move"

click 25 310 0.2                # MENU
click 30 290 0.3                # Quit
shot 09-quit-box
click 80 178 0.1                # Yes: saves the players and closes
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" = 0 ] || fail "the program ended with $status"
[ "$(stored 91174ply0)" = AB ] || fail "player 1 not saved: '$(stored 91174ply0)'"
[ "$(stored 91174ply1)" = CD ] || fail "player 2 not saved"
[ "$(stored 91174ai2)" = 1 ] && [ "$(stored 91174ai3)" = 1 ] || fail "computer players not saved"

# --- Second start: New, then Yes plays again with the same players -----------
start
click 120 160 0.4               # close the title
click 25 310 0.2                # MENU
click 30 197 0.3                # New: the play-again box
shot 10-play-again
click 80 178 0.4                # Yes
shot 11-same-players
# The first player's name shows where it showed when the first game began.
crop() { convert "$out/$1.png" -crop 240x28+20+60 +repage "$out/$1-name.png"; }
crop 06-game-start; crop 11-same-players
[ "$(differ 06-game-start-name 11-same-players-name)" = 0 ] || fail "the new game does not have the same first player"
kill -TERM "$pid"
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" = 0 ] || fail "SIGTERM ended the program with $status"
echo "PASS: screenshots in $out"
