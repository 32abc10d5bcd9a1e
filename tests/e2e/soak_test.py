#!/usr/bin/env python3
"""Soak: a random storm of real X key events at the program, then checks that it held up.

Usage: python3 -m tests.e2e.soak_test /path/to/zorveni [SECONDS] [--warmup SECONDS] [--seed N]
                                      [--rss-limit-kb KB] [--no-rss-check]
(SECONDS defaults to 30; the full soak is 600. The exit status is 0 when it held up.)

On a private Xvfb with the server's auto-repeat on: taps of every game key and many others,
keys held down long enough to repeat, Alt and Shift held across other keys, Space often
enough for many games to start and end, keypad plus kept ahead of minus for the fastest pace.
After each part of the storm (warm-up, US layout, Russian layout) a game is played to its
end with no key pressed, and the last part is a burst of thousands of key events a second.
Checks that the program never dies, that every one of those games ended, that its resident
memory (VmRSS) grows by less than the limit (1 MB) from the end of the warm-up to the end, and
that afterwards, with every key released, Space restarts a game and the new field reads back
with only the two straight trails grown from the start pixels, which stay straight and go on
growing: the window still ticks. The seed is printed first and with any failure; --seed
replays the same storm.
"""

import argparse
import random
import time

from tests.e2e.game_checks import (SLOWEST, TICK_WAIT, describe_painted, has_result, restart,
                                   straight_trails, wait_straight)
from tests.e2e.xsession import Failure, Session, exit_with, log

STEER = {
    "us": ["Left", "Right", "Up", "Down", "w", "a", "s", "d"],
    "ru": ["Left", "Right", "Up", "Down",
           "Cyrillic_tse", "Cyrillic_ef", "Cyrillic_yeru", "Cyrillic_ve"],
}
SPEED = ["KP_Add"] * 3 + ["KP_Subtract"]  # mostly faster: the storm runs at the fastest pace
# Keys the program must ignore. Nothing here may close the window: no Escape (it would close
# an error box), no F4, no Ctrl, no menu key; there is no window manager to act on Alt.
OTHER = ["Return", "Tab", "BackSpace", "Delete", "Home", "End", "Page_Up", "Page_Down",
         "Insert", "q", "e", "z", "x", "1", "0", "minus", "equal", "plus", "bracketleft",
         "KP_Enter", "KP_Multiply", "KP_Divide", "KP_5", "KP_8", "KP_Decimal", "F1", "F2",
         "F5", "F12", "Caps_Lock", "Num_Lock"]
MODIFIERS = ["Alt_L", "Shift_L"]

HOLD_MIN, HOLD_MAX = 0.8, 2.0  # seconds; the server starts repeating after 660 ms
CHUNK = 1.0  # seconds of storm per xdotool run
# Keypad plus from the slowest interval (1024 ms) to the fastest.
FASTEST = ("KP_Add",) * 10
# Taps of the burst (a press and a release each), sent by one xdotool without a pause.
BURST_TAPS = 5000


class Storm:
    """Plans the storm one chunk at a time as an xdotool command chain."""

    def __init__(self, rng):
        self.rng = rng
        self.layout = "us"
        self.held = {}  # key -> time to let go
        self.now = 0.0  # storm time, in seconds of planned events
        self.taps = self.holds = self.spaces = self.held_spaces = 0

    def pick(self):
        r = self.rng.random()
        if r < 0.45:
            return self.rng.choice(STEER[self.layout])
        if r < 0.70:
            return self.rng.choice(SPEED)
        if r < 0.72:
            return "space"
        return self.rng.choice(OTHER)

    def chunk(self):
        args = []
        end = self.now + CHUNK
        while self.now < end:
            for key, until in list(self.held.items()):
                if until <= self.now:
                    args += ["keyup", key]
                    del self.held[key]
            r = self.rng.random()
            if r < 0.04 and len(self.held) < 3:
                key = self.rng.choice(MODIFIERS + STEER[self.layout] + SPEED + OTHER[:6]
                                      + ["space"])
                if key not in self.held:
                    self.held[key] = self.now + self.rng.uniform(HOLD_MIN, HOLD_MAX)
                    args += ["keydown", key]
                    self.holds += 1
                    if key == "space":
                        self.held_spaces += 1
            else:
                key = self.pick()
                if key in self.held:
                    continue
                args += ["key", "--delay", "0", key]
                self.taps += 1
                if key == "space":
                    self.spaces += 1
            pause = self.rng.choice((0.0, 0.0, 0.005, 0.01, 0.02, 0.04))
            if pause:
                args += ["sleep", "%.2f" % pause]
            self.now += pause + 0.003
        return args

    def burst(self, taps):
        """Taps of random keys back to back, as fast as the X server takes them (a hundred
        to an xdotool command, which costs less than a command each)."""
        args = []
        for start in range(0, taps, 100):
            keys = [self.pick() for _ in range(min(100, taps - start))]
            args += ["key", "--delay", "0"] + keys
            self.taps += len(keys)
            self.spaces += keys.count("space")
        return args

    def release_all(self):
        """The keyups for every key still held; none when nothing is."""
        args = []
        for key in list(self.held):
            args += ["keyup", key]
        self.held.clear()
        return args

    @property
    def presses(self):
        return self.taps + self.holds


def run_storm(s, storm, seconds, stats, label):
    t_end = time.monotonic() + seconds
    next_look = time.monotonic() + 2.0
    while time.monotonic() < t_end:
        s.xdotool(storm.chunk(), timeout=60)
        s.check_alive()
        rss = s.rss_kb()
        stats["rss_max"] = max(stats.get("rss_max", 0), rss)
        if time.monotonic() >= next_look:
            # A look at the screen now and then: the window answers, and games do end.
            stats["looks"] += 1
            if has_result(s.capture()):
                stats["ended_seen"] += 1
            next_look = time.monotonic() + 2.0
    # Let go of what is still held before the layout changes under it.
    held = storm.release_all()
    if held:
        s.xdotool(held)
    log("%s done: %d key presses so far, RSS %d kB" % (label, storm.presses, s.rss_kb()))


def run_burst(s, storm, stats):
    args = storm.burst(BURST_TAPS)
    started = time.monotonic()
    s.xdotool(args, timeout=120)
    took = time.monotonic() - started
    s.check_alive()
    stats["burst_rate"] = 2 * BURST_TAPS / took
    log("burst done: %d key events in %.2f s (%.0f a second), RSS %d kB"
        % (2 * BURST_TAPS, took, stats["burst_rate"], s.rss_kb()))


def play_to_the_end(s, stats, label):
    """With every key let go, a new game at the fastest pace that nobody steers: it must end
    (the riders meet or reach the far edges) and show its result."""
    s.xdotool(sum((["keyup", k] for k in MODIFIERS + STEER["us"] + SPEED + ["space"]), []))
    restart(s, lead_in=("space",) + SLOWEST, before=FASTEST)
    s.wait_for("%s: the game played to its end, with its result" % label, has_result,
               TICK_WAIT, describe=describe_painted)
    stats["games_ended"] += 1
    log("%s: a game played to its end" % label)


def final_check(s):
    # Let go of every key the storm can hold; the keys that follow come after those.
    s.xdotool(sum((["keyup", k] for k in MODIFIERS + STEER["us"] + SPEED + ["space"]), []))
    s.check_alive()
    # A game at the slowest interval, restarted by Space: the new field is clean.
    restart(s, lead_in=("space",) + SLOWEST)
    # At 128 ms a tick both riders must run straight: no steering key is stuck down.
    s.keys("KP_Add", "KP_Add", "KP_Add")
    first = min(len(t.path) for t in straight_trails(wait_straight(s, 8)))
    # The window still ticks: the trails go on growing, straight.
    later = min(len(t.path) for t in straight_trails(wait_straight(s, first + 4)))
    log("after the storm: Space starts a clean game, riders run straight and the window "
        "ticks on (trails %d px, then %d px)" % (first, later))
    return later


def uses_address_sanitizer(pid):
    with open("/proc/%d/maps" % pid) as f:
        return any("libasan" in line or "clang_rt.asan" in line for line in f)


def main(argv):
    ap = argparse.ArgumentParser(description="Soak the program with random X key events.")
    ap.add_argument("binary")
    ap.add_argument("seconds", nargs="?", type=float, default=30.0)
    ap.add_argument("--warmup", type=float, default=10.0)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--rss-limit-kb", type=int, default=1024)
    # A sanitizer's allocator holds freed memory back on purpose (ASan's quarantine), so
    # under one the growth is reported but not judged. A program with AddressSanitizer loaded
    # is recognised without this.
    ap.add_argument("--no-rss-check", action="store_true")
    args = ap.parse_args(argv[1:])
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    log("seed %d (rerun with --seed %d)" % (seed, seed))
    try:
        return soak(args, seed)
    except Failure as err:
        raise Failure("%s (seed %d: rerun with --seed %d)" % (err, seed, seed)) from err


def soak(args, seed):
    storm = Storm(random.Random(seed))
    stats = {"looks": 0, "ended_seen": 0, "games_ended": 0}
    with Session(args.binary) as s:
        s.set_layout("us")
        s.start_program()
        rss_start = s.rss_kb()
        judge_rss = not args.no_rss_check and not uses_address_sanitizer(s.prog.pid)
        run_storm(s, storm, args.warmup, stats, "warm-up")
        play_to_the_end(s, stats, "after the warm-up")
        rss_warm = s.rss_kb()
        stats["rss_max"] = rss_warm
        half = args.seconds / 2
        run_storm(s, storm, half, stats, "storm, US layout")
        play_to_the_end(s, stats, "after the US layout's storm")
        s.set_layout("ru")
        storm.layout = "ru"
        run_storm(s, storm, args.seconds - half, stats, "storm, Russian layout")
        s.set_layout("us")
        storm.layout = "us"
        play_to_the_end(s, stats, "after the Russian layout's storm")
        run_burst(s, storm, stats)
        rss_end = s.rss_kb()
        trail = final_check(s)
        s.check_alive()
        growth = rss_end - rss_warm
        log("figures: seed %d, %.0f s storm after %.0f s warm-up; %d key presses (%d taps, "
            "%d holds with auto-repeat), of them a burst of %d taps at %.0f key events a second; "
            "%d Space taps and %d Space holds (games started, repeats not counted); %d of %d "
            "looks showed an ended game; %d quiet games played to their end; ticking after "
            "the storm (trails %d px); RSS kB: start %d, after warm-up %d, max %d, end %d, "
            "growth %+d (limit %d); crashes: 0"
            % (seed, args.seconds, args.warmup, storm.presses, storm.taps, storm.holds,
               BURST_TAPS, stats["burst_rate"], storm.spaces, storm.held_spaces,
               stats["ended_seen"], stats["looks"], stats["games_ended"], trail,
               rss_start, rss_warm, stats["rss_max"], rss_end, growth, args.rss_limit_kb)
            + ("" if judge_rss else " (not checked under a sanitizer)"))
        if growth >= args.rss_limit_kb and judge_rss:
            raise Failure("RSS grew by %d kB during the storm (limit %d kB)"
                          % (growth, args.rss_limit_kb))


if __name__ == "__main__":
    exit_with(main)
