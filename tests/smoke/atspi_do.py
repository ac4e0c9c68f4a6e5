# SPDX-License-Identifier: MIT
"""One step on tintora through the accessibility bus, for a test script:
  press NAME   presses the shown button of that name
  focus NAME   gives the keyboard focus to the shown control of that name
  read NAME    prints the text of the shown control of that name
Waits up to 15 s for the control; status 1 with a line on failure."""
import sys
import time

import pyatspi


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def shown(name, role):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name.lower() != "tintora":
            continue
        return pyatspi.findDescendant(
            app, lambda n: n is not None and n.name == name and n.getState().contains(pyatspi.STATE_SHOWING) and
            (role is None or n.getRole() == role),
            breadth_first=True)
    return None


def wait_for(name, role=None):
    end = time.time() + 15
    while time.time() < end:
        node = shown(name, role)
        if node is not None:
            return node
        time.sleep(0.2)
    fail("no shown control named %r" % name)


if len(sys.argv) != 3:
    fail("usage: atspi_do.py press|focus|read NAME")
what, name = sys.argv[1], sys.argv[2]
# A button's name may also be a window's (the palette window's button).
node = wait_for(name, pyatspi.ROLE_PUSH_BUTTON if what == "press" else None)
if what == "press":
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r has no Press action, only %r" % (name, names))
    action.doAction(names.index("Press"))
elif what == "focus":
    if not node.queryComponent().grabFocus():
        fail("%r took no focus" % name)
elif what == "read":
    text = node.queryText()
    print(text.getText(0, text.characterCount))
else:
    fail("unknown step %r" % what)
