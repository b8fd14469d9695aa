#!/usr/bin/env bash
# Builds the game as a web page in build/web/page/ (page, script, WebAssembly, data, app manifest,
# icons, service worker). With --serve it then serves the page on 127.0.0.1 (web/serve.py: only the
# page's files, compressed where the browser takes it) and prints the address; with --test it runs
# the browser test (tests/web/page_test.mjs: headless Chromium, screenshots in build/web-test/shots/).
#
# Installs the Debian packages it misses (emscripten and the tools below), fetches the Debian source
# packages of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and pugixml once into the dependency
# dir (QBP_WEB_DEPS_DIR, default build/web-deps/) and builds them there as static WebAssembly
# libraries; a dir that already holds them is only read, so several checkouts can share one. The
# source packages come through a private sources list and lists directory under its apt/: the
# machine's apt configuration is never changed. Incremental: a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# A relative dependency dir is taken from where the script was started.
deps=${QBP_WEB_DEPS_DIR:-$root/build/web-deps}
case $deps in /*) ;; *) deps=$PWD/$deps ;; esac
cd "$root"

serve=0
test=0
port=${QBP_WEB_PORT:-8080}
for arg in "$@"; do
    case $arg in
    --serve) serve=1 ;;
    --test) test=1 ;;
    --help | -h)
        echo "usage: bash scripts/web.sh [--serve | --test]"
        echo "  QBP_WEB_PORT sets the port (default 8080); QBP_WEB_DEPS_DIR the dependency dir (default build/web-deps)"
        exit 0
        ;;
    *)
        echo "web.sh: unknown option $arg" >&2
        exit 2
        ;;
    esac
done

jobs=${QBP_WEB_JOBS:-${QBP_JOBS:-$(nproc)}}
prefix=$deps/prefix

# The native build makes the resource root (pictures, fonts, sounds) the page loads.
bash scripts/deps.sh
bash scripts/deps.sh --list scripts/web-packages.txt

# Debian's emscripten finds its JavaScript modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- source packages ------------------------------------------------------------------------------

# A private apt: the machine's binary sources turned into source entries, with its own lists and cache.
private_apt() {
    local dir=$deps/apt
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    : >"$dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$dir/sources.list"
    fi
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    apt_options=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Debug::NoLocking=1")
    # As root, apt downloads through its _apt user, which cannot enter a private folder.
    [ "$(id -u)" -ne 0 ] || apt_options+=(-o "APT::Sandbox::User=root")
}

# fetch PACKAGE: unpacks the source package into $deps/src/PACKAGE (once).
apt_updated=0
fetch() {
    local package=$1 dest=$deps/src/$1
    [ -f "$dest/.unpacked" ] && return 0
    if [ $apt_updated -eq 0 ]; then
        private_apt
        echo "== web: reading the source package lists"
        apt-get "${apt_options[@]}" update -q
        apt_updated=1
    fi
    echo "== web: fetching the source package $package"
    rm -rf "$dest" "$deps/download/$package"
    mkdir -p "$deps/download/$package" "$deps/src"
    (cd "$deps/download/$package" && apt-get "${apt_options[@]}" source -q "$package")
    local unpacked
    unpacked=$(find "$deps/download/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$unpacked" ] || {
        echo "web.sh: the source package $package did not unpack" >&2
        exit 1
    }
    mv "$unpacked" "$dest"
    rm -rf "$deps/download/$package"
    touch "$dest/.unpacked"
}

# build PACKAGE CMAKE-ARGS...: builds and installs it into $deps/prefix (once).
build() {
    local package=$1
    shift
    local stamp=$deps/stamps/$package
    [ -f "$stamp" ] && return 0
    fetch "$package"
    echo "== web: building $package for WebAssembly"
    rm -rf "$deps/build/$package"
    emcmake cmake -S "$deps/src/$package" -B "$deps/build/$package" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ "$@" >"$deps/logs/$package.configure.log" 2>&1 ||
        {
            tail -n 40 "$deps/logs/$package.configure.log" >&2
            exit 1
        }
    cmake --build "$deps/build/$package" -j "$jobs" >"$deps/logs/$package.build.log" 2>&1 || {
        tail -n 40 "$deps/logs/$package.build.log" >&2
        exit 1
    }
    cmake --install "$deps/build/$package" >>"$deps/logs/$package.build.log" 2>&1
    mkdir -p "$deps/stamps"
    touch "$stamp"
}

mkdir -p "$deps/logs"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
build pugixml -DPUGIXML_BUILD_TESTS=OFF
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF

# ---- the page -------------------------------------------------------------------------------------

echo "== web: the page's resource root and icons (native asset build)"
if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
elif ! grep -q '^build qbp_web_assets:' build/release/build.ninja; then
    # Configured before the tools it needs were installed.
    cmake build/release >/dev/null
fi
cmake --build build/release -j "$jobs" --target qbp_web_assets

echo "== web: building the page"
web_assets=$root/build/release/web-assets
# Configured again when the dependency dir or the resource root changed since the last run.
if [ ! -f build/web/build.ninja ] || ! grep -qxF "QBP_WEB_DEPS:PATH=$prefix" build/web/CMakeCache.txt ||
    ! grep -qxF "QBP_ASSET_ROOT:PATH=$web_assets/root" build/web/CMakeCache.txt; then
    emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQBP_WEB_DEPS="$prefix" \
        -DQBP_ASSET_ROOT="$web_assets/root" -DQBP_WEB_ICONS="$web_assets"
fi
cmake --build build/web -j "$jobs"
echo "The page is build/web/page/index.html (with index.js, index.wasm, index.data, sw.js and the manifest)."

if [ $test -eq 1 ]; then
    echo "== web: the page in headless Chromium"
    # The test's node packages are pinned by tests/web/package-lock.json and kept in build/web-test/.
    if ! command -v npm >/dev/null; then
        sudo_cmd=()
        [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nodejs npm
    fi
    mkdir -p build/web-test
    if ! cmp -s tests/web/package-lock.json build/web-test/package-lock.json ||
        [ ! -d build/web-test/node_modules/puppeteer-core ]; then
        cp tests/web/package.json tests/web/package-lock.json build/web-test/
        (cd build/web-test && npm ci --no-audit --no-fund --loglevel=error)
    fi
    rm -rf build/web-test/shots
    # Beside its node_modules, where node's module resolution finds them.
    cp tests/web/page_test.mjs build/web-test/
    node build/web-test/page_test.mjs build/web/page build/web-test/shots
fi

if [ $serve -eq 1 ]; then
    exec python3 web/serve.py --port "$port" build/web/page
fi
