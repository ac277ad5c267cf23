# Sourced by the web scripts: installs Emscripten and the tools the web build needs when missing, and sets
# up its environment. Sets $prefix (the dependency prefix) and exports what emcc needs.
scripts/deps.sh emscripten tcl dpkg-dev

prefix=${MELDHEAP_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/meldheap/web-prefix}
# Emscripten needs Debian's acorn, and a writable copy of its frozen package cache.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$prefix-emcache"
export EM_FROZEN_CACHE=
if [ ! -f "$EM_CACHE/.copied" ]; then
    rm -rf "$EM_CACHE"
    mkdir -p "$(dirname "$EM_CACHE")"
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.copied"
fi
