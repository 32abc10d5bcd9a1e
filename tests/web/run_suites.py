#!/usr/bin/env python3
"""Runs a GoogleTest program built for the browser in headless Chromium and passes on what it
printed and how it ended.

Usage: /usr/bin/python3 run_suites.py build/web/tests/web/web_tests.html [GoogleTest flags]
Exits with the test program's status (1 if it aborted).
"""

import sys
import urllib.parse

from browser import Browser, Failure, file_url
from xsession import exit_with


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    # GoogleTest reads its flags from the page's query, like a command line.
    query = urllib.parse.urlencode([("arg", a) for a in argv[2:]])
    with Browser() as b:
        b.driver.get(file_url(argv[1]) + ("?" + query if query else ""))
        b.wait_until("the tests to end", "suitesResult.status !== null", timeout=300)
        result = b.js("return suitesResult")
    print("\n".join(result["output"]))
    if result["status"] == "aborted":
        raise Failure("the test program aborted")
    return result["status"]


if __name__ == "__main__":
    exit_with(main)
