"""Where things are, for scripts started from any folder."""

import os

# The top of the source tree.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), *[".."] * 2))


def private_dirs(folder, home=False):
    """Environment variables that keep what a program writes for its user (settings, caches,
    crash reports, with home a downloads folder too) under folder, which the caller removes,
    rather than in the user's own folders."""
    names = {"XDG_CACHE_HOME": "cache", "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data"}
    if home:
        names["HOME"] = "home"
    env = {}
    for name, sub in names.items():
        env[name] = os.path.join(folder, sub)
        os.makedirs(env[name], exist_ok=True)
    return env
