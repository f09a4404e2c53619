// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// Typed, pasted and dropped text: cutting it into characters and finding the
// keys that type each one. Plain functions over the key and group tables,
// usable without a window.

#include "KeyTable.h"
#include "Strokes.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// The characters of a text, at most limit of them: normalised to NFC, with
// controls, white space but the spaces between characters, and unpaired
// surrogates dropped, one user-perceived character (a letter with its
// marks, an emoji sequence) each. A space is " ", or the full-width space
// "　" where the text has one. Only the start of a long text is read.
QStringList typedCharacters(QStringView text, int limit);

// What a character is typed as when it is not on the keys as it is:
// its compatibility form (full-width and half-width forms), katakana as
// hiragana, the voicing marks as the ゛ and ゜ keys.
QString keyForm(QStringView character);

// What a character is typed as with a kana input method on: keyForm(),
// but a character that romaji input types as it is stays so: the input
// methods type ： from ":" (the ASCII itself only with the input method
// off), and … from "z.".
QString inputForm(QStringView character);

// Whether a character is a space: " " or the full-width "　".
bool isSpace(QStringView character);

// Whether a character of a Japanese text is typed with the input method
// off (direct input): ASCII letters, digits and symbols. Mozc, Anthy and
// libkkc all switch with the 半角/全角 key, and none of them types them
// all as they are with it on: digits come out full-width, Shift+letter
// starts an ASCII word in Mozc and Anthy but a conversion in libkkc, and
// "q" is ｑ.
bool typedDirect(QStringView character);

// The keys of the romaji keyboard that type letters in turn ("kya"); at
// most the first three, and none if a letter has no key. A letter on a
// key's shifted caption ("?") is typed with Shift, alone.
Strokes lettersTyped(QStringView letters);

// The keys that type a character on a keyboard.
Strokes strokesFor(KeyboardKind keyboard, QStringView character);

// The keyboard to show a character on: the current one if it types it,
// else the first that does (kana, then alphanumeric), else the current one
// (the kana keyboard when none is shown).
KeyboardKind keyboardFor(QStringView character, std::optional<KeyboardKind> current);

// Whether a character belongs to Japanese text: kana, kanji, the CJK
// punctuation (「, 〜, …) and the full-width and half-width forms (！, ｶ)
// but the full-width letters and digits.
bool isJapanese(QStringView character);

// The keyboard to walk a text on: for a Japanese text (one with any
// Japanese character), the current kana keyboard, else the kana keyboard
// that types its first character either types, the kana keyboard first,
// whatever the text starts with (（注）, %s は); for any other text, the
// keyboard for its first character.
KeyboardKind keyboardForText(const QStringList &characters, std::optional<KeyboardKind> current);
