#!/usr/bin/env bash
# Measures the figures in the README's Performance section again: the engine benchmarks, the
# real window's pace, CPU and start-up under Xvfb, the Windows program's size, start-up and pace
# under Wine, the web page's size, first paint and CPU in headless Chromium and Firefox. With
# --long also the 10-minute soak and the long fuzzing run (10 million executions), which take
# about an hour more.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/install-deps.sh scripts/apt-play.txt scripts/apt-test.txt

bash bench/run-engine-bench.sh build/release
bash bench/window/run-window-bench.sh --build-dir build/release
bash bench/win32/run-wine-bench.sh
bash bench/web/run-web-bench.sh

if [[ ${1:-} == --long ]]; then
    ensure_runtime_dir
    ZORVENI_FACTS=build/release/facts.json \
        /usr/bin/python3 -m tests.e2e.soak_test build/release/window/zorveni 600 --warmup 20

    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --target duel_fuzz
    corpus=$(mktemp -d)
    on_exit "rm -rf $(printf %q "$corpus")"
    cp fuzz/corpus/* "$corpus"/
    ./build/fuzz/fuzz/duel_fuzz -runs=10000000 -max_len=128 -print_final_stats=1 "$corpus"
fi
