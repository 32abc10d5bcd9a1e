#!/usr/bin/env bash
# Checks what a Windows program is made of, from its headers: a GUI program (no console
# window), nothing imported but Windows' own DLLs, so that the one file runs on its own, and
# its hardening: ASLR (a dynamic base, with the relocations it needs), high-entropy ASLR, NX,
# and the stack protector linked in (its failure message is in the file).
#   check-windows-exe.sh PROGRAM.exe
# Fails, naming the Debian package, when the MinGW binutils are missing. Read by hand:
# hardening-check reads ELF programs only.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 PROGRAM.exe" >&2
    exit 2
fi
objdump=x86_64-w64-mingw32-objdump
if ! command -v "$objdump" >/dev/null; then
    echo "FAIL: $objdump not found: install the Debian package binutils-mingw-w64-x86-64" >&2
    exit 1
fi

headers=$("$objdump" -p "$1")
status=0
subsystem=$(awk '$1 == "Subsystem" { print $2 }' <<<"$headers")
if [[ $subsystem != 00000002 ]]; then
    echo "FAIL: subsystem $subsystem, want 00000002 (Windows GUI)" >&2
    status=1
fi

# Windows' own: what every Windows since XP carries in its system folder.
own="^(KERNEL32|USER32|GDI32|ADVAPI32|msvcrt)\.dll$"
mapfile -t dlls < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
echo "imports: ${dlls[*]}"
if [[ ${#dlls[@]} -eq 0 ]]; then
    echo "FAIL: no imports found" >&2
    status=1
fi
for dll in "${dlls[@]}"; do
    if ! [[ $dll =~ $own ]]; then
        echo "FAIL: imports $dll, which is not Windows' own" >&2
        status=1
    fi
done

# DllCharacteristics bits: HIGH_ENTROPY_VA 0x20, DYNAMIC_BASE 0x40, NX_COMPAT 0x100.
characteristics=$(awk '$1 == "DllCharacteristics" { print $2 }' <<<"$headers")
for bit in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
    if (((16#${characteristics:-0} & ${bit#*:}) == 0)); then
        echo "FAIL: DllCharacteristics ${characteristics:-missing} lack ${bit%%:*}" >&2
        status=1
    fi
done
# A dynamic base without relocations cannot be moved: no ASLR after all.
if ! "$objdump" -h "$1" | awk '$2 == ".reloc" { found = 1 } END { exit !found }'; then
    echo "FAIL: no .reloc section, so the image cannot be moved (no ASLR)" >&2
    status=1
fi
# The stack protector's failure path (libssp, linked in statically), named or not.
if ! grep -q "stack smashing detected" "$1"; then
    echo "FAIL: no stack protector linked in (-fstack-protector-strong)" >&2
    status=1
fi
[[ $status -ne 0 ]] || echo "hardening: ASLR (high-entropy), NX, stack protector"
exit $status
