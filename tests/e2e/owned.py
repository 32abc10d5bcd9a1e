"""What a test starts (a server, a browser) goes when the test ends, fails or is killed."""

import signal
import sys


class Owned:
    """A context manager around close(): called when the with-block ends, however it ends,
    and on SIGTERM, SIGINT or SIGHUP. Subclasses call catch_signals() as they start."""

    def close(self):
        raise NotImplementedError

    def catch_signals(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, self._on_signal)

    def __exit__(self, *exc):
        self.close()
        return False

    def _on_signal(self, signum, _frame):
        self.close()
        sys.exit(128 + signum)
