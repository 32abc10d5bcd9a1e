"""Where things are, for scripts started from any folder."""

import os

# The top of the source tree.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), *[".."] * 3))
