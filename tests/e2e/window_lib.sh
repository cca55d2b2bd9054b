# Shared by the scripts that drive Bolvane in a real window: a private
# configuration, a private X server, starting the program and finding its
# window, clicks and screenshots. The caller sets `binary` and `out`, then
# calls begin_window_run once before anything else.
# shellcheck shell=bash

# A fresh configuration and runtime folder under $work, removed on exit with
# the program and the X server; $1 names the temporary folder.
begin_window_run() {
  mkdir -p "$out"
  rm -f "$out"/*.png
  work=$(mktemp -d "/tmp/bolvane-$1-XXXXXX")
  export XDG_CONFIG_HOME=$work/config
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
  database=$XDG_CONFIG_HOME/bolvane/settings.db
  pid=""
  xserver=""
  trap cleanup EXIT

  # The program's own messages, kept so that a failure can show them.
  log=$out/bolvane.log
  : >"$log"

  start_x_server
}

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$log" ]; then
    echo "--- what the program printed:" >&2
    tail -n 40 "$log" >&2
  fi
  exit 1
}

# A private X server on a display number it picks itself, so nothing of the
# caller's (a display, an authority file, SDL settings) can change the run.
# SDL is told to use it: otherwise it falls back to an invisible window.
# -noreset: by default the server resets when its last client leaves, and a
# program started during that reset cannot connect (a second start right
# after closing the first copy is just that moment).
start_x_server() {
  local variable
  for variable in $(compgen -e | grep '^SDL_' || true); do unset "$variable"; done
  unset WAYLAND_DISPLAY XAUTHORITY
  export SDL_VIDEODRIVER=x11
  Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xserver=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "the X server did not start"; }
  DISPLAY=:$(head -1 "$work/display")
  export DISPLAY
  xdpyinfo >/dev/null || { cat "$work/xvfb.log" >&2; fail "the X server does not answer on $DISPLAY"; }
}

# Starts the program (with the arguments given) and sets $pid and $wid, the id of its window.
start() {
  xdpyinfo >/dev/null 2>&1 || { sleep 1; xdpyinfo >/dev/null; } ||
    { cat "$work/xvfb.log" >&2; fail "the X server stopped answering on $DISPLAY"; }
  "$binary" "$@" 2>>"$log" &
  pid=$!
  wid=""
  local until=$((SECONDS + 30))
  while [ $SECONDS -lt $until ]; do
    wid=$(xdotool search --onlyvisible --name '^Bolvane$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      echo "the program is still running; the X server's windows:" >&2
      xwininfo -root -tree >&2 || true
    else
      wait "$pid" && status=0 || status=$?
      pid=""
      echo "the program ended with $status" >&2
    fi
    kill -0 "$xserver" 2>/dev/null || echo "the X server has ended" >&2
    [ -s "$work/xvfb.log" ] && { echo "--- the X server's log:" >&2; tail -n 20 "$work/xvfb.log" >&2; }
    fail "no window titled Bolvane"
  fi
  # SDL may make the window anew when it sets up its renderer: ask again once
  # the program has started up.
  sleep 0.5
  wid=$(xdotool search --onlyvisible --name '^Bolvane$' | head -1)
}

# A click at a point of the 240 x 320 picture, shown at twice its size.
click() {
  xdotool mousemove --window "$wid" $((2 * $1 + 1)) $((2 * $2 + 1)) click 1
  sleep "${3:-0.12}"
}

shot() { import -window "$wid" "$out/$1.png"; }

# Pixels that differ between two screenshots.
differ() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }

# A key of the Players screen's keyboard, by column and row.
key() { click $((31 + 18 * $1)) $((207 + 14 * $2)); }
