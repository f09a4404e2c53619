// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Keyboard.h"

#include <QCoreApplication>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

// The presses one answer names at most: first, second, third.
inline constexpr int maxPresses = 3;

// One key to press: its place in the key table and when it is pressed
// (0 first, 1 second, 2 third).
struct Stroke
{
    std::size_t key;
    int order;
};

// The keys to press on one keyboard, in order. With shift, both Shift keys
// are held and the keyboard shows its shifted captions. Several keys of one
// order are the keys of a group, any one of them. No strokes: nothing to
// press.
struct Strokes
{
    bool shift = false;
    std::vector<Stroke> keys;

    bool typeable() const { return !keys.empty(); }
};

// What a click or a typed character leaves on a keyboard: the strokes, or
// the character that no key of that keyboard types. The marks are painted
// from it, and what a screen reader is told is said from it.
struct Answer
{
    Q_DECLARE_TR_FUNCTIONS(Answer)

public:
    KeyboardKind keyboard = KeyboardKind::Kana;
    Strokes strokes;
    // The character picked where no key types it; empty otherwise.
    QString noKeyFor;

    // What the keyboard's marks show now. The keys in order come first, as
    // the page lists them (a group's characters); the rest follow in
    // key-table order.
    static Answer shownOn(const Keyboard &keyboard, const std::vector<std::size_t> &order = {});

    // In words, in the order of the presses: "Press き, then ゛.", "Hold
    // Shift and press や."; for a group, the keys of each press; for a
    // character no key types, that sentence. Keys are named as they are
    // drawn in the keyboard's normal state.
    QString words() const;
};

// The sentence for a character that no key of its keyboard types.
QString noKeyHint(QStringView character);
