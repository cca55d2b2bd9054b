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
mkdir -p "$out"
rm -f "$out"/*.png

work=$(mktemp -d /tmp/bolvane-resume-XXXXXX)
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
database=$XDG_CONFIG_HOME/bolvane/settings.db
pid=""
xserver=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

log=$out/bolvane.log
: >"$log"
fail() {
  echo "FAIL: $*" >&2
  if [ -s "$log" ]; then
    echo "--- what the program printed:" >&2
    tail -n 40 "$log" >&2
  fi
  exit 1
}

# A private X server on a display number it picks itself, with no SDL setting
# of the caller's in the way.
for variable in $(compgen -e | grep '^SDL_' || true); do unset "$variable"; done
unset WAYLAND_DISPLAY XAUTHORITY
export SDL_VIDEODRIVER=x11
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xserver" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "the X server did not start"; }
export DISPLAY=:$(head -1 "$work/display")
xdpyinfo >/dev/null || { cat "$work/xvfb.log" >&2; fail "the X server does not answer on $DISPLAY"; }

start() {
  "$binary" 2>>"$log" &
  pid=$!
  wid=""
  local until=$((SECONDS + 30))
  while [ $SECONDS -lt $until ]; do
    wid=$(xdotool search --onlyvisible --name '^Bolvane$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled Bolvane"
  sleep 0.5  # SDL may make the window anew when it sets up its renderer
  wid=$(xdotool search --onlyvisible --name '^Bolvane$' | head -1)
}

# A click at a point of the 240 x 320 picture, shown at twice its size.
click() {
  xdotool mousemove --window "$wid" $((2 * $1 + 1)) $((2 * $2 + 1)) click 1
  sleep "${3:-0.12}"
}
shot() { import -window "$wid" "$out/$1.png"; }
differ() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }

close_window() {
  kill -TERM "$pid"
  wait "$pid" && status=0 || status=$?
  pid=""
  [ "$status" = 0 ] || fail "closing ended the program with $status"
}

# --- First start: a game of two people, a few turns in -------------------------
start
click 120 160 0.4               # any release closes the start-up title
click 25 310 0.2                # MENU
click 30 197 0.3                # New: straight to the Players screen
key() { click $((31 + 18 * $1)) $((207 + 14 * $2)); }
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
