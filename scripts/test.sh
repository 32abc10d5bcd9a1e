#!/usr/bin/env bash
# Installs what is missing (apt-play.txt and apt-test.txt), checks that the C++ sources are laid
# out as .clang-format says, then builds and runs every test: the debug build, the sanitizer
# build (AddressSanitizer and UndefinedBehaviorSanitizer), a short fuzzing run, the Windows
# program (built with MinGW-w64, tested and played under Wine, its ZIP checked), the web page in
# headless Chromium, headless Firefox and WebKit (compared with the debug build's window), and
# the Debian package built, played and, when run as root, installed and removed again. Warnings
# are errors here, and only here: each build folder keeps its own setting for later builds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/install-deps.sh scripts/apt-play.txt scripts/apt-test.txt
ensure_runtime_dir

echo "=== formatting ==="
bash scripts/check-format.sh

for preset in debug asan fuzz windows web; do
    echo "=== $preset ==="
    # Warnings are errors for this run only: at the end the build folder gets its own setting
    # back, so a developer's later builds there are as they configured them.
    was=$(sed -n 's/^ZORVENI_WERROR:BOOL=//p' "build/$preset/CMakeCache.txt" 2>/dev/null || true)
    on_exit "cmake --preset $preset -DZORVENI_WERROR=${was:-OFF} >/dev/null"
    cmake --preset "$preset" -DZORVENI_WERROR=ON >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "=== windows: the ZIP ==="
bash scripts/check-windows-package.sh build/windows

echo "=== package ==="
bash scripts/check-package.sh

bash scripts/check-release.sh
