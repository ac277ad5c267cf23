#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target meldheap
exec build/release/app/meldheap "$@"
