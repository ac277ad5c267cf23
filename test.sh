#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
export MESA_SHADER_CACHE_DISABLE=true
ctest --preset dev -j"$(nproc)" "$@"
