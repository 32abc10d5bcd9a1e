#!/usr/bin/env bash
# Measures the real window on a real X server: its tick pace and CPU against a bare Qt widget
# ticking at the same pace (and against that widget's timer alone, the floor), and its start-up
# (time to the first paint of the field, CPU, peak RSS) against a bare Qt widget program.
# Builds the release preset, starts its own Xvfb with openbox (a desktop always has a window
# manager, and mapping a window goes through it), prints two tables and which goals were met.
#
# Usage: bench/window/run-window-bench.sh [--build-dir DIR] [--runs N] [--seconds N] [--no-wm]
#   --build-dir  build tree of the release preset (default build/release)
#   --runs       start-up runs of each program (default 15)
#   --seconds    seconds each running pace is held (default 10)
#   --no-wm      bare Xvfb, no window manager
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=build/release
runs=15
seconds=10
wm=openbox
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build-dir) build_dir=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --no-wm) wm=none; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

targets=(window_pace_bench window_startup_probe bare_startup_probe window_startup_bench)
cmake --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target "${targets[@]}"
bin="$build_dir/bench/window"

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
pids+=($!)
read -r display <"$work/displayfd"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

if [[ $wm == openbox ]]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

echo "machine: $(nproc) cores, $(uname -srm), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "display: Xvfb $DISPLAY, window manager: $wm, Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')"
echo
echo "== start-up: exec to first paint of the field, medians of $runs runs each, alternating =="
"$bin/window_startup_bench" "$runs" "$bin/window_startup_probe" "$bin/bare_startup_probe"
echo
echo "== pace and CPU: $seconds s a running phase; gaps within one game; idle 5 s =="
"$bin/window_pace_bench" "$seconds"
echo
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
