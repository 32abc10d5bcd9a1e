"""A private X server, and the program in it: start, find, focus, type, read back, tear down.

Each server is its own Xvfb on a free display number (-displayfd), so tests can run side by
side. No window manager unless a test asks for one (openbox): keys go to the window through
xdotool windowfocus. Everything it starts dies with it, also when the test runner kills the
script. XServer is the server and its tools alone, for a program a test starts itself (a
browser); Session runs the game's program on one.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from tests.e2e.facts import fact
from tests.e2e.field import Field
from tests.e2e.owned import Owned
from tests.helpers.paths import private_dirs
from tests.helpers.pixels import decode

CAPTION = fact("Caption")
TOOLS = ("Xvfb", "xdotool", "setxkbmap", "xwininfo", "import", "setpriv")

# Put before a command: it gets SIGTERM if this script dies, even killed outright. setpriv sets
# that and then becomes the command, which keeps its process id; no Python runs in the child
# between fork and exec (a thread of ours may hold a lock there).
TIED = ("setpriv", "--pdeathsig", "TERM")


class Failure(Exception):
    """A check failed; the message says what was seen."""


# Time a program's launcher may take to clean up after it (Wine: its server and prefix).
PROGRAM_STOP_TIMEOUT = 30


def _stop(proc, timeout):
    """Terminates a process of ours and waits for it; kills it if it takes too long."""
    if proc is not None and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def log(*parts):
    print("[%7.2f]" % (time.monotonic() - _T0), *parts, flush=True)


_T0 = time.monotonic()


class XServer(Owned):
    """A private Xvfb (and openbox if asked for), and the X tools run on it; env is the
    environment that reaches it and nothing else."""

    def __init__(self, screen="1024x768x24", window_manager=False):
        # Run openbox on the X server.
        self.window_manager = window_manager
        self.wm = None
        self.screen = screen
        self.xvfb = None
        self.tmp = tempfile.mkdtemp(prefix="zorveni-e2e-")
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime_dir, 0o700)
        self.env = dict(os.environ)
        # What runs here must reach this X server and nothing else, at a scale of one.
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                     "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI"):
            self.env.pop(name, None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        # What the window manager and the programs keep for the user (logs, settings, caches)
        # in our folder, not the user's.
        self.env.update(private_dirs(self.tmp))
        self.env["XDG_SESSION_TYPE"] = "x11"

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        missing = [t for t in TOOLS if shutil.which(t) is None]
        if missing:
            raise Failure("missing tools: %s (see scripts/apt-test.txt)" % " ".join(missing))
        if self.window_manager and shutil.which("openbox") is None:
            raise Failure("missing tool: openbox (see scripts/apt-test.txt)")
        self.catch_signals()
        try:
            self._start_xvfb()
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def _start_xvfb(self, timeout=30):
        # Not xvfb-run: a test runs several servers, each with its own layout and maybe openbox,
        # tied to the test's own life (TIED) rather than to one command's.
        rfd, wfd = os.pipe()
        self.xvfb = subprocess.Popen(
            [*TIED, "Xvfb", "-displayfd", str(wfd), "-screen", "0", self.screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(wfd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "xvfb.log"), "wb"))
        os.close(wfd)
        number = b""
        deadline = time.monotonic() + timeout
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.xvfb.poll() is not None:
                raise Failure("Xvfb did not start: %s" % self._tail("xvfb.log"))
            ready, _, _ = select.select([rfd], [], [], left)
            if ready:
                chunk = os.read(rfd, 16)
                if not chunk:
                    raise Failure("Xvfb closed its display pipe: %s" % self._tail("xvfb.log"))
                number += chunk
        os.close(rfd)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        log("Xvfb on display", self.env["DISPLAY"])

    def _start_window_manager(self, timeout=30):
        self.wm = subprocess.Popen(
            [*TIED, "openbox", "--sm-disable"], env=self.env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "openbox.log"), "wb"))
        # Ready once it has announced itself on the root window.
        deadline = time.monotonic() + timeout
        while "window id" not in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          check=False):
            if self.wm.poll() is not None or time.monotonic() > deadline:
                raise Failure("openbox did not start: %s" % self._tail("openbox.log"))
            time.sleep(0.05)
        log("window manager openbox")

    def close(self):
        _stop(self.wm, 5)
        _stop(self.xvfb, 5)
        self.wm = self.xvfb = None
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _tail(self, name, lines=30):
        try:
            with open(os.path.join(self.tmp, name), "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return "(no log)"
        return "\n".join(text.splitlines()[-lines:])

    def check_alive(self):
        """Fails if what the tools act on has gone; the server alone has nothing of the kind."""

    def _gone(self):
        """Whether what the tools act on has gone meanwhile."""
        return False

    # --- X tools --------------------------------------------------------------------------

    def run(self, argv, check=True, timeout=30, binary=False):
        """Runs an X tool; gives up at once if what it acts on goes meanwhile (tools such as
        import can wait a long time on a window that has gone)."""
        tool = subprocess.Popen([*TIED, *argv], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        deadline = time.monotonic() + timeout
        while True:
            try:
                out, err = tool.communicate(timeout=0.2)
                break
            except subprocess.TimeoutExpired:
                if self._gone() or time.monotonic() > deadline:
                    tool.kill()
                    tool.communicate()
                    self.check_alive()
                    raise Failure("%s took more than %d s" % (argv[0], timeout))
        if check and tool.returncode != 0:
            self.check_alive()
            raise Failure("%s failed (%d): %s" % (" ".join(argv[:3]), tool.returncode,
                                                  err.decode(errors="replace").strip()))
        return out if binary else out.decode(errors="replace")

    def keys(self, *names, delay_ms=20):
        """Presses and releases each key in turn, through the X server (XTest)."""
        self.check_alive()
        self.run(["xdotool", "key", "--delay", str(delay_ms)] + list(names))

    def xdotool(self, args, timeout=60):
        """A chain of xdotool commands in one process (key, keydown, keyup, sleep ...)."""
        self.check_alive()
        self.run(["xdotool"] + list(args), timeout=timeout)

    def set_layout(self, layout):
        self.run(["setxkbmap", layout])
        got = self.run(["setxkbmap", "-query"])
        if not any(l.split() == ["layout:", layout] for l in got.splitlines()):
            raise Failure("setxkbmap %s did not take: %s" % (layout, got))
        log("keyboard layout", layout)


class Session(XServer):
    """The game's program on a private X server."""

    def __init__(self, binary, screen="1024x768x24", launcher=(), window_manager=False):
        super().__init__(screen, window_manager)
        self.binary = os.path.abspath(binary)
        # What starts the program (e.g. Wine), before its path.
        self.launcher = list(launcher)
        self.prog = None
        self.wid = None
        self.prog_log_path = os.path.join(self.tmp, "program.log")

    def __enter__(self):
        if not os.access(self.binary, os.X_OK):
            self.close()
            raise Failure("no executable at %s" % self.binary)
        return super().__enter__()

    def close(self):
        # The program first: a launcher such as Wine's cleans up after it on the way out.
        _stop(self.prog, PROGRAM_STOP_TIMEOUT)
        self.prog = self.wid = None
        super().close()

    # --- the program ----------------------------------------------------------------------

    def start_program(self, timeout=60, args=()):
        self.prog = subprocess.Popen(
            [*TIED, *self.launcher, self.binary, *args], env=self.env, stdin=subprocess.DEVNULL,
            stdout=open(self.prog_log_path, "ab"), stderr=subprocess.STDOUT)
        log("started", self.binary, "pid", self.prog.pid)
        deadline = time.monotonic() + timeout
        while True:
            self.check_alive()
            out = self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % CAPTION],
                           check=False)
            wids = out.split()
            if wids:
                self.wid = wids[0]
                break
            if time.monotonic() > deadline:
                raise Failure("no visible window captioned %s after %d s" % (CAPTION, timeout))
            time.sleep(0.2)
        log("window", self.wid)
        self.focus()

    def _gone(self):
        return self.prog is not None and self.prog.poll() is not None

    def stop_program(self):
        """Ends the program (a restart under Wine takes up a new keyboard layout)."""
        _stop(self.prog, PROGRAM_STOP_TIMEOUT)
        self.prog = self.wid = None

    def check_alive(self):
        if self.prog is None:
            raise Failure("the program is not running")
        code = self.prog.poll()
        if code is not None:
            how = "killed by signal %d" % -code if code < 0 else "exited with status %d" % code
            raise Failure("the program %s; its output:\n%s" % (how, self._tail("program.log")))

    def rss_kb(self):
        with open("/proc/%d/status" % self.prog.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS for pid %d" % self.prog.pid)

    # --- the window ---------------------------------------------------------------------

    def focus(self):
        self.run(["xdotool", "windowfocus", "--sync", self.wid], timeout=30)

    def client_size(self):
        info = self.run(["xwininfo", "-id", self.wid])
        size = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            if key in ("Width", "Height"):
                size[key] = int(value)
        return size["Width"], size["Height"]

    def capture_raw(self):
        """The window's client area as it stands on screen now: (width, height, RGB bytes)."""
        self.check_alive()
        data = self.run(["import", "-window", self.wid, "-depth", "8", "ppm:-"], binary=True)
        return decode(data)

    def capture(self):
        """The field as it stands on screen now, cut out of the client area."""
        return Field(*self.capture_raw())

    def wait_for(self, what, predicate, timeout, interval=0.05, describe=None, capture=None):
        """Captures the field (or what capture() reads) until predicate holds for it; returns
        what it held for."""
        deadline = time.monotonic() + timeout
        while True:
            field = (capture or self.capture)()
            if predicate(field):
                return field
            if time.monotonic() > deadline:
                seen = describe(field) if describe else ""
                raise Failure("timed out after %d s waiting for %s%s" % (
                    timeout, what, "; last seen: " + seen if seen else ""))
            time.sleep(interval)


def exit_with(main):
    """Runs a test's main: a failed check prints FAIL with its reason and exits 1; a main that
    returns nothing has passed, prints PASS and exits 0; a status it returns is the exit's."""
    try:
        status = main(sys.argv)
    except Failure as err:
        log("FAIL:", err)
        sys.exit(1)
    if status is None:
        log("PASS")
        status = 0
    sys.exit(status)
