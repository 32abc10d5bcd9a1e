#!/usr/bin/env python3
"""Writes the hand-made seed scripts of duel_fuzz into fuzz/corpus/.

The fuzzer reads its integers from the end of the input, most significant byte first, so a
script is written in reading order and the bytes are then reversed. The steps are those of
script_player.h.
"""
from pathlib import Path

SPACE, GAME_KEY, ANY_KEY, TICKS, PLACE_RIDER, FAIL_NEXT_START = range(6)
GAME_KEYS = {"space": 0, "left": 1, "up": 2, "right": 3, "down": 4,
             "a": 5, "d": 6, "s": 7, "w": 8, "add": 9, "subtract": 10}
HD_UP, HD_LEFT, HD_DOWN, HD_RIGHT = 1, 2, 3, 4
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1


class Script:
    def __init__(self):
        self.read_order = bytearray()

    def _int(self, value, size):
        self.read_order += value.to_bytes(size, "big")
        return self

    def space(self):
        return self._int(SPACE, 1)

    def key(self, name):
        return self._int(GAME_KEY, 1)._int(GAME_KEYS[name], 1)

    def any_key(self, code):
        return self._int(ANY_KEY, 1)._int(code, 2)

    def ticks(self, count):
        assert 1 <= count <= 512
        return self._int(TICKS, 1)._int(count - 1, 2)

    def place(self, green, x, y, ahead_x, ahead_y, heading):
        self._int(PLACE_RIDER, 1)._int(1 if green else 0, 1)
        for value in (x, y, ahead_x, ahead_y, heading):
            self._int((value + 2**31) % 2**32, 4)
        return self

    def fail_next_start(self):
        return self._int(FAIL_NEXT_START, 1)

    def data(self):
        return bytes(reversed(self.read_order))


def seeds():
    # No key after Space: the riders meet head-on on the 116th tick; then a second game.
    yield "head_on", Script().space().ticks(116).space().ticks(120)
    # Red turns left at once and green runs into red's start pixel on the 231st tick.
    yield "red_turns_left", Script().space().key("left").ticks(230).ticks(2)
    # Both riders steered about, a full turn by two keys between ticks, keys with no game.
    steering = Script().key("left").key("w").space()
    for name in ("left", "up", "a", "w", "right", "d", "down", "s", "left", "down"):
        steering.key(name).ticks(3)
    yield "steering", steering.ticks(300)
    # The interval up past 1000 and back down to 1, during a game and after its end.
    speed = Script().key("subtract").space()
    for _ in range(11):
        speed.key("subtract")
    for _ in range(11):
        speed.key("add")
    yield "speed_keys", speed.ticks(116).key("subtract").key("add")
    # Riders placed next to the wrap column, in both directions, then at the far ends of 32 bits.
    yield "wrap_column", (Script().space()
                          .place(False, 288, 100, 289, 100, HD_RIGHT)
                          .place(True, 1, 200, 0, 200, HD_LEFT).ticks(6)
                          .place(False, 290, 50, 291, 50, HD_RIGHT).ticks(3))
    yield "int32_extremes", (Script().space()
                             .place(False, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, HD_RIGHT)
                             .place(True, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, HD_UP)
                             .ticks(4).key("down").key("s").ticks(4)
                             .place(False, 145, 140, 145, 141, INT32_MAX).ticks(4)
                             .place(True, 145, 150, 145, 149, 0).key("w").ticks(20))
    # The clock failing to start on Space, on a speed key and on the next Space after an end.
    yield "clock_failures", (Script().fail_next_start().space().space()
                             .fail_next_start().key("subtract").key("subtract")
                             .ticks(116).fail_next_start().space().space().ticks(2))
    # Codes that are not game keys, and the top-row plus and minus, which must do nothing.
    yield "other_keys", (Script().space().any_key(0).any_key(0xFFFF).any_key(18)
                         .any_key(187).any_key(189).any_key(ord("W")).ticks(5))


def main():
    corpus = Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, script in seeds():
        (corpus / name).write_bytes(script.data())


if __name__ == "__main__":
    main()
