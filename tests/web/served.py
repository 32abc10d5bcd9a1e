"""A folder served over http from 127.0.0.1, as a static host serves it, for the web app's tests:
in this process (its thread goes with the test however it ends), stopped and started again on
the same port to take the network away and give it back; a path may be redirected. Nothing is kept in the browser's own
HTTP cache (no-store), so that only the app's service worker can bring a page back offline."""

import functools
import http.server
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    # Where the host sends a path elsewhere, as hosts that tidy URLs do.
    redirects = {}

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def do_GET(self):
        if self.path in self.redirects:
            self.send_response(301)
            self.send_header("Location", self.redirects[self.path])
            self.end_headers()
            return
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class Served:
    def __init__(self, folder, redirects=None):
        self.folder = str(folder)
        self.redirects = redirects or {}
        self.port = 0
        self.server = None
        self.thread = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self):
        handler = functools.partial(type("Redirecting", (Handler,), {"redirects": self.redirects}),
                                    directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        """Nothing answers on the port until start() again."""
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.thread.join(timeout=30)
            self.server = None
