"""Build step: the web app's manifest and service worker, beside its page and icons.

The manifest takes the game's name from the window's caption and its description from the
page's; the worker is its template after two lines of the build's: the files it keeps (the page
as "./", the folder's start) and their version, a hash of them all, so that any change to any
of them is a new worker, and the browser takes it.
"""

import argparse
import hashlib
import html.parser
import json
import pathlib
import re
import sys

from make_page import read_caption


class Description(html.parser.HTMLParser):
    """The content of the page's <meta name="description">."""

    def __init__(self):
        super().__init__()
        self.text = None

    def handle_starttag(self, tag, attrs):
        found = dict(attrs)
        if tag == "meta" and found.get("name") == "description":
            self.text = found.get("content")


def description(template):
    parser = Description()
    parser.feed(pathlib.Path(template).read_text(encoding="utf-8"))
    if not parser.text:
        sys.exit("no description in %s" % template)
    return parser.text


def version(folder, files):
    """A hash of every kept file's name and bytes."""
    digest = hashlib.sha256()
    for name in files:
        data = (folder / name).read_bytes()
        digest.update(b"%s\0%d\0" % (name.encode("utf-8"), len(data)))
        digest.update(data)
    return digest.hexdigest()[:20]


HEAD = "var Version = %s;\nvar Files = %s;\n"


def read_worker(path):
    """A worker's version and the files it keeps, from the two lines the build put first."""
    lines = pathlib.Path(path).read_text(encoding="utf-8").split("\n", 2)
    found = [re.fullmatch(r"var (?:Version|Files) = (.*);", line) for line in lines[:2]]
    if not all(found):
        raise ValueError("%s does not start as the build writes a worker" % path)
    return [json.loads(f.group(1)) for f in found]


def write_worker(folder, template, worker, page, kept):
    """The worker for the files in folder now: page (kept as "./") and the others in kept."""
    folder = pathlib.Path(folder)
    files = [page] + kept
    head = HEAD % (json.dumps(version(folder, files)), json.dumps(["./"] + kept))
    (folder / worker).write_text(head + pathlib.Path(template).read_text(encoding="utf-8"),
                                 encoding="utf-8", newline="")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--folder", required=True, help="the web app's folder")
    parser.add_argument("--manifest-template", required=True)
    parser.add_argument("--manifest", required=True, help="the manifest's name in the folder")
    parser.add_argument("--worker-template", required=True)
    parser.add_argument("--worker", required=True, help="the worker's name in the folder")
    parser.add_argument("--page", required=True, help="the page's name in the folder")
    parser.add_argument("--page-template", required=True, help="the page's markup")
    parser.add_argument("--facts", required=True,
                        help="the game's facts (JSON), which hold the window's Caption")
    parser.add_argument("--icon", action="append", default=[], metavar="NAME:SIZE:PURPOSE",
                        help="an icon of the manifest, in the folder")
    parser.add_argument("--keep", action="append", default=[], metavar="NAME",
                        help="another file in the folder the worker keeps")
    args = parser.parse_args()

    folder = pathlib.Path(args.folder)
    icons = []
    for icon in args.icon:
        name, size, purpose = icon.split(":")
        icons.append({"src": name, "sizes": "%sx%s" % (size, size), "type": "image/png",
                      "purpose": purpose})
    name = read_caption(args.facts)
    manifest = pathlib.Path(args.manifest_template).read_text(encoding="utf-8")
    for field, value in (("@NAME@", name), ("@DESCRIPTION@", description(args.page_template)),
                         ("@ICONS@", icons)):
        manifest = manifest.replace(field, json.dumps(value, ensure_ascii=False))
    (folder / args.manifest).write_text(manifest, encoding="utf-8", newline="")

    kept = [args.manifest] + [icon["src"] for icon in icons] + args.keep
    write_worker(folder, args.worker_template, args.worker, args.page, kept)


if __name__ == "__main__":
    main()
