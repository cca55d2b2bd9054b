#!/bin/sh
# Fails when a layer reaches past its boundary: SDL, SQLite, zlib or Speech
# Dispatcher included anywhere in the program outside platform/, a screens/
# header included from game/, gfx/ or cpu/ (the rules and the drawing never look
# up at the screens), the turn included from cpu/ (the engines advise, the turn
# applies: no circle), anything of game/ included from sound/ (sound is told what
# it needs), or store/ included from game/ (the store saves the game, never the
# other way).
# Usage: check_boundaries.sh [source-dir]
set -eu
cd "${1:-.}"

status=0
report() {
    if [ -n "$2" ]; then
        printf '%s\n%s\n' "$1" "$2" >&2
        status=1
    fi
}

program_dirs="assets cpu game gfx screens shell sound store"
libraries=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|sqlite3|zlib|libspeechd|speech-dispatcher/)' \
    --include='*.cpp' --include='*.h' $program_dirs 2>/dev/null || true)
report "SDL, SQLite, zlib or Speech Dispatcher included outside platform/:" "$libraries"

screens=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"screens/' \
    --include='*.cpp' --include='*.h' cpu game gfx 2>/dev/null || true)
report "a screens/ header included from game/, gfx/ or cpu/:" "$screens"

turn=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/turn\.h"' \
    --include='*.cpp' --include='*.h' cpu 2>/dev/null || true)
report "the turn (game/turn.h) included from cpu/:" "$turn"

sound=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' \
    --include='*.cpp' --include='*.h' sound 2>/dev/null || true)
report "a game/ header included from sound/:" "$sound"

store=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"store/' \
    --include='*.cpp' --include='*.h' game 2>/dev/null || true)
report "a store/ header included from game/:" "$store"

exit $status
