#!/usr/bin/env python3
"""Runs a GoogleTest program built for the browser in a browser (Chromium, Firefox or WebKit)
and passes on what it printed and how it ended.

Usage: /usr/bin/python3 -m tests.web.run_suites chromium|firefox|webkit build/web/tests/web/web_tests.html [GoogleTest flags]
Exits with the test program's status (1 if it aborted).
"""

import sys
import urllib.parse

from tests.e2e.xsession import exit_with
from tests.web.browser import Failure, engine_argument, file_url, launch


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) < 2:
        print(usage, file=sys.stderr)
        return 2
    # GoogleTest reads its flags from the page's query, like a command line.
    query = urllib.parse.urlencode([("arg", a) for a in argv[2:]])
    with launch(engine) as b:
        b.goto(file_url(argv[1]) + ("?" + query if query else ""))
        b.wait_until("the tests to end", "suitesResult.status !== null", timeout=300)
        result = b.js("return suitesResult")
    print("\n".join(result["output"]))
    if result["status"] == "aborted":
        raise Failure("the test program aborted")
    return result["status"]


if __name__ == "__main__":
    exit_with(main)
