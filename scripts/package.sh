#!/usr/bin/env bash
# Builds the release build and packs it as a Debian package in build/release/packages; prints what the
# package holds and what it depends on. scripts/install-deb.sh installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-$(nproc)}" --target meldheap meldheap_icon_set
rm -rf build/release/packages
cpack --config build/release/CPackConfig.cmake -G DEB -B build/release/packages
deb=$(ls build/release/packages/meldheap_*.deb)
echo "package: $deb"
dpkg-deb --contents "$deb"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"
