#!/bin/sh
# Chromium for the tests: it gets SIGTERM when its parent (the driver) dies, so that a test
# killed outright leaves no browser behind.
exec setpriv --pdeathsig TERM /usr/bin/chromium "$@"
