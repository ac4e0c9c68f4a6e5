#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The command line of the real tintora: a table of command lines with the
# output and exit status each must give, run with no display at all and with
# displays that nothing answers on, in the C, German and Turkish locales.
# Ratios, verdicts and colour forms are checked against a model written here
# from the published WCAG 2.2 and OKLab definitions.
# usage: cli_test.py TINTORA MANUAL-PAGE BASH-COMPLETION
import colorsys
import json
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unicodedata

TINTORA = sys.argv[1]
MANUAL = sys.argv[2]
COMPLETION = sys.argv[3]
failures = []
TEMP = tempfile.TemporaryDirectory(prefix="tintora-cli-")


def new_home():
    home = tempfile.mkdtemp(dir=TEMP.name)
    os.makedirs(home + "/run", mode=0o700)
    return home


EMPTY_HOME = new_home()


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


# --- the model -------------------------------------------------------------

def hex_rgb(code):
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def oklch(rgb):
    r, g, b = (linear(c) for c in rgb)
    l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b
    m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b
    s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b
    l, m, s = (math.copysign(abs(x) ** (1 / 3), x) for x in (l, m, s))
    L = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s
    A = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s
    B = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s
    return L, math.hypot(A, B), math.degrees(math.atan2(B, A)) % 360


THRESHOLDS = {"aa": 4.5, "aaa": 7, "aa-large": 3, "aaa-large": 4.5, "graphics": 3}


# --- running it ------------------------------------------------------------

# No display at all, and displays that would fail any attempt to open one.
ENVIRONMENTS = {
    "no display": {},
    "dead displays": {"DISPLAY": ":4299", "WAYLAND_DISPLAY": "tintora-none", "QT_QPA_PLATFORM": "no-such-platform"},
}
LOCALES = ["C", "de_DE.UTF-8", "tr_TR.UTF-8"]


def check_locales():
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().replace("-", "").split()
    for loc in LOCALES[1:]:
        if loc.lower().replace("-", "") not in have:
            fail(f"locale {loc} is missing: generate it with localedef -i {loc[:5]} -f UTF-8 {loc}")


def run(args, env_name="no display", locale="C", xdg=None, stdin=None, cwd=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM") and not k.startswith("LC_")}
    env.update(ENVIRONMENTS[env_name])
    # The saved palettes of a test's own, never the user's.
    home = xdg or EMPTY_HOME
    env.update({"HOME": home, "XDG_DATA_HOME": home + "/data", "XDG_STATE_HOME": home + "/state",
                "XDG_RUNTIME_DIR": home + "/run"})
    env["LC_ALL"] = locale
    env["LANG"] = locale
    p = subprocess.run([TINTORA] + args, capture_output=True, env=env, timeout=20, input=stdin, cwd=cwd)
    # A byte of standard error that is not UTF-8 shows as U+FFFD: a failure of its own, not of the test.
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", errors="replace")


# --- the table -------------------------------------------------------------

LIGHT_GREY_ON_WHITE = ("Contrast 4.47:1\n"
                       "Normal text: AA fail, AAA fail\n"
                       "Large text: AA pass, AAA fail\n"
                       "Graphics and controls: pass\n"
                       "Fix text: #767676\n"
                       "Fix background: #060606\n")
BLACK_WHITE = ("Contrast 21.00:1\n"
               "Normal text: AA pass, AAA pass\n"
               "Large text: AA pass, AAA pass\n"
               "Graphics and controls: pass\n")

# (arguments, exit status, standard output: exact text, a regex, or a function of it)
GOOD = [
    # The pair whose ratio 4.478 is cut to 4.47, never rounded up to 4.48.
    (["contrast", "777777", "white"], 1, LIGHT_GREY_ON_WHITE),
    (["contrast", "#777", "rgb(255 255 255)", "--level", "aa-large"], 0, LIGHT_GREY_ON_WHITE),
    (["contrast", "--level=graphics", "777777", "#FFF"], 0, LIGHT_GREY_ON_WHITE),
    (["contrast", "777777", "white", "--level", "aaa-large"], 1, LIGHT_GREY_ON_WHITE),
    (["contrast", "black", "white"], 0, BLACK_WHITE),
    (["contrast", "white", "black", "--level", "aaa"], 0, BLACK_WHITE),
    (["contrast", "--", "#000", "#fff"], 0, BLACK_WHITE),
    # Every syntax of one colour, as its hex form, one colour a line.
    (["convert", "--to", "hex", "FF8000", "ff8000", "#FF8000", "#FF8000FF", "#ff8000ff", "rgb(255 128 0)",
      "rgba(255, 128, 0, 1)", "hsl(30 100% 50%)", " #FF8000; ", "\t#ff8000\n"], 0, "#FF8000\n" * 10),
    (["convert", "orange", "#f80", "--to=rgb"], 0, "rgb(255 165 0)\nrgb(255 136 0)\n"),
    (["convert", "FF8000"], 0, lambda out: check_forms(out, ["FF8000"])),
    (["convert", "cyan", "663399", "808080", "123456"], 0,
     lambda out: check_forms(out, ["00FFFF", "663399", "808080", "123456"])),
    # The first of the names in alphabetical order; the CSS name HTML lacks.
    (["convert", "--to", "name", "cyan", "rebeccapurple", "grey", "fuchsia"], 0, "aqua\nrebeccapurple\ngray\nfuchsia\n"),
    # A colour without a name: an empty line, status 1 and a note.
    (["convert", "--to", "name", "123456", "aqua"], 1, "\naqua\n"),
    (["convert", "--json", "FF8000", "\t#0af;"], 0, lambda out: check_convert_json(out, ["FF8000", "00AAFF"])),
    (["convert", "--json", "--to", "name", "white", "010203"], 1,
     lambda out: json.loads(out) == {"colours": [{"input": "white", "mapped": False, "name": "white"},
                                                 {"input": "010203", "mapped": False, "name": None}]}),
    # Tonal scales: the seed kept at its step, lightness falling, ratios reached.
    (["scale", "#2563eb"], 0, lambda out: check_scale(out, "blue", seed="2563EB")),
    (["scale", "rgb(128 128 128)", "--name", "Ink Grey"], 0, lambda out: check_scale(out, "ink-grey", seed="808080")),
    (["scale", "2563EB", "--ratios", "1.05,1.15,1.3,1.5,2,3,4.5,6,8,11,14", "--on", "white"], 0,
     lambda out: check_scale(out, "blue", targets=[1.05, 1.15, 1.3, 1.5, 2, 3, 4.5, 6, 8, 11, 14])),
    (["scale", "red", "--ratios=1.05,1.15,1.3,1.5,2,3,4.5,6,8,11,14", "--on", "#111827"], 0,
     lambda out: check_scale(out, "red", targets=[1.05, 1.15, 1.3, 1.5, 2, 3, 4.5, 6, 8, 11, 14],
                             background=(0x11, 0x18, 0x27), falling=False)),
    (["scale", "2563eb", "--name", "brand", "--steps", "100,500,900", "--to", "css"], 0,
     re.compile(r"^:root \{\n  --brand-100: #[0-9A-F]{6};\n  --brand-500: #2563EB;\n  --brand-900: #[0-9A-F]{6};\n\}\n$")),
    (["scale", "2563eb", "--json"], 0,
     lambda out: (lambda d: d["name"] == "blue" and d["seedStep"] == "blue-600" and len(d["steps"]) == 11
                  and d["steps"][6]["hex"] == "#2563EB" and d["background"] == "#FFFFFF")(json.loads(out))),
    (["scale", "--help"], 0, re.compile(r"^Usage: tintora scale COLOUR (.|\n)*--ratios(.|\n)*Examples:")),
    (["--version"], 0, "tintora 1.1\n"),
    # Qt's own options are the start screen's: beside --version they change nothing.
    (["-reverse", "--version", "-style", "fusion"], 0, "tintora 1.1\n"),
    (["--help"], 0, re.compile(r"^Usage: tintora \[--version \| --help\]\n(.|\n)*tintora contrast (.|\n)*"
                               r"tintora convert (.|\n)*Examples:")),
    (["contrast", "--help"], 0, re.compile(r"^Usage: tintora contrast FOREGROUND BACKGROUND (.|\n)*--level(.|\n)*Examples:")),
    (["convert", "red", "-h"], 0, re.compile(r"^Usage: tintora convert COLOUR\.\.\. (.|\n)*--to(.|\n)*Examples:")),
    (["pick", "--help"], 0, re.compile(r"^Usage: tintora pick \[--to FORM\](.|\n)*Examples:")),
    (["palette", "--help"], 0, re.compile(r"^Usage: tintora palette list(.|\n)*import FILE(.|\n)*Examples:")),
    (["palette", "import", "-h"], 0, re.compile(r"^Usage: tintora palette list(.|\n)*--into(.|\n)*Examples:")),
    (["grid", "--help"], 0, re.compile(r"^Usage: tintora grid NAME(.|\n)*--level(.|\n)*Examples:")),
    # A home without palettes: the commands that only read make none (see check_nothing_made).
    (["palette", "list"], 0, ""),
    (["palette", "list", "--json"], 0, lambda out: json.loads(out) == {"palettes": []}),
    (["__complete", "palettes"], 0, ""),
]

# (arguments, a word the one error line must show)
BAD = [
    (["frobnicate"], "'frobnicate'"),
    ([""], "''"),
    (["scale"], "needs a colour"),
    (["scale", "zz"], "the colour 'zz'"),
    (["scale", "red", "blue"], "'blue' is one too many"),
    (["scale", "red", "--steps", "100,50"], "rising numbers from 0 to 1000, not '100,50'"),
    (["scale", "red", "--steps", "1,2,x"], "--steps takes step numbers"),
    (["scale", "red", "--ratios", "3"], "one ratio a step: 11 steps, 1 ratios"),
    (["scale", "red", "--ratios", "3,22", "--steps", "1,2", "--on", "white"], "from 1 to 21"),
    (["scale", "red", "--steps", "1,2", "--ratios", "3,4"], "--ratios needs --on BACKGROUND"),
    (["scale", "2563eb", "--steps", "100,200", "--ratios", "3,7", "--on", "#777"],
     "no colour of this hue reaches 7.00:1 on 777777 for blue-200"),
    (["scale", "red", "--to", "pdf"], "'pdf'"),
    (["scale", "red", "--to", "css", "--into", "Brand"], "not both"),
    (["contrast"], "needs a foreground"),
    (["contrast", "red"], "needs a background"),
    (["contrast", "red", "white", "blue"], "'blue'"),
    (["contrast", "zz", "white"], "foreground 'zz'"),
    (["contrast", "red", "#12345"], "background '#12345'"),
    # Bare digits are the program's six, not CSS's three.
    (["contrast", "000", "fff"], "foreground '000'"),
    (["contrast", "red", "rgb(0 0 0 / 50%)"], "'rgb(0 0 0 / 50%)'"),
    (["contrast", "red", "white", "--level"], "--level"),
    (["contrast", "red", "white", "--level", "AA"], "'AA'"),
    (["contrast", "red", "white", "--bogus"], "'--bogus'"),
    (["contrast", "--json", "red", "white", "--level", "aa", "--level", "aaa"], "twice"),
    (["convert"], "needs at least one colour"),
    (["convert", "red", "--to"], "--to"),
    (["convert", "red", "--to", "cmyk"], "'cmyk'"),
    (["convert", "red", "FF800"], "'FF800'"),
    (["convert", "red", "new\nline"], "'new\\x0aline'"),
    (["convert", "--json", "red", "--jsn"], "'--jsn'"),
    (["pick", "--to", "cmyk"], "'cmyk'"),
    (["pick", "red"], "'red'"),
    (["pick", "--bogus"], "'--bogus'"),
    (["palette"], "needs list, show"),
    (["palette", "frob"], "'frob'"),
    (["palette", "show"], "needs a palette"),
    (["palette", "show", "No such"], "'No such'"),
    (["palette", "show", "My colours"], "'My colours'"),
    (["grid", "My colours"], "'My colours'"),
    (["palette", "list", "extra"], "'extra'"),
    (["palette", "export", "My colours"], "needs --to"),
    (["palette", "export", "My colours", "--to", "pdf"], "'pdf'"),
    (["palette", "import"], "needs a file"),
    (["palette", "import", "/no/such/file.css"], "'/no/such/file.css'"),
    (["palette", "import", "a.css", "--into"], "--into"),
    (["grid"], "needs a palette"),
    (["grid", "No such"], "'No such'"),
    (["grid", "My colours", "--level", "AAA"], "'AAA'"),
    # Before a command: --version and --help alone, else only Qt's own options.
    (["--bogus"], "unknown option '--bogus'"),
    (["-reverse", "-x"], "unknown option '-x'"),
    (["--version", "extra"], "'extra' is one too many"),
    (["-h", "--version"], "'--version' is one too many"),
    (["-platform", "xcb", "contrast", "red", "white"], "'contrast'"),
    (["-style"], "-style needs a value"),
    # An argument echoed is cut after 60 characters, never inside one; control
    # characters and bytes that begin no UTF-8 character are escaped.
    (["contrast", "x" * 100000, "white"], "foreground '" + "x" * 60 + "\u2026': too long"),
    (["contrast", "y" * 60, "white"], "foreground '" + "y" * 60 + "': "),
    (["convert", "\u00e9" * 50000], "'" + "\u00e9" * 60 + "\u2026'"),
    (["grid", "\U0001F3A8" * 61 + "\n"], "'" + "\U0001F3A8" * 60 + "\u2026'"),
    (["--" + "b" * 100000], "'--" + "b" * 58 + "\u2026'"),
    (["palette", "show", b"\xff\xe9t\xc3"], "'\\xff\\xe9t\\xc3'"),
]

# Pairs for the verdicts and the exit status of every level, against the model.
PAIRS = [("777777", "FFFFFF"), ("767676", "FFFFFF"), ("949494", "FFFFFF"), ("959595", "FFFFFF"),
         ("595959", "FFFFFF"), ("5A5A5A", "FFFFFF"), ("FF0000", "0000FF"), ("FFFFFF", "000000"),
         ("123456", "123456"), ("FF8000", "1A1A1A")]


def check_forms(out, codes):
    """Each colour's block: hex, rgb, hsl, oklch, and a name line only for a named colour."""
    blocks = out.split("\n\n")
    if len(blocks) != len(codes) or not out.endswith("\n"):
        return False
    for block, code in zip(blocks, codes):
        lines = block.strip("\n").split("\n")
        rgb = hex_rgb(code)
        if lines[0] != "#" + code or lines[1] != "rgb({} {} {})".format(*rgb):
            return False
        m = re.fullmatch(r"hsl\((\d+(?:\.\d)?) (\d+(?:\.\d)?)% (\d+(?:\.\d)?)%\)", lines[2])
        h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
        if not m or abs(float(m[2]) - s * 100) > 0.05 + 1e-9 or abs(float(m[3]) - l * 100) > 0.05 + 1e-9:
            return False
        if s > 0 and min(abs(float(m[1]) - h * 360), 360 - abs(float(m[1]) - h * 360)) > 0.05 + 1e-9:
            return False
        m = re.fullmatch(r"oklch\(([\d.]+)% ([\d.]+) ([\d.]+)\)", lines[3])
        L, C, H = oklch(rgb)
        if not m or abs(float(m[1]) / 100 - L) > 1e-5 or abs(float(m[2]) - C) > 1e-4:
            return False
        if C > 1e-3 and min(abs(float(m[3]) - H), 360 - abs(float(m[3]) - H)) > 1e-2:
            return False
        if len(lines) != 4 + (code in ("00FFFF", "663399", "808080")):
            return False
    return True


def check_scale(out, name, seed=None, targets=None, background=(255, 255, 255), falling=True):
    """One line a step: NAME-N, its code, its oklch() and its ratio on the
    background; lightness falls (rises, for ratios on a dark background), the
    seed is kept, each target is reached."""
    lines = out.splitlines()
    steps = [50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950]
    if len(lines) != len(steps) or not out.endswith("\n"):
        return False
    codes = []
    for line, step in zip(lines, steps):
        m = re.fullmatch(r"([a-z-]+)-(\d+)\t#([0-9A-F]{6})\toklch\(([\d.]+)% ([\d.]+) ([\d.]+)\)\t(\d+\.\d\d):1", line)
        if not m or m[1] != name or int(m[2]) != step:
            return False
        rgb = hex_rgb(m[3])
        if abs(float(m[4]) / 100 - oklch(rgb)[0]) > 1e-4:
            return False
        exact = ratio(rgb, background)
        if m[7] != f"{math.floor(exact * 100 + 1e-7) / 100:.2f}":
            return False
        codes.append(m[3])
    lightness = [oklch(hex_rgb(c))[0] for c in codes]
    if any((b >= a) == falling for a, b in zip(lightness, lightness[1:])):
        return False
    if seed and seed not in codes:
        return False
    if targets and any(ratio(hex_rgb(c), background) < t for c, t in zip(codes, targets)):
        return False
    return True


def check_convert_json(out, codes):
    doc = json.loads(out)
    if list(doc) != ["colours"] or len(doc["colours"]) != len(codes):
        return False
    for entry, code, given in zip(doc["colours"], codes, ["FF8000", "\t#0af;"]):
        if entry["input"] != given or entry["mapped"] is not False or entry["hex"] != "#" + code:
            return False
        if entry["rgb"] != "rgb({} {} {})".format(*hex_rgb(code)) or entry["name"] is not None:
            return False
        if not entry["hsl"].startswith("hsl(") or not entry["oklch"].startswith("oklch("):
            return False
    return True


def matches(expected, out):
    if isinstance(expected, str):
        return out == expected
    if isinstance(expected, re.Pattern):
        return expected.search(out) is not None
    try:
        return bool(expected(out))
    except (ValueError, KeyError, TypeError, IndexError):
        return False


def one_line(err):
    return err.endswith("\n") and err.count("\n") == 1 and err.startswith("tintora") and len(err) < 400


def brief(args):
    """The arguments for a failure's message, a long one cut."""
    return [a if len(a) <= 80 else a[:60] + f"... ({len(a)} in all)" for a in args]


def check_table(env_name, locale):
    where = f"[{env_name}, {locale}]"
    for args, status, expected in GOOD:
        rc, out, err = run(args, env_name, locale)
        if rc != status or not matches(expected, out):
            fail(f"{where} {args}: status {rc}, output {out!r}, errors {err!r}")
        elif status == 0 and err:
            fail(f"{where} {args}: unexpected errors {err!r}")
    for args, word in BAD:
        rc, out, err = run(args, env_name, locale)
        if rc != 2 or out or not one_line(err) or word not in err:
            fail(f"{where} {brief(args)}: status {rc}, output {out!r}, errors {err[:400]!r} (expected one line naming "
                 f"{word})")
    for fore, back in PAIRS:
        exact = ratio(hex_rgb(fore), hex_rgb(back))
        for level, threshold in THRESHOLDS.items():
            rc, out, err = run(["contrast", "--json", fore, back, "--level", level], env_name, locale)
            try:
                doc = json.loads(out)
            except ValueError:
                fail(f"{where} contrast {fore} {back}: not JSON: {out!r} {err!r}")
                continue
            cut = math.floor(exact * 100 + 1e-7) / 100
            want = {
                "foreground": "#" + fore, "background": "#" + back,
                "ratioText": f"{cut:.2f}",
                "normalText": {"aa": exact >= 4.5, "aaa": exact >= 7},
                "largeText": {"aa": exact >= 3, "aaa": exact >= 4.5},
                "graphics": exact >= 3, "level": level, "passes": exact >= threshold,
            }
            got = {k: doc.get(k) for k in want}
            if got != want or abs(doc["ratio"] - exact) > 1e-9 or rc != (0 if exact >= threshold else 1):
                fail(f"{where} contrast {fore} {back} --level {level}: status {rc}, {doc} (ratio {exact})")
            # The fixes: only when normal text fails AA, and each passes it.
            fixes = (doc["fixText"], doc["fixBackground"])
            if exact >= 4.5:
                if fixes != (None, None):
                    fail(f"{where} contrast {fore} {back}: fixes for a passing pair: {fixes}")
            elif (None in fixes or ratio(hex_rgb(fixes[0]), hex_rgb(back)) < 4.5
                  or ratio(hex_rgb(fore), hex_rgb(fixes[1])) < 4.5):
                fail(f"{where} contrast {fore} {back}: fixes {fixes} do not pass")


# --- saved palettes --------------------------------------------------------

STYLESHEET = """/* the brand */
:root {
  --brand-orange: #FF8000;
  --ink: rgb(18 52 86);
  --paper: white;
  --space-4: 1rem;
}
"""
STYLESHEET_COLOURS = [("brand-orange", "#FF8000"), ("ink", "#123456"), ("paper", "#FFFFFF")]
TOKENS = json.dumps({"site": {
    "ink": {"$type": "color", "$value": "#123456"},
    "sky": {"$type": "color", "$value": {"colorSpace": "srgb", "components": [0, 0.6, 1], "hex": "#0099ff"}},
    "gap": {"$type": "dimension", "$value": "4px"}}})
BROKEN = "GIMP Palette\nName: Locked\n255 0 0\tred\n300 0 0\tnot a colour\n"
# Names of wide characters (CJK, emoji, full-width forms) and of a combining mark.
WIDE = ("GIMP Palette\nName: Wide\n255 255 255\t\u8272\u5f69\u306e\u540d\u524d\u3067\u3059\n0 0 0\t\U0001F3A8 art\n"
        "18 52 86\tcafe\u0301\n255 128 0\t\uff46\uff55\uff4c\uff4c\uff57\uff49\uff44\uff54\uff48\n"
        "0 153 255\tsky\n")


def cells(text):
    """A text's width in a terminal's cells, by the Unicode Character Database."""
    return sum(0 if unicodedata.category(c) in ("Mn", "Me", "Cf") else
               2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in text)


def oklch_to_rgb(L, C, h):
    """The published OKLab matrices, inverted, and the sRGB transfer function."""
    a, b = C * math.cos(math.radians(h)), C * math.sin(math.radians(h))
    l_ = (L + 0.3963377774 * a + 0.2158037573 * b) ** 3
    m_ = (L - 0.1055613458 * a - 0.0638541728 * b) ** 3
    s_ = (L - 0.0894841775 * a - 1.2914855480 * b) ** 3
    lin = (4.0767416621 * l_ - 3.3077115913 * m_ + 0.2309699292 * s_,
           -1.2684380046 * l_ + 2.6097574011 * m_ - 0.3413193965 * s_,
           -0.0041960863 * l_ - 0.7034186147 * m_ + 1.7076147010 * s_)
    enc = [12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055 for c in lin]
    return "#" + "".join(f"{min(255, max(0, round(c * 255))):02X}" for c in enc)


def exported_colours(form, text):
    """The hex codes an exported text holds, read the way each tool reads its form."""
    if form == "css":
        return [c.upper() for c in re.findall(r"^  --[a-z0-9-]+: (#[0-9A-Fa-f]{6});$", text, re.M)]
    if form == "sass":
        return [c.upper() for c in re.findall(r"^\$[a-z0-9-]+: (#[0-9A-Fa-f]{6});$", text, re.M)]
    if form == "tailwind":
        return [oklch_to_rgb(float(l) / 100, float(c), float(h)) for l, c, h in
                re.findall(r"^  --color-[a-z0-9-]+: oklch\(([\d.]+)% ([\d.]+) ([\d.]+)\);$", text, re.M)]
    if form == "tokens":
        (group,) = json.loads(text).values()
        return [token["$value"]["hex"].upper() for token in group.values()]
    if form == "gpl":
        lines = text.split("\n")
        if lines[0] != "GIMP Palette":
            return []
        return ["#{:02X}{:02X}{:02X}".format(*map(int, m)) for m in
                (re.match(r"^\s*(\d+)\s+(\d+)\s+(\d+)", line) for line in lines) if m for m in [m.groups()]]
    return []


def check_palettes(env_name, locale):
    where = f"[{env_name}, {locale}]"
    home = new_home()
    files = home + "/files"
    os.makedirs(files)
    for name, text in (("brand.css", STYLESHEET), ("site.tokens.json", TOKENS), ("notes.txt", "no colours\n"),
                       ("spacing.css", ":root {\n  --space-4: 1rem;\n}\n")):
        with open(f"{files}/{name}", "w", encoding="utf-8") as f:
            f.write(text)

    def call(*args, stdin=None):
        return run(list(args), env_name, locale, home, stdin)

    def expect(args, status, test, *, errors=None):
        rc, out, err = call(*args)
        try:
            good = test(out)
        except (ValueError, KeyError, TypeError, IndexError):
            good = False
        if rc != status or not good or (errors is None and err) or (errors and errors not in err):
            fail(f"{where} {list(args)}: status {rc}, output {out!r}, errors {err!r}")
        return out

    # A stylesheet: its custom properties that are colours, the rest skipped.
    expect(["palette", "import", f"{files}/brand.css"], 0,
           lambda out: "3 colours found in a stylesheet" in out and "line 6: --space-4: 1rem" in out
           and out.endswith("Saved 3 colours in the new palette 'brand'.\n"))
    expect(["palette", "show", "brand", "--json"], 0,
           lambda out: [(c["name"], c["hex"]) for c in json.loads(out)["colours"]] == STYLESHEET_COLOURS)
    expect(["palette", "show", "BRAND"], 0,
           lambda out: out == "brand: 3 colours\n" + "".join(f"{h}\t{n}\n" for n, h in STYLESHEET_COLOURS))
    # Design tokens into it: every named colour is an entry of its own, also one of a colour
    # the palette holds already; a name it holds gets a suffix.
    expect(["palette", "import", f"{files}/site.tokens.json", "--into", "Brand", "--json"], 0,
           lambda out: {k: json.loads(out)[k] for k in ("palette", "created", "found", "added", "renamed",
                                                         "saved")}
           == {"palette": "brand", "created": False, "found": 2, "added": 2, "renamed": 1, "saved": True})
    expect(["palette", "show", "brand", "--json"], 0,
           lambda out: [(c["name"], c["hex"]) for c in json.loads(out)["colours"]]
           == STYLESHEET_COLOURS + [("ink-2", "#123456"), ("sky", "#0099FF")])
    # Imported twice, a file makes two palettes, each found by the name the summary prints.
    expect(["palette", "import", f"{files}/brand.css"], 0,
           lambda out: out.endswith("Saved 3 colours in the new palette 'brand 2'.\n"))
    expect(["palette", "show", "brand 2"], 0, lambda out: out.startswith("brand 2: 3 colours\n"))
    # A dark theme's colours go to a second palette named after the first.
    rc, out, err = call("palette", "import", "-", "--into", "themed",
                        stdin=b":root { --bg: white; --fg: #111; }\n"
                              b"@media (prefers-color-scheme: dark) { :root { --bg: #111; --fg: white; } }\n")
    if rc != 0 or not out.endswith("Saved 2 colours in the new palette 'themed'.\n"
                                   "Saved 2 colours in the new palette 'themed (dark)'.\n"):
        fail(f"{where} import of a dark theme: {rc} {out!r} {err!r}")
    expect(["palette", "show", "themed (dark)"], 0, lambda out: out == "themed (dark): 2 colours\n#111111\tbg\n#FFFFFF\tfg\n")
    # Without --into: a new palette named after the tokens' group; from standard input too.
    expect(["palette", "import", f"{files}/site.tokens.json"], 0, lambda out: "new palette 'site'" in out)
    rc, out, err = call("palette", "import", "-", "--into", "piped", stdin=STYLESHEET.encode())
    if rc != 0 or "Saved 3 colours in the new palette 'piped'" not in out:
        fail(f"{where} import from standard input: {rc} {out!r} {err!r}")
    # A file without colours: nothing saved, status 1.
    expect(["palette", "import", f"{files}/notes.txt"], 1, lambda out: out == "", errors="No palette found")
    # A stylesheet without colours: the one line says why, and with --json so does a document.
    expect(["palette", "import", f"{files}/spacing.css"], 1, lambda out: out == "",
           errors=": No colours found in a stylesheet. 1 value skipped, the first: line 2: --space-4: 1rem (not a")
    for name, reason, skipped in (
            ("notes.txt", "No palette found: ", []),
            ("spacing.css", "No colours found in a stylesheet.", [(2, "--space-4", "1rem")])):
        expect(["palette", "import", f"{files}/{name}", "--into", "Brand", "--json"], 1,
               lambda out: {k: v for k, v in json.loads(out).items() if k not in ("reason", "skipped")}
               == {"palette": None, "found": 0, "mapped": 0, "dark": None, "saved": False}
               and json.loads(out)["reason"].startswith(reason)
               and [(v["line"], v["name"], v["value"]) for v in json.loads(out)["skipped"]] == skipped
               and all(v["reason"].startswith("not a colour") for v in json.loads(out)["skipped"]),
               errors="nothing imported from '")

    # A palette the program cannot read whole is read-only: refused, and its file untouched.
    locked = f"{home}/data/tintora/palettes/Locked.gpl"
    with open(locked, "w", encoding="utf-8") as f:
        f.write(BROKEN)
    expect(["palette", "import", f"{files}/brand.css", "--into", "Locked"], 1, lambda out: out == "",
           errors="not saved: Locked is read-only: Locked.gpl, line 4")
    if open(locked, encoding="utf-8").read() != BROKEN:
        fail(f"{where} the read-only palette was rewritten")
    rc, out, err = call("palette", "import", "-", "--into", "single", stdin=b":root { --only: red; }")
    if rc != 0 or "Saved 1 colour in the new palette 'single'" not in out:
        fail(f"{where} import of one colour: {rc} {out!r} {err!r}")
    expect(["palette", "list"], 0, lambda out: out == (
        "brand 2\t3 colours\nbrand\t5 colours\n"
        "Locked\t1 colour\tread-only: Locked.gpl, line 4: colour numbers must be from 0 to 255\n"
        "piped\t3 colours\nsingle\t1 colour\nsite\t2 colours\nthemed (dark)\t2 colours\nthemed\t2 colours\n"))
    expect(["palette", "list", "--json"], 0, lambda out: [(p["name"], p["colours"], p["readOnly"]) for p in
                                                           json.loads(out)["palettes"]]
           == [("brand 2", 3, False), ("brand", 5, False), ("Locked", 1, True), ("piped", 3, False),
               ("single", 1, False), ("site", 2, False), ("themed (dark)", 2, False), ("themed", 2, False)])
    expect(["__complete", "palettes"], 0, lambda out: out == "brand 2\nbrand\nLocked\npiped\nsingle\nsite\nthemed (dark)\nthemed\n")

    # Every export form, read back by this test as each tool reads it.
    brand = ["#FF8000", "#123456", "#FFFFFF", "#123456", "#0099FF"]
    for form in ("css", "tailwind", "sass", "tokens", "gpl"):
        expect(["palette", "export", "brand", "--to", form], 0, lambda out: exported_colours(form, out) == brand)
    expect(["palette", "export", "brand", "--to=gpl", "--json"], 0,
           lambda out: json.loads(out)["suffix"] == ".gpl" and exported_colours("gpl", json.loads(out)["text"]) == brand)

    # The grid: every pair against the model, in JSON and as the table.
    for level, threshold in THRESHOLDS.items():
        doc = json.loads(expect(["grid", "brand", "--json", "--level", level], 0, lambda out: json.loads(out)))
        pairs = {(p["text"], p["background"]): p for p in doc["pairs"]}
        if doc["level"] != level or doc["threshold"] != threshold or len(pairs) != 20:
            fail(f"{where} grid --level {level}: {doc}")
        for (t, b), p in pairs.items():
            exact = ratio(hex_rgb(brand[t]), hex_rgb(brand[b]))
            if (abs(p["ratio"] - exact) > 1e-9 or p["passes"] != (exact >= threshold)
                    or p["ratioText"] != f"{math.floor(exact * 100 + 1e-7) / 100:.2f}"):
                fail(f"{where} grid {brand[t]} on {brand[b]} at {level}: {p} (ratio {exact})")
    table = expect(["grid", "brand"], 0, lambda out: out.startswith("Contrast grid of brand: AA for normal text\n"))
    rows = [re.split(r"  +", line) for line in table.split("\n")[1:-1]]
    names = ["brand-orange", "ink", "paper", "ink-2", "sky"]
    if rows[0] != ["text \\ background"] + names or [r[0] for r in rows[1:]] != names:
        fail(f"{where} grid table's headings: {table!r}")
    for t, row in enumerate(rows[1:]):
        for b, cell in enumerate(row[1:]):
            exact = ratio(hex_rgb(brand[t]), hex_rgb(brand[b]))
            want = "-" if t == b else f"{math.floor(exact * 100 + 1e-7) / 100:.2f} " + ("pass" if exact >= 4.5 else "fail")
            if cell != want:
                fail(f"{where} grid table: {names[t]} on {names[b]} shows {cell!r}, expected {want!r}")
    expect(["grid", "single"], 1, lambda out: out == "", errors="at least two colours")

    # Wide characters take two cells of a terminal, combining marks none: the table's columns line up.
    wide = new_home()
    os.makedirs(wide + "/data/tintora/palettes")
    with open(wide + "/data/tintora/palettes/Wide.gpl", "w", encoding="utf-8") as f:
        f.write(WIDE)
    rc, table, err = run(["grid", "wide"], env_name, locale, wide)
    starts = [[cells(line[:m.start()]) for m in re.finditer(r"(?:^|(?<=  ))[^ ]+(?: [^ ]+)*", line)]
              for line in table.split("\n")[1:-1]]
    if rc != 0 or err or len(starts) != 6 or any(row != starts[0] for row in starts) or len(starts[0]) != 6:
        fail(f"{where} grid of wide names: status {rc}, cells start at {starts}: {table!r} {err!r}")
    return home


def check_toolkit_options():
    """Qt's own options start the program: the display is checked for the platform they name."""
    for env_name in ENVIRONMENTS:
        rc, out, err = run(["-platform", "xcb", "-reverse", "-style=fusion", "--qwindowtitle", "T"], env_name)
        if rc != 1 or out or not one_line(err) or "display" not in err:
            fail(f"[{env_name}] -platform xcb without an X display: status {rc}, {out!r} {err!r}")
    # One that needs no display: the start screen comes up and stays until it is ended.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    home = new_home()
    env.update({"HOME": home, "XDG_DATA_HOME": home + "/data", "XDG_STATE_HOME": home + "/state",
                "XDG_RUNTIME_DIR": home + "/run", "LC_ALL": "C"})
    p = subprocess.Popen([TINTORA, "-platform", "offscreen", "-style", "fusion"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    time.sleep(2)
    status = p.poll()
    if status is not None:
        fail(f"-platform offscreen ended at once: status {status}, {p.communicate()}")
    else:
        p.terminate()
        p.communicate(timeout=20)


def check_nothing_made():
    """The commands that only read made nothing in the home they ran in."""
    made = sorted(os.path.relpath(os.path.join(d, f), EMPTY_HOME) for d, dirs, files in os.walk(EMPTY_HOME)
                  for f in dirs + files)
    if made != ["run"]:
        fail(f"commands that only read made {made}")


def check_round_trip():
    """Every written form reads back as exactly the same colour."""
    codes = ["000000", "FFFFFF", "010203", "FF8000", "7F7F7F", "663399", "00FFFF", "C0FFEE", "FEDCBA", "0F0F0E"]
    rc, out, err = run(["convert", "--json"] + codes)
    forms = [value for entry in json.loads(out)["colours"] for key, value in entry.items()
             if key not in ("input", "mapped") and value is not None]
    rc, back, err = run(["convert", "--to", "hex"] + forms)
    expected = [f"#{c}" for c in codes for _ in range(5 if c in ("000000", "FFFFFF", "663399", "00FFFF") else 4)]
    if rc != 0 or back.split("\n")[:-1] != expected:
        fail(f"round trip: {forms} read back as {back!r} {err!r}")


# --- a project's own files -------------------------------------------------

# In the shapes of real projects' files: Bootstrap's Sass variables, a
# compiled stylesheet with a dark theme, Tailwind 4's theme, design tokens.
SITE_CSS = (":root {\r\n  --text: #777;\r\n  --page: #fff;\r\n  --link: var(--blue-500);\r\n"
            "  --blue-500: #66aaff;\r\n}\r\n"
            "[data-theme=dark] {\r\n  --text: #ccc;\r\n  --page: #121212;\r\n  --link: #3d8bfd;\r\n}\r\n"
            ".card {\r\n  color: var(--text);\r\n  background-color: var(--page);\r\n}\r\n"
            ".badge { color: rgb(255, 255, 255); background: #0d6efd !important; }\r\n"
            ".hero { color: black; background: url(hero.jpg) center; }\r\n")
SCSS = "$gray-600: #6c757d !default;\n$white: #FFF !default;\n$muted: #999 !default; // captions\n"
TOKENS_FILE = json.dumps({"ink": {"$type": "color", "$value": "#777777"},
                          "surface": {"$type": "color", "$value": "#ffffff"}}, indent=2)


def check_project_files(env_name, locale):
    where = f"[{env_name}, {locale}]"
    home = new_home()
    path = lambda name: os.path.join(home, name)
    for name, text in (("site.css", SITE_CSS), ("_variables.scss", SCSS), ("tokens.json", TOKENS_FILE),
                       ("p.gpl", "GIMP Palette\nName: P\n119 119 119\tink\n255 255 255\tpage\n")):
        with open(path(name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    cut = lambda a, b: f"{math.floor(ratio(hex_rgb(a), hex_rgb(b)) * 100 + 1e-7) / 100:.2f}"

    # check: every rule with both colours, in each theme; ratios from the model.
    lines = [
        f"site.css:13: .card: var(--text) (#777777) on var(--page) (#FFFFFF): {cut('777777', 'FFFFFF')}:1 fail AA",
        f"site.css:13: .card (dark theme): var(--text) (#CCCCCC) on var(--page) (#121212): "
        f"{cut('CCCCCC', '121212')}:1 pass AA",
        # 4.5008:1, which reaches 4.5.
        f"site.css:16: .badge: rgb(255, 255, 255) (#FFFFFF) on #0d6efd: {cut('FFFFFF', '0D6EFD')}:1 pass AA",
        "3 pairs, 1 failing AA",
    ]
    table = [
        (["check", "site.css"], 1, "\n".join(lines) + "\n"),
        (["check", "site.css", "--level", "aa-large"], 0, None),
        (["check", "_variables.scss", "--pair", "muted:white", "--pair", "gray-600:white"], 1,
         f"_variables.scss:3: muted (#999999) on white (#FFFFFF): {cut('999999', 'FFFFFF')}:1 fail AA\n"
         f"_variables.scss:1: gray-600 (#6C757D) on white (#FFFFFF): {cut('6C757D', 'FFFFFF')}:1 pass AA\n"
         "2 pairs, 1 failing AA\n"),
        (["check", "tokens.json", "--pair", "ink:surface", "--level=aa-large"], 0,
         f"tokens.json:4: ink (#777777) on surface (#FFFFFF): {cut('777777', 'FFFFFF')}:1 pass AA large\n"
         "1 pair, 0 failing AA large\n"),
    ]
    for args, status, expected in table:
        rc, out, err = run(args, env_name, locale, xdg=home, cwd=home)
        if rc != status or (expected is not None and out != expected) or err:
            fail(f"{where} {args}: status {rc}, output {out!r}, errors {err!r}")
    rc, out, err = run(["check", "--json", "site.css", "--level", "aaa"], env_name, locale, xdg=home, cwd=home)
    try:
        doc = json.loads(out)
        got = [(p["line"], p["theme"], p["text"]["colour"], p["background"]["colour"], p["passes"]) for p in doc["pairs"]]
        want = [(13, "light", "#777777", "#FFFFFF", False), (13, "dark", "#CCCCCC", "#121212", True),
                (16, "light", "#FFFFFF", "#0D6EFD", False)]
        if rc != 1 or got != want or doc["passes"] or abs(doc["pairs"][0]["ratio"] - ratio((119,) * 3, (255,) * 3)) > 1e-9:
            fail(f"{where} check --json: status {rc}, {doc}")
    except (ValueError, KeyError, IndexError):
        fail(f"{where} check --json: {out!r} {err!r}")

    # Errors: status 2, one line, the file untouched.
    for args, word in ((["check"], "needs a file"), (["check", "none.css"], "no such file"),
                       (["check", "tokens.json"], "--pair"), (["check", "site.css", "--pair", "text"], "TEXT:BACKGROUND"),
                       (["check", "site.css", "--pair", "text:nothing"], "nothing"),
                       (["fix", "site.css"], "--pair"), (["fix", "p.gpl", "--pair", "ink:page"], "GIMP"),
                       (["fix", "site.css", "--pair", "text:page", "--change", "both"], "both"),
                       (["fix", "site.css", "--pair", "text:page", "--json"], "--json")):
        rc, out, err = run(args, env_name, locale, xdg=home, cwd=home)
        if rc != 2 or out or not one_line(err) or word not in err:
            fail(f"{where} {args}: status {rc}, output {out!r}, errors {err!r} (expected one line naming {word})")

    # fix --dry-run: the diff, and nothing written.
    before = open(path("site.css"), "rb").read()
    rc, out, err = run(["fix", "site.css", "--pair", "text:page", "--dry-run"], env_name, locale, xdg=home, cwd=home)
    diff = ("--- a/site.css\n+++ b/site.css\n@@ -1,5 +1,5 @@\n :root {\r\n-  --text: #777;\r\n+  --text: #767676;\r\n"
            "   --page: #fff;\r\n   --link: var(--blue-500);\r\n   --blue-500: #66aaff;\r\n")
    if rc != 0 or out != diff or "--text: #777 -> #767676 (line 2), now 4.54:1" not in err or open(path("site.css"), "rb").read() != before:
        fail(f"{where} fix --dry-run: status {rc}, {out!r} {err!r}")

    # fix: only the value's bytes change; permissions, owner and the link stay.
    os.rename(path("site.css"), path("real.css"))
    os.symlink("real.css", path("site.css"))
    os.chmod(path("real.css"), 0o640)
    root = os.geteuid() == 0
    if root:
        os.chown(path("real.css"), 65534, 65534)
    rc, out, err = run(["fix", "site.css", "--pair", "text:page", "--pair", "link:page"], env_name, locale,
                       xdg=home, cwd=home)
    after = open(path("real.css"), "rb").read()
    link = after[after.index(b"--link: ") + 8:after.index(b";", after.index(b"--link: "))].decode()
    expected = before.replace(b"--text: #777;", b"--text: #767676;").replace(b"var(--blue-500)", link.encode())
    info = os.stat(path("real.css"))
    if (rc != 0 or err or after != expected or not os.path.islink(path("site.css")) or info.st_mode & 0o777 != 0o640
            or (root and (info.st_uid, info.st_gid) != (65534, 65534))
            or not re.fullmatch(r"#[0-9a-f]{6}", link) or ratio(hex_rgb(link), (255, 255, 255)) < 4.5
            or "site.css written" not in out):
        fail(f"{where} fix: status {rc}, {out!r} {err!r}, file {after!r}, mode {oct(info.st_mode)}")
    # The blue it followed stays for its other users; a second fix finds nothing to do.
    rc, out, err = run(["fix", "site.css", "--pair", "text:page"], env_name, locale, xdg=home, cwd=home)
    if (b"--blue-500: #66aaff;" not in after or rc != 0 or "passes" not in out or "written" in out
            or open(path("real.css"), "rb").read() != after):
        fail(f"{where} fix again: status {rc}, {out!r} {err!r}")

    # Design tokens: the string in its place, the JSON's layout kept.
    rc, out, err = run(["fix", "tokens.json", "--pair", "ink:surface"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or err or open(path("tokens.json"), encoding="utf-8").read() != TOKENS_FILE.replace("#777777", "#767676"):
        fail(f"{where} fix tokens.json: status {rc}, {out!r} {err!r}")

    # A palette linked to the stylesheet is what the file holds, read again
    # by every command; unlinking forgets the link and leaves the file.
    rc, out, err = run(["palette", "link", "site.css", "--as", "Site"], env_name, locale, xdg=home, cwd=home)
    real = os.path.realpath(path("site.css"))
    # Its dark theme is a second palette, as an import names it.
    if rc != 0 or err or out != (f"Linked 'Site' to {os.path.abspath(path('site.css'))}: 4 colours.\n"
                                 "Linked 'Site (dark)' to its dark theme: 3 colours.\n"):
        fail(f"{where} palette link: status {rc}, {out!r} {err!r}")
    rc, out, err = run(["palette", "list"], env_name, locale, xdg=home, cwd=home)
    if (rc != 0 or f"Site\t4 colours\tlinked: {os.path.abspath(path('site.css'))}\n" not in out
            or f"Site (dark)\t3 colours\tlinked: {os.path.abspath(path('site.css'))} (dark theme)\n" not in out):
        fail(f"{where} palette list with a link: status {rc}, {out!r} {err!r}")
    rc, out, err = run(["palette", "list", "--json"], env_name, locale, xdg=home, cwd=home)
    themes = {p["name"]: p["theme"] for p in json.loads(out)["palettes"]} if rc == 0 else {}
    if themes.get("Site") != "light" or themes.get("Site (dark)") != "dark":
        fail(f"{where} palette list --json with a link: status {rc}, {out!r} {err!r}")
    rc, out, err = run(["palette", "show", "Site (dark)"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or err or not out.startswith("Site (dark): 3 colours\n#CCCCCC\ttext\n#121212\tpage\n"):
        fail(f"{where} palette show of a dark link: status {rc}, {out!r} {err!r}")
    before_fix = open(real, "rb").read()
    with open(real, "wb") as f:
        f.write(before_fix.replace(b"--text: #767676;", b"--text: #777;"))
    rc, out, err = run(["palette", "show", "Site"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or err or not out.startswith("Site: 4 colours\n#777777\ttext\n"):
        fail(f"{where} palette show of a link after an edit: status {rc}, {out!r} {err!r}")
    # Colours imported into it are declared in the file, after its last
    # colour, one line each; every line it had stays as it was.
    was = open(real, "rb").read()
    rc, out, err = run(["palette", "import", "_variables.scss", "--into", "Site"], env_name, locale, xdg=home, cwd=home)
    now = open(real, "rb").read()
    old_lines, new_lines = was.splitlines(keepends=True), now.splitlines(keepends=True)
    kept = iter(new_lines)
    if (rc != 0 or err or "Saved 3 colours in 'Site'" not in out or len(new_lines) != len(old_lines) + 3
            or not all(line in kept for line in old_lines)):
        fail(f"{where} import into a link: status {rc}, {out!r} {err!r}, file {now!r}")
    rc, out, err = run(["palette", "show", "Site"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or not out.startswith("Site: 7 colours\n"):
        fail(f"{where} palette show of a link after an import: status {rc}, {out!r} {err!r}")
    # A scale goes into a palette as one change.
    rc, out, err = run(["scale", "2563eb", "--into", "Blues"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or err or not out.endswith("Saved 11 colours in the new palette 'Blues'.\n"):
        fail(f"{where} scale --into: status {rc}, {out!r} {err!r}")
    rc, out, err = run(["palette", "show", "Blues"], env_name, locale, xdg=home, cwd=home)
    if rc != 0 or not out.startswith("Blues: 11 colours\n") or "#2563EB\tblue-600\n" not in out:
        fail(f"{where} palette show after scale --into: status {rc}, {out!r} {err!r}")
    for name in ("Site", "Site (dark)"):
        rc, out, err = run(["palette", "unlink", name], env_name, locale, xdg=home, cwd=home)
        if rc != 0 or err or "stays as it is" not in out or not os.path.exists(real):
            fail(f"{where} palette unlink {name}: status {rc}, {out!r} {err!r}")
    for args, word in ((["palette", "unlink", "Site"], "no palette"), (["palette", "link", "none.css"], "no such file"),
                       (["palette", "link"], "needs a file")):
        rc, out, err = run(args, env_name, locale, xdg=home, cwd=home)
        if rc != 2 or out or not one_line(err) or word not in err:
            fail(f"{where} {args}: status {rc}, output {out!r}, errors {err!r} (expected one line naming {word})")
    rc, out, err = run(["palette", "link", "p.gpl"], env_name, locale, xdg=home, cwd=home)
    if rc != 1 or "GIMP palette" not in err:
        fail(f"{where} palette link p.gpl: status {rc}, {out!r} {err!r}")

    # Sass: !default and the comment stay; the background may change instead.
    rc, out, err = run(["fix", "_variables.scss", "--pair", "muted:white", "--change", "background"], env_name, locale,
                       xdg=home, cwd=home)
    scss = open(path("_variables.scss"), encoding="utf-8").read()
    white = re.search(r"\$white: (#[0-9A-F]{3,6}) !default;\n", scss)
    if rc != 0 or not white or scss != SCSS.replace("#FFF", white.group(1)) or ratio(
            hex_rgb(white.group(1) if len(white.group(1)) == 7 else "#" + "".join(c * 2 for c in white.group(1)[1:])),
            (0x99,) * 3) < 4.5:
        fail(f"{where} fix --change background: status {rc}, {out!r} {err!r}, {scss!r}")


def check_manual_examples():
    """The manual page's examples print what it says they print."""
    text = open(MANUAL, encoding="utf-8").read().replace("\\-", "-").replace("\\e", "\\")
    # The stylesheet its palette examples read, and palettes of their own.
    home = new_home()
    with open(home + "/brand.css", "w", encoding="utf-8") as f:
        f.write(STYLESHEET)
    examples = 0
    for block in re.findall(r"^\.EX\n(.*?)^\.EE$", text, re.M | re.S):
        for command, shown in re.findall(r"^\$ (tintora [^\n]*)\n((?:[^$\n][^\n]*\n)*)", block, re.M):
            if "|" in command:
                continue
            examples += 1
            rc, out, err = run(shlex.split(command)[1:], xdg=home, cwd=home)
            if out != shown or err:
                fail(f"manual page: {command} printed {out!r} {err!r}, the page shows {shown!r}")
    if examples < 3:
        fail(f"manual page: only {examples} examples found")


def check_completion(home):
    """Bash completion, given the words as bash splits them (at "=" too); palettes from `home`."""
    cases = [
        (["c"], "contrast convert check"),
        ([""], "contrast convert pick palette grid check fix scale"),
        (["scale", "red", "--to", "t"], "tailwind tokens"),
        (["scale", "red", "--into", "L"], "Locked"),
        (["fix", "x.css", "--"], "--pair --change --level --dry-run --help"),
        (["fix", "x.css", "--change", ""], "text background"),
        (["palette", ""], "list show export import link unlink"),
        (["palette", "export", "brand", "--to", "t"], "tailwind tokens"),
        (["pick", "--"], "--to --json --help"),
        (["pick", "--to", "o"], "oklch"),
        (["grid", "brand", "--level", "aaa"], "aaa aaa-large"),
        (["palette", "show", "p"], "piped"),
        (["grid", ""], "brand\\ 2 brand Locked piped single site themed\\ \\(dark\\) themed"),
        (["palette", "import", "x.css", "--into", "L"], "Locked"),
        (["-"], "--version --help"),
        (["contrast", "red", "--"], "--level --json --help"),
        (["contrast", "--level", "aa"], "aa aa-large aaa aaa-large"),
        (["convert", "--to", "=", "h"], "hex hsl"),
        (["convert", "--to", "="], "hex rgb hsl oklch name"),
        (["convert", "#FF8000", "lightg"], "lightgoldenrodyellow lightgreen lightgrey lightgray"),
        (["convert", "rebecca"], "rebeccapurple"),
        (["convert", "#ff"], ""),
        (["frobnicate", "--"], ""),
    ]
    for words, expected in cases:
        script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tintora; '
                  'echo "${COMPREPLY[*]}"')
        p = subprocess.run(["bash", "-c", script, "bash", COMPLETION, TINTORA] + words, capture_output=True, text=True,
                           env=dict(os.environ, XDG_DATA_HOME=home + "/data", XDG_STATE_HOME=home + "/state",
                                    XDG_RUNTIME_DIR=home + "/run"))
        if p.stdout != expected + "\n" or p.stderr:
            fail(f"completion of {words}: {p.stdout!r} {p.stderr!r}, expected {expected!r}")


check_locales()
check_manual_examples()
for env_name in ENVIRONMENTS:
    for locale in LOCALES:
        check_table(env_name, locale)
        check_project_files(env_name, locale)
        home = check_palettes(env_name, locale)
check_nothing_made()
check_toolkit_options()
check_completion(home)
check_round_trip()
runs = len(ENVIRONMENTS) * len(LOCALES)
print(f"{len(GOOD)} good and {len(BAD)} bad command lines and {len(PAIRS)} pairs at {len(THRESHOLDS)} levels, "
      f"{runs} times each (no display / dead displays x C, de_DE, tr_TR); {len(failures)} failures")
sys.exit(1 if failures else 0)
