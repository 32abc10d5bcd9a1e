#!/usr/bin/env bash
# Checks what a Windows program is made of, from its headers: a GUI program (no console
# window), and nothing imported but Windows' own DLLs, so that the one file runs on its own.
#   check-windows-exe.sh PROGRAM.exe
# Exits 77 (a skip for ctest) when the MinGW binutils are missing.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 PROGRAM.exe" >&2
    exit 2
fi
objdump=x86_64-w64-mingw32-objdump
if ! command -v "$objdump" >/dev/null; then
    echo "SKIP: $objdump not found (Debian package binutils-mingw-w64-x86-64)" >&2
    exit 77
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
exit $status
