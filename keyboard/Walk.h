// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// A learner's own text followed key by key to its end, on one keyboard, the
// way typists take it: one step a character for JIS kana input and the
// alphanumeric keys; for romaji input one step a syllable as the input
// methods take it (きゃ "kya", っこ "kko", ん "n" or "nn" by what follows).
// Plain data, usable without a window.

#include "Answer.h"
#include "Keyboard.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One step of a walk: the characters it types and the keys that type them.
struct Step
{
    int first = 0; // its first character
    int count = 1; // how many characters it types
    Strokes strokes; // none: no key of the keyboard types it
    QString letters; // on the romaji keyboard, the letters typed in turn
};

class Walk
{
    Q_DECLARE_TR_FUNCTIONS(Walk)

public:
    // The most characters a text keeps; the rest is cut.
    static constexpr int maxCharacters = 1000;

    Walk() = default;
    Walk(KeyboardKind keyboard, QStringList characters, bool cut = false);
    // Typed, pasted or dropped text: on the current keyboard if it types the
    // first character, else the first keyboard that does. Empty if the text
    // holds no character.
    static Walk ofText(QStringView text, std::optional<KeyboardKind> current);

    bool isEmpty() const { return m_characters.isEmpty(); }
    KeyboardKind keyboard() const { return m_keyboard; }
    const QStringList &characters() const { return m_characters; }
    int size() const { return int(m_characters.size()); }
    const std::vector<Step> &steps() const { return m_steps; }
    // Whether the text was longer than the walk keeps.
    bool isCut() const { return m_cut; }

    // The step that types a character.
    int stepOf(int character) const;
    // The characters a step types, as one text.
    QString textOf(const Step &step) const;
    // What a step says: its answer, as the marks say it.
    Answer answerOf(const Step &step) const;

    // The keys of the whole text: the letters on the romaji keyboard
    // ("kyouhagakkou"), else each character's keys ("き ゛, Shift+よ, う").
    // A character no key types stands as itself.
    QString keys() const;
    // The text to copy: the letters on the romaji keyboard, else the text.
    QString copied() const;

    // "6 of 23: ご. Press こ, then ゛." for the step of a character.
    QString said(int step, const QString &words) const;
    static QString cutNote();

private:
    void walkRomaji(const QStringList &forms);

    KeyboardKind m_keyboard = KeyboardKind::Kana;
    QStringList m_characters;
    std::vector<Step> m_steps;
    std::vector<int> m_stepOf;
    bool m_cut = false;
};
