# SPDX-License-Identifier: MIT
"""What the accessibility-bus checks share: waiting for what the program
shows while the bus's events are taken in, and doing a control's action by
its name. Each check says how it fails (with what it heard, say)."""
import time

from gi.repository import GLib

LIMIT = 20  # seconds for any one thing to arrive, under load


def pump():
    """Takes in the events the bus has sent so far."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(find, what, fail, seconds=LIMIT):
    """What find() gives once it gives something; fail("no " + what) when
    nothing came within the time."""
    end = time.time() + seconds
    while True:
        pump()
        found = find()
        if found:
            return found
        if time.time() > end:
            fail("no " + what)
        time.sleep(0.05)


def act(node, action_name, fail):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail("%r has no action %r, only %r" % (node.name, action_name, names))
    action.doAction(names.index(action_name))
