#!/usr/bin/env python3
"""The program's start, from outside: failed starts and Qt's own command-line options.

Usage: python3 -m tests.e2e.start_up_test /path/to/zorveni [BROKEN_PLUGIN_DIR] [--refuse-field-image LIB]

A start that cannot open its window ends with status 1 and exactly one line on stderr, never
an abort or a core dump: no display at all, a display that is not there, Wayland without a
compositor, a frame buffer that is not there, a platform plugin that does not exist (alone,
and before X11 without its display), (with BROKEN_PLUGIN_DIR, a plugin path whose platforms/
holds a plugin "broken" whose library will not load) a broken plugin, and
(with LIB, a preload that refuses the allocation of the field's image) out of memory as the
field is made, on a private Xvfb where everything else starts.
Then, on a private Xvfb, the program started with Qt's own options (-reverse, -stylesheet,
-style, -qwindowtitle, -geometry, -name, -platform) must come out exactly as without them:
the same caption, place, size, window class and pixels. Last, Ctrl+C (SIGINT) ends the
program. Exits 0 on success, 1 on a failure.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

from tests.e2e.game_checks import TICK_WAIT, describe_painted, has_title
from tests.e2e.xsession import Failure, Session, exit_with, log
from tests.helpers.usage import usage_words

NO_DISPLAY = "Зорвени: нет доступного дисплея, окно открыть негде."
OUT_OF_MEMORY = "Зорвени: не хватает памяти, окно не открылось."


def failed_starts(broken_plugin_dir, runtime_dir):
    """(name, environment changes, the one line expected on stderr)."""
    cases = [
        ("no display at all", {}, NO_DISPLAY),
        # X11 display numbers this high are never in use.
        ("a display that is not there", {"DISPLAY": ":65001"}, NO_DISPLAY),
        ("Wayland without a compositor",
         {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "zorveni-none",
          "XDG_RUNTIME_DIR": runtime_dir}, NO_DISPLAY),
        # Qt's frame buffer platform starts without a screen; no input devices are opened.
        # Qt 6.8's platform, gone without a screen, leaves its services objects behind (Qt's
        # own allocations, seen by the sanitizer build on Debian 13): no leak check here.
        ("a frame buffer that is not there",
         {"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0", "QT_QPA_FB_DISABLE_INPUT": "1",
          "ASAN_OPTIONS": ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"),
                                                 "detect_leaks=0")))},
         NO_DISPLAY),
        ("no such platform plugin", {"QT_QPA_PLATFORM": "nosuchplugin"},
         "Зорвени: платформенный модуль Qt «nosuchplugin» не загрузился."),
        # The missing one is to blame, not X11 after it with its display not there.
        ("no such platform plugin, then X11",
         {"QT_QPA_PLATFORM": "nosuchplugin;xcb", "DISPLAY": ":65001"},
         "Зорвени: платформенный модуль Qt «nosuchplugin» не загрузился."),
    ]
    if broken_plugin_dir:
        library = os.path.join(broken_plugin_dir, "platforms", "libqbroken.so")
        cases.append(
            ("a broken platform plugin",
             {"QT_QPA_PLATFORM": "broken", "QT_PLUGIN_PATH": broken_plugin_dir},
             "Зорвени: платформенный модуль Qt «broken» не загрузился: %s: undefined symbol: "
             "zorveni_missing_symbol" % library))
    return cases


def check_failed_starts(binary, broken_plugin_dir, refusing_preload):
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                         "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "LD_PRELOAD")}
    with tempfile.TemporaryDirectory(prefix="zorveni-start-") as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        base["XDG_RUNTIME_DIR"] = runtime_dir
        for name, changes, line in failed_starts(broken_plugin_dir, runtime_dir):
            expect_failed_start(binary, name, {**base, **changes}, line)
        if refusing_preload:
            # Everything but the field starts: the display is real.
            with Session(binary) as s:
                expect_failed_start(binary, "out of memory for the field",
                                    {**s.env, "LD_PRELOAD": refusing_preload}, OUT_OF_MEMORY)
        else:
            log("out of memory for the field: not tried, no refusing preload given")


def expect_failed_start(binary, name, env, line):
    try:
        done = subprocess.run([binary], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        raise Failure("%s: the program did not end within 60 s" % name)
    err = done.stderr.decode("utf-8", "replace")
    if done.returncode != 1 or err != line + "\n" or done.stdout:
        how = ("killed by signal %d" % -done.returncode if done.returncode < 0
               else "status %d" % done.returncode)
        raise Failure("%s: %s, stdout %r, stderr %r; expected status 1 and the line %r"
                      % (name, how, done.stdout, err, line))
    log("%s: status 1, %s" % (name, err[:-1]))


def window_as_shown(binary, args, like=None):
    """Place and size, window class and the client area's pixels of the program as it opens on
    its title screen; with like, those of another start, which the first two must match before
    the screen is read."""
    with Session(binary) as s:
        s.start_program(args=args)  # finds the window by its caption, exactly "Зорвени"
        info = s.run(["xwininfo", "-id", s.wid])
        geometry = [line.strip() for line in info.splitlines()
                    if line.strip().startswith(("Absolute upper-left", "Width:", "Height:"))]
        window_class = s.run(["xprop", "-id", s.wid, "WM_CLASS"]).strip()
        if like is not None and (geometry, window_class) != like[:2]:
            raise Failure("with Qt's options %s the window is %s, %s instead of %s, %s"
                          % (" ".join(args), geometry, window_class, *like[:2]))
        s.wait_for("the title screen", has_title, TICK_WAIT, describe=describe_painted)
        pixels = s.run(["import", "-window", s.wid, "-depth", "8", "ppm:-"], binary=True)
        return geometry, window_class, pixels


def check_qt_options_ignored(binary):
    with tempfile.TemporaryDirectory(prefix="zorveni-style-") as tmp:
        sheet = os.path.join(tmp, "sheet.qss")
        with open(sheet, "w") as f:
            f.write("* { background: rgb(0, 0, 255); color: rgb(255, 255, 0); }\n")
        options = ["-reverse", "-stylesheet", sheet, "-style", "Windows", "-qwindowtitle", "X",
                   "-geometry", "100x120+5+6", "-name", "other", "-platform", "offscreen"]
        plain = window_as_shown(binary, [])
        with_options = window_as_shown(binary, options, like=plain)
    if with_options[2] != plain[2]:
        raise Failure("with Qt's options %s the window's pixels differ" % " ".join(options))
    log("Qt's options change nothing: %s; %s" % ("; ".join(plain[0]), plain[1]))


def watches_for_pads(pid):
    """Whether SDL has started in the program: it watches for pads plugged in through udev's
    netlink socket (or, without udev, inotify on /dev/input), which nothing else there opens."""
    with open("/proc/net/netlink") as table:
        netlink = {"socket:[%s]" % line.split()[-1] for line in table.readlines()[1:]}
    fds = "/proc/%d/fd" % pid
    for fd in os.listdir(fds):
        try:
            target = os.readlink(os.path.join(fds, fd))
        except FileNotFoundError:
            continue
        if target in netlink or target == "anon_inode:inotify":
            return True
    return False


def check_ctrl_c_ends(binary):
    """Ctrl+C in the terminal ends the program as Qt leaves it to: SDL, which reads the pads
    and starts after the first paint, keeps its hands off the signal."""
    with Session(binary) as s:
        s.start_program()
        s.wait_for("the title screen", has_title, TICK_WAIT, describe=describe_painted)
        deadline = time.monotonic() + TICK_WAIT
        while not watches_for_pads(s.prog.pid):
            if time.monotonic() > deadline:
                raise Failure("SDL did not start in the program within %d s" % TICK_WAIT)
            time.sleep(0.05)
        s.prog.send_signal(signal.SIGINT)
        try:
            code = s.prog.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs 10 s after SIGINT") from None
        if code != -signal.SIGINT:
            raise Failure("after SIGINT the program ended with %d, not by the signal" % code)
    log("Ctrl+C (SIGINT) ends the program")


def main(argv):
    args = argparse.ArgumentParser(usage=usage_words(__doc__))
    args.add_argument("binary")
    args.add_argument("broken_plugin_dir", nargs="?")
    args.add_argument("--refuse-field-image", metavar="LIB")
    options = args.parse_args(argv[1:])
    binary = os.path.abspath(options.binary)
    check_failed_starts(
        binary,
        os.path.abspath(options.broken_plugin_dir) if options.broken_plugin_dir else None,
        os.path.abspath(options.refuse_field_image) if options.refuse_field_image else None)
    check_qt_options_ignored(binary)
    check_ctrl_c_ends(binary)


if __name__ == "__main__":
    exit_with(main)
