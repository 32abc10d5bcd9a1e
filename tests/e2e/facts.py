"""The program's own facts, read from the C++ headers that hold them, so that the end-to-end
tests check the same numbers and texts as the program uses without writing them a second time.

Reads `inline constexpr <type> Name = <value>;` (whole numbers, sums of known names, UTF-8
strings) and `inline constexpr RiderStart Name{X, Y, Heading};`.
"""

import os
import re

from helpers.paths import ROOT

HEADERS = ("duel/field.h", "duel/texts.h", "duel/game.h", "program/form_settings.h",
           "program/title_screen.h", "program/tick_timer.h")

_VALUE = re.compile(r"inline constexpr [\w:]+ (\w+) = ([^;]+);")
_START = re.compile(r"inline constexpr RiderStart (\w+)\{(-?\d+), (-?\d+), \w+\};")
_TERM = re.compile(r"^(?:\w+::)?(\w+)$")


def _evaluate(expression, known):
    expression = expression.strip()
    if expression.startswith('"'):
        return expression[1:-1]
    total = 0
    for term in expression.split("+"):
        term = term.strip()
        if re.fullmatch(r"-?\d+", term):
            total += int(term)
            continue
        name = _TERM.match(term)
        if not name or name.group(1) not in known:
            raise ValueError("cannot read %r" % expression)
        total += known[name.group(1)]
    return total


def _read():
    known = {}
    for header in HEADERS:
        with open(os.path.join(ROOT, header), encoding="utf-8") as f:
            text = f.read()
        for name, value in _VALUE.findall(text):
            try:
                known[name] = _evaluate(value, known)
            except ValueError:
                pass  # not a plain number or text (a function call, say): not needed here
        for name, x, y in _START.findall(text):
            known[name] = (int(x), int(y))
    return known


FACTS = _read()


def fact(name):
    """One fact by its name in the C++ source, e.g. fact("PromptTextY") or fact("Caption")."""
    if name not in FACTS:
        raise KeyError("no fact %s in %s" % (name, ", ".join(HEADERS)))
    return FACTS[name]
