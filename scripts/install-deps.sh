#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages of the given lists that are not installed yet, and nothing
# else (no recommended extras). A line "a | b" names one package by its names in different
# releases: one of them installed is enough, else the first this release has is installed.
# Installing needs root: without it the script asks sudo at once, before anything else.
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

installed() {
    [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}
# Sets names to the entry's names, "a | b" giving a and b.
alternatives() {
    IFS='|' read -ra names <<<"$1"
    names=("${names[@]//[[:space:]]/}")
}

missing=()
for entry in "${entries[@]}"; do
    alternatives "$entry"
    found=0
    for name in "${names[@]}"; do
        installed "$name" && { found=1; break; }
    done
    [[ $found -eq 1 ]] || missing+=("$entry")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Installing ${missing[*]} needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    echo "Installing ${missing[*]} needs root: asking sudo."
    exec sudo -- bash "$here/install-deps.sh" "${lists[@]}"
fi

# apt-get update has no wait for the lock of the package lists: try again while it is held.
for ((waited = 0; ; waited += 5)); do
    if output=$(apt-get update -qq 2>&1); then
        break
    fi
    if [[ $output != *"Could not get lock"* || $waited -ge $lock_wait ]]; then
        echo "$output" >&2
        exit 1
    fi
    [[ $waited -eq 0 ]] && echo "Waiting for another package manager to finish..."
    sleep 5
done

has_candidate() {
    local candidate
    candidate=$(apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" { print $2 }')
    [[ -n $candidate && $candidate != "(none)" ]]
}
packages=()
for entry in "${missing[@]}"; do
    alternatives "$entry"
    chosen=
    for name in "${names[@]}"; do
        has_candidate "$name" && { chosen=$name; break; }
    done
    if [[ -z $chosen ]]; then
        echo "no package of these names is available here: ${names[*]}" >&2
        exit 1
    fi
    packages+=("$chosen")
done

echo "Installing: ${packages[*]}"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" \
    install -y -qq --no-install-recommends "${packages[@]}"
