#!/usr/bin/env bash
# Installs what is missing, builds the club benchmark (Release) and runs it.
# Extra arguments go to the benchmark, e.g. --benchmark_filter=PassOver.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(jobs)" --target bench_club
"$build/bench/bench_club" "$@"
