#!/usr/bin/env bash
# Makes the Windows ZIP with cpack in a Windows build tree and checks it as a player gets it:
# exactly the program (under its Cyrillic name, flagged as UTF-8 so that Windows shows it right),
# its README and the licence, at the top of the archive, the program byte for byte the one built.
#   check-windows-package.sh BUILD_DIR     (a configured and built windows preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR}

rm -f "$build"/zorveni-*-win64.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zips=("$build"/zorveni-*-win64.zip)
[[ ${#zips[@]} -eq 1 && -f ${zips[0]} ]] || { echo "FAIL: expected one zorveni-*-win64.zip" >&2; exit 1; }
zip=${zips[0]}

/usr/bin/python3 - "$zip" "$build/win32/Зорвени.exe" <<'PYTHON'
import sys, zipfile

archive, built = sys.argv[1], sys.argv[2]
entries = {i.filename: i for i in zipfile.ZipFile(archive).infolist()}
failures = []
if set(entries) != {"Зорвени.exe", "LICENSE.txt", "README.txt"}:
    failures.append("entries %s, want Зорвени.exe, LICENSE.txt and README.txt" % sorted(entries))
program = entries.get("Зорвени.exe")
if program is not None:
    if not program.flag_bits & 0x800:
        failures.append("the program's name is not flagged as UTF-8")
    with zipfile.ZipFile(archive) as z, open(built, "rb") as f:
        if z.read(program) != f.read():
            failures.append("the program in the archive is not the one built")
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PYTHON
echo "$zip: $(stat -c %s "$zip") bytes, program $(stat -c %s "$build/win32/Зорвени.exe") bytes"
