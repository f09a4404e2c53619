# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""What the screen-reader suites share: the texts the program says, in the
language SONAMIRU_EXPECT names ("ja", the default, or "en"), and the
PASS/FAIL lines with their totals."""

import os
import subprocess
import sys

# What the program says in each language; the tabs and the characters are
# the same in both.
TEXTS = {
    "ja": {
        "panel": "文字グループと文字",
        "keyboard": "かなキーボード",
        "no character": "文字なし",
        "が行": "1番目に か き く け こ のどれか、2番目に ゛",
        "ぎ": "き、゛ の順に押す",
        "ゃ行": "1番目に x、2番目に y、3番目に a u o のどれか",
        "ゅ": "x、y、u の順に押す",
        "A": "Shift を押しながら a",
        "lid": "蓋を閉じる",
        "lid closed": "蓋を閉じた。Alt+1、Alt+2、Alt+3 で開く。",
        "lid said closed": "蓋を閉じた",
        "lid opened": "蓋を開けた",
        "copied": "コピーした：",
        "end of Hello": "テキストの終わり。3 を押す",
        "push button": "プッシュボタン",
        "H": "Shift を押しながら h",
        "きょ of 12": "12 文字中 1 文字目：きょ。k、y、o の順に押す",
        "う of 12": "12 文字中 3 文字目：う。u を押す",
        "lid opened to ゅ": "蓋を開けた。x、y、u の順に押す",
        "lid opened to う": "蓋を開けた。12 文字中 3 文字目：う。u を押す",
        "follow": "入力に追従する",
        "following": "入力に追従します。",
        "not following": "入力に追従しません。",
        "wrong q": "q、間違えたキー",
        "end followed": "テキストの終わり：",
        "one wrong": "間違えたキーは 1 個。",
    },
    "en": {
        "panel": "Character groups and characters",
        "keyboard": "Kana keyboard",
        "no character": "No character",
        "が行": "First one of か き く け こ, then ゛.",
        "ぎ": "Press き, then ゛.",
        "ゃ行": "First x, then y, then one of a u o.",
        "ゅ": "Press x, y, u in turn.",
        "A": "Hold Shift and press a.",
        "lid": "Close the lid",
        "lid closed": "Lid closed. Open it with Alt+1, Alt+2 or Alt+3.",
        "lid said closed": "Lid closed",
        "lid opened": "Lid opened",
        "copied": "Copied: ",
        "end of Hello": "End of the text. Press 3.",
        "push button": "push button",
        "H": "Hold Shift and press h.",
        "きょ of 12": "1 of 12: きょ. Press k, y, o in turn.",
        "う of 12": "3 of 12: う. Press u.",
        "lid opened to ゅ": "Lid opened. Press x, y, u in turn.",
        "lid opened to う": "Lid opened. 3 of 12: う. Press u.",
        "follow": "Follow my typing",
        "following": "Following your typing.",
        "not following": "Not following your typing.",
        "wrong q": "q, wrong key",
        "end followed": "End of the text: ",
        "one wrong": "1 key wrong.",
    },
}
T = TEXTS[os.environ.get("SONAMIRU_EXPECT", "ja")]

_failures = []
_passed = 0


def check(condition, what):
    global _passed
    print(("PASS   : " if condition else "FAIL!  : ") + what, flush=True)
    _passed += bool(condition)
    if not condition:
        _failures.append(what)


def stop(process):
    """Ends a process the suite started, asking first."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def finish():
    """The totals, and the exit status they give."""
    print("Totals: %d passed, %d failed" % (_passed, len(_failures)))
    sys.exit(1 if _failures else 0)
