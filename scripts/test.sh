#!/usr/bin/env bash
# Installs what is missing (apt-play.txt and apt-test.txt), checks that the C++ sources are laid
# out as .clang-format says, then builds and runs every test: the debug build, the sanitizer
# build (AddressSanitizer and UndefinedBehaviorSanitizer), a short fuzzing run, the Windows
# program (built with MinGW-w64, tested and played under Wine, its ZIP checked), the web page in
# headless Chromium, headless Firefox and WebKit (compared with the debug build's window), and
# the Debian package built, played and, when run as root, installed and removed again. Each
# build is a workflow preset of CMakePresets.json, ci-NAME: configure, build and test in
# build/ci-NAME with warnings as errors, so a developer's own build/NAME is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/install-deps.sh scripts/apt-play.txt scripts/apt-test.txt
ensure_runtime_dir

echo "=== formatting ==="
bash scripts/check-format.sh

for preset in debug asan fuzz windows web; do
    echo "=== $preset ==="
    cmake --workflow --preset "ci-$preset"
done

echo "=== windows: the ZIP ==="
bash scripts/check-windows-package.sh build/ci-windows

echo "=== package ==="
bash scripts/check-package.sh
