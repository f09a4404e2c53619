#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""Every character the input methods type in a Japanese text has keys on
the romaji page, and they type it: the full-width punctuation and
brackets by the keys the guide shows, ASCII with the input method off
(半角/全角 before it and after it), a space by Space or Shift+Space as
the engines type it. Each is typed through the real Mozc
(mozc_emacs_helper, a profile of its own, learning off), libkkc's rom-kana
table and ibus-anthy's own engine, as tst_engines types kana; on ＪＩＳかな
each full-width character by its key as kana, then F9, through Mozc with
kana input and ibus-anthy's kana table and engine. Then sentences with
ASCII, spaces and punctuation drawn from the Japanese catalogues of
Debian's base packages (prose.py, fixed seed) are walked, their words with
kanji by their readings, and typed key by key into the same engines; the
same sentences are then followed whole as tst_prose follows prose, their
words converted, on ローマ字かな and on ＪＩＳかな, and must come back as
they are.

  tst_symbols.py WALK_KEYS [COUNT]

WALK_KEYS is walk_keys.cpp, run with --fields --read, --kana and --steps. Exits 77 (skipped)
when an engine or the catalogues are missing and every check that could
run passed.
"""

import collections
import json
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mozc_session  # noqa: E402
import prose  # noqa: E402
import tst_engines  # noqa: E402
import tst_prose  # noqa: E402

SKIPPED = 77
SWITCH = "<switch>"
CONVERT = "<convert>"
SPACE = "<space>"
SHIFT_SPACE = "<shift+space>"
LIBKKC_KEYMAPS = "/usr/share/libkkc/rules/default/keymap"

# Each character, the keys the guide shows for it with the input method on
# (one step), and what an engine that types something else for those keys
# gives instead: checked too, so that an engine that changes is noticed.
CHARACTERS = [
    ("、", ",", {}), ("。", ".", {}), ("ー", "-", {}), ("「", "[", {}), ("」", "]", {}),
    # libkkc's / is ／ (its ・ is z/, which Anthy does not take).
    ("・", "/", {"libkkc": "／"}),
    ("！", "!", {}), ("”", '"', {}), ("＃", "#", {}), ("＄", "$", {}), ("％", "%", {}),
    ("＆", "&", {}), ("’", "'", {}), ("（", "(", {}), ("）", ")", {}), ("＊", "*", {}),
    ("＋", "+", {}), ("：", ":", {}), ("；", ";", {}), ("＜", "<", {}), ("＝", "=", {}),
    ("＞", ">", {}), ("？", "?", {}), ("＠", "@", {}), ("＾", "^", {}), ("｛", "{", {}),
    ("｜", "|", {}), ("｝", "}", {}),
    # libkkc's table has no _ and no digits: its converter drops them.
    ("＿", "_", {"libkkc": ""}),
] + [(chr(ord("０") + d), str(d), {"libkkc": ""}) for d in range(10)] + [
    # One key, two waves: Mozc and libkkc type the wave dash, Anthy the
    # full-width tilde.
    ("〜", "~", {"anthy": "～"}),
    ("～", "~", {"mozc": "〜", "libkkc": "〜"}),
    # The backslash keys and the grave accent, the same.
    ("￥", "\\", {"anthy": "＼", "libkkc": "＼"}),
    ("＼", "\\", {"mozc": "￥"}),
    ("｀", "`", {"anthy": "‘", "libkkc": "‘"}),
    ("‘", "`", {"mozc": "｀"}),
    # After z in Mozc and libkkc; Anthy takes the z as a letter.
    ("『", "z[", {"anthy": "z「"}), ("』", "z]", {"anthy": "z」"}),
    ("…", "z.", {"anthy": "z。"}), ("‥", "z,", {"anthy": "z、"}),
    ("←", "zh", {"anthy": "zh"}), ("↓", "zj", {"anthy": "zj"}),
    ("↑", "zk", {"anthy": "zk"}), ("→", "zl", {"anthy": "zl"}),
]

# ASCII: typed with the input method off, each printable character.
ASCII = [chr(c) for c in range(0x21, 0x7F)]

faults = []
missing = []


def fault(group, text):
    faults.append("%s: %s" % (group, text))


def hiragana_only(text):
    """Katakana as hiragana, as the guide types them without F7."""
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def walks(helper, texts):
    """Each text's characters no step types, its walk's characters and its
    steps' letters."""
    run = tst_engines.subprocess.run([helper, "--fields", "--read"], input="".join(t + "\n" for t in texts),
                                     capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        fault("walk", "%s exited with %d:\n%s" % (helper, run.returncode, run.stderr))
        return {}
    lines = run.stdout.split("\n")[:-1]
    if len(lines) != len(texts):
        fault("walk", "%d answers for %d texts" % (len(lines), len(texts)))
        return {}
    answers = {}
    for text, line in zip(texts, lines):
        untyped, characters, *steps = line.split("\t")
        answers[text] = (untyped.split(), characters, steps)
    return answers


class Mozc:
    """The real Mozc: each step's keys pressed, 半角/全角 for a step that
    switches, Space or Shift+Space for a space; a reading stays
    unconverted: Enter where a step converts, keeps or makes katakana
    commits it as typed; Enter at the end."""

    name = "mozc"

    def __init__(self):
        self.session = mozc_session.MozcSession()

    def type(self, steps):
        self.session.committed = ""
        for step in steps:
            if step == SWITCH:
                self.session.press("hankaku/zenkaku")
            elif step == SPACE:
                self.session.press("space")
            elif step == SHIFT_SPACE:
                self.session.press(("shift", "space"))
            elif step == CONVERT:
                self.session.press("enter")
            else:
                for key in step:
                    self.session.press(key)
        self.session.press("enter")
        # A text that ends with the input method off leaves it off.
        if mozc_session.field(self.session.output, "mode") == "direct":
            self.session.press("hankaku/zenkaku")
        return self.session.committed

    def close(self):
        self.session.close()


class Table:
    """libkkc's table or Anthy's engine: the keys typed with the input
    method on go through it, those with it off stay as they are. The space
    bar off types a space; on, with nothing composed, what spaces gives
    (the engine's own settings), or None where the engine does not say."""

    def __init__(self, name, engine, spaces=None):
        self.name = name
        self.engine = engine
        self.spaces = spaces

    def type(self, steps):
        out, on, direct = [], [], False
        for step in steps + [SWITCH]:
            if step == SWITCH or step in (SPACE, SHIFT_SPACE):
                out.append("".join(on) if direct else self.engine.type("".join(on)))
                on = []
            if step == SWITCH:
                direct = not direct
            elif step in (SPACE, SHIFT_SPACE):
                if not direct and self.spaces is None:
                    return None
                out.append(" " if direct else self.spaces[step])
            elif step != CONVERT:
                on.append(step)
        return "".join(out)

    def close(self):
        pass


def switch_keys_agree():
    """libkkc's and Anthy's own key maps turn the input method off and on
    with 半角/全角, as Mozc does (typed below)."""
    try:
        with open(os.path.join(LIBKKC_KEYMAPS, "default.json"), encoding="utf-8") as f:
            on = json.load(f)["define"]["keymap"]
        with open(os.path.join(LIBKKC_KEYMAPS, "direct.json"), encoding="utf-8") as f:
            off = json.load(f)["define"]["keymap"]
        if on.get("Zenkaku_Hankaku") != "set-input-mode-direct" or off.get("Zenkaku_Hankaku") != "set-input-mode-hiragana":
            fault("libkkc", "半角/全角 does not turn direct input on and off: %s, %s"
                  % (on.get("Zenkaku_Hankaku"), off.get("Zenkaku_Hankaku")))
    except (OSError, KeyError, ValueError) as e:
        missing.append("libkkc's key maps (%s)" % e)


def anthy_switch_agrees(anthy):
    shortcuts = anthy.engine.prefs.get_value("shortcut", "default")
    if "Zenkaku_Hankaku" not in shortcuts.get("on_off", []):
        fault("anthy", "半角/全角 is not its on and off key: %s" % shortcuts.get("on_off"))


def anthy_spaces(anthy):
    """What ibus-anthy's Space and Shift+Space type with the input method
    on and nothing composed, as its engine decides it: its shortcuts name
    the commands, its half-width-space setting picks the width, and its
    symbol table gives the wide space."""
    shortcuts = anthy.engine.prefs.get_value("shortcut", "default")
    half = anthy.engine.prefs.get_value("common", "half-width-space")
    import tables
    wide = tables.symbol_rule.get(" ", "\u3000")
    given = {}
    for step, key in ((SPACE, "space"), (SHIFT_SPACE, "Shift+space")):
        if key in shortcuts.get("insert_space", []):
            given[step] = " " if half else wide
        elif key in shortcuts.get("insert_alternate_space", []):
            given[step] = wide if half else " "
        else:
            fault("anthy", "%s types no space: %s" % (key, shortcuts))
    # The walk's spaces: the full-width one by Space, the narrow one by
    # Shift+Space (Mozc's, measured below, are the same).
    if given != {SPACE: "\u3000", SHIFT_SPACE: " "}:
        fault("anthy", "Space and Shift+Space type %s" % given)
    return given


def spaces_agree(mozc):
    """Mozc's space bar with nothing composed: Space the full-width space,
    Shift+Space the narrow one; with the input method off, a space."""
    for steps, want in (([SPACE], "\u3000"), ([SHIFT_SPACE], " "), ([SWITCH, SPACE, SWITCH], " "),
                        (["a", CONVERT, SHIFT_SPACE, "i"], "あ い")):
        got = mozc.type(steps)
        if got != want:
            fault("space mozc", "%s gives %r, not %r" % (" ".join(steps), got, want))


def check_characters(helper, engines):
    """Each character between two kana: the guide's steps, then what each
    engine types from them."""
    texts = {}
    for c, keys, _ in CHARACTERS:
        texts["あ" + c + "い"] = ["a", keys, "i"]
    for c in ASCII:
        texts["あ" + c + "い"] = ["a", SWITCH, c, SWITCH, "i"]
    answers = walks(helper, list(texts))
    if not answers:
        return
    differs = {c: other for c, _, other in CHARACTERS}
    for text, want in texts.items():
        untyped, _, steps = answers[text]
        if untyped or steps != want:
            fault("keys", "%s: the guide shows %s, not %s (no keys: %s)" % (text, steps, want, untyped))
            continue
        # Alone in each engine (or what an engine that differs gives), and
        # between the kana in those that agree.
        c = text[1]
        for engine in engines:
            other = differs.get(c, {}).get(engine.name)
            alone = steps[1:-1]
            got = engine.type(alone)
            if got != (c if other is None else other):
                fault("character " + engine.name, "%s: %s gives %s, not %s" % (c, " ".join(alone), got, other or c))
            elif other is None and engine.type(steps) != text:
                fault("character " + engine.name, "%s: %s gives %s" % (text, " ".join(steps), engine.type(steps)))


def check_sentences(helper, engines, count):
    """Sentences with symbols: how many have every character keyed, and
    whether what is keyed types back the walk's own characters (each word
    with kanji as its reading, unconverted)."""
    sample = prose.sentences_with_symbols(count)
    answers = walks(helper, sample)
    if not answers:
        return
    keyed = 0
    without = collections.Counter()
    back = collections.Counter()
    differs = {c: set(other) for c, _, other in CHARACTERS}
    for sentence in sample:
        untyped, characters, steps = answers[sentence]
        if untyped:
            without.update(untyped)
            continue
        keyed += 1
        want = hiragana_only(characters)
        for engine in engines:
            if any(engine.name in differs.get(c, ()) for c in characters):
                continue
            got = engine.type(steps)
            if got is None:
                continue
            if got == want:
                back[engine.name] += 1
            else:
                fault("sentence " + engine.name, "%s: %s gives %s, not %s" % (sentence, steps, got, want))
    print("%d of %d sentences with symbols have every character keyed; typed back: %s"
          % (keyed, len(sample), ", ".join("%s %d" % (e.name, back[e.name]) for e in engines) or "no engine"))
    if without:
        print("without keys: " + " ".join("%s (%d)" % item for item in without.most_common()))
    # The only characters left without keys are kanji the dictionary has
    # no reading for: no input method types those from their reading.
    for c in without:
        if not prose.KANJI.match(c):
            fault("sentences", "no keys for %s" % c)


FULLWIDTH = "<fullwidth>"
# On the kana page: the full-width forms of ASCII, the yen sign and the
# closing quotes.
KANA_PAGE = [chr(c) for c in range(0xFF01, 0xFF5F)] + ["￥", "”", "’"]
# Those F9 makes another character of in an engine, from the key that
# prints its ASCII form: the guide shows no key for them there. Checked
# too, so that an engine that changes is noticed.
KANA_PAGE_OTHER = {
    "＂": {"anthy": "”", "mozc": "”"}, "＇": {"anthy": "’", "mozc": "’"},
    "－": {"mozc": "−"}, "＼": {"mozc": "￥"}, "｀": {"anthy": "‘"}, "～": {"mozc": "〜"},
    "￥": {"anthy": "＼"},
}


def kana_walks(helper, texts):
    """Each text walked on the kana page: its characters no step types and
    its steps' keys, as the characters the keys print."""
    run = tst_engines.subprocess.run([helper, "--kana"], input="".join(t + "\n" for t in texts),
                                     capture_output=True, text=True, encoding="utf-8")
    lines = run.stdout.split("\n")[:-1]
    if run.returncode != 0 or len(lines) != len(texts):
        fault("kana walk", "%s exited with %d, %d answers for %d texts" % (helper, run.returncode, len(lines), len(texts)))
        return {}
    return {text: (line.split("\t")[0].split(), line.split("\t")[1:]) for text, line in zip(texts, lines)}


def anthy_kana(anthy, steps):
    """ibus-anthy's own kana input: each run of keys into a composition of
    its own (Enter after it), made full-width (F9, its
    convert_to_wide_latin) where the walk says so."""
    js = anthy.engine.jastring
    out, text = [], None
    for step in steps + [CONVERT]:
        if step in (CONVERT, FULLWIDTH):
            if text is not None:
                out.append(text.get_wide_latin()[0] if step == FULLWIDTH else text.get_hiragana(True)[0])
            text = None
        else:
            text = text or js.JaString(js.TYPING_MODE_KANA, anthy.engine.latin_with_shift)
            for c in step:
                text.insert(c)
    return "".join(out)


def mozc_kana(session, kana_of, steps):
    """The real Mozc with kana input: each key sent with the kana the JIS
    kana layout prints for it, Enter where the walk keeps the kana, F9
    then Enter where it makes them full-width."""
    session.committed = ""
    for step in steps:
        if step == CONVERT:
            session.press("enter")
        elif step == FULLWIDTH:
            session.press("f9")
            session.press("enter")
        else:
            for c in step:
                session.press_kana(c, kana_of.get(c, c))
    session.press("enter")
    return session.committed


def check_kana_page(helper, anthy):
    """On ＪＩＳかな, each full-width letter, digit and symbol between two
    kana: its key typed as kana, then F9, through Anthy's kana table and
    engine and through the real Mozc with kana input, gives it back. The
    kana sent to Mozc for a key are those of Anthy's JIS kana table."""
    if anthy is None:
        missing.append("ibus-anthy's kana table, for the kana page")
        return
    # Anthy reads its kana table through a call the cache above lacks.
    anthy.engine.prefs.typing_from_config_key = anthy.engine.prefs.prefs.typing_from_config_key
    import tables
    kana_of = tables.kana_typing_rule_static
    texts = ["あ" + c + "い" for c in KANA_PAGE]
    answers = kana_walks(helper, texts)
    if not answers:
        return
    mozc = mozc_session.MozcSession(kana=True) if mozc_session.available() else None
    try:
        for text in texts:
            untyped, steps = answers[text]
            other = KANA_PAGE_OTHER.get(text[1], {})
            if other:
                # No key, and what the key and F9 would give instead.
                if untyped != [text[1]]:
                    fault("kana page", "%s: keys shown (%s), though F9 gives %s" % (text, steps, other))
                steps = ["3", CONVERT, unicodedata.normalize("NFKC", text[1]).replace("¥", "\\"), FULLWIDTH, "e"]
            elif untyped or FULLWIDTH not in steps:
                fault("kana page", "%s: no key types it there (%s, %s)" % (text, untyped, steps))
                continue
            for name, typed in (("anthy", lambda: anthy_kana(anthy, steps)),
                                ("mozc", lambda: mozc_kana(mozc, kana_of, steps) if mozc else None)):
                got = typed()
                want = text[0] + other.get(name, text[1]) + text[2]
                if got is not None and got != want:
                    fault("kana page " + name, "%s: %s gives %s, not %s" % (text, " ".join(steps), got, want))
    finally:
        if mozc:
            mozc.close()


def followed_back(engine, sample, answers, told):
    """Follows each walk in the engine: how many sentences come back as
    themselves, and a line for each one that does not, with what told(walk)
    adds about it."""
    back, lost = 0, []
    for text, walk in zip(sample, answers):
        got, wrong = engine.follow(walk)
        if got == text:
            back += 1
        else:
            lost.append("%s → %s (%s%s)" % (text, got, wrong or "at the end", told(walk)))
    return back, lost


# The fewest of the sentences with symbols that come back whole, as
# tst_prose follows a walk: its words converted, its spaces typed.
WHOLE_FLOOR = {"mozc": 120, "anthy": 114}


def check_whole(helper, count):
    """The sentences with symbols walked and followed step by step as
    tst_prose follows prose, through the real Mozc and Anthy's own
    conversion: what they commit must be the sentence itself."""
    sample = prose.sentences_with_symbols(count)
    answers = tst_prose.walks(helper, sample)
    for kind in tst_prose.engines(missing):
        engine = kind()
        try:
            back, lost = followed_back(engine, sample, answers, lambda walk: "")
        finally:
            engine.close()
        print("whole sentences with symbols, %s: %d of %d come back" % (engine.name, back, len(sample)))
        for line in lost:
            print("  " + line)
        if back < WHOLE_FLOOR[engine.name] * len(sample) // 120:
            fault("whole " + engine.name, "fewer than %d of 120 come back" % WHOLE_FLOOR[engine.name])


# The fewest that come back the same way on ＪＩＳかな, through Mozc's kana
# input.
WHOLE_KANA_FLOOR = 120


def check_whole_kana(helper, count, anthy):
    """The same sentences walked on ＪＩＳかな and followed in the real Mozc
    with kana input, each key sent with the kana it prints."""
    if anthy is None or not mozc_session.available():
        return
    sample = prose.sentences_with_symbols(count)
    answers = tst_prose.walks(helper, sample, kana=True)
    # The kana sent for each key are those of Anthy's JIS kana table for
    # what the key prints, but where the print is no one key's: the two
    # backslash keys (ー and ろ) and Shift+0 (を), which prints nothing; nor
    # the kana Anthy adds on Shift with keys whose caps show none
    # (ゐ ヶ ヵ ゎ), which the letters typed for F9 press.
    import tables
    for walk in answers:
        for step in walk["steps"]:
            for k, kana in zip(step.get("keys", ""), step.get("kana", "")):
                table = tables.kana_typing_rule_static.get(k)
                if k not in "\\0" and table != kana and table not in ("ゐ", "ヶ", "ヵ", "ゎ"):
                    fault("kana page keys", "%s is sent as %s, Anthy's table has %s" % (k, kana, table))
    mozc = tst_prose.Mozc(kana=True)
    try:
        back, lost = followed_back(mozc, sample, answers, lambda walk: "; no key: %s" % walk["untyped"])
    finally:
        mozc.close()
    print("whole sentences with symbols on ＪＩＳかな, mozc: %d of %d come back" % (back, len(sample)))
    for line in lost:
        print("  " + line)
    if back < WHOLE_KANA_FLOOR * len(sample) // 120:
        fault("whole kana mozc", "fewer than %d of 120 come back" % WHOLE_KANA_FLOOR)


def main():
    helper = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    engines = []
    if mozc_session.available():
        engines.append(Mozc())
    else:
        missing.append(mozc_session.HELPER + " (emacs-mozc-bin)")
    if os.path.exists(tst_engines.LIBKKC_RULES):
        engines.append(Table("libkkc", tst_engines.Libkkc(tst_engines.libkkc_rules())))
        switch_keys_agree()
    else:
        missing.append(tst_engines.LIBKKC_RULES + " (libkkc-common)")
    if os.path.exists(os.path.join(tst_engines.ANTHY_ENGINE, "jastring.py")) and tst_engines.anthy_schema_installed():
        anthy = Table("anthy", tst_engines.Anthy())
        anthy_switch_agrees(anthy)
        anthy.spaces = anthy_spaces(anthy)
        engines.append(anthy)
    else:
        missing.append("ibus-anthy's engine and schema (ibus-anthy, python3-gi, gir1.2-ibus-1.0)")
    try:
        for engine in engines:
            if engine.name == "mozc":
                spaces_agree(engine)
        check_kana_page(helper, next((e for e in engines if e.name == "anthy"), None))
        check_characters(helper, engines)
        if prose.available():
            check_sentences(helper, engines, count)
            check_whole(helper, count)
            check_whole_kana(helper, count, next((e for e in engines if e.name == "anthy"), None))
        else:
            missing.append("the catalogues in " + prose.FOLDER)
    finally:
        for engine in engines:
            engine.close()
    faults.extend(tst_engines.faults)
    for f in faults:
        print("FAIL " + f)
    for m in missing:
        print("SKIP missing " + m)
    if faults:
        return 1
    return SKIPPED if missing else 0


if __name__ == "__main__":
    sys.exit(main())
