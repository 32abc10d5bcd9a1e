#!/usr/bin/env python3
"""The web app's folder as the build wrote it: the manifest's fields; each icon's file of the
size it states, drawn from the program's icon at a whole factor with hard edges (the maskable
one inside the circle every mask leaves, at the largest factor that keeps it there); the page's
policy the one-file page's with exactly the manifest, worker and icons of its own folder let in;
and the worker keeping every file, its version a hash of them that any change to any of them
changes.

Usage: /usr/bin/python3 -m tests.web.app_files_test build/web/web/app build/web/zorveni.html
       build/web/icons/zorveni.ico

Exits 0 on success, 1 on a failed check.
"""

import json
import math
import pathlib
import re
import shutil
import sys
import tempfile

from PIL import Image, ImageChops

from tests.e2e.facts import fact
from tests.e2e.xsession import Failure, exit_with, log
from tests.helpers.usage import usage_line
from tests.web.page_test import expect

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import make_app  # noqa: E402  (its hash is what the worker must carry)

WHITE = (255, 255, 255, 255)
# (file, side, purpose in the manifest or None, how it is drawn: the icon as it is, or its
# lines on white)
ICONS = [
    ("icon-192.png", 192, "any", "as it is"),
    ("icon-512.png", 512, "any", "as it is"),
    ("icon-maskable-512.png", 512, "maskable", "lines on white"),
    ("apple-touch-icon.png", 180, None, "on white"),  # the side iOS asks for
]


def manifest_fields(folder):
    manifest = json.loads((folder / "app.webmanifest").read_text(encoding="utf-8"))
    expect("the app's name", [manifest["name"], manifest["short_name"]], [fact("Caption")] * 2)
    expect("the app's name, in the program's words", manifest["name"], "Зорвени")
    russian, english = manifest["description"].split(" · ")
    expect("the description in Russian, then in English",
           [bool(re.search("[а-яё]", russian)), bool(re.search("[а-яё]", english)),
            bool(re.search("[a-z]", english))], [True, False, True])
    expect("where it starts and what it holds, how it opens, its colours",
           {k: manifest.get(k) for k in ("start_url", "scope", "display", "display_override",
                                         "background_color", "theme_color", "orientation")},
           {"start_url": "./", "scope": "./", "display": "standalone",
            "display_override": ["fullscreen"], "background_color": "#FFFFFF",
            "theme_color": "#FFFFFF", "orientation": None})
    expect("the manifest's icons", manifest["icons"],
           [{"src": name, "sizes": "%dx%d" % (side, side), "type": "image/png", "purpose": purpose}
            for name, side, purpose, _ in ICONS if purpose])
    log("manifest: name, description, start, scope, display, colours, icons")


def blocks(image, left, top, width, height, factor):
    """The rectangle's factor-by-factor blocks as one pixel each, every block of one colour."""
    pixels = image.load()
    out = []
    for y in range(top, top + height, factor):
        row = []
        for x in range(left, left + width, factor):
            colours = {pixels[x + i, y + j] for i in range(factor) for j in range(factor)}
            if len(colours) != 1:
                raise Failure("a blurred block at (%d, %d): %s" % (x, y, colours))
            row.append(colours.pop())
        out.append(row)
    return out


def icons(folder, ico):
    reference = Image.open(ico).convert("RGBA")
    expect("the program's icon", reference.size, (32, 32))
    source = reference.load()
    lines = reference.getbbox()  # the two lines' box: all else is transparent
    for name, side, _, drawn in ICONS:
        image = Image.open(folder / name)
        expect("%s: its size" % name, image.size, (side, side))
        image = image.convert("RGBA")
        if drawn == "as it is":
            factor, (left, top) = side // 32, (0, 0)
            expect("%s: a whole multiple of the icon" % name, side % 32, 0)
            want = [[source[x, y] for x in range(32)] for y in range(32)]
            got = blocks(image, 0, 0, side, side, factor)
        else:
            if drawn == "on white":
                # The whole icon at the largest factor that fits, centred.
                frame = (0, 0, 32, 32)
                factor = side // 32
            else:
                frame = lines
                half = math.hypot((lines[2] - lines[0]) / 2, (lines[3] - lines[1]) / 2)
                factor = math.floor(0.4 * side / half)
            width, height = (frame[2] - frame[0]) * factor, (frame[3] - frame[1]) * factor
            left, top = (side - width) // 2, (side - height) // 2
            want = [[source[x, y] if source[x, y][3] else WHITE for x in range(frame[0], frame[2])]
                    for y in range(frame[1], frame[3])]
            got = blocks(image, left, top, width, height, factor)
            drawn_on = ImageChops.difference(image.convert("RGB"),
                                             Image.new("RGB", image.size, WHITE[:3])).getbbox()
            if drawn_on is None or not (left <= drawn_on[0] and top <= drawn_on[1] and
                                        drawn_on[2] <= left + width and
                                        drawn_on[3] <= top + height):
                raise Failure("%s: drawn on %s, beyond the icon's place %s"
                              % (name, drawn_on, (left, top, left + width, top + height)))
            if drawn == "lines on white":
                corner = math.hypot(width / 2, height / 2)
                if corner > 0.4 * side:
                    raise Failure("%s: its lines reach %.1f px from the middle, past the safe "
                                  "circle's %.1f" % (name, corner, 0.4 * side))
        if got != want:
            raise Failure("%s is not the icon at %dx" % (name, factor))
        log("%s: %dx%d, the icon at %dx from (%d, %d), hard-edged" % (name, side, side, factor,
                                                                        left, top))


def policy(markup):
    found = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', markup)
    if not found:
        raise Failure("no Content-Security-Policy")
    return dict(d.split(" ", 1) for d in found.group(1).split("; "))


def page(folder, one_file):
    app = (folder / "index.html").read_text(encoding="utf-8")
    alone = pathlib.Path(one_file).read_text(encoding="utf-8")
    wanted = dict(policy(alone), **{"img-src": "data: 'self'", "manifest-src": "'self'",
                                    "worker-src": "'self'"})
    expect("the app's page's policy", policy(app), wanted)
    expect("what the app's page links and names",
           re.findall(r'<link rel="(manifest|apple-touch-icon)" href="([^"]*)">', app)
           + re.findall(r'<html lang="ru" data-worker="([^"]*)">', app),
           [("manifest", "app.webmanifest"), ("apple-touch-icon", "apple-touch-icon.png"),
            "worker.js"])
    expect("what the one-file page links and names", re.findall(
        r'rel="manifest"|rel="apple-touch-icon"|data-worker', alone), [])
    log("the app's page: the one-file page's policy, with its manifest, worker and icons let in")


def worker(folder):
    version, files = make_app.read_worker(folder / "worker.js")
    expect("the files the worker keeps", sorted(files),
           sorted(["./", "app.webmanifest"] + [name for name, *_ in ICONS]))
    on_disk = ["index.html" if f == "./" else f for f in files]
    expect("the worker's version", version, make_app.version(folder, on_disk))
    with tempfile.TemporaryDirectory(prefix="zorveni-app-files-") as scratch:
        for name in on_disk:
            copy = pathlib.Path(scratch, name.replace(".", "-"))
            shutil.copytree(folder, copy)
            with open(copy / name, "ab") as f:
                f.write(b" ")
            if make_app.version(copy, on_disk) == version:
                raise Failure("a changed %s leaves the worker's version as it was" % name)
    log("the worker keeps all %d files; a change to any of them is a new version" % len(files))


def main(argv):
    if len(argv) != 4:
        print(usage_line(__doc__), file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[1])
    manifest_fields(folder)
    icons(folder, argv[3])
    page(folder, argv[2])
    worker(folder)


if __name__ == "__main__":
    exit_with(main)
