#!/usr/bin/env bash
# Builds the Debian package of the game, build/package/quill-block-puzzle_VERSION_ARCH.deb, from the
# optimised build (CPack's DEB generator over the build's install rules; packaging/).
# With --test it then checks the package: lintian finds no error, the package's dependencies are
# installed on this machine, and in a scratch root (not this machine's own) dpkg installs it, the
# installed program says its version and the bot plays a headless game on the installed resources,
# and dpkg removes it again leaving nothing behind.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
test_package=false
[ "${1:-}" = --test ] && test_package=true
bash scripts/deps.sh

jobs=${QBP_JOBS:-$(nproc)}
build=build/release
out=$root/build/package
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$jobs" --target quill-block-puzzle qbp_assets qbp_package_files
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/quill-block-puzzle_*.deb)
echo "package: $deb"
$test_package || exit 0

fail() { echo "package test: $*" >&2; exit 1; }

echo "== lintian"
# Lintian prefers not to run as root (CI does); its verdict is the same.
lintian --fail-on error --allow-root --tag-display-limit 0 "$deb" || fail "lintian reports errors"

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in *libsdl2-2.0-0*) ;; *) fail "no dependency on SDL found: $depends" ;; esac
# Each dependency (one of its alternatives) is installed here at a version that satisfies it.
IFS=',' read -ra clauses <<< "$depends"
for clause in "${clauses[@]}"; do
    met=false
    IFS='|' read -ra alternatives <<< "$clause"
    for alternative in "${alternatives[@]}"; do
        name=$(echo "$alternative" | sed 's/(.*//' | xargs)
        wanted=$(echo "$alternative" | sed -n 's/.*(\(.*\)).*/\1/p')
        version=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || true)
        [ -n "$version" ] || continue
        if [ -z "$wanted" ] || dpkg --compare-versions "$version" ${wanted%% *} "${wanted#* }"; then
            met=true
        fi
    done
    $met || fail "dependency not met on this machine: $clause"
done

echo "== install, run and remove in a scratch root"
scratch=$(mktemp -d /tmp/qbp-package-root.XXXXXX)
trap 'rm -rf "$scratch" "$scratch.log"' EXIT
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status"
# The scratch root's own database knows none of the libraries: they are this machine's, checked
# above, and the program finds them here since it runs outside the root.
dpkg_scratch=(dpkg --root="$scratch" --log=/dev/null --force-depends --force-not-root)
"${dpkg_scratch[@]}" -i "$deb" > "$scratch.log" 2>&1 || { cat "$scratch.log"; fail "dpkg -i failed"; }
program=$scratch/usr/bin/quill-block-puzzle
[ -x "$program" ] || fail "no program at /usr/bin/quill-block-puzzle"
for file in usr/share/quill-block-puzzle/assets/hd_textures/block_marl_ui_0.plist \
            usr/share/applications/org.quillblockpuzzle.QuillBlockPuzzle.desktop \
            usr/share/metainfo/org.quillblockpuzzle.QuillBlockPuzzle.metainfo.xml \
            usr/share/icons/hicolor/256x256/apps/quill-block-puzzle.png \
            usr/share/man/man6/quill-block-puzzle.6.gz usr/share/doc/quill-block-puzzle/copyright; do
    [ -f "$scratch/$file" ] || fail "not installed: /$file"
done
version=$(dpkg-deb -f "$deb" Version)
said=$("$program" --version)
[ "$said" = "quill-block-puzzle $version" ] || fail "--version says \"$said\", the package is $version"
echo "$said"
# The installed program finds its resources only in its own prefix (never a build tree's).
played=$("$program" --headless --autoplay --seed 7 --seconds 120 --data-dir "$scratch/tmp/data" \
    --screenshot-dir "$scratch/tmp/frames" --screenshot-every 7200) || fail "the installed program's game failed"
echo "$played" | tail -n 3
ls "$scratch/tmp/frames"/*.png >/dev/null 2>&1 || fail "the installed program saved no frame"
rm -rf "$scratch/tmp"
"${dpkg_scratch[@]}" -r quill-block-puzzle > "$scratch.log" 2>&1 || { cat "$scratch.log"; fail "dpkg -r failed"; }
left=$(find "$scratch" -path "$scratch/var" -prune -o ! -type d -print)
[ -z "$left" ] || fail "files left after dpkg -r: $left"
left=$(find "$scratch/usr" -mindepth 1 2>/dev/null || true)
[ -z "$left" ] || fail "folders left after dpkg -r: $left"
echo "== package test passed"
