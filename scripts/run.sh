#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   scripts/run.sh [DATA_FOLDER]
# The program finds its data folder in its own order (see fairlark --help)
# unless one is named. Without a display it runs the program under Xvfb, saves
# a screenshot of the main window beside the build and prints where it is.
# FAIRLARK_JOBS sets how many compile jobs run at once.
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
mapfile -t flags < <(release_flags)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_TESTS=OFF "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(jobs)"

# A folder named is handed on; the program creates it when it is missing.
args=()
[ $# -gt 0 ] && args=("$1")

if [ $headless -eq 0 ]; then
    exec "$build/fairlark" "${args[@]}"
fi

shot="$build/fairlark-main-window.png"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    program="$1" shot="$2"
    shift 2
    "$program" "$@" & pid=$!
    # Wait for the main window to be mapped, then give it a moment to paint.
    for _ in $(seq 1 100); do
        xwininfo -root -tree 2>/dev/null | grep "\"Fairlark for Windows\"" | grep -qv " 1x1+" && break
        sleep 0.1
    done
    sleep 1.5
    # The screen is black but for the window: trimming leaves the window.
    import -window root -trim +repage "$shot"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
' _ "$build/fairlark" "$shot" "${args[@]}"
if [ ! -s "$shot" ]; then
    echo "The program did not show its main window under Xvfb." >&2
    exit 1
fi
echo "No display here: the program ran under Xvfb."
echo "Screenshot of the main window: $shot"
