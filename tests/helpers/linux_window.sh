#!/bin/sh
# Brings the Linux window of a native build up to date (builds its program, and nothing else),
# for the tests that compare another program with it: a stale or missing window fails here,
# with what to do, rather than passing unnoticed.
# Usage: sh tests/helpers/linux_window.sh BUILD_DIR
set -eu
build=$1
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "FAIL: no native build of the Linux window at $build: configure it first" \
         "(cmake --preset debug), or name another one with -DZORVENI_LINUX_BUILD=DIR" >&2
    exit 1
fi
exec cmake --build "$build" --target zorveni
