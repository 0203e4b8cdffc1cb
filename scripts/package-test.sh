#!/usr/bin/env bash
# Makes the Debian package of a build and checks it the way a fresh machine
# would meet it: the package installs with dpkg into a throwaway root, the
# installed desktop entry and metainfo validate, the installed game plays a
# few screens headless from there (finding its texts, cards and fonts), and
# removing the package leaves none of its files behind.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build_dir="$(cd "${ZELVI_BUILD_DIR:-build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
echo "Package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends

# Every dependency is a package of the archive this machine installs from.
apt-get install --simulate --no-install-recommends "$deb" >"$work/simulate.log" 2>&1 ||
  { cat "$work/simulate.log"; echo "the package's dependencies cannot be met"; exit 1; }

# A root of its own with an empty package database. Its dependencies are
# the host's (the program runs on the host's libraries and fonts).
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# --force-not-root: a machine that runs the tests as a user installs into the
# throwaway root as that user.
dpkg_root=(dpkg --root="$root" --force-depends --force-script-chrootless --force-not-root --log=/dev/null)
"${dpkg_root[@]}" --install "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
files="$(dpkg --root="$root" --listfiles zelvi)"

for expected in usr/bin/zelvi usr/share/applications/com.zelvi.game.desktop \
                usr/share/metainfo/com.zelvi.game.metainfo.xml \
                usr/share/icons/hicolor/scalable/apps/com.zelvi.game.svg \
                usr/share/icons/hicolor/48x48/apps/com.zelvi.game.png \
                usr/share/icons/hicolor/256x256/apps/com.zelvi.game.png; do
  [ -f "$root/$expected" ] || { echo "not installed: /$expected"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/com.zelvi.game.desktop"
appstream-util validate-relax --nonet "$root/usr/share/metainfo/com.zelvi.game.metainfo.xml" >/dev/null
icon_size="$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/48x48/apps/com.zelvi.game.png")"
[ "$icon_size" = 48x48 ] || { echo "the 48 px icon is $icon_size"; exit 1; }

# The installed game, started away from the source tree.
mkdir -p "$work/run"
(cd "$work/run" &&
  "$root/usr/bin/zelvi" --headless --data-dir "$work/data" --script "$source_dir/packaging/installed.zscript" \
    >"$work/run.log" 2>&1) || { cat "$work/run.log"; echo "the installed game failed its script"; exit 1; }
if grep -E 'font|Font' "$work/run.log" | grep -q 'error'; then
  cat "$work/run.log"; echo "the installed game did not find its fonts"; exit 1
fi
# Texts were drawn: anti-aliased letters give hundreds of colours, a screen
# of empty boxes a handful.
colours="$(identify -format '%k' "$work/run/shots/installed.png")"
[ "$colours" -gt 100 ] || { echo "the installed game's screen has only $colours colours"; exit 1; }

"${dpkg_root[@]}" --remove zelvi >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
while IFS= read -r path; do
  if [ -f "$root$path" ]; then echo "left behind after removal: $path"; exit 1; fi
done <<<"$files"
echo "Package test passed: installed, validated, played headless, removed"
