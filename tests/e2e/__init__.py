"""The end-to-end scripts: the real program on a private X server, read back as pixels."""
