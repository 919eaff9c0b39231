#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless. Runs the suite
# twice: a normal build, then one with the address and undefined-behaviour
# sanitizers (skip that with FAIRLARK_NO_SANITIZE=1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

run_suite() {
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build" -j "$(jobs)"
    ctest --test-dir "$build" --output-on-failure -j "$(jobs)" --timeout 300
}

run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${FAIRLARK_NO_SANITIZE:-0}" != 1 ]; then
    # Qt and fontconfig keep caches for the life of the process; leak reports
    # from them say nothing about this program.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DFAIRLARK_SANITIZE=ON
fi
