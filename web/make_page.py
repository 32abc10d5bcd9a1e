"""Build step: the one-file page.

Puts the page's style (minified by esbuild), its own script (its modules bundled by esbuild), the
module (its script, and its wasm when that is a file of its own), the window's caption, the icon
and the title field (as a PNG) as data: URLs into the page's markup, with a
Content-Security-Policy that lets in exactly these two scripts and this style, by their SHA-256,
and the module's wasm, and nothing else: no other script, no request anywhere. With --manifest
(the web app's page) the page links its manifest and its home screen icon, names its service
worker, and its policy lets in those three from its own folder too.
"""

import argparse
import base64
import hashlib
import html
import io
import json
import math
import subprocess
import sys


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def minify_style(esbuild, path):
    """The page's style as the browser needs it."""
    with open(path, "rb") as source:
        done = subprocess.run([esbuild, "--minify", "--loader=css", "--charset=utf8",
                               "--log-level=warning"],
                              stdin=source, stdout=subprocess.PIPE, check=False)
    if done.returncode != 0:
        sys.exit("esbuild could not minify %s" % path)
    return done.stdout.decode("utf-8").strip()


def bundle(esbuild, entry, box):
    """The page's own script: its entry and the modules it imports, as one minified script in
    ES5 syntax, so that older browsers read it too; the window's box (a dict of numbers) its
    ZorveniBox."""
    defines = ["--define:ZorveniBox.%s=%d" % (name, value) for name, value in sorted(box.items())]
    done = subprocess.run([esbuild, entry, "--bundle", "--format=iife", "--target=es5",
                           "--minify", "--charset=utf8", "--log-level=warning", *defines],
                          stdout=subprocess.PIPE, check=False)
    if done.returncode != 0:
        sys.exit("esbuild could not bundle %s" % entry)
    return done.stdout.decode("utf-8").strip()


def read_caption(facts):
    """The window's Caption, as the game's facts (the build's facts.json) say."""
    return json.loads(read(facts))["Caption"]


def read_box(facts):
    """The window's box in field pixels, for the page's script to lay out by before the module
    runs, as the game's facts say."""
    facts = json.loads(read(facts))
    return {"clientWidth": facts["StoredClientWidth"], "clientHeight": facts["StoredClientHeight"],
            "margin": facts["ImageMargin"], "fieldSize": facts["FieldSize"]}


def title_png(path):
    """The title field's pixels (square, rows of red, green, blue and alpha bytes, all opaque)
    as a data: URL of a PNG with a palette of exactly its colours, which decodes to the same
    pixels."""
    from PIL import Image  # here: the web app's build step reads this file's other parts
    with open(path, "rb") as f:
        pixels = f.read()
    side = math.isqrt(len(pixels) // 4)
    if side * side * 4 != len(pixels):
        sys.exit("%s is no square field of RGBA pixels" % path)
    field = Image.frombytes("RGBA", (side, side), pixels)
    if field.getextrema()[3] != (255, 255):
        sys.exit("%s has pixels that are not opaque" % path)
    field = field.convert("RGB")
    colours = field.getcolors(256)
    if colours is None:
        sys.exit("%s has more colours than a palette holds" % path)
    palette = [colour for _, colour in colours]
    index = {colour: i for i, colour in enumerate(palette)}
    indexed = Image.new("P", field.size)
    indexed.putpalette([channel for colour in palette for channel in colour])
    indexed.putdata([index[colour] for colour in field.getdata()])
    encoded = io.BytesIO()
    indexed.save(encoded, format="PNG", optimize=True)
    return "data:image/png;base64," + base64.b64encode(encoded.getvalue()).decode("ascii")


def csp_hash(text):
    """A policy's source for an inline element's text exactly as it stands between its tags."""
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-%s'" % base64.b64encode(digest).decode("ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--esbuild", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--script", required=True, help="the entry of the page's own script")
    parser.add_argument("--style", help="the page's style")
    parser.add_argument("--module", required=True, help="the module's script")
    parser.add_argument("--wasm", help="the module's wasm, when not inside its script")
    parser.add_argument("--facts",
                        help="the game's facts (JSON), which hold the window's Caption and box")
    parser.add_argument("--icon", help="the .ico the page shows")
    parser.add_argument("--title-pixels",
                        help="the title field's pixels, shown as a PNG before the module runs")
    parser.add_argument("--manifest", help="the web app's manifest, beside the page")
    parser.add_argument("--touch-icon", help="the home screen's icon, beside the page")
    parser.add_argument("--worker", help="the web app's service worker, beside the page")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    page = read(args.template)
    page_script = bundle(args.esbuild, args.script, read_box(args.facts) if args.facts else {})
    page_style = minify_style(args.esbuild, args.style) if args.style else ""
    module_script = read(args.module)
    # The module gets its wasm as its wasmBinary, decoded from base64 at once, natively where
    # the browser can: the module then neither fetches it nor decodes it in script.
    if args.wasm:
        with open(args.wasm, "rb") as f:
            wasm = base64.b64encode(f.read()).decode("ascii")
        module_script = (
            "Module.wasmBinary=(function(s){if(Uint8Array.fromBase64)return "
            "Uint8Array.fromBase64(s);var b=atob(s),a=new Uint8Array(b.length);"
            "for(var i=0;i<b.length;++i)a[i]=b.charCodeAt(i);return a})(\"%s\");\n"
            % wasm) + module_script
    for name, text, end in (("the page's script", page_script, "</script"),
                            ("the module's script", module_script, "</script"),
                            ("the style", page_style, "</style")):
        if end in text.lower():
            sys.exit("%s holds %s, which would end its element early" % (name, end))

    caption = read_caption(args.facts) if args.facts else ""
    title = title_png(args.title_pixels) if args.title_pixels else ""

    icon = "data:,"
    if args.icon:
        with open(args.icon, "rb") as f:
            icon = "data:image/x-icon;base64," + base64.b64encode(f.read()).decode("ascii")

    app = (args.manifest, args.touch_icon, args.worker)
    if any(app) and not all(app):
        sys.exit("a web app's page needs --manifest, --touch-icon and --worker together")
    app_links = app_attributes = app_policy = ""
    images = "data:"
    if all(app):
        app_links = ('<link rel="manifest" href="%s">\n<link rel="apple-touch-icon" href="%s">\n'
                     % (html.escape(args.manifest), html.escape(args.touch_icon)))
        app_attributes = ' data-worker="%s"' % html.escape(args.worker)
        app_policy = "manifest-src 'self'; worker-src 'self'; "
        images = "data: 'self'"

    # 'wasm-unsafe-eval' lets the module compile its own wasm, and only that: eval stays off.
    policy = ("default-src 'none'; script-src %s %s 'wasm-unsafe-eval'; style-src %s; "
              "img-src %s; %sbase-uri 'none'; form-action 'none'"
              % (csp_hash(page_script), csp_hash(module_script), csp_hash(page_style), images,
                 app_policy))

    # The markup's own fields first: the texts put in after them may hold anything.
    for field, text in (("@CONTENT_SECURITY_POLICY@", policy),
                        ("@APP_ATTRIBUTES@", app_attributes), ("@APP_LINKS@", app_links),
                        ("@CAPTION@", caption),
                        ("@ICON_HREF@", icon), ("@TITLE_FIELD@", title),
                        ("@PAGE_STYLE@", page_style),
                        ("@MODULE_SCRIPT@", module_script), ("@PAGE_SCRIPT@", page_script)):
        page = page.replace(field, text)
    with open(args.output, "w", encoding="utf-8", newline="") as f:
        f.write(page)


if __name__ == "__main__":
    main()
