"""The program's own facts, its numbers and texts, as the build's facts tool printed them from
the constants the program is built with (tools/facts_tool.cpp), so that the end-to-end tests
check the same numbers and texts as the program uses without writing them a second time.

The file is the build's facts.json, named by ZORVENI_FACTS (ctest sets it).
"""

import functools
import json
import os


@functools.cache
def _facts():
    path = os.environ.get("ZORVENI_FACTS")
    if not path:
        raise RuntimeError("ZORVENI_FACTS is not set: name a build's facts.json in it "
                           "(build/debug/facts.json, say)")
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def fact(name):
    """One fact by its name in the C++ source, e.g. fact("PromptTextY") or fact("Caption");
    a place (x, y) as a tuple."""
    facts = _facts()
    if name not in facts:
        raise KeyError("no fact %s in %s" % (name, os.environ["ZORVENI_FACTS"]))
    value = facts[name]
    return tuple(value) if isinstance(value, list) else value
