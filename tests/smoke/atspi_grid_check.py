# SPDX-License-Identifier: MIT
"""The contrast grid as a screen reader finds it on the accessibility bus,
with the palette "site" (ink #333333, page #ffffff, accent #ff0000) saved:
a table named "Contrast grid" with its rows, columns and headers named after
the colours, each cell named by its sentence; an arrow key sends a focus
event for the next cell of that table; a cell's action takes its pair into
the 24-bit screen, on the cursor's own cell too, and on the diagonal takes
nothing."""
import subprocess
import sys
import time

import pyatspi

import atspi_tools
from atspi_tools import pump

focus_events = []


def fail(message):
    print("atspi_grid: " + message, file=sys.stderr)
    sys.exit(1)


def record(event):
    try:
        source = event.source
        focus_events.append((source.name, source.parent.name if source.parent else ""))
    except Exception:  # gone already
        pass


def wait_for(find, what):
    return atspi_tools.wait_for(find, what, fail)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "tintora":
            return app
    return None


def shown(name, role=None):
    app = application()
    if app is None:
        return None
    return pyatspi.findDescendant(
        app, lambda n: n is not None and n.name == name and n.getState().contains(pyatspi.STATE_SHOWING) and
        (role is None or n.getRoleName() == role), breadth_first=True)


def active(title_start):
    app = application()
    for window in app or []:
        if window is not None and window.name.startswith(title_start) and \
                window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(keys), check=True)


def act(node, action_name):
    atspi_tools.act(node, action_name, fail)


def text_of(node):
    return node.queryText().getText(0, -1)


start_button = wait_for(lambda: shown("24 bit colours", "push button"), "start screen")
# Listening from when the program is on the bus: a listener registered while
# its bridge starts is sometimes never told of.
pyatspi.Registry.registerEventListener(record, "focus:")
act(start_button, "Press")
wait_for(lambda: active("24 bit Colours"), "the 24-bit screen active")
foreground = wait_for(lambda: shown("Foreground code"), "Foreground code")
background = wait_for(lambda: shown("Background code"), "Background code")
key("F9")
wait_for(lambda: active("Palette"), "the palette window active")
key("alt+g")
grid = wait_for(lambda: shown("Contrast grid", "table"), "a shown table named 'Contrast grid'")
table = grid.queryTable()
if (table.nRows, table.nColumns) != (3, 3):
    fail("the grid has %d rows and %d columns, not 3 and 3" % (table.nRows, table.nColumns))
colours = ["ink", "page", "accent"]
columns = [table.getColumnHeader(c).name for c in range(3)]
rows = [table.getRowHeader(r).name for r in range(3)]
if columns != colours or rows != colours:
    fail("headers: columns %r, rows %r" % (columns, rows))
expected = [
    ["ink on ink: the same colour",
     "ink text on page: 12.63 to 1, passes AA for normal text",
     "ink text on accent: 3.15 to 1, fails AA for normal text"],
    ["page text on ink: 12.63 to 1, passes AA for normal text",
     "page on page: the same colour",
     "page text on accent: 3.99 to 1, fails AA for normal text"],
    ["accent text on ink: 3.15 to 1, fails AA for normal text",
     "accent text on page: 3.99 to 1, fails AA for normal text",
     "accent on accent: the same colour"],
]
names = [[table.getAccessibleAt(r, c).name for c in range(3)] for r in range(3)]
if names != expected:
    fail("the cells are named %r" % names)
roles = {table.getAccessibleAt(r, c).getRoleName() for r in range(3) for c in range(3)}
if roles != {"table cell"}:
    fail("the cells' roles are %r" % roles)
print("grid: a 3 by 3 table, headers %r, cells named by their sentences" % columns)

# A click on the first cell (the diagonal: no pair) gives the table the
# keyboard, and a screen reader hears that cell as focused; Right then gives
# a focus event on the next cell.
# The click waits for the window on the X server and for the cell to stay
# where it is (the tab's layout settles after it is shown).
wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Palette$"],
                                capture_output=True, text=True).stdout.strip(), "the palette window on the X server")
places = []


def settled():
    e = table.getAccessibleAt(0, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    places.append((e.x, e.y, e.width, e.height))
    time.sleep(0.2)
    return e if len(places) > 1 and places[-1] == places[-2] and e.width > 0 else None


box = wait_for(settled, "the first cell in one place (it was at %r)" % places[-3:])
start = len(focus_events)
subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
               check=True)
wait_for(lambda: (expected[0][0], "Contrast grid") in focus_events[start:],
         "a focus event on %r in the grid (heard %r)" % (expected[0][0], focus_events[start:]))
start = len(focus_events)
key("Right")
wait_for(lambda: (expected[0][1], "Contrast grid") in focus_events[start:],
         "a focus event on %r in the grid (heard %r)" % (expected[0][1], focus_events[start:]))
if not table.getAccessibleAt(0, 1).getState().contains(pyatspi.STATE_FOCUSED):
    fail("the cell the cursor moved to is not focused")
print("keys: Right gave a focus event on %r" % expected[0][1])

# A cell's action takes its pair: white text on #333333.
page_on_ink = table.getAccessibleAt(1, 0)
act(page_on_ink, "Toggle")
wait_for(lambda: (text_of(foreground), text_of(background)) == ("FFFFFF", "333333"),
         "FFFFFF on 333333 taken (the codes read %s, %s)" % (text_of(foreground), text_of(background)))
if not page_on_ink.getState().contains(pyatspi.STATE_SELECTED):
    fail("the cell whose pair was taken is not the selected one")
# The foreground changed elsewhere; the same cell's action, on the cursor's
# own cell now, takes its pair again.
wait_for(lambda: shown("Foreground red"), "Foreground red").queryValue().currentValue = 128
wait_for(lambda: text_of(foreground) == "80FFFF", "the foreground 80FFFF (it reads %s)" % text_of(foreground))
act(page_on_ink, "Toggle")
wait_for(lambda: text_of(foreground) == "FFFFFF",
         "the pair taken again from the cursor's cell (the foreground reads %s)" % text_of(foreground))
if not page_on_ink.getState().contains(pyatspi.STATE_SELECTED):
    fail("the cursor's cell is no longer selected after its action")
print("actions: a cell took FFFFFF on 333333, and again as the cursor's own cell")

# The diagonal is no pair: its action moves the cursor there and takes
# nothing. A take would come in the same step as the selection, and the bus
# answers in order: once the cell reads as selected, the codes are final.
act(table.getAccessibleAt(2, 2), "Toggle")
wait_for(lambda: table.getAccessibleAt(2, 2).getState().contains(pyatspi.STATE_SELECTED), "the diagonal cell selected")
pump()
if (text_of(foreground), text_of(background)) != ("FFFFFF", "333333"):
    fail("the diagonal's action changed the pair to %s on %s" % (text_of(foreground), text_of(background)))
print("actions: the diagonal took nothing")
