#!/usr/bin/env bash
# Reads a Linux program back and fails when any of the hardening it is built with is missing:
#   PIE             a position-independent executable (ELF type DYN, flag PIE)
#   full RELRO      a read-only relocation segment, bound at start (BIND_NOW)
#   FORTIFY         calls through the checked __*_chk functions of the C library
#   stack protector __stack_chk_fail imported
#   CET             the IBT and SHSTK marking. A C library whose own start files carry none
#                   (Debian 12's) keeps any program from being marked; there the code is read
#                   instead: most functions must open on an endbr64 landing pad.
# Stack-clash protection cannot be read back: its probes appear only in functions with a frame
# over a page, and a program may have none. It is said so, not checked.
#   check-hardening.sh PROGRAM
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 PROGRAM" >&2
    exit 2
fi
program=$1
for tool in readelf objdump; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (Debian package binutils)" >&2; exit 1; }
done
[[ -f $program ]] || { echo "FAIL: no file $program" >&2; exit 1; }

status=0
fail() {
    echo "FAIL: $program: $*" >&2
    status=1
}

header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")
notes=$(readelf -nW "$program")

if ! grep -q 'Type: *DYN' <<<"$header" || ! grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic"; then
    fail "not a position-independent executable (PIE)"
else
    echo "PIE: yes"
fi

relro=yes
grep -q 'GNU_RELRO' <<<"$segments" || { fail "no RELRO segment"; relro=no; }
if ! grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b|\(BIND_NOW\)' <<<"$dynamic"; then
    fail "symbols bound lazily (no BIND_NOW): RELRO is partial"
    relro=no
fi
[[ $relro == no ]] || echo "full RELRO: yes"

# Imported functions only: the undefined ones.
imports=$(awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' <<<"$symbols" | sort -u)
fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' || true)
# The C library's calls that FORTIFY replaces where it cannot prove the size is enough.
fortifiable=$(grep -Ex '(mem(cpy|move|set)|str(n?cpy|n?cat)|stpn?cpy|v?s?n?printf|v?fprintf|read|fgets|realpath|getcwd)' <<<"$imports" || true)
if [[ -n $fortified ]]; then
    echo "FORTIFY: yes ($(tr '\n' ' ' <<<"$fortified" | sed 's/ $//'))"
elif [[ -n $fortifiable ]]; then
    fail "not fortified: calls $(tr '\n' ' ' <<<"$fortifiable" | sed 's/ $//') and none of the __*_chk checked ones"
else
    echo "FORTIFY: no fortifiable call of the C library"
fi

if grep -qx '__stack_chk_fail' <<<"$imports"; then
    echo "stack protector: yes"
else
    fail "no stack protector (__stack_chk_fail is not imported)"
fi

if grep -Eq 'x86 feature:.*IBT' <<<"$notes" && grep -Eq 'x86 feature:.*SHSTK' <<<"$notes"; then
    echo "CET: marked IBT, SHSTK"
else
    start_file=$(realpath -q "$(${CXX:-g++} -print-file-name=Scrt1.o 2>/dev/null)" || true)
    if [[ -f $start_file ]] && ! readelf -nW "$start_file" | grep -q 'x86 feature:.*IBT'; then
        # The functions (one frame description each) that open on a landing pad.
        pads=$(objdump -d --no-show-raw-insn "$program" |
            awk '/\tendbr64/ { sub(":", "", $1); print $1 }' | sort -u)
        starts=$(readelf --debug-dump=frames "$program" 2>/dev/null |
            awk '/ FDE / { for (i = 1; i <= NF; i++) if ($i ~ /^pc=/) {
                split(substr($i, 4), r, "\\."); sub(/^0+/, "", r[1]); print r[1] } }' | sort -u)
        functions=$(grep -c . <<<"$starts" || true)
        padded=$(comm -12 <(echo "$starts") <(echo "$pads") | grep -c . || true)
        if ((functions > 0 && padded * 2 >= functions)); then
            echo "CET: not marked (this C library's $start_file carries no marking, so no" \
                "program can be); $padded of $functions functions open on endbr64"
        else
            fail "no CET: $padded of $functions functions open on endbr64 (-fcf-protection)"
        fi
    else
        fail "no CET marking (IBT, SHSTK) in its GNU properties"
    fi
fi

echo "stack-clash protection: not readable from a binary, not checked"
exit $status
