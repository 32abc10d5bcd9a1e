"""The game's page in a Browser: its window box read back as a field, and a record of what the
page puts on its canvas."""

import base64

from tests.e2e.facts import fact
from tests.e2e.field import SIZE, Field
from tests.e2e.xsession import Session
from tests.helpers.pixels import broken_block, downsample
from tests.web.browser import Failure

# The window's client area, the box the page shows centred in its window (CSS pixels at a
# factor of 1).
CLIENT_WIDTH, CLIENT_HEIGHT = fact("StoredClientWidth"), fact("StoredClientHeight")

# Runs before the page's own scripts: keeps every dirty rectangle the page puts on a canvas.
RECORD_PUTS = """
window.zorveniPuts = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (data, dx, dy, x, y, w, h) {
    window.zorveniPuts.push(arguments.length === 7 ? [x, y, w, h] : [0, 0, data.width, data.height]);
    return put.apply(this, arguments);
};
"""


class GamePage:
    def __init__(self, browser, path):
        self.browser = browser
        self.path = path

    def open(self):
        self.browser.open(self.path, before_load=RECORD_PUTS)
        self.browser.wait_until("the page's field", "window.zorveniPuts.length > 0")

    def box(self):
        """The window's box on the page: [x, y, width, height] in CSS pixels."""
        return self.browser.js("""const r = document.getElementById('Form1').getBoundingClientRect();
            return [r.x, r.y, r.width, r.height]""")

    def capture_box(self):
        """The window's box as the page shows it now: (width, height, RGB bytes)."""
        x, y, _, _ = self.box()
        return self.browser.screenshot(x, y, CLIENT_WIDTH, CLIENT_HEIGHT)

    def capture(self):
        """The field as the page shows it now, at one device pixel a CSS pixel. Needs a new
        frame: not while the page's time stands still."""
        width, height, raster = self.capture_box()
        if (width, height) != (CLIENT_WIDTH, CLIENT_HEIGHT):
            raise Failure("screenshot of %dx%d device pixels for the %dx%d box: is the scale 1?"
                          % (width, height, CLIENT_WIDTH, CLIENT_HEIGHT))
        return Field(width, height, raster)

    def shown_at(self, ratio, factor):
        """The window's box as shown at a screen's scale, each of its pixels checked to be a
        hard-edged factor-by-factor block of device pixels of one colour: as a field."""
        x, y, _, _ = self.box()
        width, height, raster = self.browser.screenshot(
            x, y, CLIENT_WIDTH * factor / ratio, CLIENT_HEIGHT * factor / ratio)
        if (width, height) != (CLIENT_WIDTH * factor, CLIENT_HEIGHT * factor):
            raise Failure("the box at scale %s is %dx%d device pixels, not %d times %dx%d"
                          % (ratio, width, height, factor, CLIENT_WIDTH, CLIENT_HEIGHT))
        broken = broken_block(width, raster, factor, (0, 0), (CLIENT_WIDTH, CLIENT_HEIGHT))
        if broken:
            raise Failure("at scale %s the box is not drawn in %dx%d blocks: %s"
                          % (ratio, factor, factor, broken))
        return Field(*downsample(width, height, raster, factor))

    def canvas(self):
        """The field as the page's canvas holds it. Unlike a screenshot this needs no new
        frame, so it also works while the page's time stands still."""
        rgb = self.browser.js("""const data = document.getElementById('Image1').getContext('2d')
                .getImageData(0, 0, %d, %d).data;
            let text = '';
            for (let i = 0; i < data.length; i += 4) {
                text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
            }
            return btoa(text);""" % (SIZE, SIZE))
        return Field(SIZE, SIZE, base64.b64decode(rgb), offset=0)

    # Captures until a predicate holds, as the window's tests wait; on capture() above.
    wait_for = Session.wait_for

    def take_puts(self):
        """The rectangles [x, y, width, height] put on the canvas since the last call."""
        return [tuple(r) for r in self.browser.js(
            "return window.zorveniPuts.splice(0, window.zorveniPuts.length)")]
