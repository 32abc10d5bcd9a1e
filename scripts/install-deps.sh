#!/usr/bin/env bash
# Installs what the given lists of Debian/Ubuntu packages name and is not installed yet, and
# nothing else (no recommended extras), with apt-get satisfy: each line of a list is one
# dependency as a package states it, so "a | b" names one package by its names in different
# releases (one of them installed is enough, else the first this release has is installed).
# Installing needs root: without it the script asks sudo once, before anything else, and only
# when something is missing.
#   scripts/install-deps.sh LIST...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Waits for another package manager (an update running in the background) instead of failing.
lock_wait=600

[[ $# -gt 0 ]] || { echo "usage: $0 LIST..." >&2; exit 2; }
lists=()
entries=()
for list in "$@"; do
    if [[ ! -f $list || ! -r $list ]]; then
        echo "cannot read the package list $list" >&2
        exit 1
    fi
    lists+=("$(realpath "$list")")
    while IFS= read -r line || [[ -n $line ]]; do
        line=${line%%#*}
        [[ $line =~ [^[:space:]] ]] && entries+=("$line")
    done <"$list"
done
depends=$(IFS=,; echo "${entries[*]}")

# What apt would install, asked without root. Nothing: done. A simulation that fails (no
# package lists yet, a name this release lacks) goes on to the real run, which says why.
if plan=$(LC_ALL=C apt-get satisfy -s --no-install-recommends "$depends" 2>/dev/null); then
    count=$(grep -c '^Inst ' <<<"$plan" || true)
    [[ $count -gt 0 ]] || exit 0
    what="$count package$([[ $count -eq 1 ]] || echo s)"
else
    what="what $* name"
fi

if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Installing $what needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    echo "Installing $what needs root: asking sudo."
    exec sudo -- bash "$here/install-deps.sh" "${lists[@]}"
fi

# apt-get update has no wait for the lock of the package lists: try again while it is held.
for ((waited = 0; ; waited += 5)); do
    if output=$(LC_ALL=C apt-get update -qq 2>&1); then
        break
    fi
    if [[ $output != *"Could not get lock"* || $waited -ge $lock_wait ]]; then
        echo "$output" >&2
        exit 1
    fi
    [[ $waited -eq 0 ]] && echo "Waiting for another package manager to finish..."
    sleep 5
done

echo "Installing $what"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" \
    satisfy -y -q --no-install-recommends "$depends"
