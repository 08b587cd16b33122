#!/usr/bin/env bash
# Makes the Debian package of a build and checks it: the files it must hold (every
# resource the build has among them), its dependencies, the menu entry and the
# metainfo, then unpacks it into a temporary root and runs the game and the level
# checker from there, with nothing but the unpacked files to find resources in.
#   packaging/check_package.sh build/release
set -uo pipefail
build=$(cd "${1:?usage: check_package.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
faults=0
fault() {
  echo "package: $*"
  faults=$((faults + 1))
}

cd "$build" || exit 1
rm -f sugartide_*.deb
if ! log=$(cpack -G DEB 2>&1); then
  echo "$log"
  echo "package: cpack failed"
  exit 1
fi
deb=$(ls sugartide_*.deb)
root=$(mktemp -d "${TMPDIR:-/tmp}/sugartide-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/fs" || exit 1
fs=$root/fs
echo "package: $deb, $(du -k "$deb" | cut -f1) kB, $(dpkg-deb -c "$deb" | grep -vc '/$') files"

# The files a desktop and Debian look for.
for f in usr/games/sugartide usr/bin/sugartide-sim usr/bin/sugartide-levelcheck \
  usr/share/applications/sugartide.desktop usr/share/metainfo/com.sugartide.game.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/sugartide.svg \
  usr/share/man/man6/sugartide.6.gz usr/share/man/man1/sugartide-sim.1.gz \
  usr/share/man/man1/sugartide-levelcheck.1.gz usr/share/doc/sugartide/copyright \
  usr/share/doc/sugartide/changelog.gz \
  usr/share/sugartide/config/configure.json; do
  [ -s "$fs/$f" ] || fault "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$fs/usr/share/icons/hicolor/${size}x${size}/apps/sugartide.png" ] || fault "missing the ${size}px icon"
done
# Every resource of the source tree and of what the build made, whatever the
# generators add.
for tree in "$source_dir/assets/Resources" "$build/generated/Resources"; do
  while IFS= read -r f; do
    cmp -s "$tree/$f" "$fs/usr/share/sugartide/Resources/$f" || fault "resource $f missing or different"
  done < <(cd "$tree" && find . -type f | sed 's|^\./||')
done
# Nothing but the game's own places.
unexpected=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' |
  grep -vE '^\./usr/(games/sugartide|bin/sugartide-(sim|levelcheck)|share/(sugartide|applications|metainfo|icons/hicolor|man/man[16]|doc/sugartide)/)')
[ -z "$unexpected" ] || fault "unexpected files: $unexpected"
for f in "$fs"/usr/games/* "$fs"/usr/bin/*; do
  readelf -d "$f" | grep -qE 'RPATH|RUNPATH' && fault "$(basename "$f") has a library path into the build"
done

# Runtime libraries from the dependency scan, no build-only packages.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
# libcurl4: the backend and social clients speak HTTP through it.
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || fault "Depends lacks $lib"
done
grep -q -- '-dev$' <<<"$names" && fault "Depends names a build-only package"
version=$(sed -n 's/^project(SugarTide VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fault "the package version is not the project's ($version)"
zcat "$fs/usr/share/doc/sugartide/changelog.gz" | head -1 | grep -qF "sugartide ($version)" ||
  fault "packaging/changelog has no entry for $version on top"

# Every third-party licence shipped is in the copyright file.
while IFS= read -r licence; do
  grep -qxF "Resources/$licence" "$fs/usr/share/doc/sugartide/copyright" || fault "copyright lacks $licence"
done < <(cd "$fs/usr/share/sugartide/Resources" && find . -name '*.copyright' | sed 's|^\./||')
grep -q "Bitstream Vera" "$fs/usr/share/doc/sugartide/copyright" || fault "copyright lacks the DejaVu licence"

desktop-file-validate "$fs/usr/share/applications/sugartide.desktop" || fault "the desktop entry does not validate"
appstreamcli validate --no-net "$fs/usr/share/metainfo/com.sugartide.game.metainfo.xml" >"$root/appstream.log" 2>&1 ||
  { cat "$root/appstream.log"; fault "the metainfo does not validate"; }
zcat "$fs/usr/share/man/man1/sugartide-sim.1.gz" | grep -q '^\.SH OPTIONS' || fault "the simulator's man page has no options"

# The unpacked programs find the unpacked resources: the game draws the same first
# frames as the build did for its screenshot, and writes the player's data where
# XDG says; the level checker checks the unpacked levels.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$root/data HOME=$root/home
unset SUGARTIDE_RESOURCES
"$fs/usr/games/sugartide" --headless --level 1 --frames 300 --seed 3 --size 720x1280 \
  --screenshot "$root/level-1.png" >"$root/game.log" 2>&1 || { cat "$root/game.log"; fault "the unpacked game failed"; }
cmp -s "$root/level-1.png" "$build/packaging/screenshots/level-1.png" ||
  fault "the unpacked game drew level 1 unlike the build (resources missing?)"
# The menu entry's command, as the desktop starts it (with a frame limit).
exec_line=$(sed -n 's/^Exec=//p' "$fs/usr/share/applications/sugartide.desktop")
[ -x "$fs/usr/games/$exec_line" ] || fault "the menu entry starts '$exec_line', which is not in /usr/games"
"$fs/usr/games/$exec_line" --frames 30 >"$root/window.log" 2>&1 || { cat "$root/window.log"; fault "the menu entry's command failed"; }
[ -s "$root/data/sugartide/cookie.dat" ] || fault "the player's data is not in \$XDG_DATA_HOME/sugartide"
check=$("$fs/usr/bin/sugartide-levelcheck" 2>&1) || { echo "$check"; fault "the unpacked level checker failed"; }
grep -q "checked in $fs/usr/share/sugartide/Resources/Levels, 0 faults" <<<"$check" ||
  fault "the unpacked level checker did not check the unpacked levels: $check"

[ "$faults" = 0 ] && echo "package: contents, validation and the unpacked game are sound"
exit $((faults > 0))
