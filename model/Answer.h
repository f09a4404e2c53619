// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "KeyTable.h"
#include "Strokes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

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

    // In words, in the order of the presses: "Press き, then ゛.", "Hold
    // Shift and press や."; for a group, the keys of each press; for a
    // character no key types, that sentence. Keys are named as they are
    // drawn in the keyboard's normal state.
    QString words() const;
};

// The keys of the first, second and third press, each named once by its
// caption in the keyboard's normal state: the two yen keys type the same.
std::array<QStringList, maxPresses> keyNamesOfPresses(KeyboardKind keyboard, const Strokes &strokes);

// The sentence for a character that no key of its keyboard types.
QString noKeyHint(QStringView character);
