"""The 290x290 field read back from a screenshot, and the trails painted on it."""

from tests.e2e.facts import fact
from tests.helpers.pixels import pixel, row

WHITE = (255, 255, 255)
RED = (255, 0, 0)
GREEN = (0, 128, 0)

SIZE = fact("FieldSize")
OFFSET = fact("ImageMargin")  # the field sits this far in from the client area's corner

RED_START = fact("RedStart")
GREEN_START = fact("GreenStart")

# Boxes where the title texts may paint: (x0, y0, x1, y1), end exclusive. A line is 13 px
# high; the widths are generous so a different font or hinting still fits.
LINE = 13


def text_box(x_name, y_name):
    """Where a text may paint, from its place to the field's right edge, one line high."""
    x, y = fact(x_name), fact(y_name)
    return (x, y, SIZE, y + LINE)


TITLE_BOXES = (text_box("TitleTextX", "TitleTextY"), text_box("StartPromptTextX", "StartPromptTextY"))
# Where the end of a game paints its result line.
RESULT_BOX = text_box("ResultTextX", "ResultTextY")
# Where it paints the prompt to start again.
PROMPT_BOX = text_box("PromptTextX", "PromptTextY")

STEPS = {(0, -1): "up", (-1, 0): "left", (0, 1): "down", (1, 0): "right"}


class Field:
    """The field cut out of a window's client area image."""

    def __init__(self, width, height, raster, offset=OFFSET):
        """offset: where the field's top-left pixel is in the image (0 for the field alone)."""
        if width < offset + SIZE or height < offset + SIZE:
            raise ValueError("client area %dx%d too small for the field" % (width, height))
        self.rows = [bytes(row(raster, width, y, offset, offset + SIZE))
                     for y in range(offset, offset + SIZE)]

    def px(self, x, y):
        return pixel(self.rows[y], SIZE, x, 0)

    def __eq__(self, other):
        return isinstance(other, Field) and self.rows == other.rows

    def painted(self, box=None):
        """Every pixel that is not white, as {(x, y): colour}, within box if given."""
        x0, y0, x1, y1 = box or (0, 0, SIZE, SIZE)
        out = {}
        white_row = bytes(b"\xff" * (SIZE * 3))
        for y in range(y0, y1):
            line = self.rows[y]
            if line == white_row and x0 == 0 and x1 == SIZE:
                continue
            for x in range(x0, x1):
                c = pixel(line, SIZE, x, 0)
                if c != WHITE:
                    out[(x, y)] = c
        return out

    def pixels_of(self, colour):
        return {p for p, c in self.painted().items() if c == colour}


def inside(point, box):
    x, y = point
    x0, y0, x1, y1 = box
    return x0 <= x < x1 and y0 <= y < y1


class Trail:
    """One rider's line, walked from its start pixel through its one-pixel path."""

    def __init__(self, field, colour, start):
        self.colour = colour
        pixels = field.pixels_of(colour)
        self.stray = set()
        self.path = []
        self.branched = False
        if start not in pixels:
            self.stray = pixels
            return
        path = [start]
        seen = {start}
        while True:
            x, y = path[-1]
            nexts = [(x + dx, y + dy) for dx, dy in STEPS
                     if (x + dx, y + dy) in pixels and (x + dx, y + dy) not in seen]
            if not nexts:
                break
            if len(nexts) > 1:
                self.branched = True
                break
            path.append(nexts[0])
            seen.add(nexts[0])
        self.path = path
        self.stray = pixels - seen

    @property
    def head(self):
        return self.path[-1] if self.path else None

    def runs(self):
        """The path as [(direction, length)], e.g. [("down", 12), ("left", 7)]."""
        out = []
        for (x0, y0), (x1, y1) in zip(self.path, self.path[1:]):
            d = STEPS[(x1 - x0, y1 - y0)]
            if out and out[-1][0] == d:
                out[-1][1] += 1
            else:
                out.append([d, 1])
        return [tuple(r) for r in out]

    def directions(self):
        return [d for d, _ in self.runs()]

    def describe(self):
        return "path %s from %s to %s, %d stray pixel(s)%s" % (
            self.runs(), self.path[:1], self.head, len(self.stray),
            ", branched" if self.branched else "")
