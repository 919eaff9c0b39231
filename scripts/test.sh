#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless. Runs the suite
# twice: a normal build, then one with the address and undefined-behaviour
# sanitizers (skip that with FAIRLARK_NO_SANITIZE=1). FAIRLARK_JOBS sets how
# many jobs build and test at once (default: one per processor).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev

export QT_QPA_PLATFORM=offscreen

run_suite() {
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build" -j "$(jobs)"
    ctest --test-dir "$build" --output-on-failure -j "$(jobs)" --timeout 300
}

# Warnings are errors here: this is the command CI runs. The benchmarks are
# built too (not run), so that they keep up with the code they measure.
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAIRLARK_WERROR=ON -DFAIRLARK_BENCHMARKS=ON
if [ "${FAIRLARK_NO_SANITIZE:-0}" != 1 ]; then
    # Leaks are checked; what the platform libraries keep for the life of the
    # process is suppressed by name.
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DFAIRLARK_SANITIZE=ON -DFAIRLARK_WERROR=ON
fi
