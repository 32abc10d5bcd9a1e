#!/usr/bin/env bash
# Builds the release from scratch into dist/: the Debian package, the Windows ZIP, the one-file
# web page, the web app's folder and SHA256SUMS over them, each
# named by the version. Two runs on one commit give the same bytes wherever, whenever and by
# whomever they are made (scripts/check-release.sh proves it): times come from the commit, paths
# are mapped out of the binaries, archives get fixed owners, modes and order. Installs nothing;
# makes build/dist-* and dist/ (both replaced).
#   scripts/release.sh
# SOURCE_DATE_EPOCH, when set, is taken as the release's time (a build from a copy of the source
# with no git history); else it is the last commit's. CMAKE_BUILD_PARALLEL_LEVEL sets each of
# the three builds' jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

# Files made here readable by all and writable by their owner alone, whoever builds: the
# archives keep the modes.
umask 022
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) ||
        { echo "no SOURCE_DATE_EPOCH and no commit to take it from" >&2; exit 1; }
fi
# Read by the compilers' __DATE__, MinGW-w64's linker (the PE header's time), rcc, CPack.
export SOURCE_DATE_EPOCH

# The three builds side by side, each into its own log, shown when it fails; each in a process
# group of its own, so that stopping this script stops its compilers too.
builds=(dist-linux dist-windows dist-web)
logs=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-release.XXXXXX")
on_exit "rm -rf $(printf %q "$logs")"
track_builds
for preset in "${builds[@]}"; do
    rm -rf "build/$preset"
    setsid cmake --workflow --preset "$preset" >"$logs/$preset.log" 2>&1 &
    pids[$preset]=$!
done
failed=0
for preset in "${builds[@]}"; do
    if wait "${pids[$preset]}"; then
        echo "built $preset"
    else
        echo "=== $preset failed ===" >&2
        cat "$logs/$preset.log" >&2
        # CPack says only "Error when generating package"; what went wrong is in its own logs.
        if [[ -d build/$preset/_CPack_Packages ]]; then
            while IFS= read -r -d '' cpack_log; do
                echo "=== $preset: $cpack_log ===" >&2
                cat "$cpack_log" >&2
            done < <(find "build/$preset/_CPack_Packages" -name '*.log' -type f -print0)
        fi
        failed=1
    fi
    unset "pids[$preset]"
done
[[ $failed -eq 0 ]] || exit 1

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/dist-linux/CMakeCache.txt)
[[ -n $version ]] || { echo "no project version in build/dist-linux" >&2; exit 1; }

rm -rf dist
mkdir dist
# What the release is made of: where each file is built, and its name in dist/ (a folder is
# copied whole).
collect() {
    [[ -e $1 ]] || { echo "$1 was not built" >&2; exit 1; }
    cp -R "$1" "dist/$2"
}
collect "build/dist-linux/zorveni_${version}_amd64.deb" "zorveni_${version}_amd64.deb"
collect "build/dist-windows/zorveni-${version}-win64.zip" "zorveni-${version}-win64.zip"
collect build/dist-web/zorveni.html "zorveni-${version}.html"
# The web app for a static host: a folder, every file of it summed.
collect build/dist-web/web/app "zorveni-${version}-webapp"

# CPack's ZIP takes its entries in the order the file system lists them (and some CMake versions
# write local times and the builder's uid and gid): fixed here.
strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "dist/zorveni-${version}-win64.zip"

sums=$(cd dist && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum)
printf '%s\n' "$sums" >dist/SHA256SUMS
echo "dist/ (version $version, time $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')):"
(cd dist && cat SHA256SUMS)
