# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""Mozc as a learner types into it, without a window: mozc_emacs_helper
and a mozc_server of their own, on a profile made for the run with
learning off, so that what one text chose never changes the next.

    with MozcSession() as mozc:
        mozc.press("k"), mozc.press("space"), mozc.press("enter")
        mozc.committed  # everything committed so far

MozcSession(kana=True) takes kana input: press_kana("!", "ぬ").

With the input method off (direct input, after "hankaku/zenkaku"), the
engine passes a key on: a character key passed on is committed as it is,
and the space bar (with Shift too) as a space, as the window it goes to
would take it.

A key is one character ("k", "?", "A") or a key name as the helper takes
it ("space", "enter", "backspace", "escape", "f7", "henkan"), optionally
after modifiers: ("shift", "space").
"""

import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile

HELPER = "/usr/bin/mozc_emacs_helper"

# mozc.config.Config with history_learning_level (field 42) = NO_HISTORY
# (2) and incognito_mode (field 20) on: nothing typed is learnt.
NO_LEARNING = bytes([0xA0, 0x01, 0x01, 0xD0, 0x02, 0x02])
# preedit_method (field 40) = KANA (1): kana input, each key sent with the
# kana it prints, as a client sends it.
KANA_INPUT = bytes([0xC0, 0x02, 0x01])

_TOKEN = re.compile(r'\s*(?:(\()|(\))|("(?:[^"\\]|\\.)*")|([^\s()"]+))')


def parse(text):
    """An S-expression as nested lists; strings unquoted, atoms as str."""
    pos = 0

    def item():
        nonlocal pos
        m = _TOKEN.match(text, pos)
        pos = m.end()
        if m.group(1):
            out = []
            while True:
                close = _TOKEN.match(text, pos)
                if close.group(2):
                    pos = close.end()
                    return out
                out.append(item())
        if m.group(3):
            return re.sub(r"\\(.)", r"\1", m.group(3)[1:-1])
        return m.group(4)

    return item()


def field(alist, name, default=None):
    """The value of (name . value) in an association list."""
    for entry in alist if isinstance(alist, list) else []:
        if isinstance(entry, list) and entry and entry[0] == name:
            return entry[2] if len(entry) > 2 and entry[1] == "." else entry[1:]
    return default


def available():
    return os.access(HELPER, os.X_OK)


def _entries(alist, name):
    """The values of every (name value...) in an association list."""
    for entry in alist if isinstance(alist, list) else []:
        if isinstance(entry, list) and entry and entry[0] == name:
            yield from (e for e in entry[1:] if isinstance(e, list))


class MozcSession:
    def __init__(self, kana=False):
        self.home = tempfile.mkdtemp(prefix="sonamiru-mozc-")
        profile = os.path.join(self.home, ".config", "mozc")
        os.makedirs(profile)
        with open(os.path.join(profile, "config1.db"), "wb") as f:
            f.write(NO_LEARNING + (KANA_INPUT if kana else b""))
        env = {"HOME": self.home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
        command = [HELPER]
        if os.getuid() == 0:
            # mozc_server exits at once as root.
            nobody = pwd.getpwnam("nobody")
            for folder, _dirs, files in os.walk(self.home):
                for name in [folder] + [os.path.join(folder, f) for f in files]:
                    os.chown(name, nobody.pw_uid, nobody.pw_gid)
            os.chmod(self.home, 0o700)
            # runuser sets the home to nobody's own: it is set again after.
            command = ([shutil.which("runuser") or "/usr/sbin/runuser", "-u", "nobody", "--", "env"]
                       + ["%s=%s" % item for item in env.items()] + command)
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env, cwd=self.home,
                                        text=True, encoding="utf-8")
        self.event = 0
        self.process.stdout.readline()  # the helper's greeting
        self.session = field(self._call("CreateSession"), "emacs-session-id")
        self.committed = ""
        self.output = []

    def _call(self, *words):
        self.event += 1
        self.process.stdin.write("(%d %s)\n" % (self.event, " ".join(str(w) for w in words)))
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("mozc_emacs_helper ended")
            reply = parse(line)
            if field(reply, "emacs-event-id") == str(self.event):
                return reply

    def press(self, key):
        """Presses a key; returns the engine's output for it."""
        *modifiers, name = (key,) if isinstance(key, str) else key
        code = str(ord(name)) if len(name) == 1 else name
        reply = self._call("SendKey", self.session, code, *modifiers)
        self.output = field(reply, "output", [])
        result = field(self.output, "result")
        if result:
            self.committed += field(result, "value", "")
        if field(self.output, "consumed") == "nil":
            if len(name) == 1 and not modifiers:
                self.committed += name
            elif name == "space":
                self.committed += " "
        return self.output

    def press_kana(self, printed, kana):
        """With kana input, presses the key that prints a character (Shift
        held where it prints the shifted one), sent with its kana."""
        reply = self._call("SendKey", self.session, str(ord(printed)), '"%s"' % kana)
        self.output = field(reply, "output", [])
        result = field(self.output, "result")
        if result:
            self.committed += field(result, "value", "")
        return self.output

    def preedit(self):
        """The text in the composition, its segments joined."""
        preedit = field(self.output, "preedit")
        if not preedit:
            return ""
        return "".join(field(s, "value", "") for s in _entries(preedit, "segment"))

    def candidates(self):
        """The candidates the engine lists now, in order."""
        found = field(self.output, "candidates")
        return [field(c, "value", "") for c in _entries(found, "candidate")] if found else []

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        # The server the helper started outlives it: it goes with its profile.
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    env = f.read().split(b"\0")
            except (OSError, ValueError):
                continue
            if ("HOME=" + self.home).encode() in env:
                try:
                    os.kill(int(pid), signal.SIGTERM)
                except OSError:
                    pass
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()
