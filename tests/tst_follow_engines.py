#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""A learner following the guide may spell a kana any way the input
methods take it: the guide must follow exactly the spellings that Mozc,
Anthy and libkkc all turn into the text, and no other.

The spellings tried are every one of libkkc's rom-kana rules and of
ibus-anthy's default romaji typing rule that types one or two kana, joined
as a learner joins them: each kana alone; a kana and a small kana after it
(ki + xya for きゃ); っ before each of them, doubled or spelt (kka, xtuka);
ん before each of them (nka, nnka, n'ka, xnka). Each spelling is typed
through libkkc's table (followed as tst_engines follows it), Anthy's own
engine and the real Mozc (mozc_emacs_helper), and followed by the guide
(walk_keys --follow); the guide must end the walk at the spelling's last
key, with no key wrong, exactly where all three engines give the text.
Then the words tst_engines types are followed by the guide's own keys for
them, to their end.

  tst_follow_engines.py WALK_KEYS

Exits 77 (skipped) when every check that could run passed but an engine
is missing.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mozc_session  # noqa: E402
import tst_engines  # noqa: E402

SKIPPED = 77
# Kana, and the punctuation the keys type with the input method on.
KANA = re.compile("[ぁ-ゖ]{1,2}|[ー\u3001-\u301c\u2025\u2026\u2190-\u2193\uff01-\uff5e\uffe5]")
# The keys a spelling is made of: what the keys print.
KEYS = re.compile("[!-~]+")
SMALL = "ぁぃぅぇぉゃゅょゎ"


class Mozc:
    """The real Mozc: the keys pressed, then Enter, which commits what the
    composition holds (a pending letter as it is)."""

    def __init__(self):
        self.session = mozc_session.MozcSession()
        self.cache = {}

    def type(self, keys):
        if keys not in self.cache:
            self.session.committed = ""
            for key in keys:
                self.session.press(key)
            self.session.press("enter")
            self.cache[keys] = tst_engines.hiragana(self.session.committed)
        return self.cache[keys]

    def close(self):
        self.session.close()


def spellings(rules, anthy_rule):
    """Every kana of one or two characters either table types, with every
    spelling either gives for it."""
    found = {}
    for keys, (carry, kana, _) in rules.items():
        if not carry and KANA.fullmatch(kana) and KEYS.fullmatch(keys):
            found.setdefault(kana, set()).add(keys)
    for keys, kana in anthy_rule.items():
        keys, kana = str(keys), tst_engines.hiragana(str(kana)).replace("ヴ", "ゔ")
        if KANA.fullmatch(kana) and KEYS.fullmatch(keys):
            found.setdefault(kana, set()).add(keys)
    # ん as the input methods' tables leave it to their converters: a lone
    # n, and x n, which Mozc's table has.
    found.setdefault("ん", set()).update({"n", "nn", "n'", "xn"})
    return {kana: sorted(keys) for kana, keys in found.items()}


def tries(spelt):
    """(text, keys) a learner may type: each kana alone, a kana and a small
    one, っ and ん before each."""
    out = set()
    units = dict(spelt)
    singles = [k for k in spelt if re.fullmatch("[ぁ-ゖ]", k) and k not in "っん"]
    for first in singles:
        for small in SMALL:
            if small in spelt:
                units.setdefault(first + small, [])
                for a in spelt[first]:
                    for b in spelt[small]:
                        out.add((first + small, a + b))
    for kana, keys in spelt.items():
        for k in keys:
            out.add((kana, k))
    for kana in list(units):
        keys = spelt.get(kana, [])
        if kana[0] in "っん":
            continue
        for k in keys:
            # っ doubled by the key the spelling starts with, or spelt.
            out.add(("っ" + kana, k[0] + k))
            for t in spelt["っ"]:
                out.add(("っ" + kana, t + k))
            for n in spelt["ん"]:
                out.add(("ん" + kana, n + k))
    return sorted(out)


def followed(helper, pairs):
    run = subprocess.run([helper, "--follow"], input="".join("%s\t%s\n" % p for p in pairs),
                         capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        raise SystemExit("%s exited with %d:\n%s" % (helper, run.returncode, run.stderr))
    lines = run.stdout.split("\n")[:-1]
    if len(lines) != len(pairs):
        raise SystemExit("%d answers for %d spellings" % (len(lines), len(pairs)))
    answers = {}
    for (text, keys), line in zip(pairs, lines):
        finished, wrongs, _step = line.split("\t")
        answers[text, keys] = int(finished) == len(keys) - 1 and int(wrongs) == 0
    return answers


def main():
    helper = sys.argv[1]
    missing = []
    if not os.path.exists(tst_engines.LIBKKC_RULES):
        missing.append(tst_engines.LIBKKC_RULES + " (libkkc-common)")
    anthy_ok = (os.path.exists(os.path.join(tst_engines.ANTHY_ENGINE, "jastring.py"))
                and tst_engines.anthy_schema_installed())
    if not anthy_ok:
        missing.append("ibus-anthy's engine and schema (ibus-anthy, python3-gi, gir1.2-ibus-1.0)")
    if not mozc_session.available():
        missing.append(mozc_session.HELPER + " (emacs-mozc-bin)")
    if missing:
        # The spellings all three take cannot be told without all three.
        for m in missing:
            print("SKIP missing " + m)
        return SKIPPED

    rules = tst_engines.libkkc_rules()
    libkkc = tst_engines.Libkkc(rules)
    anthy = tst_engines.Anthy()
    anthy_rule = anthy.prefs.get_value("romaji-typing-rule", "list").get("default", {})
    if tst_engines.faults:
        print("FAIL " + "\n".join(tst_engines.faults))
        return 1
    spelt = spellings(rules, anthy_rule)
    mozc = Mozc()
    faults, taken = [], 0

    def everyone(text, keys):
        """Whether all three engines give the text; else the first that does not."""
        want = tst_engines.hiragana(text)
        # A character one engine types otherwise is the others' to say,
        # as in tst_engines (libkkc's ・ is z/).
        skip = {tst_engines.NOT_IN.get(c) for c in text}
        if "libkkc" not in skip and tst_engines.hiragana(libkkc.type(keys)) != want:
            return "libkkc"
        if tst_engines.hiragana(anthy.type(keys)) != want:
            return "anthy"
        # Mozc only where the others agree: the rest are not all three's.
        if mozc.type(keys) != want:
            return "mozc"
        return None

    try:
        # Punctuation no spelling of which all three type alike (〜 and ～
        # on one key, ￥ and ＼, 『 after z) is the walk's own choice,
        # checked engine by engine in tst_symbols: not tried here.
        unlike = {kana for kana, keys in spelt.items()
                  if not re.fullmatch("[ぁ-ゖ]+", kana) and all(everyone(kana, k) for k in keys)}
        pairs = [(text, keys) for text, keys in tries(spelt) if not any(c in unlike for c in text)]
        answers = followed(helper, pairs)
        for text, keys in pairs:
            refused = everyone(text, keys)
            taken += refused is None
            if refused is None and not answers[text, keys]:
                faults.append("%s as %s: all three take it, the guide does not" % (text, keys))
            elif answers[text, keys] and refused is not None:
                faults.append("%s as %s: the guide takes it, %s does not" % (text, keys, refused))
    finally:
        mozc.close()
    # Whole words followed by the keys the guide shows for them: the hand-
    # checked words and the sample of SKK-JISYO.L that tst_engines types.
    words = [w for w, _ in tst_engines.WORDS]
    if os.path.exists(tst_engines.SKK_JISYO):
        words += tst_engines.skk_sample()
    shown = tst_engines.walks(helper, words)
    own = [(w, shown[w][0]) for w in words if not shown[w][1]]
    for (word, keys), done in followed(helper, own).items():
        if not done:
            faults.append("%s: the guide does not follow its own keys %s" % (word, keys))
    print("%d spellings tried, %d that all three engines take; not tried: %s; %d words by their own keys"
          % (len(pairs), taken, " ".join(sorted(unlike)), len(own)))
    for f in faults:
        print("FAIL " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
