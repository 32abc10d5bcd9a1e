#!/usr/bin/env bash
# Runs a Windows program under Wine on its own: in a private Wine prefix, with Wine's debug
# output off, and either on the X display it is given ($DISPLAY) or on a private Xvfb
# (--xvfb). Everything it starts (wineserver, Xvfb, the prefix) is removed when the program
# ends or this script is stopped. The program's exit status is the script's.
#
#   wine-run.sh [--template DIR] [--xvfb] [--dpi N] [--system-dll FILE]... [--no-dll NAME]...
#               PROGRAM.exe [ARGUMENTS...]
#
# --template DIR  a prefix made once and kept in DIR (made on first use; a build tree keeps
#                 one), which each run copies: Wine takes about ten seconds to make a prefix,
#                 a copy takes a moment. The copy shares Wine's installed DLLs with DIR through
#                 hard links (a full copy where the file system has none) and has files of its
#                 own for everything Wine writes. The copy is made beside DIR.
# --xvfb          a private X server for the program (xvfb-run's), whatever $DISPLAY says.
# --dpi N         the screen's pixels an inch as Windows reports them (the display settings'
#                 scale: 96 is 100 %, 192 is 200 %).
# --system-dll FILE  a DLL put in the prefix's system folder, where Windows' own are, and loaded
#                 instead of Wine's own of that name (a test double; a DLL beside the program
#                 would not be: Wine prefers its own, and system-folder loads never look there).
# --no-dll NAME   Wine's own DLL NAME (xinput1_4) not there, as on a Windows that lacks it.
# Tests use it as the CMake cross-compiling emulator; the end-to-end tests start the program
# through it on their own X server.
set -euo pipefail

template=
own_display=0
dpi=
system_dlls=()
no_dlls=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --template) template=$(realpath -m "$2"); shift 2 ;;
        --xvfb) own_display=1; shift ;;
        --dpi) dpi=$2; shift 2 ;;
        --system-dll) system_dlls+=("$(realpath "$2")"); shift 2 ;;
        --no-dll) no_dlls+=("$2"); shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
if [[ $# -lt 1 ]]; then
    echo "usage: $0 [--template DIR] [--xvfb] [--dpi N] [--system-dll FILE]... [--no-dll NAME]..." \
        "PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi

export WINEDEBUG=-all
# What runs before the program (the prefix made, the DPI set) stays off the given display too.
[[ $own_display -eq 0 ]] || unset DISPLAY
# No prompts to fetch Mono or Gecko: nothing here needs them. No menu entries or file
# associations written into the user's own folders.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPREFIX WINESERVER

work=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-wine.XXXXXX")
# A copy of a template is made beside it, on its file system, so that it can share the
# template's files (the temporary folder may be another file system: a tmpfs /tmp).
copies=
if [[ -n $template ]]; then
    mkdir -p "$(dirname "$template")"
    copies=$(mktemp -d "$template.run.XXXXXX")
    export WINEPREFIX="$copies/prefix"
else
    export WINEPREFIX="$work/prefix"
fi
# Debian's Wine 10 aborts at start whenever TMPDIR is set ("free(): invalid pointer"). Without
# it Wine keeps a folder for each prefix's server in /tmp, named in the prefix's file
# "wineserver" (wine-XXXXXX), and leaves it there: cleanup removes the ones of our prefixes.
unset TMPDIR
remove_server_folder() {
    local name
    name=$(cat "$1/wineserver" 2>/dev/null) || return 0
    if [[ $name =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "/tmp/$name"
    fi
}
wine_pid=
cleanup() {
    # The prefix's wineserver ends every Wine process of the prefix with it.
    if [[ -d $WINEPREFIX ]]; then
        wineserver -k 2>/dev/null || true
        timeout 30 wineserver -w 2>/dev/null || true
        remove_server_folder "$WINEPREFIX"
    fi
    if [[ -n $wine_pid && $own_display -eq 1 ]]; then
        # xvfb-run, stopped itself, would leave its server running: its children are stopped
        # instead (again, should it be starting another server), and it ends and cleans up.
        for ((tries = 0; tries < 100; tries++)); do
            kill -0 "$wine_pid" 2>/dev/null || break
            pkill -TERM -P "$wine_pid" || true
            sleep 0.1
        done
    fi
    [[ -n $wine_pid ]] && kill "$wine_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work" ${copies:+"$copies"}
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Makes a fresh prefix at $1 and waits until Wine has written all of it.
make_prefix() {
    WINEPREFIX=$1 timeout 300 wine wineboot --init >/dev/null 2>&1
    WINEPREFIX=$1 timeout 300 wineserver -w
}

if [[ -n $template ]]; then
    if [[ ! -d $template ]]; then
        # One maker at a time; the others wait and then find it made.
        exec 9>"$template.lock"
        flock -w 600 9
        if [[ ! -d $template ]]; then
            # What a maker that failed left behind.
            rm -rf "$template.new"
            make_prefix "$template.new"
            remove_server_folder "$template.new"
            rm -f "$template.new/wineserver"
            mv "$template.new" "$template"
        fi
        flock -u 9
        exec 9>&-
    fi
    # A copy where the file system refuses hard links.
    if ! cp -al "$template" "$WINEPREFIX" 2>/dev/null; then
        rm -rf "$WINEPREFIX"
        cp -a "$template" "$WINEPREFIX"
    fi
    # Wine rewrites the registry and the .ini files; each run gets copies of its own.
    find "$WINEPREFIX" -type f \( -name '*.reg' -o -name '*.ini' \) -print0 |
        while IFS= read -r -d '' file; do
            cp --remove-destination "$template/${file#"$WINEPREFIX"/}" "$file"
        done
else
    make_prefix "$WINEPREFIX"
fi

for dll in "${system_dlls[@]}"; do
    # In place of the file a template's copy shares with the template, never into it.
    cp --remove-destination "$dll" "$WINEPREFIX/drive_c/windows/system32/"
    name=$(basename "$dll")
    WINEDLLOVERRIDES+=";${name%.*}=n,b"
done
for name in "${no_dlls[@]}"; do
    WINEDLLOVERRIDES+=";$name="
done

if [[ -n $dpi ]]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    # Wine 10 reads the DPI once, when the prefix's session starts: the program starts a new
    # session once this one has ended.
    timeout 60 wineserver -w
fi

# In the background, so that a signal reaches the traps at once; on a private X server,
# xvfb-run's, on a free display and gone with the program.
launch=(wine)
[[ $own_display -eq 0 ]] || launch=(xvfb-run -a -s "-screen 0 1024x768x24" wine)
"${launch[@]}" "$@" &
wine_pid=$!
set +e
wait "$wine_pid"
status=$?
set -e
wine_pid=
exit "$status"
