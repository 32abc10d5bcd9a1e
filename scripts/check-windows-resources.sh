#!/usr/bin/env bash
# Compiles the program's Windows resource script with the MinGW resource compiler, links it into
# a bare stub executable and checks what came out: the three resources (version record,
# MAINICON group, its image) in Russian (1049), then their contents with the checker.
# With --exe it checks a linked program instead: the same three, and its manifest beside them.
#   check-windows-resources.sh RC_FILE ICO_FILE VERSION CHECKER WORK_DIR
#   check-windows-resources.sh --exe PROGRAM.exe ICO_FILE VERSION CHECKER WORK_DIR
# Fails, naming the Debian package, when a tool it needs is missing.
set -euo pipefail

program=
if [[ ${1:-} == --exe ]]; then
    program=$2
    shift 2
    set -- "$program" "$@"
fi
if [[ $# -ne 5 ]]; then
    echo "usage: $0 [--exe PROGRAM.exe | RC_FILE] ICO_FILE VERSION CHECKER WORK_DIR" >&2
    exit 2
fi
rc=$1 ico=$2 version=$3 checker=$4 work=$5

windres=x86_64-w64-mingw32-windres
ld=x86_64-w64-mingw32-ld
for tool in "$windres:binutils-mingw-w64-x86-64" "$ld:binutils-mingw-w64-x86-64" \
    wrestool:icoutils cpp:cpp; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "FAIL: ${tool%%:*} not found: install the Debian package ${tool#*:}" >&2
        exit 1
    fi
done

mkdir -p "$work"
wanted=("--type=16 --name=1 --language=1049 ["
        "--type=14 --name='MAINICON' --language=1049 ["
        "--type=3 --name=1 --language=1049 [")
if [[ -n $program ]]; then
    exe=$program
    # The manifest, number 1: the one Windows reads when it starts the program.
    wanted+=("--type=24 --name=1 ")
else
    exe="$work/stub.exe"
    # Without the MinGW compiler windres needs the host's preprocessor.
    "$windres" --preprocessor=cpp -i "$rc" -o "$work/resources.o"
    "$ld" --subsystem windows -e 0 -o "$exe" "$work/resources.o"
fi

listing=$(wrestool -l "$exe")
echo "$listing"
status=0
for resource in "${wanted[@]}"; do
    if ! grep -qF -- "$resource" <<<"$listing"; then
        echo "FAIL: no resource $resource" >&2
        status=1
    fi
done
if [[ $(wc -l <<<"$listing") -ne ${#wanted[@]} ]]; then
    echo "FAIL: expected exactly ${#wanted[@]} resources" >&2
    status=1
fi

wrestool -x --raw --type=16 "$exe" >"$work/version.res"
wrestool -x --raw --type=14 --name=MAINICON "$exe" >"$work/group_icon.res"
wrestool -x --raw --type=3 "$exe" >"$work/icon.res"
"$checker" "$version" "$work/version.res" "$work/group_icon.res" "$work/icon.res" "$ico" || status=1
exit $status
