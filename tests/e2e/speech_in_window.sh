#!/usr/bin/env bash
# The game speaks through a real Speech Dispatcher: a private daemon whose
# output module writes each text it is given to a file, the game in a real
# window under a private X server, keys by xdotool. Checks that the phrases
# arrive in order; that with speech off no client connects; that killing the
# daemon costs the game nothing but speech, and that speech comes back when the
# option is ticked again.
#   speech_in_window.sh BOLVANE_BINARY OUTPUT_FOLDER
set -euo pipefail
binary=$1
out=$2
here=$(dirname "$0")
# shellcheck source=window_lib.sh
source "$here/window_lib.sh"
begin_window_run speech

spoken=$work/spoken.txt
speechd=""
stop_daemon() {
  [ -n "$speechd" ] && kill "$speechd" 2>/dev/null && wait "$speechd" 2>/dev/null || true
  speechd=""
}
trap 'stop_daemon; cleanup' EXIT

# A daemon of our own, no sound card needed: the "recorder" module appends
# each text to $spoken, one a line.
start_daemon() {
  local conf=$work/speechd
  mkdir -p "$conf/modules" "$work/speechd-log"
  cat >"$conf/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "$work/speechd.sock"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
DefaultLanguage "en"
AudioOutputMethod "libao"
EOF
  cat >"$conf/modules/recorder.conf" <<EOF
GenericExecuteSynth "printf %s \'\$DATA\' >> $spoken; echo >> $spoken"
AddVoice "en" "MALE1" "en"
EOF
  rm -f "$work/speechd.sock"
  speech-dispatcher -s -C "$conf" -S "$work/speechd.sock" -t 0 -L "$work/speechd-log" -P "$work/speechd.pid" \
    >>"$work/speechd-log/stdout" 2>&1 &
  speechd=$!
  for _ in $(seq 100); do
    [ -S "$work/speechd.sock" ] && return
    sleep 0.1
  done
  cat "$work/speechd-log"/* >&2 || true
  fail "the speech daemon did not start"
}
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

press() {
  xdotool key --window "$wid" "$1"
  sleep "${2:-0.4}"
}

# Waits until the spoken file holds a line matching $1 (a grep -x pattern).
heard() {
  local until=$((SECONDS + 15))
  while [ $SECONDS -lt $until ]; do
    grep -qx -- "$1" "$spoken" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "--- spoken so far:" >&2
  cat "$spoken" >&2 || true
  fail "never heard '$1'"
}

: >"$spoken"
start_daemon

# 1. Speech off: the game plays, nothing is said, and no client connects.
start
sleep 7  # the title closes by itself
press Escape
press Down
press Escape
[ -s "$spoken" ] && fail "speech off, yet the daemon was given: $(cat "$spoken")"
# Not even the client library is loaded, so no connection can have been made.
grep -q libspeechd "/proc/$pid/maps" && fail "speech off, yet the speech library is loaded"
kill "$pid"
wait "$pid" || true
pid=""

# 2. Speech on from the command line: phrases arrive in order.
start --speech
heard "Speech on"
sleep 7  # the title gives way to the Players screen
press F2  # PLAYER 1 alone: a game on the board
press Escape
heard "Menu"
press Down
heard "New game"
press Down
heard "Undo"
press Escape
order=$(grep -x -e "Speech on" -e "Menu" -e "New game" -e "Undo" "$spoken" | head -n 4 | tr '\n' '|')
[ "$order" = "Speech on|Menu|New game|Undo|" ] || fail "phrases out of order: $order"

# 3. The daemon dies: the game goes on (its menu still opens and shows).
stop_daemon
press Escape
shot before-quit-menu
press Escape
shot board-after-daemon-died
[ "$(differ before-quit-menu board-after-daemon-died)" != 0 ] || fail "frames stopped after the daemon died"
kill -0 "$pid" || fail "the game ended when the daemon died"
grep -q "speech is unavailable" "$log" || fail "no word on stderr that speech went away"

# 4. A new daemon, the option ticked off and on again: speech resumes.
start_daemon
: >"$spoken"
press Escape
press o      # Options
press 6      # Speak the game: off
press 6      # and on again
heard "Speech on"
press 1
heard "Play sound effects, off"
press Return

kill "$pid"
wait "$pid" || true
pid=""
echo PASS
