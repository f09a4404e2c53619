#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The promise of a walk: press what the guide says, and the text appears.
Sentences of real Japanese prose (prose.py, a fixed seed) are walked as the
window walks them on ローマ字かな (walk_keys --steps), and every step is
typed into Mozc as a learner following the guide types it: its letters;
Space, or Shift+Space, where a step types a space; Space where a step
converts; for "Space until the word is chosen, then
Enter", Space until the composition shows the step's word (ten at most, as
a learner reading the candidates gives up), then Enter; Enter where a step
keeps the kana as typed; F7, then Enter, for katakana. What Mozc commits
must be the sentence. The same steps go through Anthy's own conversion
(ibus-anthy's library, through gi) where it is installed.

  tst_prose.py WALK_KEYS [COUNT]

Prints how many of the sentences come back in each input method, and every
one that does not with the step where it went wrong. Fails where fewer come
back than the floor below, which rises with the walk; exits 77 (skipped)
where Mozc or the catalogues are missing.

  tst_prose.py WALK_KEYS --window PROGRAM

walks a fixed few of the sentences in the real window instead, on its own
X server and session bus (as tst_atspi runs), in English: each pasted,
then step by step with Right from the row's first label, as a learner
walks it by keyboard. What the focused label says at each step must be
what walk_keys printed for it, and the steps typed into Mozc must give the
sentence back.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mozc_session  # noqa: E402
import prose  # noqa: E402

SKIPPED = 77
COUNT = 120
# Space presses a learner gives one word before taking it as not there.
MOST_SPACES = 10
# What ibus-anthy's Space and Shift+Space type with nothing composed.
SPACES = {"space": "\u3000", "shift+space": " "}
# The fewest sentences that must come back of COUNT, in each input method.
FLOOR = {"mozc": 118, "anthy": 116}


def hiragana(text):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def walks(helper, texts, kana=False):
    run = subprocess.run([helper, "--steps"] + (["--kana"] if kana else []), input="".join(t + "\n" for t in texts),
                         capture_output=True, text=True, encoding="utf-8", check=True)
    lines = run.stdout.split("\n")[:-1]
    assert len(lines) == len(texts), "%d answers for %d texts" % (len(lines), len(texts))
    return [json.loads(line) for line in lines]


def step_name(index, step):
    what = step["asks"] if step["asks"] != "type" else "type " + (step.get("keys") or "(no key)")
    return "step %d %s [%s]" % (index + 1, step["text"], what)


class Mozc:
    name = "mozc"

    def __init__(self, kana=False):
        # With kana input, each key is sent with the kana it prints (the
        # walk's "kana"), as a client sends it.
        self.kana = kana
        self.session = mozc_session.MozcSession(kana=kana)
        # Conversions chosen at the first Space, and those that took more.
        self.spaces = [0, 0]

    def close(self):
        self.session.close()

    def shown(self, since):
        return self.session.committed[since:] + self.session.preedit()

    def follow(self, walk):
        """What the guide's steps commit, and the first step after which
        the text shown is not the sentence so far."""
        m = self.session
        since = len(m.committed)
        wrong, direct = None, False
        for i, step in enumerate(walk["steps"]):
            asks = step["asks"]
            if asks == "type" and self.kana and not direct:
                # Each key as what it prints, with its kana.
                for k, kana in zip(step["keys"], step["kana"]):
                    m.press_kana(k, kana)
            elif asks == "type":
                for k in step.get("keys", ""):
                    m.press(k)
            elif asks == "convert":
                m.press("space")
            elif asks == "choose":
                for spaces in range(1, MOST_SPACES + 1):
                    m.press("space")
                    if m.preedit() == step["word"]:
                        break
                self.spaces[spaces > 1] += 1
                m.press("enter")
            elif asks == "keep":
                m.press("enter")
            elif asks == "katakana":
                m.press("f7")
                m.press("enter")
            elif asks == "fullwidth":
                m.press("f9")
                m.press("enter")
            elif asks == "switch":
                m.press("hankaku/zenkaku")
                direct = not direct
            elif asks == "space":
                m.press("space")
            elif asks == "shift+space":
                m.press(("shift", "space"))
            if "upto" in step and wrong is None and self.shown(since) != step["upto"]:
                wrong = "%s: %s, not %s" % (step_name(i, step), self.shown(since), step["upto"])
        # The text's end: what is still in the composition is kept, and an
        # input method left off is turned on for the next text.
        if m.preedit():
            m.press("enter")
        if mozc_session.field(m.output, "mode") == "direct":
            m.press("hankaku/zenkaku")
        return m.committed[since:], wrong


class Anthy:
    """Anthy's own conversion of what the composition holds, as
    ibus-anthy asks it: Space converts the whole composition and gives each
    segment its first candidate; Space again goes through the first
    segment's candidates; F7 makes it katakana; Enter commits what shows,
    and a key typed after a conversion commits it too; with nothing in the
    composition, Space types the full-width space and Shift+Space the
    narrow one (its insert_space and insert_alternate_space, as
    tst_symbols reads them from its settings). The kana typed are
    the steps' own, which tst_engines types through Anthy's romaji table.
    Nothing is committed to Anthy, so nothing is learnt."""

    name = "anthy"

    def __init__(self):
        import gi
        gi.require_version("Anthy", "9000")
        from gi.repository import Anthy as anthy
        self.anthy = anthy
        self.context = anthy.GContext()
        self.context.set_encoding(anthy.UTF8_ENCODING)

    def close(self):
        pass

    def converted(self, kana, first_candidate=0):
        c = self.context
        c.set_string(kana)
        n = c.get_nr_segments()
        if n == 0:
            return kana, 0
        count = c.get_nr_candidates(0)
        head = c.get_segment(0, min(first_candidate, count - 1))
        return head + "".join(c.get_segment(i, 0) for i in range(1, n)), count

    def follow(self, walk):
        committed, pending, conversion = "", "", None
        wrong, direct = None, False
        for i, step in enumerate(walk["steps"]):
            asks = step["asks"]
            if asks == "type" and direct:
                committed += step["text"]
            elif asks == "type":
                if conversion is not None:
                    committed, pending, conversion = committed + conversion, "", None
                pending += hiragana(step["text"]) if step.get("keys") else ""
            elif asks == "switch":
                # Off, the input method commits what it holds; on again, it
                # starts afresh.
                committed, pending, conversion = committed + (conversion or pending), "", None
                direct = not direct
            elif asks in ("space", "shift+space") and direct:
                committed += " "
            elif asks in ("space", "shift+space") and (pending or conversion is not None):
                # Space converts what the composition holds; the narrow
                # space's command does nothing while it holds anything.
                if asks == "space":
                    conversion = self.converted(pending)[0]
            elif asks in ("space", "shift+space"):
                committed += SPACES[asks]
            elif asks == "convert":
                conversion = self.converted(pending)[0]
            elif asks == "choose":
                shown, count = self.converted(pending)
                for k in range(1, min(MOST_SPACES, count)):
                    if shown == step["word"]:
                        break
                    shown = self.converted(pending, k)[0]
                committed, pending, conversion = committed + shown, "", None
            elif asks == "keep":
                committed, pending, conversion = committed + (conversion or pending), "", None
            elif asks == "katakana":
                katakana = "".join(chr(ord(c) + 0x60) if "ぁ" <= c <= "ゖ" else c for c in pending)
                committed, pending, conversion = committed + katakana, "", None
            shown = committed + (conversion if conversion is not None else pending)
            if "upto" in step and wrong is None and shown != step["upto"]:
                wrong = "%s: %s, not %s" % (step_name(i, step), shown, step["upto"])
        committed += conversion if conversion is not None else pending
        return committed, wrong


def engines(missing):
    found = []
    if mozc_session.available() and os.path.exists("/usr/lib/mozc/mozc_server"):
        found.append(Mozc)
    else:
        missing.append("Mozc (emacs-mozc-bin, mozc-server)")
    try:
        import gi
        gi.require_version("Anthy", "9000")
        found.append(Anthy)
    except (ImportError, ValueError):
        missing.append("Anthy's library for gi (ibus-anthy, python3-gi)")
    return found


# Every fifteenth of the COUNT sentences: a spread of short and long ones.
WINDOW_SAMPLE = slice(0, COUNT, 15)


def window(helper, program):
    """The sample walked in the window over AT-SPI, and typed into Mozc."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi  # noqa: F401
    import tst_atspi
    from screen_reader import check, finish, stop

    texts = prose.sentences(COUNT)[WINDOW_SAMPLE]
    answers = walks(helper, texts)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1", LANGUAGE="en", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    Atspi.init()
    app = subprocess.Popen([program], env=env)
    clipboard = None
    try:
        frame = tst_atspi.wait_for(tst_atspi.the_window, 20)
        check(frame is not None, "the window is on the AT-SPI desktop")
        if frame is None:
            return
        tst_atspi.wait_for(lambda: tst_atspi.named(frame, "あ行", Atspi.Role.PUSH_BUTTON), 10)
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "ソナミル"],
                             capture_output=True, text=True).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], check=False)
        tst_atspi.wait_for(lambda: tst_atspi.states(frame).contains(Atspi.StateType.ACTIVE), 10)
        tst_atspi.keys("alt+3")
        tst_atspi.wait_for(lambda: tst_atspi.focus_is(frame, "あ行"), 5)
        back = []
        with mozc_session.MozcSession() as session:
            mozc = Mozc.__new__(Mozc)
            mozc.session, mozc.spaces, mozc.kana = session, [0, 0], False
            for text, walk in zip(texts, answers):
                if clipboard:
                    stop(clipboard)
                clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"],
                                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
                clipboard.stdin.write(text.encode())
                clipboard.stdin.close()
                tst_atspi.pump(0.2)
                tst_atspi.keys("ctrl+v")
                # Into the row, on its first step.
                node = tst_atspi.focused(frame)
                if node is None or node.get_role() != Atspi.Role.LIST_ITEM or node.get_name() in tst_atspi.GROUP_BUTTONS:
                    tst_atspi.keys("Tab")
                tst_atspi.keys("Home")
                wrong = None
                for i, step in enumerate(walk["steps"]):
                    if i > 0:
                        tst_atspi.keys("Right")
                    # A step stands on its first character's label, one
                    # that marks no key on its last.
                    caption = step["text"][0] if step["asks"] == "type" else step["text"][-1]

                    def says(step=step, caption=caption):
                        node = tst_atspi.focused(frame)
                        return (node is not None and node.get_name() == caption
                                and node.get_description().endswith(step["says"]))
                    said = tst_atspi.wait_for(says, 3)
                    if not said:
                        node = tst_atspi.focused(frame)
                        wrong = "%s: %s says %r, not %s %r" % (
                            step_name(i, step), node.get_name() if node else None,
                            node.get_description() if node else None, caption, step["says"])
                        break
                check(wrong is None, "%s: every step says what the walk says%s"
                      % (text, "" if wrong is None else ": " + wrong))
                got, why = mozc.follow(walk)
                check(got == text, "%s: Mozc gives it back from the window's steps%s"
                      % (text, "" if got == text else ": %s (%s)" % (got, why)))
                back.append(got == text)
        print("window: %d of %d come back" % (sum(back), len(texts)), flush=True)
    finally:
        if clipboard:
            stop(clipboard)
        stop(app)
    finish()


def main():
    helper = sys.argv[1]
    if len(sys.argv) > 3 and sys.argv[2] == "--window":
        if not prose.available() or not mozc_session.available():
            print("SKIP missing Mozc or the Japanese catalogues of Debian's base packages")
            return SKIPPED
        return window(helper, sys.argv[3])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else COUNT
    missing = []
    if not prose.available():
        print("SKIP missing the Japanese catalogues of Debian's base packages")
        return SKIPPED
    kinds = engines(missing)
    if not kinds:
        for m in missing:
            print("SKIP missing " + m)
        return SKIPPED
    texts = prose.sentences(count)
    answers = walks(helper, texts)
    # Anthy keeps what it learns under the home folder: one of its own.
    os.environ["HOME"] = tempfile.mkdtemp(prefix="sonamiru-prose-")
    failed = False
    for kind in kinds:
        engine = kind()
        back = 0
        lost = []
        try:
            for text, walk in zip(texts, answers):
                got, wrong = engine.follow(walk)
                if got == text:
                    back += 1
                    continue
                why = wrong or "commits %s" % got
                if walk["untyped"]:
                    why = "no key for %s; %s" % (walk["untyped"], why)
                lost.append("%s → %s\n    %s" % (text, got, why))
        finally:
            engine.close()
        print("%s: %d of %d come back" % (engine.name, back, len(texts)), flush=True)
        if hasattr(engine, "spaces"):
            print("  conversions: %d chosen at the first Space, %d took more"
                  % tuple(engine.spaces), flush=True)
        for line in lost:
            print("  " + line)
        if back < FLOOR[engine.name] * len(texts) // COUNT:
            print("FAIL %s: fewer than %d of %d" % (engine.name, FLOOR[engine.name], COUNT))
            failed = True
    for m in missing:
        print("SKIP missing " + m)
    if failed:
        return 1
    return SKIPPED if missing else 0


if __name__ == "__main__":
    sys.exit(main())
