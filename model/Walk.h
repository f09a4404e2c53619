// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// A learner's own text followed key by key to its end, on one keyboard, the
// way typists take it: one step a character for JIS kana input and the
// alphanumeric keys; for romaji input one step a syllable as the input
// methods take it (きゃ "kya", っこ "kko", ん "n" or "nn" by what follows).
// Plain data, usable without a window.

#include "Answer.h"
#include "KeyTable.h"
#include "Strokes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One step of a walk: the characters it types and the keys that type them.
struct Step
{
    // What the step asks. Type: keys of the keyboard. The three after
    // characters typed mark no key of the keyboard and span those
    // characters: Convert, Space converts a phrase's reading to the phrase;
    // Katakana, F7 makes katakana typed as kana katakana; Keep, Enter keeps
    // the kana as typed, so that nothing else is in the composition when a
    // phrase is converted. Switch: in a Japanese text, before its ASCII and
    // after it, 半角/全角 turns the input method off or on again; it marks no
    // key and stands at the character typed next. Space: the space key,
    // which the key table has no key for, types a space. FullWidth, after
    // characters typed too: on the kana keyboard, F9 makes the keys typed
    // for full-width letters, digits and symbols what those keys print,
    // full-width.
    enum class Kind { Type, Convert, Katakana, Keep, Switch, Space, FullWidth };

    int first = 0; // its first character
    int count = 1; // how many characters it types
    Strokes strokes; // none: no key of the keyboard types it
    QString letters; // on the romaji keyboard, the letters typed in turn
    Kind kind = Kind::Type;

    // Whether it finishes the characters typed before it: converts them,
    // makes them katakana or full-width, or keeps them.
    bool finishes() const
    {
        return kind == Kind::Convert || kind == Kind::Katakana || kind == Kind::Keep || kind == Kind::FullWidth;
    }
};

// A phrase typed by its reading: the walk's characters that spell it, and
// the text they stand for; katakana typed as kana, then made katakana.
struct Reading
{
    int first = 0;
    int count = 0;
    QString word;
    bool katakana = false;
};

class Readings;

class Walk
{
    Q_DECLARE_TR_FUNCTIONS(Walk)

public:
    // The most characters a text keeps; the rest is cut.
    static constexpr int maxCharacters = 1000;

    Walk() = default;
    // The readings, in order, each followed by its step that converts; the
    // kana typed before a reading, since the last, are kept by a step of
    // their own, and so are those after the last.
    Walk(KeyboardKind keyboard, QStringList characters, bool cut = false, std::vector<Reading> readings = {});
    // Typed, pasted or dropped text: on the current keyboard if it types the
    // first character, else the first keyboard that does. Empty if the text
    // holds no character. With readings, the kana keyboards walk each phrase
    // with kanji by its reading, and make katakana katakana.
    static Walk ofText(QStringView text, std::optional<KeyboardKind> current, Readings *readings = nullptr);

    bool isEmpty() const { return m_characters.isEmpty(); }
    KeyboardKind keyboard() const { return m_keyboard; }
    const QStringList &characters() const { return m_characters; }
    int size() const { return int(m_characters.size()); }
    const std::vector<Step> &steps() const { return m_steps; }
    // Whether the text was longer than the walk keeps.
    bool isCut() const { return m_cut; }
    const std::vector<Reading> &readings() const { return m_readings; }
    // The reading a character spells, if it does.
    const Reading *readingOf(int character) const;
    // Whether the text has kanji that the dictionary could not read.
    bool isUnread() const { return m_unread; }

    // The step that types a character (never one that converts).
    int stepOf(int character) const;
    // The characters a step types, as one text.
    QString textOf(const Step &step) const;
    // What a step says: its answer, as the marks say it.
    Answer answerOf(const Step &step) const;
    // The same in words; for a space, the key that types it.
    QString wordsOf(const Step &step) const;

    // The keys of the whole text: the letters on the romaji keyboard
    // ("kyouhagakkou"), else each character's keys ("き ゛, Shift+よ, う").
    // A character no key types stands as itself; a space is a space among
    // the letters, else "Space".
    QString keyNamesOfText() const;
    // The text to copy: the letters on the romaji keyboard, else the text
    // as it came, its words with kanji as they are written.
    QString copied() const;

    // "6 of 23: ご. Press こ, then ゛." for the step of a character.
    QString said(int step, const QString &words) const;
    static QString cutNote();
    // What a step that converts says: Space until the word is chosen, then
    // Enter. No count is given: which candidate comes first is the input
    // method's, and its dictionary's, to say.
    static QString convertNote(const QString &word);
    // What a step that marks no key says, and beside the row, in short
    // ("Space → 読んだ").
    QString finishNote(const Step &step) const;
    QString finishHint(const Step &step) const;
    // What a space's step says, and beside the row: Space, or Shift+Space
    // for the narrow space with the input method on.
    static QString spaceNote(const Step &step);
    static QString spaceHint(const Step &step);
    // What a step that switches says: to direct input, or back to kana.
    static QString switchNote(bool direct);
    // Whether a step that switches turns the input method off.
    bool switchesOff(const Step &step) const;
    // What the first step of a reading says: the word, then its keys.
    QString readingNote(const Reading &reading, const QString &words) const;
    // "今日 → きょう"
    QString readingHint(const Reading &reading) const;

private:
    void walkRomaji(const QStringList &forms, int begin, int end);

    KeyboardKind m_keyboard = KeyboardKind::Kana;
    QStringList m_characters;
    std::vector<Step> m_steps;
    std::vector<int> m_stepOf;
    bool m_cut = false;
    bool m_unread = false;
    std::vector<Reading> m_readings;
};
