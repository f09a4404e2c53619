#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The window as a screen reader reads it over AT-SPI: roles, names and
states of the tree, the walk to ぎ by keyboard alone with what the focused
control then says, the page and lid keys and where they leave the focus,
and the events sent on the way. SONAMIRU_EXPECT says which language the
environment gives: "ja" (the default) or "en".

Run inside its own session bus and X server:
  dbus-run-session -- xvfb-run -a /usr/bin/python3 tst_atspi.py PROGRAM
"""

import os
import subprocess
import sys
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from screen_reader import T, check, finish, stop  # noqa: E402

TITLE = "(^-^))ソナミル"
# The group buttons' names on the pages the Tab checks visit.
GROUP_BUTTONS = {"あ行", "か行", "さ行", "た行", "な行", "は行", "ま行", "や行", "ら行", "わ行", "が行", "ざ行",
                 "だ行", "ば行", "ぱ行", "ぁ行", "ゃ行", "数字", "ABC", "abc", "記号"}
events = []


def pump(seconds=0.0):
    """Lets the listeners hear what has come in, for at most that long."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def states(node):
    return node.get_state_set()


def the_window():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == TITLE:
                return window
    return None


def focused(window):
    """The innermost object that says it has the focus."""
    found = None
    for node in walk(window):
        if node is not window and states(node).contains(Atspi.StateType.FOCUSED):
            found = node
    return found


def focus_is(window, name):
    node = focused(window)
    return node if node is not None and node.get_name() == name else None


def unnamed_above(node, window):
    """The containers between a control and its window that have no name,
    which a screen reader would say by their role alone."""
    unnamed = []
    parent = node.get_parent() if node is not None else None
    while parent is not None and parent != window:
        if not parent.get_name():
            unnamed.append(parent.get_role_name())
        parent = parent.get_parent()
    return unnamed if parent == window else ["(not in the window)"]


def path_is_named(window, what):
    node = focused(window)
    check(node is not None and not unnamed_above(node, window),
          "%s: every container above the focus is named: %s"
          % (what, unnamed_above(node, window) if node is not None else "no focus"))


def said(name, since=0):
    """Whether a line was said: a notification with that name showed."""
    return any(e[0].endswith("showing") and e[2] == 1 and e[1] == name
               and e[4] == Atspi.Role.NOTIFICATION for e in events[since:])


def named(window, name, role=None):
    return [n for n in walk(window)
            if n.get_name() == name and (role is None or n.get_role() == role)]


def on_event(event):
    # Qt sends the object itself as the new value of a name or description,
    # not the text: read the text off the object as the event comes in.
    try:
        source = event.source.get_name()
        description = event.source.get_description()
        role = event.source.get_role()
    except GLib.Error:
        source, description, role = "?", "", None
    events.append((event.type, source, event.detail1, description, role, event.source))


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        pump(0.15)


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1")
    Atspi.init()
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:property-change:accessible-description",
                 "object:property-change:accessible-name", "object:state-changed:focused",
                 "object:state-changed:showing", "object:state-changed:visible",
                 "object:state-changed:selected"):
        listener.register(kind)

    app = subprocess.Popen([program], env=env)
    try:
        window = wait_for(the_window, 20)
        check(window is not None, "the window is on the AT-SPI desktop")
        if window is None:
            return

        # The welcome ends with the first group button focused.
        first = wait_for(lambda: named(window, "あ行", Atspi.Role.PUSH_BUTTON), 10)
        check(bool(first), "group buttons are push buttons")
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "ソナミル"],
                             capture_output=True, text=True).stdout.split()
        check(bool(wid), "the X window is found")
        # No window manager here: give the window the keyboard ourselves.
        subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], check=False)
        check(wait_for(lambda: states(window).contains(Atspi.StateType.ACTIVE), 10),
              "the window is active")
        f = wait_for(lambda: focus_is(window, "あ行"), 10)
        check(bool(f), "あ行 has the focus after the welcome")
        check(window.get_role() == Atspi.Role.DIALOG,
              "the window is a dialog: %s" % window.get_role_name())
        path_is_named(window, "after the welcome")

        # Tree: roles, names, states.
        tabs = [n for n in walk(window) if n.get_role() == Atspi.Role.PAGE_TAB]
        check([t.get_name() for t in tabs][:3] == ["ＪＩＳかな", "英 数", "ローマ字かな"],
              "page tabs named: %s" % [t.get_name() for t in tabs])
        check(states(tabs[0]).contains(Atspi.StateType.SELECTED)
              and states(tabs[0]).contains(Atspi.StateType.SELECTABLE)
              and not states(tabs[1]).contains(Atspi.StateType.SELECTED),
              "the kana tab is selected, the others selectable")
        check(states(tabs[3]).contains(Atspi.StateType.EXPANDABLE)
              and states(tabs[3]).contains(Atspi.StateType.EXPANDED), "the open lid is expanded")
        check(len(tabs) == 4 and tabs[0].get_parent().get_child_count() == 4,
              "the tab list holds its four tabs and nothing else")
        check(bool(named(window, T["keyboard"])) and bool(named(window, T["panel"])),
              "panels have names")
        check(any(e[0].endswith("accessible-description") and e[1] == T["panel"]
                  for e in events), "the welcome text is exposed as it is typed")
        button = first[0]
        check(states(button).contains(Atspi.StateType.FOCUSABLE), "group buttons are focusable")
        labels = named(window, T["no character"])
        check(len(labels) >= 5, "labels before a group say they have no character")
        # List items: a screen reader says a push button's role word before
        # each step of a typed text as its label takes the focus.
        check(all(l.get_role() == Atspi.Role.LIST_ITEM for l in labels),
              "character labels are list items: %s" % sorted({l.get_role_name() for l in labels}))
        check(all(states(l).contains(Atspi.StateType.FOCUSABLE) for l in labels),
              "character labels are focusable")
        action = labels[0].get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
        check("Press" in names, "character labels have a press action: %s" % names)
        check(bool(named(window, "¥")), "keys captioned with a backslash are named ¥")
        check(not named(window, "\\"), "no key is named with a backslash")

        # が行 then ぎ: six presses.
        del events[:]
        keys("Down", "Down", "space")
        desc = T["が行"]
        check(wait_for(lambda: any(e[0].endswith("accessible-description") and e[1] == "が行"
                                   and e[3] == desc for e in events), 5),
              "が行 says the keys of its group")
        keys("Tab", "Right", "space")
        answer = T["ぎ"]
        f = wait_for(lambda: focus_is(window, "ぎ"), 5)
        check(bool(f), "ぎ has the focus")
        check(wait_for(lambda: any(e[0].endswith("accessible-description") and e[1] == "ぎ"
                                   and e[3] == answer for e in events), 5),
              "the focused ぎ announces its answer as a description change")
        check(f and f.get_description() == answer, "ぎ's description is the answer")
        check(wait_for(lambda: said(answer), 5),
              "the answer shows as a notification, which a screen reader says")
        # In a status bar beside the window: a screen reader says a line
        # there without "notification" and without the window's title.
        line = [e[5] for e in events if e[0].endswith("showing") and e[1] == answer
                and e[4] == Atspi.Role.NOTIFICATION]
        bar = line[0].get_parent() if line else None
        check(bar is not None and bar.get_role() == Atspi.Role.STATUS_BAR
              and bar.get_parent() is not None and bar.get_parent().get_role() == Atspi.Role.APPLICATION,
              "the notification is in a status bar of the application")

        # The same answer again is announced again.
        before = len(events)
        keys("space")
        check(wait_for(lambda: any(e[0].endswith("accessible-description") and e[1] == "ぎ"
                                   for e in events[before:]), 5),
              "picking ぎ again announces it again")

        # Alt+3 and the romaji page: its first group button takes the focus;
        # ゃ行 names its keys in the group's order, then ゅ. The page's
        # controls are said to be visible, the kana page's not.
        before = len(events)
        keys("alt+3")
        f = wait_for(lambda: focus_is(window, "あ行"), 5)
        check(bool(f) and f.get_parent().get_parent().get_name() == "ローマ字かな",
              "Alt+3 puts the focus on the romaji page's first group button")
        path_is_named(window, "after Alt+3")
        keys("Down", "Right", "Right", "Right", "Right", "Right", "space")
        f = wait_for(lambda: focus_is(window, "ゃ行"), 5)
        check(bool(f) and wait_for(lambda: f.get_description() == T["ゃ行"], 5),
              "ゃ行 names its keys in the group's order: %r" % (f.get_description() if f else None))
        keys("Tab", "Right", "space")
        f = wait_for(lambda: focus_is(window, "ゅ"), 5)
        check(bool(f) and f.get_description() == T["ゅ"], "romaji ゅ says x、y、u")
        # The romaji page's Shift key, which Tab reaches, is pressed as the
        # group buttons are, though the keyboard reaches it only since after
        # it was made.
        shift = [n for n in named(window, "Shift") if states(n).contains(Atspi.StateType.FOCUSABLE)]
        action = shift[0].get_action_iface() if len(shift) == 1 else None
        names = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
        check(len(shift) == 1 and shift[0].get_role() == Atspi.Role.PUSH_BUTTON and "Press" in names,
              "the Shift key that Tab reaches is a push button with a press action: %r %r"
              % ([(n.get_role_name(), n.get_name()) for n in shift], names))
        showing = [e for e in events[before:] if e[0].endswith(":showing")]
        check(any(e[1] == "ゃ行" and e[2] == 1 for e in showing)
              and any(e[1] == "が行" and e[2] == 0 for e in showing),
              "a page change says which controls start and stop showing")

        # Alt+2 and the alphanumeric page, from its first group button: ABC
        # and its first character.
        keys("alt+2")
        check(bool(wait_for(lambda: focus_is(window, "数字"), 5)),
              "Alt+2 puts the focus on the alphanumeric page's first group button")
        keys("Right", "space", "Tab")
        f = wait_for(lambda: focused(window), 5)
        check(f is not None and f.get_name() == "A",
              "ABC, then Tab: A has the focus, though its labels fill from the bottom row: %r"
              % (f.get_name() if f is not None else None))
        # Up at the top row stays there.
        keys("Up", "Up", "space")
        f = wait_for(lambda: focus_is(window, "A"), 5)
        check(bool(f) and f.get_description() == T["A"], "alphanumeric A says Shift with a")

        # The lid: folded and opened by keys, and its state follows. Closed,
        # the focus is on the tabs, whose name says so and how to open it.
        check(tabs[3].get_name() == T["lid"], "the open lid's tab is named for closing it")
        before = len(events)
        keys("alt+4")
        check(wait_for(lambda: states(tabs[3]).contains(Atspi.StateType.COLLAPSED), 5),
              "the closed lid is collapsed")
        f = wait_for(lambda: focused(window), 5)
        check(f is not None and f.get_role() in (Atspi.Role.PAGE_TAB_LIST, Atspi.Role.PAGE_TAB)
              and f.get_name() == T["lid closed"],
              "after Alt+4 the focus says the lid is closed and how to open it: %r"
              % (f.get_name() if f is not None else None))
        pump(0.5)
        check(not [e for e in events[before:] if e[0] == "object:state-changed:focused" and e[2] == 1],
              "the tabs take the focus unannounced, which a screen reader would read out after the message")
        check(wait_for(lambda: said(T["lid closed"], before), 5), "the lid's message is said")
        pump(0.5)
        check(not said(T["lid said closed"], before), "closing the lid is not said twice")
        before = len(events)
        keys("alt+1")
        check(wait_for(lambda: said(T["lid opened"], before), 5), "opening the lid is said")
        check(wait_for(lambda: states(tabs[0]).contains(Atspi.StateType.SELECTED), 5),
              "the kana tab is selected again")
        # Back to ぎ, focused last on the kana page, which still shows its
        # marks: it says them as it takes the focus.
        f = wait_for(lambda: focus_is(window, "ぎ"), 5)
        check(bool(f) and f.get_description() == T["ぎ"],
              "after Alt+1 the control last focused on the page has the focus and says its marks")
        path_is_named(window, "after Alt+1")

        # Tab leads from a group button to the group's first character,
        # wherever its labels put it: the letters and digits fill from the
        # bottom row. Each from the page's grid of group buttons.
        for page, moves, first_character in (
                ("alt+1", ["Home", "Down"] + ["Right"] * 5, "ゃ"),
                ("alt+2", ["Home", "Right"], "A"),
                ("alt+2", ["Home", "Right", "Right"], "a"),
                ("alt+2", ["Home"], "1"),
                ("alt+3", ["Home"], "あ")):
            keys(page)
            pump(0.3)
            # Alt+n returns to a label last focused there: back to the grid.
            node = focused(window)
            if node is not None and node.get_name() not in GROUP_BUTTONS:
                keys("shift+Tab")
            keys(*moves, "space", "Tab")
            f = wait_for(lambda: focused(window), 5)
            check(f is not None and f.get_name() == first_character,
                  "%s %s, then Tab: the group's first character %s has the focus: %r"
                  % (page, " ".join(moves), first_character, f.get_name() if f is not None else None))

        # A paste that moves to 英 数 and shifts its keys: each control's
        # name and description change at most once (a screen reader drops a
        # deluge of events, and says nothing), and the first step takes the
        # focus, from where the keys walk on.
        keys("alt+1")
        pump(0.3)
        clip = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE)
        clip.stdin.write("Hello, World! 123".encode())
        clip.stdin.close()
        pump(0.5)
        before = len(events)
        keys("ctrl+v")
        f = wait_for(lambda: focus_is(window, "H"), 5)
        check(bool(f) and f.get_description() == " h".join(T["A"].rsplit(" a", 1)),
              "after a paste the first step has the focus and says its keys: %r"
              % (((f.get_name(), f.get_description()) if f is not None else None),))
        pump(1.0)
        changes = {}
        for e in events[before:]:
            if e[0] in ("object:property-change:accessible-name", "object:property-change:accessible-description"):
                try:
                    where = (e[0], e[5].get_parent().get_name(), e[5].get_index_in_parent())
                except GLib.Error:
                    continue
                changes.setdefault(where, []).append(e[1])
        again = {k: v for k, v in changes.items() if len(v) > 1}
        print("         the paste changed %d names and descriptions in %d events"
              % (len(changes), sum(len(v) for v in changes.values())), flush=True)
        check(changes and not again,
              "a paste changes each name and description at most once: %r" % (sorted(again.items())[:5],))
        keys("Right")
        f = wait_for(lambda: focus_is(window, "e"), 5)
        check(bool(f), "Right walks on at once: e")
        stop(clip)
        # Right on the last step says that the text has ended, with the
        # step; Ctrl+C says what it copied.
        before = len(events)
        keys("End", "Right")
        check(wait_for(lambda: said(T["end of Hello"], before), 5),
              "Right at the end says that the text has ended: %r"
              % ([e[1] for e in events[before:] if e[4] == Atspi.Role.NOTIFICATION],))
        before = len(events)
        keys("ctrl+c")
        check(wait_for(lambda: [e for e in events[before:] if e[4] == Atspi.Role.NOTIFICATION
                                and e[1].startswith(T["copied"] + "Hello,")], 5),
              "Ctrl+C says what it copied: %r" % ([e[1] for e in events[before:] if e[4] == Atspi.Role.NOTIFICATION],))

        # Following the typing, from the text's start: the switch is a
        # toggle, F2 checks it and says so; the keys typed through the X
        # server walk on, a wrong one is named so on its key, the end is
        # said once, and no key typed is said.
        keys("Home")
        switch = named(window, T["follow"])
        check(len(switch) == 1 and switch[0].get_role() == Atspi.Role.CHECK_BOX
              and not states(switch[0]).contains(Atspi.StateType.CHECKED),
              "the switch for following is a check box, off at start: %r"
              % ([(n.get_role_name(), n.get_state_set().get_states()) for n in switch],))
        before = len(events)
        keys("F2")
        check(wait_for(lambda: said(T["following"], before), 5), "F2 says that the typing is followed")
        check(bool(switch) and wait_for(lambda: states(switch[0]).contains(Atspi.StateType.CHECKED), 5),
              "the switch is checked while following")
        before = len(events)
        keys("shift+h")
        f = wait_for(lambda: focus_is(window, "e"), 5)
        check(bool(f), "H typed: the next step, e, has the focus and says its keys")
        keys("q")
        check(bool(wait_for(lambda: named(window, T["wrong q"]), 5)), "a wrong q is named so on its key")
        keys("e")
        check(wait_for(lambda: not named(window, T["wrong q"]), 5), "the right key takes the wrong mark away")
        # Its spaces are steps of their own, taken by Space.
        keys("l", "l", "o", "comma", "space", "shift+w", "o", "r", "l", "d", "shift+1", "space", "1", "2", "3")
        ends = lambda: [e[1] for e in events[before:] if e[0].endswith("showing") and e[2] == 1
                        and e[4] == Atspi.Role.NOTIFICATION and e[1].startswith(T["end followed"])]
        check(wait_for(lambda: len(ends()) == 1, 5) and ends()[0].endswith(T["one wrong"]),
              "the end is said with the time and the one key wrong: %r" % (ends(),))
        keys("BackSpace", "3")
        pump(0.5)
        check(len(ends()) == 1, "the end is said once")
        lines = [e[1] for e in events[before:] if e[0].endswith("showing") and e[2] == 1
                 and e[4] == Atspi.Role.NOTIFICATION]
        check(not [l for l in lines if "q" in l], "no key typed is said: %r" % (lines,))
        before = len(events)
        keys("F2")
        check(wait_for(lambda: said(T["not following"], before), 5), "F2 again says that it no longer follows")
        check(bool(switch) and wait_for(lambda: not states(switch[0]).contains(Atspi.StateType.CHECKED), 5),
              "the switch is unchecked")

        print("events:", flush=True)
        for e in events:
            if not e[0].endswith("showing"):
                print("  %s %s %s %r" % e[:4], flush=True)
    finally:
        stop(app)



if __name__ == "__main__":
    main()
    finish()
