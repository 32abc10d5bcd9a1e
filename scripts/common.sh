# What the project's scripts share; source it.

# Runs a command as root: directly when root already, else through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Commands run when the script exits, the last added first. A script that sources this file
# adds its clean-up here instead of setting its own EXIT trap, so that no step drops another's.
_exit_actions=()
on_exit() {
    _exit_actions+=("$1")
    trap _run_exit_actions EXIT
    # Each ignores the stop signals at once: one coming again before the clean-up below has
    # begun would run its exit again, ending the clean-up there.
    trap 'trap "" HUP INT TERM; exit 129' HUP
    trap 'trap "" HUP INT TERM; exit 130' INT
    trap 'trap "" HUP INT TERM; exit 143' TERM
}
_run_exit_actions() {
    local status=$? i
    # A stop signal sent again (timeout passes its own on to its whole group, on top of the
    # sender's) would end the clean-up half done, leaving what it had still to stop or remove.
    trap '' HUP INT TERM
    for ((i = ${#_exit_actions[@]} - 1; i >= 0; i--)); do
        eval "${_exit_actions[i]}" || true
    done
    return "$status"
}

# Builds run side by side, each started in a process group of its own (setsid) and its pid put
# in pids[NAME]; unset it once waited for. At exit the others are stopped, and waited for, so
# that nothing still writes in what the clean-up removes next. Only builds not yet waited for:
# the id of one waited for may be another process's by then.
track_builds() {
    declare -gA pids=()
    on_exit _stop_builds
}
_stop_builds() {
    local pid
    for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
}

# Gives this script and what it starts a runtime directory that is private to this user, as
# Qt wants (it warns without one when running as root). An inherited one is used only when it
# already is such a directory: one that is shared (XDG_RUNTIME_DIR=/tmp, as some container
# images set it) or missing is left as it is, and a directory of our own is made instead and
# removed at exit.
ensure_runtime_dir() {
    local dir=${XDG_RUNTIME_DIR:-}
    if [[ -n $dir && -d $dir && ! -L $dir && -O $dir &&
          $(stat -c %a "$dir") == 700 ]]; then
        return 0
    fi
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorveni-runtime.XXXXXX")
    export XDG_RUNTIME_DIR
    on_exit "rm -rf $(printf %q "$XDG_RUNTIME_DIR")"
}
