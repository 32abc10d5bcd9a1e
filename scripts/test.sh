#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the debug build, the sanitizer
# build (AddressSanitizer and UndefinedBehaviorSanitizer), a short fuzzing run, and the Debian
# package built, installed, played and removed again. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

for preset in debug asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset" -DZORVENI_WERROR=ON >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "=== package ==="
bash scripts/check-package.sh
