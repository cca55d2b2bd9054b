#!/usr/bin/env bash
# Builds the Debian package the way `./dev package` does, then checks what a
# distribution would: control fields, the file list, lintian, and that the game
# unpacked into a throw-away root answers --version.
#   package_check.sh SOURCE_DIR VERSION
set -uo pipefail
source_dir=$1
version=$2
work=$(mktemp -d /tmp/bolvane-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$source_dir" || exit 1
rm -f build/package/bolvane_*.deb
{ cmake --preset package && cmake --build --preset package && (cd build/package && cpack -G DEB); } \
  >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; echo "FAIL: the package did not build"; exit 1; }
debs=(build/package/bolvane_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = bolvane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
for library in libsdl2-2.0-0 libsqlite3-0 libc6 libstdc++6; do
  field Depends | grep -q "$library" || fail "Depends lacks $library: $(field Depends)"
done
field Recommends | grep -q libspeechd2 || fail "Recommends lacks libspeechd2 (speech is loaded at run time): $(field Recommends)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/files"
app=io.github.bolvane.Bolvane
{
  echo /usr/games/bolvane
  echo /usr/share/applications/$app.desktop
  echo /usr/share/doc/bolvane/changelog.gz
  echo /usr/share/doc/bolvane/copyright
  for size in 16 24 32 48 64 128; do echo /usr/share/icons/hicolor/${size}x$size/apps/$app.png; done
  echo /usr/share/man/man6/bolvane.6.gz
  echo /usr/share/metainfo/$app.metainfo.xml
} | sort >"$work/wanted"
diff -u "$work/wanted" "$work/files" >"$work/files.diff" || { cat "$work/files.diff"; fail "the file list differs (- wanted, + packaged)"; }

lintian --fail-on error "$deb" >"$work/lintian" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$work/lintian"
[ "$lintian_status" = 0 ] || fail "lintian reports errors (status $lintian_status)"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  timeout 20 "$root/usr/games/bolvane" --version)
[ "$answer" = "bolvane $version" ] || fail "the installed game answers '$answer' to --version"
zcat "$root/usr/share/doc/bolvane/changelog.gz" | head -n 1 | grep -qF "bolvane ($version)" ||
  fail "the changelog's newest entry is not $version"
grep -m 1 '<release ' "$root/usr/share/metainfo/$app.metainfo.xml" | grep -qF "version=\"$version\"" ||
  fail "the AppStream file's newest release is not $version"
mandoc -T lint "$root/usr/share/man/man6/bolvane.6.gz" || fail "mandoc finds faults in the installed manual page"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo PASS
