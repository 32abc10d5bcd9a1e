#!/usr/bin/env bash
# Reads a Linux program back and fails when any of the hardening it is built with is missing.
# hardening-check (devscripts) reads PIE, the stack protector, FORTIFY, full RELRO (read-only
# relocations, bound at start) and CET's IBT and SHSTK marking; it reports stack-clash
# protection where it finds the probes, which appear only in functions with a frame over a
# page ("unknown" fails nothing). A C library whose own start files carry no CET marking
# (Debian 12's and 13's) keeps any program from being marked: there CET is read from the code
# instead, which hardening-check does not do: most functions must open on an endbr64 landing
# pad.
#   check-hardening.sh PROGRAM
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 PROGRAM" >&2
    exit 2
fi
program=$1
for tool in hardening-check:devscripts readelf:binutils objdump:binutils; do
    command -v "${tool%%:*}" >/dev/null ||
        { echo "FAIL: ${tool%%:*} not found (Debian package ${tool#*:})" >&2; exit 1; }
done
[[ -f $program ]] || { echo "FAIL: no file $program" >&2; exit 1; }

# What hardening-check leaves out here; its lines for them, "(ignored)", are dropped.
skip=()
# AArch64's branch protection, which Debian 13's asks of every program, is no x86-64 program's.
# (Whole outputs in variables: grep -q would end a pipe early, and pipefail fail it.)
header=$(readelf -hW "$program")
usage=$(hardening-check --help 2>&1 || true)
if grep -q 'Machine:.*X86-64' <<<"$header" && grep -q -- --nobranchprotection <<<"$usage"; then
    skip+=(--nobranchprotection)
fi
start_file=$(realpath -q "$(${CXX:-g++} -print-file-name=Scrt1.o 2>/dev/null)" || true)
read_pads=0
if [[ -f $start_file ]] && ! grep -q 'x86 feature:.*IBT' <<<"$(readelf -nW "$start_file")"; then
    skip+=(--nocfprotection)
    read_pads=1
fi

status=0
hardening-check "${skip[@]}" "$program" | grep -v ' (ignored)$' || status=1
if [[ $read_pads -eq 1 ]]; then
    # The functions (one frame description each) that open on a landing pad.
    pads=$(objdump -d --no-show-raw-insn "$program" |
        awk '/\tendbr64/ { sub(":", "", $1); print $1 }' | sort -u)
    starts=$(readelf --debug-dump=frames "$program" 2>/dev/null |
        awk '/ FDE / { for (i = 1; i <= NF; i++) if ($i ~ /^pc=/) {
            split(substr($i, 4), r, "\\."); sub(/^0+/, "", r[1]); print r[1] } }' | sort -u)
    functions=$(grep -c . <<<"$starts" || true)
    padded=$(comm -12 <(echo "$starts") <(echo "$pads") | grep -c . || true)
    if ((functions > 0 && padded * 2 >= functions)); then
        echo " Control flow integrity: yes, read from the code: $padded of $functions functions" \
            "open on endbr64 (this C library's $start_file carries no marking, so no program can)"
    else
        echo " Control flow integrity: no, read from the code: $padded of $functions functions" \
            "open on endbr64 (-fcf-protection)"
        status=1
    fi
fi
[[ $status -eq 0 ]] || echo "FAIL: $program: hardening missing (above)" >&2
exit $status
