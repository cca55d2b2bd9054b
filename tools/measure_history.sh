#!/bin/sh
# What the history costs where a player sees it: makes a history of GAMES
# made-up games (100,000 by default) in a temporary settings folder, then runs
# `bolvane --stats` on it RUNS times under /usr/bin/time (wall, CPU, peak memory)
# and reports the size of the file.
# Usage: measure_history.sh BUILD-DIR [GAMES] [RUNS]
set -eu
build=${1:?usage: measure_history.sh BUILD-DIR [GAMES] [RUNS]}
games=${2:-100000}
runs=${3:-5}
folder=$(mktemp -d /var/tmp/bolvane-history-XXXXXX)
trap 'rm -rf "$folder"' EXIT

"$build/bench/bolvane_history_bench" --make-history "$folder" "$games"
echo "history of $games games: $(du -k "$folder/bolvane/settings.db" | cut -f1) KB"
i=0
while [ "$i" -lt "$runs" ]; do
    XDG_CONFIG_HOME="$folder" /usr/bin/time -f "--stats: %e s wall, %U s user, %S s system, %M KB peak" \
        "$build/bolvane" --stats >/dev/null
    i=$((i + 1))
done
XDG_CONFIG_HOME="$folder" /usr/bin/time -f "--history: %e s wall, %U s user, %S s system, %M KB peak" \
    "$build/bolvane" --history "$folder/history.csv" >/dev/null
echo "--history wrote $(wc -l < "$folder/history.csv") lines"
