"""axe-core, Deque's accessibility engine, from the npm registry into a folder of the test
run's (made by a set-up test, removed by a clean-up one), and run on a page in any engine.

Usage: /usr/bin/python3 -m tests.web.axe make|remove FOLDER
"""

import pathlib
import shutil
import subprocess
import sys

from tests.helpers.usage import usage_line

VERSION = "4.14.1"  # pinned: a new release may add rules, which is a change to make on purpose
INSTALL_TIMEOUT = 300  # seconds npm may take to fetch it


def script(folder):
    return (pathlib.Path(folder) / "node_modules" / "axe-core" / "axe.min.js").read_text(
        encoding="utf-8")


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
            # Not in the package lists: Debian's npm conflicts with Node's own builds, which
            # bring their npm with them.
            print("npm is missing: install Debian's npm, or a Node.js that has it",
                  file=sys.stderr)
            return 1
        folder.mkdir(parents=True)
        # npm's cache in the folder too, so that nothing is left in the user's home.
        subprocess.run(["npm", "install", "--prefix", str(folder), "--cache",
                        str(folder / "npm-cache"), "--no-save", "--no-audit", "--no-fund",
                        "--no-package-lock", "--no-update-notifier", "--ignore-scripts",
                        "axe-core@" + VERSION], check=True, timeout=INSTALL_TIMEOUT)
        script(folder)  # there, or fail here rather than in every engine's test
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
