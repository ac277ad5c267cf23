#!/usr/bin/env bash
# Builds the game for the browser (Emscripten, WebGL 2) into build/web/site: meldheap.html with its
# script, WebAssembly and packed data. The libraries come from a prefix built once per machine
# (scripts/web-prefix.sh).
#
#   scripts/web.sh                  build
#   scripts/web.sh --serve [PORT]   build, then serve it on http://127.0.0.1:PORT/ (default 8080)
#   JOBS=N                          parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --serve)
            serve=true
            if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi
            ;;
        *) echo "web.sh: unknown argument $1 (expected --serve [PORT])" >&2; exit 2 ;;
    esac
    shift
done
source scripts/web-env.sh
jobs=${JOBS:-$(nproc)}
prefix=$(JOBS=$jobs scripts/web-prefix.sh)
mkdir -p build/web
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/build/web/site" >build/web/configure.log 2>&1 ||
    { cat build/web/configure.log >&2; exit 1; }
cmake --build build/web -j"$jobs" --target meldheap
site=build/web/site
echo "web: $(du -ch "$site"/meldheap.{html,js,wasm,data} | tail -1 | cut -f1) in $site"
if $serve; then
    exec node scripts/web-serve.mjs "$site" --port "$port"
fi
