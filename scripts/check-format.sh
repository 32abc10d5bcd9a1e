#!/usr/bin/env bash
# Checks that every C and C++ source of the project is laid out as .clang-format says, and names
# the files that are not. Changes nothing; `clang-format -i FILE` mends one.
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: scripts/install-deps.sh scripts/apt-test.txt installs it" >&2
    exit 1
fi
# The sources are the tracked files; outside a git checkout, every such file but the builds.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0)
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "These files are not formatted as .clang-format says: run clang-format -i on them." >&2
    exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says ($(clang-format --version | grep -o 'version [0-9.]*'))."
