"""Compares two raw RGB screenshots of weston's screen taken before and after the keys of
scripts/check-wayland.sh: a game started (a new vertical line of pure red: red runs down
from its start) and green turned right (a new horizontal line of pure green). The window
icon in the title bar holds both colours too, in runs of at most 12 pixels.
  python3 screen_diff_trails.py BEFORE.rgb AFTER.rgb WIDTH
Exits 0 when both lines are there, 1 otherwise.
"""
import sys

RED = b"\xff\x00\x00"
GREEN = b"\x00\x80\x00"
LONGEST_ICON_RUN = 12


def longest_run(points, along):
    """Longest run of consecutive positions along one axis (0 = x, 1 = y) at a fixed other."""
    lines = {}
    for p in points:
        lines.setdefault(p[1 - along], []).append(p[along])
    best = 0
    for positions in lines.values():
        positions.sort()
        run = 1
        for a, b in zip(positions, positions[1:]):
            run = run + 1 if b == a + 1 else 1
            best = max(best, run)
        best = max(best, 1)
    return best


def main(before_path, after_path, width):
    with open(before_path, "rb") as f:
        before = f.read()
    with open(after_path, "rb") as f:
        after = f.read()
    red, green = [], []
    for i in range(0, min(len(before), len(after)), 3):
        px = after[i:i + 3]
        if px == before[i:i + 3]:
            continue
        point = (i // 3 % width, i // 3 // width)
        if px == RED:
            red.append(point)
        elif px == GREEN:
            green.append(point)
    red_down = longest_run(red, 1) if red else 0
    green_across = longest_run(green, 0) if green else 0
    print("new red line down %d px, new green line across %d px" % (red_down, green_across))
    return 0 if min(red_down, green_across) > LONGEST_ICON_RUN else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
