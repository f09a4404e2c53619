#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""What the Orca screen reader says, read from its debug log: the walk to
ぎ, the walk to ゅ through ゃ行 and the lid closed and opened, by keys alone;
then texts pasted and walked. Each answer is said on its own right after the
key that asked for it, with no role word and no window title before it; no
container is said by its role alone; the closed lid is said once, by its
message alone. Each paste says its text's first step, and a step's label
says the step with no role word before it. Orca runs with
speech-dispatcher's dummy module, which makes no sound. SONAMIRU_EXPECT says
which language the environment gives: "ja" (the default) or "en".

Run inside its own session bus and X server:
  dbus-run-session -- xvfb-run -a /usr/bin/python3 tst_orca.py PROGRAM
"""

import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty

from screen_reader import T, check, finish, stop

# The role words Orca says in English and in Japanese for what must not be
# heard: a notification's role before a line, an unnamed layered pane.
ROLE_WORDS = ["notification", "通知", "layered pane", "階層ペイン"]


class DebugLog:
    """Orca's debug log as Orca writes it. Written to a file, the log comes
    in blocks of several kilobytes, so that what Orca has just said may not
    show until it says more; written to a terminal, Python writes it a line
    at a time. The terminal is read as it fills."""

    def __init__(self):
        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self.path = os.ttyname(self._slave)
        self._text = bytearray()
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            with self._lock:
                self._text += data

    def text(self):
        with self._lock:
            return self._text.decode("utf-8", errors="replace")

    def close(self):
        os.close(self._slave)
        os.close(self._master)


PATTERN = re.compile(r"^(\d+):(\d+):(\d+\.\d+) - SPEECH OUTPUT: '(.*)' ?\{")


def spoken(log):
    """The utterances in order, each (seconds, text); key echoes end in a
    space ("space ", "left alt ")."""
    lines = []
    for line in log.text().splitlines():
        m = PATTERN.match(line)
        if m:
            h, mi, s, text = m.groups()
            lines.append((int(h) * 3600 + int(mi) * 60 + float(s), text))
    return lines


def wait_until(condition, seconds):
    end = time.monotonic() + seconds
    while not condition() and time.monotonic() < end:
        time.sleep(0.05)
    return condition()


def settled(log, heard, seconds=30.0, quiet=0.3):
    """Waits until Orca has said something that starts with heard (any
    utterance, if heard is None) since the log had that many lines, and has
    then said nothing more for a moment; returns whether it did."""
    before = len(spoken(log))

    def new():
        return [t for _, t in spoken(log)[before:] if not is_key(t)]

    found = wait_until(lambda: any(heard is None or t.startswith(heard) for t in new()), seconds)
    count, since = len(spoken(log)), time.monotonic()
    while time.monotonic() - since < quiet:
        time.sleep(0.05)
        if len(spoken(log)) != count:
            count, since = len(spoken(log)), time.monotonic()
    return found


def key(log, name, heard):
    """Presses a key, then waits for what Orca says to it."""
    before = len(spoken(log))
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    # The line that answers the key comes after the key's own.
    end = time.monotonic() + 30
    while time.monotonic() < end:
        new = [t for _, t in spoken(log)[before:] if not is_key(t)]
        if any(t.startswith(heard) for t in new):
            break
        time.sleep(0.05)
    else:
        print("         (no %r after %s)" % (heard, name), flush=True)
    settled(log, None, 0, 0.4)


def said_to(log, name, heard):
    """What Orca says to a key, its echo left out."""
    before = len(spoken(log))
    key(log, name, heard)
    return [t for _, t in spoken(log)[before:] if not is_key(t)]


def is_key(text):
    return text.endswith(" ")


def after(lines, echo, nth):
    """What was said after the nth echo of a key, up to the next key."""
    seen = 0
    for i, (_, text) in enumerate(lines):
        if text == echo:
            seen += 1
            if seen == nth:
                rest = []
                for t, said in lines[i + 1:]:
                    if is_key(said):
                        break
                    rest.append((t - lines[i][0], said))
                return rest
    return []


def same(said, text):
    # Orca ends a line that has no stop of its own with one.
    return said in (text, text + ".")


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="sonamiru-orca-")
    env = dict(os.environ)
    for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        env[name] = os.path.join(work, name.lower())
        os.makedirs(env[name], mode=0o700)
    speechd = os.path.join(work, "speechd")
    os.makedirs(speechd)
    with open(os.path.join(speechd, "speechd.conf"), "w") as f:
        f.write('LogLevel 1\nLogDir "%s"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' % speechd)
    log = DebugLog()
    started = []

    def start(args, **kwargs):
        process = subprocess.Popen(args, env=kwargs.pop("env", env), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        started.append(process)
        return process

    try:
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        pid = os.path.join(speechd, "pid")
        subprocess.run(["speech-dispatcher", "-d", "-t", "0", "-C", speechd, "-P", pid], env=env, check=False)
        check(wait_until(lambda: os.path.exists(pid), 30), "speech-dispatcher has started")
        orca = start(["orca", "--replace", "--debug-file=" + log.path])
        # Orca's first words, that it is on, come once it listens.
        check(settled(log, None), "Orca has started")
        start([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"))
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "ソナミル"],
                               capture_output=True, text=True, env=env, timeout=30).stdout.split()
        check(bool(found), "the window is found")
        if not found:
            return
        # No window manager here: give the window the keyboard ourselves.
        # The welcome ends with the first group button focused.
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
        settled(log, "あ行", 60)

        # Each key, and the start of what Orca says to it.
        for k, heard in (("Down", "ま行"), ("Down", "が行"), ("space", T["が行"]), ("Tab", "が"),
                         ("Right", "ぎ"), ("space", T["ぎ"]),
                         ("alt+3", T["panel"]), ("Down", "ま行"), ("Right", "や行"), ("Right", "ら行"),
                         ("Right", "わ行"), ("Right", "ぁ行"), ("Right", "ゃ行"), ("space", T["ゃ行"]),
                         ("Tab", "ゃ"), ("Right", "ゅ"), ("space", T["ゅ"]),
                         ("alt+4", T["lid said closed"]), ("alt+1", T["ぎ"]),
                         ("alt+3", T["ゅ"]), ("alt+4", T["lid said closed"]), ("alt+3", T["lid opened"])):
            key(log, k, heard)

        # Texts pasted: each says its first step as its label takes the
        # focus, or as the focus stays on it. On ローマ字かな since the
        # last key.
        pastes = []
        for what, text, heard in (("kana, on the page shown", "きょうはよいてんきですね", T["きょ of 12"]),
                                  ("a text for 英 数", "Hello, World! 123", T["H"]),
                                  ("the same text over it", "Hello, World! 123", T["H"])):
            clip = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE)
            started.append(clip)
            clip.stdin.write(text.encode())
            clip.stdin.close()
            time.sleep(0.3)
            pastes.append((what, heard, said_to(log, "ctrl+v", heard)))
            stop(clip)
        # Back to the kana text's first step, which takes the focus from 英
        # 数 as the page shows, on along its row, and the lid closed and
        # opened on the step.
        walked = [(k, heard, said_to(log, k, heard)) for k, heard in (("alt+3", T["きょ of 12"]),
                                                                      ("Right", T["う of 12"]),
                                                                      ("alt+4", T["lid closed"]),
                                                                      ("alt+3", T["lid opened to う"]))]
        # Back on the kana page, where ぎ is marked, to its group button,
        # then away and back by keys: the focus comes to が行 with the page,
        # and it says what the page shows now, once.
        for k, heard in (("alt+1", T["ぎ"]), ("shift+Tab", "が行"), ("alt+3", T["う of 12"])):
            key(log, k, heard)
        back = said_to(log, "alt+1", "が行")
        # Orca is stopped, which it does not do for SIGTERM or SIGINT.
        orca.kill()
        orca.wait()

        lines = spoken(log)
        print("Orca said:", flush=True)
        for t, text in lines:
            print("  %.3f %s" % (t, text), flush=True)

        check(any(t.startswith("あ行") for _, t in lines),
              "Orca heard the window: it says the first group button, focused after the welcome")
        for nth, answer in ((1, "が行"), (2, "ぎ"), (3, "ゃ行"), (4, "ゅ")):
            said = after(lines, "space ", nth)
            check(bool(said) and same(said[0][1], T[answer]),
                  "%s: the answer alone, right after the key: %r" % (answer, said[:2]))
            if said:
                print("         said %.0f ms after the key" % (said[0][0] * 1000), flush=True)
        heard = [text for _, text in lines]
        check(not [t for t in heard if any(w in t for w in ROLE_WORDS)],
              "no notification role word and no unnamed container said: %r"
              % [t for t in heard if any(w in t for w in ROLE_WORDS)])
        closed = after(lines, "left alt ", 2)
        check(bool(closed) and same(closed[0][1], T["lid closed"]),
              "Alt+4: the lid's message alone, that it is closed and how to open it: %r" % closed)
        check(not [s for _, s in closed if same(s, T["lid said closed"])],
              "Alt+4: the lid is said closed once")
        opened = [s for _, s in after(lines, "left alt ", 3)]
        check(bool(opened) and same(opened[0], T["lid opened"]), "Alt+1: the lid is said open: %r" % opened)
        check(any(same(s, T["ぎ"]) for s in opened),
              "Alt+1: the control focused on the page says its marks: %r" % opened)
        # Closed from ゅ and opened to it again: the screen reader still
        # holds it as the focus, and its marks are said all the same, in
        # one line with the lid's opening, which would else be cut off.
        reopened = [s for _, s in after(lines, "left alt ", 6)]
        check(sum(same(s, T["lid opened to ゅ"]) for s in reopened) == 1
              and not [s for s in reopened if same(s, T["ゅ"])],
              "Alt+3 back to the control the lid closed from: the lid's opening and its marks are said once: %r"
              % reopened)

        for what, heard, said in pastes:
            check(any(same(s, heard) for s in said), "a paste of %s says its first step: %r" % (what, said))
        for what, heard, said in pastes[:1] + walked:
            check(sum(same(s, heard) for s in said) == 1 and not [s for s in said if T["push button"] in s],
                  "%s: the step is said once, with no role word before it: %r" % (what, said))
        # Each step says where it stands: the place beside the row is not
        # read out again, once for each container, as the page is entered.
        check(not [s for s in walked[0][2] if re.search(r"\d–\d+ / \d", s)],
              "Alt+3 onto a long text's page: the place beside the row is not read out: %r" % walked[0][2])
        check(sum(same(s, T["ぎ"]) for s in back) == 1 and not [s for s in back if same(s, T["が行"])],
              "Alt+1 onto a group button while ぎ is marked: it says ぎ's marks once, not its group's: %r" % back)
        check(not [s for s in walked[3][2] if same(s, T["う of 12"])],
              "Alt+3 onto the step the lid closed from: the step is said in the lid's line alone: %r" % walked[3][2])
    finally:
        for process in reversed(started):
            stop(process)
        try:
            with open(os.path.join(speechd, "pid")) as f:
                os.kill(int(f.read().strip()), 15)
        except (OSError, ValueError):
            pass
        subprocess.run(["rm", "-rf", work], check=False)
        log.close()



if __name__ == "__main__":
    main()
    finish()
