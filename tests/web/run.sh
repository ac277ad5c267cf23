#!/usr/bin/env bash
# The browser test: the web build (scripts/web.sh) played in Debian's headless Chromium through
# playwright-core, next to the native build's screenshot. Builds what is missing: the web build (and
# its dependency prefix), the native game, playwright-core in build/web/node.
#
#   tests/web/run.sh [NATIVE_BUILD_DIR]     (default build/release, which CI builds for the package)
set -euo pipefail
cd "$(dirname "$0")/../.."
native_dir=${1:-build/release}
scripts/deps.sh chromium
started=$(date +%s)
scripts/web.sh
built=$(date +%s)
if [ ! -x "$native_dir/app/meldheap" ]; then
    [ "$native_dir" = build/release ] || { echo "run.sh: no game at $native_dir/app/meldheap" >&2; exit 1; }
    cmake --preset release >/dev/null
    cmake --build --preset release -j"${JOBS:-$(nproc)}" --target meldheap
fi
node_dir=build/web/node
# Exactly the locked version, checked against the lock file's hash.
if [ ! -f "$node_dir/node_modules/playwright-core/package.json" ] ||
   ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json"; then
    mkdir -p "$node_dir"
    cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund --silent)
fi
export MELDHEAP_SITE=$PWD/build/web/site
export MELDHEAP_NATIVE=$(realpath "$native_dir/app/meldheap")
export MELDHEAP_OUT=$PWD/build/web/test-output
export PLAYWRIGHT=$PWD/$node_dir/node_modules/playwright-core
status=0
node --test --test-reporter=spec tests/web/ || status=$?
echo "web: build $((built - started)) s, browser test $(($(date +%s) - built)) s"
exit $status
