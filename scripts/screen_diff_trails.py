"""Compares two raw RGB screenshots of weston's screen taken before and after the keys of
scripts/check-wayland.sh: a game started (new pure red pixels over several rows) and green
turned right (new pure green pixels over several columns). The window icon in the title bar
holds both colours too, but it is there before the keys.
  python3 screen_diff_trails.py BEFORE.rgb AFTER.rgb WIDTH
"""
import sys

RED = b"\xff\x00\x00"
GREEN = b"\x00\x80\x00"


def main(before_path, after_path, width):
    with open(before_path, "rb") as f:
        before = f.read()
    with open(after_path, "rb") as f:
        after = f.read()
    red_rows, green_cols = set(), set()
    red = green = 0
    for i in range(0, min(len(before), len(after)), 3):
        px = after[i:i + 3]
        if px == before[i:i + 3]:
            continue
        if px == RED:
            red += 1
            red_rows.add(i // 3 // width)
        elif px == GREEN:
            green += 1
            green_cols.add(i // 3 % width)
    print("new red pixels %d over %d rows; new green pixels %d over %d columns"
          % (red, len(red_rows), green, len(green_cols)))
    return 0 if len(red_rows) >= 3 and len(green_cols) >= 3 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
