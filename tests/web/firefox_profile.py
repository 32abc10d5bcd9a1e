#!/usr/bin/env python3
"""Makes or removes the Firefox profile the web tests copy for each browser (a ctest fixture):
one started once, so that no test pays for a fresh profile's first start.

Usage: /usr/bin/python3 firefox_profile.py make|remove FOLDER
"""

import shutil
import sys

from firefox import make_warm_profile
from xsession import exit_with, log


def main(argv):
    if len(argv) != 3 or argv[1] not in ("make", "remove"):
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    shutil.rmtree(argv[2], ignore_errors=True)
    if argv[1] == "make":
        make_warm_profile(argv[2])
        log("a started Firefox profile in %s" % argv[2])
    return 0


if __name__ == "__main__":
    exit_with(main)
