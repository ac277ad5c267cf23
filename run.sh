#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Arguments go to the game and
# are read from the folder it was started in; the build's own output goes to stderr, so stdout is the
# game's (the driver's answers).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh" >&2
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j"$(nproc)" --target meldheap) >&2
exec "$root/build/release/app/meldheap" "$@"
