#!/usr/bin/env bash
# Checks the Debian package the way a packager would: builds the release configuration, makes
# the .deb with cpack, runs lintian on it, installs it on this machine, runs the end-to-end test
# against the installed /usr/games/zorveni under Xvfb, and removes the package again, also when
# a step fails. Installing needs root: run it as root (CI) or with sudo at hand.
#   scripts/check-package.sh [BUILD_DIR]     (default build/pkg-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build=${1:-build/pkg-release}

echo "=== package: build ==="
cmake --preset release -B "$build" -DZORVENI_WERROR=ON >/dev/null
cmake --build "$build" --target zorveni_package_files

echo "=== package: cpack ==="
rm -f "$build"/zorveni_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/zorveni_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one zorveni_*.deb in $build" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
echo "built $deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends

echo "=== package: lintian ==="
# Errors fail the check; warnings and infos are shown. Lintian run as root says so: drop that.
set +e
lintian --display-info --fail-on error "$deb" >"$build/lintian.txt" 2>&1
status=$?
set -e
grep -v 'running with root privileges' "$build/lintian.txt" || true
[[ $status -eq 0 ]] || { echo "lintian failed ($status)" >&2; exit 1; }

echo "=== package: install ==="
# Remove the package again whatever happens from here on.
remove_package() {
    echo "=== package: remove ==="
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zorveni || true
}
trap remove_package EXIT
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
dpkg-query -W -f='installed ${Package} ${Version}\n' zorveni
# Debian keeps games in /usr/games; the menu finds the program through PATH.
program=/usr/games/zorveni
[[ -x $program ]] || { echo "$program is missing" >&2; exit 1; }
as_root dpkg --verify zorveni || { echo "installed files differ from the package" >&2; exit 1; }

echo "=== package: hardening of $program ==="
bash scripts/check-hardening.sh "$program"

echo "=== package: end-to-end test of $program ==="
ensure_runtime_dir
PYTHONDONTWRITEBYTECODE=1 python3 tests/e2e/play_test.py "$program"
echo "package check passed"
