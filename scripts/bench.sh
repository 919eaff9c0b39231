#!/usr/bin/env bash
# Installs what is missing, builds the club benchmark (Release) and runs it.
# Without arguments it runs the figures that count, BM_PassesOverPlainRead,
# five times and shows their median (and mean and spread); arguments replace
# that and go to the benchmark, e.g. --benchmark_filter=FullPassSteps.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(jobs)" --target bench_club
if [ $# -eq 0 ]; then
    set -- --benchmark_filter=OverPlainRead --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
"$build/bench/bench_club" "$@"
