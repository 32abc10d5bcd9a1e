"""A port on 127.0.0.1 kept for a browser's driver, which takes its port by number only."""

import contextlib
import socket


@contextlib.contextmanager
def held_port():
    """A free port, bound (not listening) with SO_REUSEADDR until the with-block ends. Selenium's
    own choice closes the port it found before the driver starts, and another test's bind to
    port 0 or a connection's own port may take it meanwhile: the driver then exits, unable to
    listen. Bound here, neither can; the driver, which binds with SO_REUSEADDR too, still
    listens on it. Leave the block once the driver listens."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        holder.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        holder.bind(("127.0.0.1", 0))
        yield holder.getsockname()[1]
    finally:
        holder.close()
