#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The readings of real prose, typed into the real Mozc: a reading is right
when the input method turns it back into its word. The sentences are
prose.py's, drawn with fixed seeds (nobody here chose them); each word with
kanji is read by the program (word_readings.cpp), its reading typed in
romaji into a fresh composition, then Space, and Space again while the
candidates go round: the word must be among them, and is counted as well
when it is the first.

  tst_readings_mozc.py WORD_READINGS [--report] [--count N] [--seed S]...

--report prints the figures and every word that did not come back, and
asserts nothing. Exits 77 (skipped) when Mozc or the translations the
sentences come from are missing.
"""

import argparse
import os
import re
import subprocess
import sys

# The modules beside this file, imported without leaving their bytecode in
# the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mozc_session  # noqa: E402
import prose  # noqa: E402

SKIPPED = 77
KANJI = re.compile("[\u3005\u3006\u4e00-\u9fff\U00020000-\U0003ffff]")

# Kana as keys Mozc's default romaji table takes one by one: small kana
# with x, ん as nn, so that no kana runs into the next.
ROMAJI = {}
for row, consonant in (("あいうえお", ""), ("かきくけこ", "k"), ("さしすせそ", "s"), ("たちつてと", "t"),
                       ("なにぬねの", "n"), ("はひふへほ", "h"), ("まみむめも", "m"), ("らりるれろ", "r"),
                       ("がぎぐげご", "g"), ("ざじずぜぞ", "z"), ("だぢづでど", "d"), ("ばびぶべぼ", "b"),
                       ("ぱぴぷぺぽ", "p"), ("ぁぃぅぇぉ", "x")):
    for kana, vowel in zip(row, "aiueo"):
        ROMAJI[kana] = consonant + vowel
ROMAJI.update({"や": "ya", "ゆ": "yu", "よ": "yo", "ゃ": "xya", "ゅ": "xyu", "ょ": "xyo", "わ": "wa",
               "を": "wo", "ん": "nn", "っ": "xtu", "ゎ": "xwa", "ゐ": "wyi", "ゑ": "wye", "ゔ": "vu",
               "ー": "-"})

# How many times Space is pressed at most while looking for the word: three
# pages of Mozc's nine.
SPACES = 27

# The least shares that must hold in each sample of 120 (seeds 1 and 2),
# measured on Debian 12's Mozc with a margin for an update of its
# dictionary: of the words with kanji, those read; of the kanji read, those
# in a word Mozc gives back first (0.880 and 0.876 when each piece of a
# compound was read alone and 行 was くだり, 0.911 and 0.924 since); of the
# words read, those it gives back at all.
FLOORS = {"read": 0.98, "kanji first": 0.89, "any": 0.97}


def keys_of(reading):
    keys = []
    for kana in reading:
        if kana not in ROMAJI:
            return None
        keys.append(ROMAJI[kana])
    return "".join(keys)


def words_of(tool, texts):
    """(characters, [(first, count, reading or None)]) for each text: the
    words the program read, and each run of kanji it left without."""
    out = subprocess.run([tool], input="".join(t + "\n" for t in texts), capture_output=True,
                         text=True, encoding="utf-8", check=True).stdout.splitlines()
    found = []
    for text, line in zip(texts, out):
        fields = line.split("\t")
        if fields[0] == "<unread>":
            raise SystemExit("the dictionary could not be read: " + " ".join(fields[1:]))
        characters = fields[0].split("\x1f")
        if "".join(characters) != text:
            raise SystemExit("characters of %r came back as %r" % (text, characters))
        words = []
        covered = [False] * len(characters)
        for word in fields[1:]:
            first, count, reading = word.split(" ")
            first, count = int(first), int(count)
            words.append((first, count, reading))
            for i in range(first, first + count):
                covered[i] = True
        i = 0
        while i < len(characters):
            if KANJI.search(characters[i]) and not covered[i]:
                end = i
                while end < len(characters) and KANJI.search(characters[end]) and not covered[end]:
                    end += 1
                words.append((i, end - i, None))
                i = end
            else:
                i += 1
        found.append((characters, sorted(words)))
    return found


def convert(mozc, reading, word):
    """Where the word is among Mozc's candidates for the reading: 0 first,
    1 later, None not at all."""
    for key in keys_of(reading):
        mozc.press(key)
    place = None
    seen = []
    for press in range(SPACES):
        mozc.press("space")
        shown = mozc.preedit()
        if shown == word:
            place = 0 if press == 0 else 1
            break
        if shown in seen:
            break
        seen.append(shown)
    for _ in range(3):
        if not mozc.preedit():
            break
        mozc.press("escape")
    if mozc.preedit():
        raise SystemExit("Mozc kept %r after escape" % mozc.preedit())
    return place


def measure(mozc, tool, texts):
    figures = {"words": 0, "read": 0, "first": 0, "any": 0, "kanji": 0, "kanji read": 0, "kanji first": 0,
               "kanji back": 0}
    misses = []
    for characters, words in words_of(tool, texts):
        text = "".join(characters)
        for first, count, reading in words:
            word = "".join(characters[first:first + count])
            kanji = sum(1 for c in characters[first:first + count] if KANJI.search(c))
            figures["words"] += 1
            figures["kanji"] += kanji
            if reading is None:
                misses.append((text, word, None, None))
                continue
            figures["read"] += 1
            figures["kanji read"] += kanji
            place = convert(mozc, reading, word) if keys_of(reading) else None
            if place is not None:
                figures["any"] += 1
                figures["kanji back"] += kanji
                if place == 0:
                    figures["first"] += 1
                    figures["kanji first"] += kanji
            if place != 0:
                misses.append((text, word, reading, place))
    return figures, misses


def report(figures, misses, out=sys.stdout):
    f = figures
    print("words with kanji %d, read %d (%.1f %%); Mozc gives the word back first %d (%.1f %%), "
          "at all %d (%.1f %%) of those read" % (
              f["words"], f["read"], 100 * f["read"] / f["words"], f["first"], 100 * f["first"] / f["read"],
              f["any"], 100 * f["any"] / f["read"]), file=out)
    print("kanji %d, read %d, in a word given back first %d, at all %d" % (
        f["kanji"], f["kanji read"], f["kanji first"], f["kanji back"]), file=out)
    for text, word, reading, place in misses:
        what = "no reading" if reading is None else (
            "%s: later candidate" % reading if place == 1 else "%s: not given back" % reading)
        print("  %s — %s (%s)" % (word, what, text), file=out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--count", type=int, default=120)
    parser.add_argument("--seed", type=int, action="append",
                        help="a sample's seed, again for more samples (default: 1 and 2)")
    args = parser.parse_args()
    if not mozc_session.available():
        print("mozc_emacs_helper is missing (emacs-mozc-bin): skipped")
        return SKIPPED
    if not prose.available():
        print("the translations the sentences come from are missing: skipped")
        return SKIPPED
    failed = []
    with mozc_session.MozcSession() as mozc:
        for seed in args.seed or [1, 2]:
            figures, misses = measure(mozc, args.tool, prose.sentences(args.count, seed))
            out = sys.stdout if args.report else sys.stderr
            print("seed %d, %d sentences:" % (seed, args.count), file=out)
            report(figures, misses, out)
            shares = {"read": figures["read"] / figures["words"], "any": figures["any"] / figures["read"],
                      "kanji first": figures["kanji first"] / figures["kanji read"]}
            for name, floor in FLOORS.items():
                if shares[name] < floor:
                    failed.append("seed %d, %s: %.3f, below %.3f" % (seed, name, shares[name], floor))
    if args.report:
        return 0
    for line in failed:
        print("FAIL " + line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
