# What the project's scripts share; source it.

# Runs a command as root: directly when root already, else through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Gives this script and what it starts a private runtime directory, unless one is set: Qt
# warns without one when running as root.
ensure_runtime_dir() {
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
    fi
    chmod 700 "$XDG_RUNTIME_DIR"
}
