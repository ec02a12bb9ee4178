#!/usr/bin/env bash
# The default install of a build folder: the usual layout of a Linux game, the
# desktop entry and metainfo that their validators accept, no developer files,
# and a program that still finds its pack after the whole prefix is moved.
#   tests/install/install-layout.sh BUILD
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# A check that needs a tool from a package: skipped with the reason, or a
# failure where TW_REQUIRE_PACKAGES is set (CI installs every package).
missing_tool() {
  if [ -n "${TW_REQUIRE_PACKAGES:-}" ]; then fail "$1 is not installed ($2)"; else echo "skipped: $1 is not installed ($2)"; fi
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
cd "$work/prefix" || exit 1
libdir=$(ls -d lib*/tilewarden 2>/dev/null | head -1)

expect=(bin/tilewarden share/tilewarden/demo.tw share/tilewarden/Texture/Logo.png
        share/applications/org.tilewarden.TileWarden.desktop
        share/metainfo/org.tilewarden.TileWarden.metainfo.xml share/man/man6/tilewarden.6.gz
        share/doc/tilewarden/LICENSE share/doc/tilewarden/CREDITS.md share/doc/tilewarden/CHANGELOG.md
        share/doc/tilewarden/copyright share/doc/tilewarden/changelog.gz)
[ -e "$build/libtilewarden_window.so" ] && expect+=("$libdir/libtilewarden_window.so")
if [ -d "$build/icons" ]; then
  for n in 16 22 24 32 48 64 128 256 512; do
    expect+=("share/icons/hicolor/${n}x${n}/apps/org.tilewarden.TileWarden.png")
  done
fi
for f in "${expect[@]}"; do [ -f "$f" ] || fail "$f is not installed"; done
[ -x bin/tilewarden ] || fail "bin/tilewarden is not a program"
# What only developers need stays in the `library` component.
for f in $(find . \( -name '*.a' -o -name '*.h' -o -name 'libtilewarden_jni.so' -o -name 'respack.stamp' \) -print); do
  fail "$f is in the default install"
done
[ -e libexec ] && fail "libexec/ is still used"
[ -e include ] && fail "include/ is in the default install"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate share/applications/org.tilewarden.TileWarden.desktop || fail "desktop-file-validate"
else
  missing_tool desktop-file-validate desktop-file-utils
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net share/metainfo/org.tilewarden.TileWarden.metainfo.xml >"$work/as.log" 2>&1 \
    || { cat "$work/as.log"; fail "appstreamcli validate"; }
else
  missing_tool appstreamcli appstream
fi
gzip -t share/man/man6/tilewarden.6.gz || fail "the manual page is not gzip"

# Moved as a whole, the program still finds its pack (and its demo).
mv "$work/prefix" "$work/moved"
out=$(cd "$work" && env -u TW_RESOURCE_DIR "$work/moved/bin/tilewarden" --demo 2>"$work/demo.err")
rc=$?
[ $rc -eq 0 ] || { cat "$work/demo.err"; fail "the moved program's demo ended with $rc"; }
echo "$out" | grep -q "game, level 1" ||
  { tail -20 "$work/demo.err"; fail "the moved program's demo played no level: $out"; }
grep -q "missing resource" "$work/demo.err" && fail "the moved program misses resources: $(grep -m3 'missing resource' "$work/demo.err")"

# The developers' component holds the libraries and their headers.
cmake --install "$build" --prefix "$work/dev" --component library >/dev/null 2>&1 || fail "--component library"
ls "$work"/dev/lib*/libgame.a >/dev/null 2>&1 || fail "the library component has no libgame.a"
[ -f "$work/dev/include/tilewarden/engine/Director.h" ] || fail "the library component has no engine headers"

[ $fails -eq 0 ] && echo "install layout: ok"
exit $((fails > 0))
