# SPDX-License-Identifier: MIT
"""Drives tintora through the accessibility bus as a screen reader would:
opens the 24-bit screen with the start screen's button, finds the sample
swatches' cells, takes one as the foreground and one as the background by
their actions, and reads the code boxes back."""
import sys

import pyatspi

import atspi_tools


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(find, what):
    return atspi_tools.wait_for(find, what, fail)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "tintora":
            return app
    return None


def descendant(root, predicate):
    return pyatspi.findDescendant(root, predicate, breadth_first=True)


def named(name):
    return lambda node: node is not None and node.name == name


def act(node, action_name):
    atspi_tools.act(node, action_name, fail)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


app = wait_for(application, "tintora on the accessibility bus")
button = wait_for(lambda: descendant(app, named("24 bit colours")), "button 24 bit colours")
act(button, "Press")

grid = wait_for(
    lambda: descendant(app, lambda n: n is not None and n.name == "Sample swatches" and n.childCount > 0),
    "Sample swatches with cells")
if grid.childCount != 192:
    fail("Sample swatches has %d cells" % grid.childCount)
if "F6" not in grid.description:
    fail("the grid's description does not say F6: %r" % grid.description)
cells = {grid.getChildAtIndex(i).name: grid.getChildAtIndex(i) for i in (0, 77, 191)}
print("cells:", ", ".join("%s (%s)" % (name, cell.getRoleName()) for name, cell in cells.items()))
fore_box = wait_for(lambda: descendant(app, named("Foreground code")), "Foreground code box")
back_box = wait_for(lambda: descendant(app, named("Background code")), "Background code box")

take_fore = grid.getChildAtIndex(77)
act(take_fore, "Take as foreground")
wait_for(lambda: True if text_of(fore_box) == take_fore.name else None,
         "foreground %s (it reads %s)" % (take_fore.name, text_of(fore_box)))
take_back = grid.getChildAtIndex(191)
act(take_back, "Take as background")
wait_for(lambda: True if text_of(back_box) == take_back.name else None,
         "background %s (it reads %s)" % (take_back.name, text_of(back_box)))
print("took %s as the foreground and %s as the background through the accessibility bus"
      % (take_fore.name, take_back.name))

# Inside a window nothing is a frame: a screen reader takes a frame for a
# window of its own that is not active and names none of the controls in it.
# The sides' panels are groups named by their captions.
def frames_and_panels(window):
    frames, panels = [], {}
    todo = [window.getChildAtIndex(i) for i in range(window.childCount)]
    while todo:
        node = todo.pop()
        if node is None:
            continue
        role = node.getRole()
        if role == pyatspi.ROLE_FRAME:
            frames.append("%s (%s)" % (node.name, node.getRoleName()))
        if role == pyatspi.ROLE_PANEL and node.name:
            panels[node.name] = node.childCount
        # The grids' cells hold nothing more.
        if role != pyatspi.ROLE_TABLE:
            todo.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return frames, panels


def shown_window(title):
    for window in app:
        if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def shown_button(name):
    return descendant(app, lambda n: n is not None and n.name == name and n.getRoleName() == "push button" and
                      n.getState().contains(pyatspi.STATE_SHOWING))


screens = [
    (None, "24 bit Colours - 16,777,216 colours", ("Foreground", "Background")),
    ("Hues", "Hues", ("Foreground", "Background")),
    ("Browsers", "Browsers colour palettes", ("Foreground - left click", "Background - right click")),
]
for button, title, captions in screens:
    if button is not None:
        act(wait_for(lambda: shown_button(button), "shown button " + button), "Press")
    window = wait_for(lambda: shown_window(title), "shown window " + title)
    frames, panels = frames_and_panels(window)
    if frames:
        fail("inside %r: %s" % (title, ", ".join(frames)))
    for caption in captions:
        if panels.get(caption, 0) < 2:
            fail("%r has no panel %r with its controls, only %r" % (title, caption, panels))
    print("%s: no frame inside, panels %s" % (title, ", ".join(captions)))
