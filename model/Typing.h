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
// controls, white space and unpaired surrogates dropped, one user-perceived
// character (a letter with its marks, an emoji sequence) each. Only the
// start of a long text is read.
QStringList typedCharacters(QStringView text, int limit);

// What a character is typed as when it is not on the keys as it is:
// its compatibility form (full-width and half-width forms), katakana as
// hiragana, the voicing marks as the ゛ and ゜ keys.
QString keyForm(QStringView character);

// The keys of the romaji keyboard that type letters in turn ("kya"); at
// most the first three, and none if a letter has no key.
Strokes lettersTyped(QStringView letters);

// The keys that type a character on a keyboard.
Strokes strokesFor(KeyboardKind keyboard, QStringView character);

// The keyboard to show a character on: the current one if it types it,
// else the first that does (kana, then alphanumeric), else the current one
// (the kana keyboard when none is shown).
KeyboardKind keyboardFor(QStringView character, std::optional<KeyboardKind> current);
