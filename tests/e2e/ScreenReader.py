#!/usr/bin/python3
# What a screen reader does with the program's window, over the desktop's accessibility bus
# (AT-SPI, through Debian's pyatspi): read the tree, set a value, do an action, listen for
# events. The end-to-end tests run it and read its JSON output.
#
#   ScreenReader.py PID tree                  the window and its controls
#   ScreenReader.py PID set NAME VALUE        sets a control's value through the Value interface
#   ScreenReader.py PID do NAME ACTION        does a control's action ("Press", "Toggle")
#   ScreenReader.py PID listen                prints "ready", then each event as it comes, one
#                                             JSON object a line (with its source's role and
#                                             states), until its input closes
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def application(pid):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        time.sleep(0.1)
    sys.exit("no accessible application of process %d on the bus" % pid)


def window(pid):
    app = application(pid)
    for w in app:
        if w.getRoleName() == "frame" and w.name == "Quillotrope":
            return w
    sys.exit("the application has no window named Quillotrope")


def describe(a):
    facts = {
        "name": a.name,
        "role": a.getRoleName(),
        "description": a.description,
        "states": sorted(pyatspi.stateToString(s) for s in a.getState().getStates()),
    }
    try:
        v = a.queryValue()
        facts["value"] = [v.currentValue, v.minimumValue, v.maximumValue]
    except NotImplementedError:
        pass
    try:
        act = a.queryAction()
        facts["actions"] = [act.getName(i) for i in range(act.nActions)]
    except NotImplementedError:
        pass
    return facts


def control(w, name):
    for c in w:
        if c.name == name:
            return c
    sys.exit("no control named %r" % name)


def listen():
    def heard(e):
        # A menu is no child of the application's while it is open: what a screen reader says of
        # its items it learns from their events, so these carry the item's role and states.
        print(json.dumps({"type": e.type, "source": e.source.name, "detail": e.detail1,
                          "role": e.source.getRoleName(),
                          "states": sorted(pyatspi.stateToString(s)
                                           for s in e.source.getState().getStates())}),
              flush=True)

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-value", "object:property-change:accessible-name",
        "object:state-changed:checked", "object:state-changed:focused")

    def ready():
        print("ready", flush=True)
        return False

    def stop(*_):
        pyatspi.Registry.stop()
        return False

    GLib.idle_add(ready)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, stop)
    pyatspi.Registry.start()


def main():
    pid, command, args = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    if command == "listen":
        window(pid)  # the program is on the bus before anything is heard
        listen()
        return
    w = window(pid)
    if command == "tree":
        print(json.dumps(dict(describe(w), children=[describe(c) for c in w])))
    elif command == "set":
        control(w, args[0]).queryValue().currentValue = float(args[1])
    elif command == "do":
        c = control(w, args[0]).queryAction()
        names = [c.getName(i) for i in range(c.nActions)]
        if args[1] not in names:
            sys.exit("%s has no action %s" % (args[0], args[1]))
        c.doAction(names.index(args[1]))
    else:
        sys.exit("unknown command " + command)


main()
