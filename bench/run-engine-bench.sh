#!/usr/bin/env bash
# Builds the release configuration and runs the engine benchmarks: ns per operation and heap
# allocations per operation (allocs/op) for the tick, the keys, a game start and a whole game.
# Usage: bench/run-engine-bench.sh [build-dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/release}

cmake --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target duel_bench
targets=(duel_bench)
# The image-field benchmark exists only when the window library is part of the build.
if cmake --build "$build_dir" --target help | grep -q '^duel_image_bench:'; then
    cmake --build "$build_dir" --target duel_image_bench
    targets+=(duel_image_bench)
fi

for target in "${targets[@]}"; do
    echo "=== $target ==="
    "$build_dir/bench/rules/$target" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
