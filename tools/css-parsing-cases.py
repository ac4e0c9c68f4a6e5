#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Turns the colour cases of the public css-parsing-tests suite into the table
# tests/core/data/css-parsing-cases.tsv that the core tests read: one case a
# line, the input (backslash escapes for tab, newline, carriage return,
# form feed and backslash), a tab, then the six digits of the opaque sRGB
# colour it gives, or "refused" for input that is no colour or not opaque.
# Cases the suite leaves to a document (currentcolor) count as refused, as
# Tintora refuses them. The hsl() and hwb() files list every combination of
# a grid of values; only their opaque cases are kept.
# usage: tools/css-parsing-cases.py SUITE-DIR > tests/core/data/css-parsing-cases.tsv
import json
import re
import sys

suite = sys.argv[1]
files = ["color3.json", "color3_keywords.json", "color3_hsl.json", "color4_hwb.json"]
escapes = {"\\": "\\\\", "\t": "\\t", "\n": "\\n", "\r": "\\r", "\f": "\\f"}

print("# Colour cases of css-parsing-tests (" + ", ".join(files) + "), made by tools/css-parsing-cases.py")
for name in files:
    with open(f"{suite}/{name}", encoding="utf-8") as f:
        cases = json.load(f)
    for text, expected in zip(cases[0::2], cases[1::2]):
        grid = name in ("color3_hsl.json", "color4_hwb.json")
        if expected is None or expected == "currentcolor":
            result = "refused"
        else:
            m = re.fullmatch(r"rgba?\((\d+), (\d+), (\d+)(?:, ([\d.]+))?\)", expected)
            if not m:
                sys.exit(f"unexpected result {expected!r} for {text!r}")
            alpha = float(m.group(4)) if m.group(4) else 1.0
            if alpha < 1:
                if grid:
                    continue
                result = "refused"
            else:
                result = "".join(f"{int(m.group(i)):02X}" for i in (1, 2, 3))
        if "\0" in text:
            continue
        print("".join(escapes.get(c, c) for c in text) + "\t" + result)
