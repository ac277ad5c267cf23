#!/usr/bin/env bash
# Installs a build into a fresh prefix and plays the game from there the way a desktop would start it:
# from the menu entry's Exec line, in a clean environment, in a folder far from the source tree. Then
# checks the menu entry, the icons and the AppStream data. Usage: InstalledGame.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The PNG's width and height from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# Runs the installed game with nothing of the caller's environment but what a desktop session gives.
run_game() {
    local log=$1
    shift
    (cd "$work/elsewhere" &&
        env -i HOME="$work/home" PATH="$prefix/bin:/usr/bin:/bin" MESA_SHADER_CACHE_DISABLE=true \
            "${extra_env[@]}" "$@") >"$log.out" 2>"$log"
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    exit 1
}
mkdir -p "$work/home" "$work/elsewhere"

shopt -s nullglob
desktops=("$prefix"/share/applications/*.desktop)
metainfos=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#desktops[@]} -eq 1 ] || fail "expected one desktop entry, found ${#desktops[@]}"
[ ${#metainfos[@]} -eq 1 ] || fail "expected one metainfo file, found ${#metainfos[@]}"
[ "$failures" -eq 0 ] || exit 1
desktop=${desktops[0]}
metainfo=${metainfos[0]}

# The menu entry's command, as a launcher would run it (it takes no field codes).
read -r -a exec_line < <(sed -n 's/^Exec=//p' "$desktop")
[ "${exec_line[0]:-}" = meldheap ] || fail "Exec= should start meldheap from the PATH, has '${exec_line[*]:-}'"

extra_env=()
if run_game "$work/headless.log" "${exec_line[@]}" --headless --frames 60; then
    grep -qxF "[info] assets: $prefix/share/meldheap" "$work/headless.log" ||
        fail "the installed game did not take its assets from $prefix/share/meldheap: $(grep 'assets:' "$work/headless.log")"
    ! grep -E "not found|no font found" "$work/headless.log" || fail "the installed game is missing files"
else
    fail "headless run exited with $?: $(tail -5 "$work/headless.log")"
fi

# Mesa's driver leaks a little per context, which is not the game's to fix.
extra_env=(SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0)
if run_game "$work/shot.log" "${exec_line[@]}" --screenshot "$work/elsewhere/shot.png" --frames 60; then
    [ "$(png_size "$work/elsewhere/shot.png")" = 1080x1920 ] || fail "screenshot is not a 1080 x 1920 PNG"
    ! grep -E "not found|no font found" "$work/shot.log" || fail "the installed game is missing files"
else
    fail "screenshot run exited with $?: $(tail -5 "$work/shot.log")"
fi

# An explicit assets folder still wins over the installed one.
cp -r "$prefix/share/meldheap" "$work/own-assets"
extra_env=(MELDHEAP_ASSETS="$work/own-assets")
run_game "$work/override.log" meldheap --headless --frames 60 || fail "run with MELDHEAP_ASSETS failed"
grep -qxF "[info] assets: $work/own-assets" "$work/override.log" || fail "MELDHEAP_ASSETS was not used"

desktop-file-validate "$desktop" >"$work/desktop.txt" 2>&1 || true
[ ! -s "$work/desktop.txt" ] || fail "desktop-file-validate: $(cat "$work/desktop.txt")"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.txt")"

# What the menu entry and the AppStream data name must be installed under those names.
id=$(basename "$metainfo" .metainfo.xml)
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "desktop entry $(basename "$desktop") is not named after $id"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "no $size px icon at $png"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
        fail "$png is $(png_size "$png"), not ${size}x${size}"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed game runs from $prefix; desktop entry, icons and AppStream data are valid"
