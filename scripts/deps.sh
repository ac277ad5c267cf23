#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and headless screenshots need. Safe to run often:
# it only asks apt for what is missing. `scripts/deps.sh fuzz` adds what the fuzz build needs; other
# arguments name further packages (the web build's tools).
set -euo pipefail

# The compiler and CMake; the libraries the build links; the fonts the game draws with; Mesa's
# offscreen GL and GLES for screenshots and the GL tests; Xvfb for the test of a real X11 window; the
# tools that make and check the Debian package; fontTools, which cuts the fonts the browser build packs.
packages=(
  build-essential cmake
  dpkg-dev file desktop-file-utils appstream
  libsdl2-dev libbullet-dev nlohmann-json3-dev libfreetype-dev libstb-dev
  libglm-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  fonts-wqy-microhei fonts-noto-core libgl1-mesa-dri libegl1 libgles2 xvfb xauth python3-fonttools
)
for extra in "$@"; do
  if [ "$extra" = fuzz ]; then
    # Debian's clang with its libFuzzer and sanitizer runtimes.
    packages+=(clang libclang-rt-14-dev)
  else
    packages+=("$extra")
  fi
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  as_root=(sudo)
else
  echo "deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "deps: run this script as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
