#!/usr/bin/env bash
# Measures the Windows program under Wine, on a private X server: the size of Зорвени.exe and
# of its ZIP; its start-up (from starting it to the first paint of the field) against a bare
# Windows window program, started alternately on the same running Wine. Builds the windows
# preset first.
#
# Usage: bench/win32/run-wine-bench.sh [--runs N]
#   --runs     start-up runs of each program (default 15)
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=15
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

build=build/windows
cmake --preset windows >/dev/null
cmake --build --preset windows --target zorveni_win32 first_paint_probe bare_window_probe \
    startup_bench
(cd "$build" && rm -f zorveni-*-win64.zip && cpack -G ZIP >/dev/null)
bin="$build/bench/win32"
wine_run=(bash scripts/wine-run.sh --template "$build/wine-prefix" --xvfb)

echo "machine: $(nproc) cores, $(uname -srm), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Wine: $(wine --version 2>/dev/null), compiler: $(x86_64-w64-mingw32-g++-posix -dumpversion)"
echo
echo "== size =="
stat -c "%n: %s bytes" "$build/win32/Зорвени.exe" "$build"/zorveni-*-win64.zip
echo
echo "== start-up under Wine: start to first paint of the field, $runs runs each, alternating =="
"${wine_run[@]}" "$bin/startup_bench.exe" "$runs" "$bin/first_paint_probe.exe" \
    "$bin/bare_window_probe.exe"
echo
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
