#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on a data folder.
#   scripts/run.sh [DATA_FOLDER]      (default: ~/Fairlark)
# Without a display it runs the program under Xvfb, saves a screenshot of the
# main window and prints where it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless=1
fi
extra=()
[ $headless -eq 1 ] && extra=(xvfb xauth x11-utils imagemagick)
ensure_packages "${BUILD_PACKAGES[@]}" "${extra[@]}"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(jobs)"

# The program makes the folder its working directory, creating it and giving
# it the delivered course catalogue when it has none; it is made here already
# so that the screenshot has a place.
data="${1:-$HOME/Fairlark}"
mkdir -p "$data"
data="$(cd "$data" && pwd)"

if [ $headless -eq 0 ]; then
    exec "$build/fairlark" "$data"
fi

shot="$data/fairlark-main-window.png"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" "$3" & pid=$!
    # Wait for the main window to be mapped, then give it a moment to paint.
    for _ in $(seq 1 100); do
        xwininfo -root -tree 2>/dev/null | grep "\"Fairlark for Windows\"" | grep -qv " 1x1+" && break
        sleep 0.1
    done
    sleep 1.5
    # The screen is black but for the window: trimming leaves the window.
    import -window root -trim +repage "$2"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
' _ "$build/fairlark" "$shot" "$data"
if [ ! -s "$shot" ]; then
    echo "The program did not show its main window under Xvfb." >&2
    exit 1
fi
echo "No display here: the program ran under Xvfb in $data."
echo "Screenshot of the main window: $shot"
