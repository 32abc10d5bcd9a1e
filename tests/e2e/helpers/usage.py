"""A script's usage line, kept in its docstring so that the two never disagree."""

PREFIX = "Usage: "


def usage_line(doc):
    """The docstring's line that starts with "Usage: ", as the script prints it."""
    for line in doc.splitlines():
        if line.startswith(PREFIX):
            return line
    raise ValueError("the docstring has no line starting with %r" % PREFIX)


def usage_words(doc):
    """The same line without "Usage: ", for argparse, which puts its own word before it."""
    return usage_line(doc)[len(PREFIX):]
