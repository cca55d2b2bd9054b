#!/usr/bin/env bash
# --help, --version and a wrong command line answer at once: the right text on
# the right stream, the right status, no window, and no trace in the user's
# folders (no settings folder, no single-copy lock).
#   command_line.sh BOLVANE_BINARY VERSION
set -uo pipefail
binary=$1
version=$2
work=$(mktemp -d /tmp/bolvane-cmdline-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$*]"; failures=$((failures + 1)); }

# args | status | stream the answer goes to | its first line (a grep -x pattern)
cases=(
  "--help|0|out|Usage: bolvane \[OPTION\]"
  "-h|0|out|Usage: bolvane \[OPTION\]"
  "--version|0|out|bolvane ${version//./\\.}"
  "--bogus|2|err|bolvane: unknown option '--bogus'"
  "-x|2|err|bolvane: unknown option '-x'"
  "somefile|2|err|bolvane: unexpected argument 'somefile'"
  "--help --bogus|2|err|bolvane: unexpected argument '--bogus'"
  "--bogus --help|2|err|bolvane: unknown option '--bogus'"
  "--seed|2|err|bolvane: a number must follow '--seed'"
  "--seed x1|2|err|bolvane: not a seed 'x1'"
  "--seed 7 --help|2|err|bolvane: unexpected argument '--help'"
)

# Two places with no display: none at all (SDL would quietly fall back to an
# invisible window), and one where opening a window fails, so any attempt to
# open one shows as status 1.
environments=(
  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
  "env -u WAYLAND_DISPLAY DISPLAY=:65000 SDL_VIDEODRIVER=x11"
)

for environment in "${environments[@]}"; do
  for case in "${cases[@]}"; do
    IFS='|' read -r args want_status stream first_line <<<"$case"
    run=$work/run
    rm -rf "$run"
    mkdir -p "$run/home" "$run/config" "$run/cache"
    mkdir -m 0700 "$run/runtime"
    # shellcheck disable=SC2086
    HOME=$run/home XDG_CONFIG_HOME=$run/config XDG_RUNTIME_DIR=$run/runtime XDG_CACHE_HOME=$run/cache \
      timeout 20 $environment "$binary" $args >"$run/out" 2>"$run/err"
    status=$?
    label="$environment: bolvane $args"
    [ "$status" = "$want_status" ] || fail "$label: ended with $status, not $want_status; stderr: $(head -c 300 "$run/err")"
    other=err
    [ "$stream" = err ] && other=out
    head -n 1 "$run/$stream" | grep -qx -- "$first_line" || fail "$label: first line of std$stream is '$(head -n 1 "$run/$stream")'"
    [ -s "$run/$other" ] && fail "$label: wrote to std$other: $(head -c 300 "$run/$other")"
    if [ "$stream" = err ]; then
      grep -q '^Usage: bolvane' "$run/err" || fail "$label: no usage on stderr"
    fi
    if [ "$args" = --help ]; then
      for want in '--help' '--version' '--seed' 'settings.db' 'the game in progress' 'F11'; do
        grep -qF -- "$want" "$run/out" || fail "$label: help does not mention $want"
      done
    fi
    left=$(cd "$run" && find home config runtime cache -mindepth 1)
    [ -z "$left" ] && continue
    fail "$label: left files behind: $left"
  done
done

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo PASS
