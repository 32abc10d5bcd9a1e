#!/usr/bin/env bash
# Checks the Debian package the way a packager would: builds the release configuration, makes
# the .deb with cpack, runs lintian on it and plays it through the end-to-end test under Xvfb.
# Run as root where zorveni is not installed (CI), it installs the package, checks the
# installed files, plays /usr/games/zorveni and removes the package again, also when a step
# fails. Otherwise it installs nothing: a copy of zorveni already installed stays exactly as it
# is, and no password is asked for; the program is played unpacked from the .deb into a
# temporary folder.
#   scripts/check-package.sh [BUILD_DIR]     (default build/pkg-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build=${1:-build/pkg-release}
lock_wait=600

installed_version() {
    dpkg-query -W -f='${Status} ${Version}' zorveni 2>/dev/null |
        awk '$1 == "install" && $3 == "installed" { print $4 }'
}

# Decided before anything is built, and said at once.
if [[ $(id -u) -ne 0 ]]; then
    install=0
    echo "Not root: the package is unpacked and played, not installed."
elif [[ -n $(installed_version) ]]; then
    install=0
    echo "zorveni $(installed_version) is installed here and is left as it is: the package is" \
        "unpacked and played, not installed."
else
    install=1
fi

echo "=== package: build ==="
cmake --preset release -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" --target zorveni_package_files zorveni_facts

echo "=== package: cpack ==="
rm -f "$build"/zorveni_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/zorveni_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one zorveni_*.deb in $build" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
echo "built $deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends
# The program carries its texts as masks: a font package would be the build's, not the game's.
depends=$(dpkg-deb --field "$deb" Depends)
if grep -qE '(^|[ ,|])fonts-' <<<"$depends"; then
    echo "the package depends on a font, which only the build needs: $depends" >&2
    exit 1
fi

echo "=== package: lintian ==="
# Errors fail the check; warnings and infos are shown. Lintian run as root says so: drop that.
# Its scratch files go to a folder of ours: lintian leaves some behind in the temporary folder.
lintian_tmp=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-lintian.XXXXXX")
on_exit "rm -rf $(printf %q "$lintian_tmp")"
set +e
TMPDIR=$lintian_tmp lintian --display-info --fail-on error "$deb" >"$build/lintian.txt" 2>&1
status=$?
set -e
grep -v 'running with root privileges' "$build/lintian.txt" || true
[[ $status -eq 0 ]] || { echo "lintian failed ($status)" >&2; exit 1; }

if [[ $install -eq 1 ]]; then
    # Only the package itself may come and go: anything else it would pull in would stay.
    others=$(apt-get -s -o DPkg::Lock::Timeout="$lock_wait" install "$deb" |
        awk '$1 == "Inst" && $2 != "zorveni" { print $2 }')
    if [[ -n $others ]]; then
        echo "Installing the package would also install ${others//$'\n'/ } (scripts/apt-test.txt" \
            "lists them): it is unpacked and played, not installed."
        install=0
    fi
fi

if [[ $install -eq 1 ]]; then
    echo "=== package: install ==="
    remove_package() {
        echo "=== package: remove ==="
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" \
            remove -y -qq zorveni || true
    }
    on_exit remove_package
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" \
        install -y -qq "$deb"
    dpkg-query -W -f='installed ${Package} ${Version}\n' zorveni
    # Debian keeps games in /usr/games; the menu finds the program through PATH.
    program=/usr/games/zorveni
    [[ -x $program ]] || { echo "$program is missing" >&2; exit 1; }
    dpkg --verify zorveni || { echo "installed files differ from the package" >&2; exit 1; }
else
    echo "=== package: unpack ==="
    tree=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-package.XXXXXX")
    on_exit "rm -rf $(printf %q "$tree")"
    dpkg-deb --extract "$deb" "$tree"
    program=$tree/usr/games/zorveni
    [[ -x $program ]] || { echo "the package has no executable /usr/games/zorveni" >&2; exit 1; }
fi

echo "=== package: hardening of $program ==="
bash scripts/check-hardening.sh "$program"

echo "=== package: end-to-end test of $program ==="
ensure_runtime_dir
PYTHONDONTWRITEBYTECODE=1 ZORVENI_FACTS=$build/facts.json /usr/bin/python3 -m tests.e2e.play_test \
    "$program"
echo "package check passed"
