// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// How kana are spelt on the keys: the plain kana under a voiced one, for
// JIS kana input, and the rows of kana with their letters, for romaji
// input. Plain data and functions, usable without a window.

#include <QString>
#include <QStringView>

#include <array>

// The plain kana a voiced or semi-voiced kana is typed from (が -> か,
// ぱ -> は); the empty text for anything else.
QString plainKanaOf(QStringView kana);

// Whether a character is a katakana that has a hiragana (ァ to ヶ).
bool isKatakana(QChar c);
// Whether a text is a word of kana alone (ー counts), or of katakana alone.
bool isKanaWord(QStringView text);
bool isKatakanaWord(QStringView text);
// A text with its katakana as the hiragana they are typed as (カ -> か);
// everything else stays as it is.
QString hiragana(QString text);

namespace romaji {

// A row of kana and how each is spelt: the keys typed before the vowel,
// then the kana's own vowel, the vowels in the order of the kana; ん has
// no vowel.
struct Row
{
    const char16_t *kana;
    const char16_t *leadKeys;
    const char16_t *vowels;
};

// The nineteen rows, in the order the romaji page shows them.
extern const std::array<Row, 19> rows;

// The keys that type a kana, in the order they are pressed ("ka", "xya");
// empty for a text that is no kana of the rows.
QString spelling(QStringView kana);

// The keys that type a syllable as romaji input methods take it: one kana
// of the rows as they spell it, two kana that the input methods type in
// fewer keys than the two apart (きゃ "kya", じゃ "ja", ふぁ "fa", てぃ "thi"),
// ゔ, ゎ, ゐ and ゑ, the punctuation that the keys type as they are
// (ー "-", 、 ",", ？ "?", ０ "0") and after z (『 "z[", … "z.").
// Empty for anything else; っ and ん are spelt by what follows them, in a
// walk through a text.
QString syllableKeys(QStringView kana);

// The longest syllable syllableKeys() takes.
inline constexpr int longestSyllable = 2;

} // namespace romaji
