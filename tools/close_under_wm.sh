#!/bin/bash
# Closes Bolvane through a window manager (openbox, Alt+F4) many times, each
# right after a tap, and counts X errors and exits other than 0. SDL could post
# its wake-up message to the window as it went; the server answered BadWindow
# and Xlib's default handler ended the program with 1 before its last save
# (about one close in twenty). A check by hand: the window manager's key
# binding for synthetic keys is not reliable enough for the test suite.
#   tools/close_under_wm.sh [CLOSES] [BINARY]
B=${2:-build/default/bolvane}
W=$(mktemp -d)
export XDG_CONFIG_HOME=$W/config XDG_RUNTIME_DIR=$W/rt; mkdir -m 700 -p $XDG_RUNTIME_DIR
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>$W/d 2>/dev/null & X=$!
sleep 1; export DISPLAY=:$(head -1 $W/d) SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
openbox >/dev/null 2>&1 & O=$!
sleep 1
errs=0; bad=0
for i in $(seq 1 ${1:-20}); do
  $B 2>$W/err.$i & P=$!
  for t in $(seq 50); do wid=$(xdotool search --onlyvisible --name '^Bolvane$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
  sleep 0.3
  xdotool mousemove --window $wid 50 50 click 1 2>/dev/null
  xdotool key --window $wid alt+F4 2>/dev/null
  wait $P; rc=$?
  [ $rc != 0 ] && { bad=$((bad+1)); echo "run $i rc=$rc"; grep -v ALSA $W/err.$i | head -8; }
  grep -q "X Error" $W/err.$i && errs=$((errs+1))
done
echo "X errors: $errs, non-zero exits: $bad"
kill $O $X
rm -rf $W
