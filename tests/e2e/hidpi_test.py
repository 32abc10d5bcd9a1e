#!/usr/bin/env python3
"""The program on a high-DPI screen, read back pixel by pixel under Xvfb.

Usage: python3 -m tests.e2e.hidpi_test [--wine TEMPLATE_DIR] /path/to/program

First at scale 1, for reference; then at each scale in SCALES: Qt's scale factor, and the
screen DPI a desktop publishes, including fractional ones (under Wine: WINE_SCALES, the
screen's DPI as Windows' display settings give it). At every one of them the program must come out at a whole factor: every field
pixel a square block of identical screen pixels (hard edges, nothing blended), the client
area exactly that factor times the one at scale 1, the field exactly 8 field pixels in from
the client area's corner, the title screen the same picture as at scale 1, and after Space the
red start pixel one block of pure red, white around it but where its trail goes on.
Exits 0 on success, 1 on a failed check.
"""

from tests.e2e import platforms
from tests.e2e.field import OFFSET, RED, RED_START, SIZE, WHITE, Field
from tests.e2e.game_checks import SLOWEST, describe_painted, has_title, new_game, trails
from tests.e2e.xsession import Failure, Session, exit_with, log
from tests.helpers.pixels import broken_block, downsample, pixel

# (how the scale reaches Qt, the whole factor the window must come out at). A desktop gives
# its scale as the screen's DPI (Xft.dpi, 96 being scale 1), or through Qt's own settings
# QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS (some desktops set the latter to 1.5 for 150 %).
# Every one of them is rounded to the nearest whole factor: 1.5 gives 2, 1.25 gives 1.
SCALES = [
    ({"QT_SCALE_FACTOR": "2"}, 2),
    ({"QT_SCALE_FACTOR": "1.5"}, 2),
    ({"QT_SCREEN_SCALE_FACTORS": "1.5"}, 2),
    ({"XFT_DPI": "144"}, 2),
    ({"XFT_DPI": "120"}, 1),
    ({"XFT_DPI": "192"}, 2),
]

# Under Wine the scale is the DPI of Windows' display settings; the program, DPI-aware by its
# manifest, rounds it to a whole factor the same way.
WINE_SCALES = [
    ({"WINE_DPI": "192"}, 2),
    ({"WINE_DPI": "144"}, 2),
    ({"WINE_DPI": "120"}, 1),
]

# Big enough for the window at twice its size, at twice its stored position.
SCREEN = "1600x1200x24"


class ScaledSession(Session):
    """A session whose capture() gives the field at field resolution, one sample a block."""

    def __init__(self, binary, settings, factor, platform):
        launcher = platform.launcher
        if "WINE_DPI" in settings:
            launcher = launcher + ["--dpi", settings["WINE_DPI"]]
        super().__init__(binary, screen=SCREEN, launcher=launcher)
        self.factor = factor
        self.xft_dpi = settings.get("XFT_DPI")
        self.env.update({k: v for k, v in settings.items() if k not in ("XFT_DPI", "WINE_DPI")})

    def start_program(self, timeout=60):
        if self.xft_dpi:
            # The screen's DPI as a desktop publishes it, read by Qt at start-up.
            # (xrdb would write the same root window property.)
            self.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                      "RESOURCE_MANAGER", "Xft.dpi:\t%s\n" % self.xft_dpi])
        super().start_program(timeout)

    def capture(self):
        # Kept, so a check on the field can look at the very screen pixels it came from.
        self.last_raw = self.capture_raw()
        width, height, raster = self.last_raw
        return Field(*downsample(width, height, raster, self.factor))


def check_blocks(width, raster, factor):
    """Every field pixel must be a factor-by-factor block of one colour, aligned with the
    field's corner at OFFSET * factor."""
    problem = broken_block(width, raster, factor, (OFFSET * factor, OFFSET * factor),
                           (SIZE, SIZE))
    if problem:
        raise Failure("field " + problem)


def check_frame(width, height, raster, factor):
    """The field starts exactly OFFSET * factor screen pixels in: the margin above and to the
    left is all window background, unlike the field's white corner pixel."""
    corner = OFFSET * factor

    def px(x, y):
        return pixel(raster, width, x, y)

    background = px(0, 0)
    if background == WHITE:
        raise Failure("window background is white; the field's edge cannot be seen")
    margin = [px(x, y) for y in range(corner) for x in range(width)]
    margin += [px(x, y) for y in range(corner, height) for x in range(corner)]
    if any(c != background for c in margin):
        raise Failure("margin above or left of the field is not all background %s" % (
            background,))
    if px(corner, corner) != WHITE:
        raise Failure("screen pixel (%d, %d) is %s, not the field's white corner" % (
            corner, corner, px(corner, corner)))


def check_red_start_block(width, raster, factor, below):
    """The red start pixel: one factor-by-factor block of pure red, white on every side but
    below, where red's trail may go on: below is that field pixel's colour."""
    x0 = (OFFSET + RED_START[0]) * factor
    y0 = (OFFSET + RED_START[1]) * factor

    def px(x, y):
        return pixel(raster, width, x, y)

    for y in range(y0 - factor, y0 + 2 * factor):
        for x in range(x0 - factor, x0 + 2 * factor):
            inside = x0 <= x < x0 + factor and y0 <= y < y0 + factor
            under = x0 <= x < x0 + factor and y >= y0 + factor
            want = RED if inside else below if under else WHITE
            if px(x, y) != want:
                raise Failure("screen pixel (%d, %d) is %s, expected %s around the red start "
                              "block at (%d, %d)" % (x, y, px(x, y), want, x0, y0))


def run_at(binary, settings, factor, platform, base_title=None):
    """Plays the title screen and a new game at one scale. The title is awaited until it is
    base_title, where given: a window rescaled as it opens shows its first scale for a moment,
    and a capture may come before the texts are all painted."""
    with ScaledSession(binary, settings, factor, platform) as s:
        s.start_program()
        if base_title is None:
            field = s.wait_for("the title screen", has_title, 60, describe=describe_painted)
        else:
            field = s.wait_for("the title screen as at scale 1", lambda f: f == base_title, 60,
                               describe=describe_painted)
        width, height, raster = s.capture_raw()
        check_blocks(width, raster, factor)
        check_frame(width, height, raster, factor)
        size = s.client_size()
        title = field

        # A new game at the slowest interval: only the two straight trails.
        field = new_game(s, after=SLOWEST)
        width, height, raster = s.last_raw
        check_red_start_block(width, raster, factor,
                              RED if len(trails(field)[0].path) > 1 else WHITE)
        check_blocks(width, raster, factor)
        return size, title


def main(argv):
    platform, binary = platforms.parse(argv, __doc__)
    base_size, base_title = run_at(binary, {}, 1, platform)
    log("scale 1: client area %dx%d" % base_size)
    for settings, factor in WINE_SCALES if platform.name == "wine" else SCALES:
        how = " ".join("%s=%s" % kv for kv in settings.items())
        size, _ = run_at(binary, settings, factor, platform, base_title)
        want = (base_size[0] * factor, base_size[1] * factor)
        if size != want:
            raise Failure("%s: client area %dx%d, expected %dx%d (%d times %dx%d)" % (
                how, size[0], size[1], want[0], want[1], factor, *base_size))
        log("%s: factor %d, client area %dx%d, hard-edged blocks, field %d px in" % (
            how, factor, size[0], size[1], OFFSET * factor))
    log("high-DPI checks passed")


if __name__ == "__main__":
    exit_with(main)
