# SPDX-License-Identifier: MIT
"""Listens on the accessibility bus, as a screen reader does, while real X
input (xdotool) drives tintora, and checks what a screen reader would hear:
a refused entry keeps the focus on its box and says why; entering a grid
reports the focus on the cell, a cell of the panel's table; a take, a fix and a verdict change are each
said once; taking a patch on the names screen says nothing about the list;
the eyedropper says how it works.

Every wait polls the bus with a time limit. A check that something did NOT
happen ends at a later event the same input causes (the program handles X
input in order and its bus messages keep that order), never at a pause."""
import os
import subprocess
import sys

import pyatspi

import atspi_tools
from atspi_tools import LIMIT, pump


def fail(message):
    print("atspi_announce: " + message, file=sys.stderr)
    print("heard:", file=sys.stderr)
    for e in heard[-int(os.environ.get("HEARD", "60")):]:
        print("  %s" % (e,), file=sys.stderr)
    sys.exit(1)


class Event:
    def __init__(self, kind, detail1, name, role, description, place=None):
        self.kind = kind
        self.detail1 = detail1
        self.name = name
        self.role = role
        self.description = description
        # For a focus event on a cell of a table: the table's name and
        # role, its rows and columns, and the cell's row and column.
        self.place = place

    def __str__(self):
        return "%s(%s) %s %r %r" % (self.kind, self.detail1, self.role, self.name, self.description)


heard = []
KINDS = ["focus:", "object:state-changed:focused", "object:state-changed:showing",
         "object:property-change:accessible-name", "object:property-change:accessible-description",
         "object:text-changed", "window:activate"]


def record(event):
    # Read at once: the object may change or go before the check looks.
    try:
        source = event.source
        name, role, description = source.name, source.getRoleName(), source.description
    except Exception as error:  # gone already
        name, role, description = "", "", "(%s)" % error
    place = None
    if event.type == "focus:":
        try:
            parent = source.parent
            table = parent.queryTable()
            index = source.getIndexInParent()
            place = (parent.name, parent.getRoleName(), table.nRows, table.nColumns,
                     table.getRowAtIndex(index), table.getColumnAtIndex(index))
        except Exception:  # not a cell of a table
            place = None
    heard.append(Event(event.type, event.detail1, name, role, description, place))


for kind in KINDS:
    pyatspi.Registry.registerEventListener(record, kind)
def wait_for(find, what, seconds=LIMIT):
    return atspi_tools.wait_for(find, what, fail, seconds)


def mark():
    pump()
    return len(heard)


def since(start, predicate=lambda e: True):
    return [e for e in heard[start:] if predicate(e)]


def focus_events(start):
    return since(start, lambda e: e.kind == "focus:")


def announcements(start):
    return since(start, lambda e: e.kind == "object:state-changed:showing" and e.detail1 == 1
                 and e.role == "notification")


def wait_event(start, predicate, what):
    return wait_for(lambda: next(iter(since(start, predicate)), None), what)


def focus_on(start, name):
    return wait_event(start, lambda e: e.kind == "focus:" and e.name == name, "focus event for %r" % name)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(keys), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "tintora":
            return app
    return None


def shown(name):
    app = application()
    if app is None:
        return None
    return pyatspi.findDescendant(
        app, lambda n: n is not None and n.name == name and n.getState().contains(pyatspi.STATE_SHOWING),
        breadth_first=True)


def click(name):
    """Clicks the middle of the shown control of that name with the X pointer."""
    node = wait_for(lambda: shown(name), "shown control %r" % name)
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)
    return node


def window_up(start, title_start):
    wait_event(start, lambda e: e.kind == "window:activate" and e.name.startswith(title_start),
               "window %r" % title_start)


def check_one_announcement(start, end, says, what):
    said = [e.name for e in heard[start:end] if e.kind == "object:state-changed:showing"
            and e.role == "notification" and e.detail1 == 1]
    if len(said) != 1:
        fail("%s: %d announcements %r, expected one" % (what, len(said), said))
    if says not in said[0]:
        fail("%s: announced %r, expected it to say %r" % (what, said[0], says))
    print("%s: announced once: %r" % (what, said[0]))
    return said[0]


def typed_into(start, name):
    """A barrier: the text-changed event of a key typed into the named box."""
    return wait_event(start, lambda e: e.kind.startswith("object:text-changed") and e.name == name,
                      "text change in %r" % name)


def viewable(title):
    """The X window of that title once the X server shows it (a click before
    that, while only the toolkit calls it shown, is lost)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True)
    return found.stdout.strip()


wait_for(application, "tintora on the accessibility bus")
# The start screen is up once one of its buttons shows and its window is on
# the X server.
wait_for(lambda: shown("24 bit colours"), "start screen")
wait_for(lambda: viewable("Tintora"), "the start screen's window on the X server")

# --- The 24-bit screen: a refused entry (300 in a decimal box, then Tab).
start = mark()
click("24 bit colours")
window_up(start, "24 bit Colours")
wait_for(lambda: shown("Sample swatches"), "Sample swatches")
box = "Foreground red decimal"
start = mark()
click(box)
focus_on(start, box)
key("ctrl+a")
type_text("300")
typed_into(start, box)
start = mark()
key("Tab")
refusal = wait_event(start, lambda e: e.kind == "object:state-changed:showing" and e.role == "notification"
                     and e.detail1 == 1, "announcement of the refusal")
# Barrier: a key typed after Tab reaches the box that kept the focus.
barrier = mark()
key("BackSpace")
typed_into(barrier, box)
end = mark()
strays = [e for e in heard[start:end] if e.kind == "focus:" and e.name != box]
if strays:
    fail("after 300 and Tab, focus events named %r" % [e.name for e in strays])
last_focus = [e for e in heard[:end] if e.kind == "focus:"][-1]
if last_focus.name != box:
    fail("the last focus event names %r, not %r" % (last_focus.name, box))
check_one_announcement(start, end, "0 to 255", "refused 300")
described = wait_for(lambda: shown(box), box).description
if "0 to 255" not in described:
    fail("the box's description does not give the reason: %r" % described)
print("refusal: the last focus event names %r; reason %r (also its description)" % (box, refusal.name))
key("ctrl+a")
type_text("255")
start = mark()
key("Tab")
wait_event(start, lambda e: e.kind == "focus:" and e.name != box, "focus past the box once 255 is taken")

# --- F6 into the sample swatches: one focus event, on the cell, whose parent
# is the panel: a table with rows and columns, which a screen reader names
# before the cell.
start = mark()
key("F6")
cell = wait_event(start, lambda e: e.kind == "focus:" and e.role != "table" and e.name != box,
                  "focus event for a cell")
focus = focus_events(start)
names = [e.name for e in focus]
if names != [cell.name] or len(cell.name) != 6 or any(c not in "0123456789ABCDEF" for c in cell.name):
    fail("F6 gave the focus events %r, not one for a cell named by its code" % (names,))
if not cell.place or cell.place[:2] != ("Sample swatches", "table"):
    fail("the cell %r is not a cell of the table 'Sample swatches': %r" % (cell.name, cell.place))
table_name, _, rows, columns, row, column = cell.place
if not (0 <= row < rows and 0 <= column < columns):
    fail("the cell's place %r is outside the table's %d rows and %d columns" % ((row, column), rows, columns))
print("grid: F6 focus on %r, row %d column %d of %r (%d rows, %d columns)" %
      (cell.name, row, column, table_name, rows, columns))

# Enter takes the cell as the foreground: one announcement. Escape, which
# leaves the grid, is the barrier.
start = mark()
key("Return")
wait_event(start, lambda e: e.kind == "object:state-changed:showing" and e.role == "notification"
           and e.detail1 == 1, "announcement of the take")
barrier = mark()
key("Escape")
wait_event(barrier, lambda e: e.kind == "focus:" and e.name != cell.name, "focus out of the grid")
check_one_announcement(start, mark(), cell.name + " taken as foreground", "Enter on " + cell.name)

# A failing pair by the foreground code box: the new verdict is said once.
code = "Foreground code"


def failing_pair():
    begin = mark()
    click(code)
    key("ctrl+a")
    type_text("333333")
    typed_into(begin, code)
    begin = mark()
    key("Return")
    wait_event(begin, lambda e: e.kind == "object:state-changed:showing" and e.role == "notification"
               and e.detail1 == 1 and "fail" in e.name, "announcement of the failing verdict")
    wait_for(lambda: shown("Fix text") and shown("Fix background"), "fix buttons")
    return begin


def announced(start, predicate, what):
    return wait_event(start, lambda e: e.kind == "object:state-changed:showing" and e.role == "notification"
                      and e.detail1 == 1 and predicate(e.name), what)


for fix, says in (("alt+t", "Foreground fixed to "), ("alt+b", "Background fixed to ")):
    begin = failing_pair()
    start = mark()
    key(fix)
    fixed = announced(start, lambda name: name.startswith(says), "announcement of " + fix)
    # Everything Return set off came before the fix's key.
    verdict = check_one_announcement(begin, heard.index(fixed), "fail", "verdict change to a fail")
    if verdict.count("Contrast ") != 1:
        fail("the new verdict was said with the steps on its way: %r" % verdict)
    barrier = mark()
    key("shift+Tab")
    wait_event(barrier, lambda e: e.kind == "focus:", "focus event after shift+Tab")
    check_one_announcement(start, mark(), says, fix)
click(code)
key("ctrl+a")
type_text("FFFFFF")
key("Return")

# --- The eyedropper: its instructions reach the bus, and Escape ends it.
start = mark()
key("alt+f")
wait_event(start, lambda e: e.kind == "window:activate" and e.name == "Magnifier", "the magnifier's window")
told = [e for e in since(start) if (e.role == "notification" and e.kind == "object:state-changed:showing"
                                    and e.detail1 == 1) or (e.name == "Magnifier" and e.description)]
text = " ".join(e.name if e.role == "notification" else e.description for e in told)
for word in ("click", "Enter", "arrow", "Escape"):
    if word not in text:
        fail("the eyedropper's instructions do not say %r: %r" % (word, text))
print("eyedropper: the eyedropper said %r" % [e.name if e.role == "notification" else e.description for e in told])
start = mark()
key("Escape")
window_up(start, "24 bit Colours")
print("eyedropper: Escape ended picking")

# --- The names screen: F6 into the patches, Right, Enter.
start = mark()
click("HTML ")
window_up(start, "HTML colour names")
start = mark()
key("F6")
first = wait_event(start, lambda e: e.kind == "focus:" and e.role != "table" and e.role != "list"
                   and e.role != "list item", "focus event for a patch")
if not first.place or first.place[:4] != ("Colour patches", "table", 14, 10):
    fail("the first patch %r is not in the 14 by 10 table 'Colour patches': %r" % (first.name, first.place))
start = mark()
key("Right")
patch = wait_event(start, lambda e: e.kind == "focus:" and e.name != first.name, "focus on the next patch")
start = mark()
key("Return")
wait_event(start, lambda e: e.kind == "object:state-changed:showing" and e.role == "notification"
           and e.detail1 == 1, "announcement of the chosen patch")
barrier = mark()
key("Left")
wait_event(barrier, lambda e: e.kind == "focus:" and e.name == first.name, "focus back on " + first.name)
end = mark()
listy = [str(e) for e in heard[start:end] if e.role in ("list", "list item")
         and (e.kind == "focus:" or (e.kind == "object:state-changed:focused" and e.detail1 == 1))]
if listy:
    fail("taking a patch gave the list the focus: %r" % listy)
check_one_announcement(start, end, patch.name + " chosen", "Enter on " + patch.name)
print("names: taking %r by keyboard sent no focus event for the list" % patch.name)
