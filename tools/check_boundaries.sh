#!/bin/sh
# Fails when a layer reaches past its boundary: SDL, SQLite, zlib or Speech
# Dispatcher included anywhere in the program outside platform/, or a screens/ header included from
# game/, gfx/ or cpu/ (the rules and the drawing never look up at the screens).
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

exit $status
