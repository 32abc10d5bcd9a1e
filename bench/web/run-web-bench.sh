#!/usr/bin/env bash
# Measures the web page in headless Chromium, headless Firefox and WebKit: its size, and in each engine
# the time from opening the file to the first paint of its field, against a bare page that puts
# two canvas pixels every 16 ms (bench/web/bare_page.html) and against that page grown to the
# game page's size, the browser's CPU while games run at the fastest pace (touch controls
# shown) against the bare page, side by side, and the page's CPU with two gamepads against
# none, idle on the title screen and while games run, side by side.
# Builds the web preset first.
#
# Usage: bench/web/run-web-bench.sh [--loads N] [--seconds N] [--engines E...] [--parts P...]
#   --loads    page loads timed for the first paint (default 15)
#   --seconds  seconds both pages run side by side (default 60)
#   --engines  the engines measured (default: chromium firefox webkit)
#   --parts    what is measured: paint, cpu, pads (default: all three)
set -euo pipefail
cd "$(dirname "$0")/../.."

args=(--loads 15 --seconds 60)
[[ $# -gt 0 ]] && args=("$@")
cmake --preset web >/dev/null
cmake --build --preset web --target zorveni_page
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$PWD" ZORVENI_FACTS=build/web/facts.json \
    /usr/bin/python3 bench/web/measure_page.py build/web/zorveni.html "${args[@]}"
