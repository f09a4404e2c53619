// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// The phrases a typist converts at once, cut from the dictionary's words by
// their parts of speech the way a phrase (bunsetsu) is formed: a word that
// stands on its own, with the words that lean on it (its inflection,
// auxiliaries, particles, a suffix, a prefix before it). Katakana and kanji
// are apart. Plain data, usable without a window.

#include "Readings.h"

#include <QString>
#include <QStringList>

#include <vector>

// A phrase that is converted after its kana are typed.
struct Phrase
{
    enum class Kind {
        Kanji, // Space converts its reading to its text
        Katakana, // its katakana, typed as their kana, made katakana
    };

    int first = 0; // its first character in the text
    int count = 0; // how many characters it has
    // The kana typed for it: hiragana for kanji, its own katakana.
    QString reading;
    Kind kind = Kind::Kanji;
};

// The phrases among the words of a text, in order: each phrase that has
// kanji, all of it; of a phrase without kanji that starts with katakana,
// that katakana. Kana the phrases leave out are typed as they are, and so
// are symbols, words no key types and words with kanji but no reading,
// which end the phrase before them.
std::vector<Phrase> phrasesOf(const std::vector<Morpheme> &morphemes, const QStringList &characters);
