#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) and runs one.
#   scripts/bench.sh                 the club's figures that count (BM_PassesOverPlainRead), five times, median
#   scripts/bench.sh NAME [ARGS...]  bench_NAME (club, posting, reports, history, ...) with its ratio counters;
#                                    ARGS go to the benchmark, e.g. --benchmark_filter=FullPassSteps
#   scripts/bench.sh whs [ARGS...]   the World Handicap System's whole record against one classic index (bench_trend)
#   scripts/bench.sh startup         the program started to its main window, time and resident memory, against a
#                                    bare Qt window with a menu bar, four menus and a label (bench_startup)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(jobs)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
name=club
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
    name="$1"
    shift
fi
filter=()
if [ "$name" = whs ]; then
    name=trend
    filter=(--benchmark_filter=Whs)
fi
if [ $# -eq 0 ] && [ "$name" != startup ]; then
    if [ "$name" = club ]; then
        set -- --benchmark_filter=OverPlainRead
    fi
    set -- "$@" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
"$build/bench/bench_$name" "${filter[@]}" "$@"
