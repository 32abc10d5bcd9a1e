#!/usr/bin/env bash
# Installs what building and playing need (apt-play.txt) where it is missing, builds the game
# in release mode without the tests and benchmarks (in build/play), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh scripts/apt-play.txt
cmake --preset release -B build/play -DBUILD_TESTING=OFF -DZORVENI_BENCH=OFF >/dev/null
cmake --build build/play --target zorveni
exec ./build/play/window/zorveni
