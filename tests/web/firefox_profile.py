#!/usr/bin/env python3
"""Makes or removes the Firefox profile the web tests copy for each browser (a ctest fixture):
one started once, so that no test pays for a fresh profile's first start.

Usage: /usr/bin/python3 -m tests.web.firefox_profile make|remove FOLDER
"""

import shutil
import sys

from tests.e2e.xsession import exit_with, log
from tests.helpers.usage import usage_line
from tests.web.firefox import make_warm_profile


def main(argv):
    if len(argv) != 3 or argv[1] not in ("make", "remove"):
        print(usage_line(__doc__), file=sys.stderr)
        return 2
    shutil.rmtree(argv[2], ignore_errors=True)
    if argv[1] == "make":
        make_warm_profile(argv[2])
        log("a started Firefox profile in %s" % argv[2])
    return 0


if __name__ == "__main__":
    exit_with(main)
