"""Pixels of an 8-bit RGB raster (three bytes a pixel, rows one after another, no padding), as
the screenshots give them."""

import io

from PIL import Image


def decode(data):
    """An image file's bytes (a PNG, a PPM, ...) as width, height and raster (alpha dropped)."""
    with Image.open(io.BytesIO(data)) as image:
        rgb = image.convert("RGB")
    return rgb.width, rgb.height, rgb.tobytes()


def start(width, x, y):
    """Where pixel (x, y) starts in a raster width pixels wide."""
    return (y * width + x) * 3


def pixel(raster, width, x, y):
    """The colour of pixel (x, y) as (red, green, blue)."""
    i = start(width, x, y)
    return tuple(raster[i:i + 3])


def row(raster, width, y, x0=0, x1=None):
    """Row y's bytes from column x0 up to x1 (exclusive; the whole row by default)."""
    return raster[start(width, x0, y):start(width, width if x1 is None else x1, y)]


def downsample(width, height, raster, factor):
    """One pixel of each factor-by-factor block, the top-left one: width, height and raster
    of the picture a factor smaller."""
    out = bytearray()
    for y in range(0, height - height % factor, factor):
        line = row(raster, width, y)
        for x in range(0, width - width % factor, factor):
            out += line[x * 3:x * 3 + 3]
    return width // factor, height // factor, bytes(out)


def broken_block(width, raster, factor, corner, size):
    """Checks that a picture of size (columns, rows) drawn at a whole factor, its top-left
    pixel at screen pixel corner, has every pixel a factor-by-factor block of one colour:
    anything blended or shifted breaks a block. None when it has; else what is wrong."""
    x0, y0 = corner
    columns, rows = size
    step = 3 * factor
    for fy in range(rows):
        top = row(raster, width, y0 + fy * factor, x0, x0 + columns * factor)
        for dy in range(1, factor):
            if row(raster, width, y0 + fy * factor + dy, x0, x0 + columns * factor) != top:
                return "row %d: screen rows %d and %d differ" % (
                    fy, y0 + fy * factor, y0 + fy * factor + dy)
        for dx in range(1, factor):
            for c in range(3):
                if top[c::step] != top[dx * 3 + c::step]:
                    return "row %d: a pixel is not %d screen pixels wide" % (fy, factor)
    return None
