#!/usr/bin/env bash
# Builds the libraries of the web build once per machine into a prefix and prints its path: SDL2, Bullet
# and FreeType from Debian's source packages with Emscripten, SQLite from its source package's
# amalgamation, and the header-only libraries from their -dev packages. A prefix whose stamp matches this
# recipe is reused as it is; anything else is rebuilt from scratch.
#
#   scripts/web-prefix.sh            build if missing, print the prefix
#   MELDHEAP_WEB_PREFIX=DIR          where it lives (default ~/.cache/meldheap/web-prefix)
#   JOBS=N                           parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

# Bump when the recipe changes: a prefix with another stamp is rebuilt.
recipe=5
stamp="$prefix/.recipe"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "$prefix"
    exit 0
fi

jobs=${JOBS:-$(nproc)}
say() { echo "web-prefix: $*" >&2; }
started=$(date +%s)

rm -rf "$prefix"
mkdir -p "$prefix/lib" "$prefix/include"
work=$(mktemp -d "${TMPDIR:-/tmp}/meldheap-web-src.XXXXXX")
# apt fetches as the _apt user where it can: let it write where the packages land.
chmod 755 "$work"
chown _apt "$work" 2>/dev/null || true
list=/etc/apt/sources.list.d/meldheap-web-src.sources
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
cleanup() {
    rm -rf "$work"
    if [ -f "$list" ]; then
        "${as_root[@]}" rm -f "$list"
        "${as_root[@]}" apt-get update -qq >/dev/null 2>&1 || true
    fi
}
trap cleanup EXIT

# Source packages of the suites the machine already uses, through a deb-src list that goes again after.
say "fetching Debian source packages"
src_suites=$(apt-get indextargets --format '$(CODENAME)' 'Created-By: Packages' 2>/dev/null | sort -u | tr '\n' ' ')
main_suites=$(tr ' ' '\n' <<<"$src_suites" | grep -v -- -security | tr '\n' ' ' || true)
security_suites=$(tr ' ' '\n' <<<"$src_suites" | grep -- -security | tr '\n' ' ' || true)
{
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n' \
        "${main_suites:-bookworm bookworm-updates}"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    # Security updates live in their own archive.
    if [ -n "${security_suites// /}" ]; then
        printf '\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: %s\n' "$security_suites"
        printf 'Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
} | "${as_root[@]}" tee "$list" >/dev/null
"${as_root[@]}" apt-get update -qq
(cd "$work" && apt-get source -qq libsdl2 bullet freetype sqlite3 >/dev/null 2>&1) ||
    { say "apt-get source failed"; exit 1; }
"${as_root[@]}" rm -f "$list"
"${as_root[@]}" apt-get update -qq >/dev/null 2>&1 || true
(cd "$work" && apt-get download -qq nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev >/dev/null)
for deb in "$work"/*.deb; do dpkg -x "$deb" "$work/headers"; done
(cd "$work" && apt-get download -qq libgl-dev >/dev/null && dpkg -x libgl-dev_*.deb "$work/gl")
cp -r "$work/headers/usr/include/." "$prefix/include/"
# The GL typedefs the renderer loads its functions by; the rest of libgl-dev would shadow Emscripten's GL.
mkdir -p "$prefix/include/GL" "$prefix/include/KHR"
cp "$work/gl/usr/include/GL/glcorearb.h" "$prefix/include/GL/"
cp "$work/gl/usr/include/KHR/khrplatform.h" "$prefix/include/KHR/"
mkdir -p "$prefix/share"
cp -r "$work/headers/usr/share/cmake" "$prefix/share/" 2>/dev/null || true
[ -d "$work/headers/usr/lib" ] && cp -r "$work/headers/usr/lib/." "$prefix/lib/"
# Debian's glm config points at /usr; the prefix's copy must point at itself.
{ grep -rl /usr/include "$prefix/share" "$prefix/lib" 2>/dev/null || true; } | xargs -r sed -i "s|/usr/include|$prefix/include|g"

cmake_build() {  # name, source dir, cmake options...
    local name=$1 dir=$2 began
    shift 2
    began=$(date +%s)
    say "building $name"
    emcmake cmake -S "$dir" -B "$work/build-$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -40 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
    say "built $name in $(($(date +%s) - began)) s"
}

# Only what the game uses: a GL window, events, audio and timers (no 2D renderer, no joysticks).
cmake_build sdl2 "$(echo "$work"/libsdl2-*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF
cmake_build freetype "$(echo "$work"/freetype-*/)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build bullet "$(echo "$work"/bullet-*/)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF

# The amalgamation is made on the host (it needs tclsh), then compiled for the browser: one thread, no
# extensions, and exclusive locking so the WAL journal needs no shared memory.
say "building sqlite3"
sq=$(echo "$work"/sqlite3-*/)
(cd "$sq" && ./configure --disable-tcl >"$work/sqlite3.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$work/sqlite3.log" 2>&1) ||
    { tail -40 "$work/sqlite3.log" >&2; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$sq/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$sq/sqlite3.h" "$prefix/include/"

echo "$recipe" >"$stamp"
say "done in $(($(date +%s) - started)) s: $prefix"
echo "$prefix"
