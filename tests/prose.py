# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""Sentences of real Japanese prose that nobody here wrote or chose: the
Japanese translations of the messages of Debian's base packages (every
Debian system has them), cut into sentences and drawn with a fixed seed.

    sentences(count, seed=1)  -> list of str, in the order drawn
    sentences_with_symbols(count, seed=1)  -> the same, of the sentences
        with ASCII or other punctuation

A sentence kept has 6 to 40 characters, at least one kanji and no ASCII
(no format strings, option names or file names, which nobody types as
Japanese prose); the same message is never drawn twice.
"""

import gettext
import os
import random
import re

# Package: catalogue, as Debian installs them.
CATALOGUES = {
    "coreutils": "coreutils",
    "bash": "bash",
    "apt": "apt",
    "dpkg": "dpkg",
    "tar": "tar",
    "findutils": "findutils",
    "diffutils": "diffutils",
    "grep": "grep",
}
FOLDER = "/usr/share/locale/ja/LC_MESSAGES"

KANJI = re.compile("[\u3005\u3006\u4e00-\u9fff]")
# A sentence ends at 。 or at a full-width ！ or ？ (kept). A message's
# lines are wrapped for the terminal: a sentence runs on over them.
END = re.compile("(?<=[。！？])")


def available():
    return all(os.path.exists(os.path.join(FOLDER, c + ".mo")) for c in CATALOGUES.values())


# Kana, kanji and the two marks every sentence has: a sentence with any
# other character has symbols.
PLAIN = re.compile("[\u3041-\u3096\u30a1-\u30fa\u30fc\u3005\u3006\u4e00-\u9fff、。]")


def candidates(keep=lambda sentence: not re.search("[\x00-\x7f]", sentence)):
    """Every sentence that qualifies, in a fixed order; keep is the filter
    beyond the length and the kanji."""
    found = []
    seen = set()
    for catalogue in sorted(CATALOGUES.values()):
        with open(os.path.join(FOLDER, catalogue + ".mo"), "rb") as f:
            messages = gettext.GNUTranslations(f)._catalog  # pylint: disable=protected-access
        for key in sorted(messages, key=str):
            text = messages[key]
            if not isinstance(text, str):
                continue
            for sentence in END.split(re.sub(r"\n\s*", "", text)):
                sentence = sentence.strip()
                if (6 <= len(sentence) <= 40 and KANJI.search(sentence)
                        and keep(sentence) and sentence not in seen):
                    seen.add(sentence)
                    found.append(sentence)
    return found


def sentences(count, seed=1):
    pool = candidates()
    return random.Random(seed).sample(pool, min(count, len(pool)))


def with_symbols(sentence):
    """Whether a sentence has a character beyond kana, kanji, 、 and 。
    (ASCII, brackets, other punctuation); white space is not one."""
    return any(not PLAIN.match(c) and not c.isspace() for c in sentence)


def sentences_with_symbols(count, seed=1):
    """Sentences drawn as sentences() draws them, but of those that have
    ASCII or punctuation beyond 、 and 。: format strings and option names
    as the translations print them, brackets, quotes."""
    pool = candidates(with_symbols)
    return random.Random(seed).sample(pool, min(count, len(pool)))


if __name__ == "__main__":
    import sys
    draw = sentences_with_symbols if "--symbols" in sys.argv else sentences
    numbers = [a for a in sys.argv[1:] if a.isdigit()]
    for s in draw(int(numbers[0]) if numbers else 40):
        print(s)
