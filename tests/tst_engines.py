#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The romaji keys the guide shows for a text, typed through the input
methods' own tables as Debian ships them, must give the text back:
libkkc's rom-kana rules (libkkc-common), followed as libkkc's converter
follows them, and ibus-anthy's own engine with its default romaji typing
rule. The texts are words checked by hand, a fixed sample of readings from
skkdic's SKK-JISYO.L, and every kana libkkc's table types; for the last,
the guide must take no more keys than the table's own spelling.

  tst_engines.py WALK_KEYS

WALK_KEYS reads texts on stdin and writes each one's keys (walk_keys.cpp).
Exits 77 (skipped) when every check that could run passed but a table is
missing.
"""

import json
import os
import random
import re
import subprocess
import sys
import unicodedata

LIBKKC_RULES = "/usr/share/libkkc/rules/default/rom-kana/default.json"
ANTHY_ENGINE = "/usr/share/ibus-anthy/engine"
ANTHY_SETUP = "/usr/share/ibus-anthy/setup"
ANTHY_SCHEMA = "org.freedesktop.ibus.engine.anthy"
SKK_JISYO = "/usr/share/skk/SKK-JISYO.L"
SKIPPED = 77

# Words a learner types, checked by hand, each with what it tries: the
# walk suite's words, from romaji-words.txt beside this file.
WORDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "romaji-words.txt")


def hand_checked_words():
    """(text, what it tries) of each word but those with kanji, which no
    engine types from romaji."""
    words = []
    with open(WORDS_FILE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            text, _steps, _keys, tries = line.rstrip("\n").split("\t")
            if not re.search("[\u4e00-\u9fff]", text):
                words.append((text, tries))
    return words


WORDS = hand_checked_words()

# Characters whose spelling one engine takes differently: a text holding
# one is checked against the others only.
NOT_IN = {
    # libkkc's "/" is ／ and its ・ is "z/"; Anthy and Mozc take "/".
    "・": "libkkc",
    # libkkc's ゐ and ゑ are "xwi" and "xwe", Anthy's and Mozc's "wyi" and
    # "wye"; Anthy's xwi is xうぃ.
    "ゐ": "libkkc",
    "ゑ": "libkkc",
}

# Kana libkkc's table types in fewer keys than the guide, where Anthy types
# them otherwise.
LONGER_THAN_LIBKKC = {
    # libkkc's "tha" is てぁ, Anthy's is てゃ: てぁ is "texa" there.
    "てぁ": "anthy: tha is てゃ",
}

faults = []
missing = []


def fault(group, text):
    faults.append("%s: %s" % (group, text))


def hiragana(text):
    """What an engine gives for a text: its compatibility forms, katakana
    as hiragana."""
    text = unicodedata.normalize("NFKC", text)
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


# libkkc

def libkkc_rules():
    """The rom-kana map: keys -> (carry-over, hiragana, partial hiragana).
    The file is JSON but for its \\' escape."""
    with open(LIBKKC_RULES, encoding="utf-8") as f:
        text = re.sub(r"(?<!\\)\\'", "'", f.read())
    rules = {}
    for keys, entry in json.loads(text)["define"]["rom-kana"].items():
        carry, kana = entry[0], entry[1]
        # [carry, hiragana, katakana, hiragana pending, katakana pending]
        partial = entry[3] if len(entry) > 3 else ""
        # ゔ is written as う and a spacing ゛.
        rules[keys] = (carry, kana.replace("う゛", "ゔ"), partial)
    return rules


class Libkkc:
    """libkkc's RomKanaConverter: a pending input that follows the rules'
    trie, the longest match, the carry-over; a pending entry with a pending
    form ("n") gives it when the next key goes nowhere; a pending input
    that is no rule is dropped. Input still pending at the end stays as
    its letters."""

    def __init__(self, rules):
        self.rules = rules
        self.prefixes = {keys[:i] for keys in rules for i in range(1, len(keys))}

    def type(self, keys):
        out, pending = [], ""

        def press(c):
            nonlocal pending
            went = pending + c
            if went in self.prefixes:
                pending = went
                return
            if went in self.rules:
                carry, kana, _ = self.rules[went]
                out.append(kana)
                pending = ""
                for k in carry:
                    press(k)
                return
            # The key goes nowhere from here: a pending form is given, then
            # a key that starts nothing ends the pending input; else the
            # entry so far is given, or the pending input dropped.
            entry = self.rules.get(pending)
            if entry and entry[2]:
                out.append(entry[2])
                entry = None
            if c not in self.prefixes and c not in self.rules:
                pending = ""
                return
            if entry:
                out.append(entry[1])
            pending = ""
            press(c)

        for c in keys:
            press(c)
        return "".join(out) + pending


# ibus-anthy

class CachedPrefs:
    """The engine's preferences with each value unpacked once: the engine
    unpacks the whole romaji rule on every key, some ten milliseconds."""

    def __init__(self, prefs):
        self.prefs = prefs
        self.values = {}

    def get_value(self, section, key):
        if (section, key) not in self.values:
            self.values[section, key] = self.prefs.get_value(section, key)
        return self.values[section, key]

    def typing_to_config_key(self, typing):
        return self.prefs.typing_to_config_key(typing)


class Anthy:
    """ibus-anthy's own preedit string, as its engine makes one per text
    and commits it: its preferences read from the GSettings schema's
    defaults in memory, so no user's settings take part."""

    def __init__(self):
        os.environ["GSETTINGS_BACKEND"] = "memory"
        sys.path[:0] = [ANTHY_ENGINE, ANTHY_SETUP]
        from anthyprefs import AnthyPrefs
        import jastring
        import romaji
        self.jastring = jastring
        self.prefs = CachedPrefs(AnthyPrefs())
        jastring.JaString.SET_PREFS(self.prefs)
        self.latin_with_shift = self.prefs.get_value("common", "latin-with-shift")
        self.type("a")
        # The rule read is the schema's default map, not the engine's
        # built-in fallback.
        rule = self.prefs.get_value("romaji-typing-rule", "list").get("default", {})
        if romaji.RomajiSegment._romaji_typing_rule_method != "default" or len(rule) < 100:
            fault("anthy", "the default romaji typing rule is not what the engine reads")

    def type(self, keys):
        text = self.jastring.JaString(self.jastring.TYPING_MODE_ROMAJI, self.latin_with_shift)
        for c in keys:
            text.insert(c)
        # Anthy writes ゔ as katakana even in hiragana.
        return text.get_hiragana(True)[0].replace("ヴ", "ゔ")


def anthy_schema_installed():
    try:
        import gi
        gi.require_version("Gio", "2.0")
        gi.require_version("IBus", "1.0")
        from gi.repository import Gio, IBus  # noqa: F401
    except (ImportError, ValueError):
        return False
    source = Gio.SettingsSchemaSource.get_default()
    sections = ["common", "shortcut", "romaji-typing-rule", "kana-typing-rule",
                "thumb-typing-rule", "thumb", "dict"]
    return source is not None and all(source.lookup(ANTHY_SCHEMA + "." + s, True) for s in sections)


# SKK-JISYO.L

def skk_sample(count=300, seed=1988):
    """A fixed sample of the okuri-nasi readings that are hiragana and ー
    only (the same words as long as skkdic's dictionary is the same)."""
    readings = []
    with open(SKK_JISYO, encoding="euc_jis_2004", errors="replace") as f:
        nasi = False
        for line in f:
            if line.startswith(";; okuri-nasi entries."):
                nasi = True
            elif nasi and not line.startswith(";"):
                reading = line.split(" ", 1)[0]
                if re.fullmatch("[ぁ-ゖー]+", reading):
                    readings.append(reading)
    return random.Random(seed).sample(sorted(set(readings)), count)


# The walk

def walks(helper, texts):
    """Each text's keys and the characters of steps that have none."""
    run = subprocess.run([helper], input="".join(t + "\n" for t in texts),
                         capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        fault("walk", "%s exited with %d:\n%s" % (helper, run.returncode, run.stderr))
        return {}
    lines = run.stdout.split("\n")[:-1]
    if len(lines) != len(texts):
        fault("walk", "%d answers for %d texts" % (len(lines), len(texts)))
        return {}
    return {t: tuple(line.split("\t")) for t, line in zip(texts, lines)}


def check_typed(group, text, walk, engines):
    keys, untyped = walk
    if untyped:
        fault(group, "%s: no keys for %s (%s)" % (text, untyped, keys))
        return
    want = hiragana(text)
    for name, engine in engines.items():
        if any(NOT_IN.get(c) == name for c in want):
            continue
        got = engine.type(keys)
        if got != want:
            fault(group, "%s: %s gives %s in %s" % (text, keys, got, name))


def main():
    helper = sys.argv[1]
    engines = {}
    rules = None
    if os.path.exists(LIBKKC_RULES):
        rules = libkkc_rules()
        engines["libkkc"] = Libkkc(rules)
    else:
        missing.append(LIBKKC_RULES + " (libkkc-common)")
    if os.path.exists(os.path.join(ANTHY_ENGINE, "jastring.py")) and anthy_schema_installed():
        engines["anthy"] = Anthy()
    else:
        missing.append("ibus-anthy's engine and schema (ibus-anthy, python3-gi, gir1.2-ibus-1.0)")
    sample = []
    if os.path.exists(SKK_JISYO):
        sample = skk_sample()
    else:
        missing.append(SKK_JISYO + " (skkdic)")

    # Kana each one or two, typed by a rule of libkkc's with nothing
    # carried over.
    shortest = {}
    for keys, (carry, kana, _) in sorted((rules or {}).items()):
        if not carry and 1 <= len(kana) <= 2 and re.fullmatch("[ぁ-ゖー]+", kana):
            shortest.setdefault(kana, keys)
            if len(keys) < len(shortest[kana]):
                shortest[kana] = keys

    words = [w for w, _ in WORDS]
    answers = walks(helper, list(dict.fromkeys(words + sample + sorted(shortest))))
    if answers and engines:
        for word, tries in WORDS:
            check_typed("word (%s)" % tries, word, answers[word], engines)
        for reading in sample:
            check_typed("SKK-JISYO.L", reading, answers[reading], engines)
        for kana, keys in shortest.items():
            typed, untyped = answers[kana]
            if untyped:
                fault("kana of libkkc", "%s: no keys for %s (libkkc: %s)" % (kana, untyped, keys))
            elif len(typed) > len(keys) and kana not in LONGER_THAN_LIBKKC:
                fault("kana of libkkc", "%s takes %s, libkkc's table %s" % (kana, typed, keys))
            else:
                check_typed("kana of libkkc", kana, answers[kana], engines)

    print("%d words by hand, %d readings of SKK-JISYO.L, %d kana of libkkc's table; engines: %s"
          % (len(WORDS), len(sample), len(shortest), ", ".join(engines) or "none"))
    for f in faults:
        print("FAIL " + f)
    for m in missing:
        print("SKIP missing " + m)
    if faults:
        return 1
    return SKIPPED if missing else 0


if __name__ == "__main__":
    sys.exit(main())
