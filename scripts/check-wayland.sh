#!/usr/bin/env bash
# Runs the game as a native Wayland client of weston, the reference compositor, without a
# screen:
#  1. weston's headless backend: the program connects, names its toplevel "Зорвени" with the
#     desktop entry's id, puts a picture on its surface and keeps running;
#  2. weston's X11 backend inside Xvfb, with a Russian keymap: keys typed into weston reach
#     the program as Wayland key events. Space starts a game, keypad minus slows it, D (В on
#     the Russian layout) turns green right; the compositor's screen is read back to see it.
#   ZORVENI_FACTS=BUILD/facts.json scripts/check-wayland.sh PATH/TO/zorveni APP_ID
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: check-wayland.sh PATH/TO/zorveni APP_ID"
program=$(realpath "${1:?$usage}")
app_id=${2:?$usage}
caption=$(cd "$here/.." && PYTHONDONTWRITEBYTECODE=1 python3 -c "from tests.e2e.facts import fact; print(fact('Caption'))")

for tool in weston Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see scripts/apt-test.txt)" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# A signal (a test runner's timeout, Ctrl-C) ends the script through the EXIT trap too.
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    grep -h 'wl_keyboard' "$work"/program-*.log >&2 || true
    for log in "$work"/*.log; do
        echo "--- $(basename "$log") (last lines)" >&2
        tail -n 15 "$log" >&2 || true
    done
    exit 1
}

# Waits until a file exists or a command succeeds, for up to $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# The program as a Wayland client of the compositor on socket $1, logging the protocol.
start_program() {
    env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$1" QT_QPA_PLATFORM=wayland \
        WAYLAND_DEBUG=1 "$program" >"$work/$2" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

alive() { kill -0 "$program_pid" 2>/dev/null; }

# An object's number in the protocol log: wl_surface@13 up to libwayland 1.22, wl_surface#13
# from 1.23 on.
id='[@#][0-9]*'

echo "=== Wayland: weston headless ==="
weston --backend=headless-backend.so --socket=zorveni-headless --idle-time=0 \
    --width=1024 --height=768 --log="$work/weston-headless.log" >"$work/weston-headless.out" 2>&1 &
pids+=($!)
wait_until 30 test -S "$work/zorveni-headless" || fail "weston (headless) did not open its socket"
start_program zorveni-headless program-headless.log
# The toplevel gets its title and app id, and a buffer is attached and committed.
wait_until 30 grep -q "xdg_toplevel$id\.set_title(\"$caption\")" "$work/program-headless.log" ||
    fail "no xdg_toplevel titled $caption"
grep -q "xdg_toplevel$id\.set_app_id(\"$app_id\")" "$work/program-headless.log" ||
    fail "the toplevel's app id is not $app_id, so no desktop entry or icon matches it"
wait_until 30 grep -q "wl_surface$id\.attach(wl_buffer[@#]" "$work/program-headless.log" ||
    fail "no buffer attached to a surface"
sleep 1
alive || fail "the program ended under weston (headless)"
echo "connected natively, toplevel \"$caption\" ($app_id) shows a buffer, still running"
kill "$program_pid"

echo "=== Wayland: weston in Xvfb, keys ==="
# An Xvfb of its own, not xvfb-run's: that serves one command, and here weston, xdotool and
# import share the server for a while, ended by this script's clean-up.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_until 30 grep -q '^[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[keyboard]
keymap_layout=ru
EOF
weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" \
    --socket=zorveni-x11 --width=1024 --height=768 --log="$work/weston-x11.log" \
    >"$work/weston-x11.out" 2>&1 &
pids+=($!)
wait_until 30 test -S "$work/zorveni-x11" || fail "weston (X11) did not open its socket"
weston_window_id() { xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }'; }
wait_until 30 test -n "$(weston_window_id)" || fail "no weston window in Xvfb"
weston_window=$(weston_window_id)
# Weston's window takes the X focus first: a later focus change there would make weston
# take the keyboard away from the program's window again.
xdotool windowfocus --sync "$weston_window"
start_program zorveni-x11 program-x11.log
wait_until 30 grep -q "wl_keyboard$id\.enter(" "$work/program-x11.log" ||
    fail "the program's window never got the keyboard focus"
# The title screen is up once a frame has been committed and shown.
wait_until 30 grep -q "wl_callback$id\.done(" "$work/program-x11.log" || fail "no frame shown"
sleep 0.5
grep -E -o "wl_keyboard$id\.(enter|leave)" "$work/program-x11.log" | tail -n 1 | grep -q enter ||
    fail "weston took the keyboard focus away from the program's window"
import -window root -depth 8 rgb:"$work/before.rgb"
# Space; keypad minus six times (64 ms a tick) so the game is still on; then D by its place.
# Weston turns the X key codes into evdev codes and applies its own (Russian) keymap, so
# "d" here is the physical D key, which carries В.
xdotool key --delay 15 space KP_Subtract KP_Subtract KP_Subtract KP_Subtract KP_Subtract \
    KP_Subtract d
# Evdev key codes as the client gets them: Space 57, keypad minus 74, D 32 (the X11 key codes
# are 8 more: 65, 82, 40).
for code in 57 74 32; do
    wait_until 30 grep -q "wl_keyboard$id\.key([0-9]*, [0-9]*, $code, 1)" \
        "$work/program-x11.log" || fail "no Wayland key event with code $code"
done
grep -q "wl_keyboard$id\.keymap(" "$work/program-x11.log" || fail "no keymap sent"
# Then the lines on weston's screen, given time on a loaded machine.
trails_shown() {
    alive || fail "the program ended under weston (X11)"
    import -window root -depth 8 rgb:"$work/after.rgb"
    python3 "$here/screen_diff_trails.py" "$work/before.rgb" "$work/after.rgb" 1280
}
wait_until 30 trails_shown || fail "the screen does not show a game started and steered by the keys"
echo "keys arrive as evdev codes (X11 codes minus 8); Space, keypad minus and D act"
echo "Wayland check passed"
