"""axe-core, Deque's accessibility engine, from the npm registry into a folder of the test
run's (made by a set-up test, removed by a clean-up one), and run on a page in any engine.

Usage: /usr/bin/python3 -m tests.web.axe make|remove FOLDER
"""

import base64
import hashlib
import pathlib
import shutil
import subprocess
import sys
import tarfile

from tests.helpers.usage import usage_line

VERSION = "4.14.1"  # pinned: a new release may add rules, which is a change to make on purpose
# The registry's own hash of that version's tarball: what is run in the browsers is what was
# pinned, whatever the registry or a mirror serves later.
INTEGRITY = "sha512-FHfa+lmNjQZfJz1q8wKqIDwC6DExcHt/pkjNQb09a3NPjCKg2rhu5qb2S4r76ASyFNNtuFooJpZe37OgudVGtQ=="
INSTALL_TIMEOUT = 300  # seconds npm may take to fetch it


def script(folder):
    return (pathlib.Path(folder) / "axe.min.js").read_text(encoding="utf-8")


def violations(b, source, what):
    """The ids of the rules the page breaks, as axe finds them in the document as it is now.
    Put in by the test's driver (no page's policy governs what the driver runs)."""
    b.js(source + "\n;window.zorveniAxe = null; axe.run(document).then("
                  "r => { window.zorveniAxe = r.violations.map(v => v.id).sort(); }, "
                  "e => { window.zorveniAxe = ['axe failed: ' + e]; });")
    return b.wait_until("axe's findings on %s" % what, "window.zorveniAxe", timeout=120)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("make", "remove"):
        print(usage_line(__doc__), file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    if argv[1] == "make":
        if shutil.which("npm") is None:
            print("npm is missing: install Debian's npm, or a Node.js that has it",
                  file=sys.stderr)
            return 1
        folder.mkdir(parents=True)
        # npm's cache in the folder too, so that nothing is left in the user's home.
        subprocess.run(["npm", "pack", "--pack-destination", str(folder), "--cache",
                        str(folder / "npm-cache"), "--no-update-notifier", "--silent",
                        "axe-core@" + VERSION], check=True, timeout=INSTALL_TIMEOUT,
                       stdout=subprocess.DEVNULL)
        tarball = folder / ("axe-core-%s.tgz" % VERSION)
        digest = hashlib.sha512(tarball.read_bytes()).digest()
        digest = "sha512-" + base64.b64encode(digest).decode("ascii")
        if digest != INTEGRITY:
            print("axe-core %s from the registry is not the one pinned (%s)" % (VERSION, digest),
                  file=sys.stderr)
            return 1
        with tarfile.open(tarball) as archive:
            member = archive.extractfile("package/axe.min.js")
            (folder / "axe.min.js").write_bytes(member.read())
        script(folder)  # there, or fail here rather than in every engine's test
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
