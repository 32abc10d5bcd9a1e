#!/usr/bin/env bash
# The hardening checks against a sample program: built with every measure it passes; built
# without any one of them it fails, and says which.
#   checks_test.sh linux|windows COMPILER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(cd "$here/../../scripts" && pwd)
mode=${1:?usage: checks_test.sh linux|windows COMPILER}
compiler=${2:?usage: checks_test.sh linux|windows COMPILER}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case: a name, the message the check must give (empty: it must pass), and the flags
# that replace the hardened ones.
suffix=""
if [[ $mode == linux ]]; then
    hardened="-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection -fPIE -pie -Wl,-z,relro,-z,now"
    check() { CXX=$compiler bash "$scripts/check-hardening.sh" "$1"; }
    cases=(
        "hardened||"
        "not PIE|Position Independent Executable: no|-fno-pie -no-pie"
        "no RELRO|Read-only relocations: no|-Wl,-z,norelro"
        "lazy binding|Immediate binding: no|-Wl,-z,lazy"
        "no FORTIFY|Fortify Source functions: no|-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=0"
        "no stack protector|Stack protected: no|-fno-stack-protector"
        "no CET|Control flow integrity: no|-fcf-protection=none"
    )
elif [[ $mode == windows ]]; then
    hardened="-O2 -static -mwindows -fstack-protector-strong"
    suffix=.exe
    check() { bash "$scripts/check-windows-exe.sh" "$1"; }
    cases=(
        "hardened||"
        "no ASLR|lack DYNAMIC_BASE|-Wl,--disable-dynamicbase"
        "no relocations|no .reloc section|-Wl,--disable-reloc-section"
        "no high-entropy ASLR|lack HIGH_ENTROPY_VA|-Wl,--disable-high-entropy-va"
        "no NX|lack NX_COMPAT|-Wl,--disable-nxcompat"
        "no stack protector|no stack protector linked in|-fno-stack-protector"
    )
else
    echo "unknown mode $mode" >&2
    exit 2
fi

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name expected extra <<<"$entry"
    binary="$work/sample-${name// /-}$suffix"
    # shellcheck disable=SC2086 # the flags are words
    "$compiler" $hardened $extra "$here/sample.cpp" -o "$binary"
    set +e
    output=$(check "$binary" 2>&1)
    status=$?
    set -e
    if [[ -z $expected ]]; then
        if [[ $status -ne 0 ]]; then
            echo "FAIL: $name: the check failed (status $status):" >&2
            echo "$output" >&2
            failures=$((failures + 1))
            continue
        fi
    elif [[ $status -ne 1 || $output != *"$expected"* ]]; then
        echo "FAIL: $name: status $status, want 1 and \"$expected\"; the check said:" >&2
        echo "$output" >&2
        failures=$((failures + 1))
        continue
    fi
    echo "$name: ${expected:-passes}"
done
[[ $failures -eq 0 ]] || exit 1
echo "PASS"
