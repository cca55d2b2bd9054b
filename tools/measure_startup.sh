#!/usr/bin/env bash
# Measures exec -> first picture and the peak memory at that moment, for the
# game and for a bare SDL program that shows one 240 x 320 picture on the same
# renderer, alternately, and prints the medians. Needs an X display (Xvfb):
#   xvfb-run -a -s '-screen 0 800x700x24' tools/measure_startup.sh build/default/bolvane [runs]
# SDL_RENDER_DRIVER in the environment picks another renderer for both.
set -euo pipefail
binary=$(realpath "$1")
runs=${2:-20}
here=$(dirname "$0")
work=$(mktemp -d /tmp/bolvane-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"

g++ -O2 "$here/first_picture.cpp" -o "$work/first_picture"
g++ -O2 "$here/bare_present.cpp" -o "$work/bare_present" $(sdl2-config --cflags --libs)

"$work/first_picture" "$binary" >/dev/null  # settings folder made, files in the page cache
for ((i = 0; i < runs; ++i)); do
  "$work/first_picture" "$work/bare_present" >>"$work/bare"
  "$work/first_picture" "$binary" >>"$work/game"
done

# Median of column $2 of file $1.
median() { sort -n -k"$2","$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bare_ms=$(median "$work/bare" 1); game_ms=$(median "$work/game" 1)
printf '%-22s %8s %10s   (median of %d, renderer %s)\n' "" "ms" "peak MB" "$runs" "${SDL_RENDER_DRIVER:-software}"
printf '%-22s %8.1f %10.1f\n' "bare SDL, one picture" "$bare_ms" "$(median "$work/bare" 2 | awk '{print $1 / 1024}')"
printf '%-22s %8.1f %10.1f\n' "Bolvane" "$game_ms" "$(median "$work/game" 2 | awk '{print $1 / 1024}')"
awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN {printf "game / bare: %.2f\n", g / b}'
