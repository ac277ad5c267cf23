#!/usr/bin/env bash
# Installs the Debian package that scripts/package.sh made (building it first when there is none), so
# `meldheap` is on the PATH and in the application menu. `apt remove meldheap` takes it away again.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
debs=(build/release/packages/meldheap_*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    scripts/package.sh >/dev/null
    debs=(build/release/packages/meldheap_*.deb)
fi
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
# apt wants a path with a slash to take a file rather than a package name.
"${as_root[@]}" apt-get install -y "$(realpath "${debs[0]}")"
echo "installed: $(command -v meldheap)"
