#!/usr/bin/env bash
# Builds the release (scripts/release.sh) twice, side by side, each from its own copy of this
# source tree with nothing shared, and fails unless both dist/ folders hold the same files to the
# byte; for a file that differs it prints diffoscope's account of where. The second build varies
# what a builder's machine varies: the folder's path, the clock (faketime, a year and more
# ahead), the time zone, the locale, the umask, the environment, the number of jobs, the user
# and group (setpriv, when run as root) and the order in which the file system lists a folder
# (disorderfs, when FUSE works here). Each dist/ must pass `sha256sum -c SHA256SUMS`, name its
# files by the package's own version, and carry the commit's time in the Windows program's
# header. Installs nothing; removes its copies, mounts and builds, also when it fails.
#   scripts/check-release.sh
# By hand rather than with reprotest, which builds the two one after the other and wants sudo and
# a user set up beforehand for its user variation.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
echo "=== release: two builds compared ==="
# Folders of ours that the second build's user can walk, whatever umask this was started with.
umask 022

epoch=$(git log -1 --format=%ct)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-release-check.XXXXXX")
on_exit "rm -rf $(printf %q "$scratch")"
chmod 755 "$scratch"
# Limits each build, so that a hung one fails the check rather than holding it.
build_timeout=1800

# The tracked and the new files as they stand, without build output or git's history.
copy_source() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
        tar --null --files-from=- -cf - | tar -C "$1" -xf -
}

control=$scratch/a/src
copy_source "$control"

# The varied build's folder: a longer path, listed in shuffled order through disorderfs.
varied_store=$scratch/varied-store
varied_mount=$scratch/b/somewhere/much/deeper
varied=$varied_mount/zorveni-source
mkdir -p "$varied_store" "$varied_mount"
fs_order="shuffled by disorderfs"
# Root lets the other user below in; anyone else builds both as themselves.
shared=()
[[ $(id -u) -eq 0 ]] && shared=(--multi-user=yes)
if disorderfs --shuffle-dirents=yes "${shared[@]}" --quiet "$varied_store" "$varied_mount" \
    2>"$scratch/disorderfs.log"; then
    # fuse 2's on Debian 12, fuse 3's later.
    fusermount=$(command -v fusermount3 || command -v fusermount)
    # Lazily: a build stopped on a failure may still hold a file open there for a moment.
    on_exit "$fusermount -u -z $(printf %q "$varied_mount")"
else
    fs_order="SKIPPED: disorderfs cannot mount here ($(head -1 "$scratch/disorderfs.log"))"
fi
copy_source "$varied"

as_other=()
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
    group=$(id -gn nobody)
    as_other=(setpriv --reuid=nobody --regid="$group" --clear-groups)
    user="nobody:$group (setpriv)"
    mkdir -p "$scratch/b/home"
    chown -R "nobody:$group" "$scratch/b/home" "$varied"
else
    user="SKIPPED: not root, so the same user builds both"
fi
varied_locale=ru_RU.UTF-8
locale_note=$varied_locale
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    varied_locale=C
    locale_note="C (SKIPPED: no ru_RU.UTF-8 here; locales-all has it)"
fi
echo "the second build: another path ($varied), clock +400 days (faketime), time zone" \
    "Pacific/Kiritimati, locale $locale_note, umask 002, a bare environment, one job;" \
    "user $user; file-system order $fs_order"

track_builds
start_build() { # name, folder, umask, then the command
    local name=$1 dir=$2 mask=$3
    shift 3
    setsid bash -c 'cd "$1" && umask "$2" && shift 2 && exec "$@"' bash "$dir" "$mask" \
        timeout --kill-after=30 "$build_timeout" "$@" >"$scratch/$name.log" 2>&1 &
    pids[$name]=$!
}
start_build control "$control" 022 env SOURCE_DATE_EPOCH="$epoch" TZ=UTC LC_ALL=C.UTF-8 \
    bash scripts/release.sh
start_build varied "$varied" 002 "${as_other[@]}" env -i PATH=/usr/bin:/bin \
    HOME="$scratch/b/home" SOURCE_DATE_EPOCH="$epoch" TZ=Pacific/Kiritimati \
    LC_ALL="$varied_locale" LANG="$varied_locale" CMAKE_BUILD_PARALLEL_LEVEL=1 \
    faketime -f +400d bash scripts/release.sh
failed=0
for name in control varied; do
    if ! wait "${pids[$name]}"; then
        echo "FAIL: the $name build failed:" >&2
        cat "$scratch/$name.log" >&2
        failed=1
    fi
    unset "pids[$name]"
done
[[ $failed -eq 0 ]] || exit 1

# Each dist/ on its own: its sums, its names, the Windows program's header time.
for dist in "$control/dist" "$varied/dist"; do
    (cd "$dist" && sha256sum --check --strict SHA256SUMS) || { echo "FAIL: $dist/SHA256SUMS" >&2; failed=1; }
    debs=("$dist"/zorveni_*_amd64.deb)
    [[ -f ${debs[0]} ]] || { echo "FAIL: no zorveni_*_amd64.deb in $dist" >&2; failed=1; continue; }
    version=$(dpkg-deb --field "${debs[0]}" Version)
    expected=$(printf '%s\n' SHA256SUMS "zorveni-$version-win64.zip" "zorveni-$version.html" \
        "zorveni-$version-webapp" "zorveni_${version}_amd64.deb" | LC_ALL=C sort)
    [[ -f $dist/zorveni-$version-webapp/index.html ]] ||
        { echo "FAIL: the web app in $dist has no index.html" >&2; failed=1; }
    actual=$(cd "$dist" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort)
    if [[ $actual != "$expected" ]]; then
        echo "FAIL: $dist holds"$'\n'"$actual"$'\n'"want"$'\n'"$expected" >&2
        failed=1
    fi
    /usr/bin/python3 - "$dist/zorveni-$version-win64.zip" "$epoch" <<'PYTHON' || failed=1
import struct, sys, zipfile

archive, epoch = sys.argv[1], int(sys.argv[2])
program = zipfile.ZipFile(archive).read("Зорвени.exe")
header = struct.unpack_from("<I", program, 0x3C)[0]
if program[header:header + 4] != b"PE\0\0":
    sys.exit("FAIL: Зорвени.exe in %s is no PE program" % archive)
stamp = struct.unpack_from("<I", program, header + 8)[0]
if stamp != epoch:
    sys.exit("FAIL: Зорвени.exe's header time is %d, not the commit's %d" % (stamp, epoch))
PYTHON
done
[[ $failed -eq 0 ]] || exit 1

# The two, byte for byte; what differs explained.
if ! diff <(cd "$control/dist" && find . | LC_ALL=C sort) <(cd "$varied/dist" && find . | LC_ALL=C sort); then
    echo "FAIL: the two builds made different files" >&2
    exit 1
fi
while IFS= read -r -d '' file; do
    if ! cmp -s "$control/dist/$file" "$varied/dist/$file"; then
        echo "FAIL: $file differs between the two builds:" >&2
        diffoscope --no-progress --text - "$control/dist/$file" "$varied/dist/$file" >&2 || true
        failed=1
    fi
done < <(cd "$control/dist" && find . -type f -printf '%P\0')
[[ $failed -eq 0 ]] || exit 1
echo "release check passed: the two builds' SHA256SUMS are the same"
cat "$control/dist/SHA256SUMS"
