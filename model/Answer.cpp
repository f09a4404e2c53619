// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Answer.h"

#include <QStringList>

#include <array>

namespace {

// Whole sentences for one, two and three presses, with Shift held or not:
// the words around the keys differ with their number.
const char *const sequence[2][maxPresses] = {
    {
        //: One key to press.
        QT_TRANSLATE_NOOP("Answer", "Press %1."),
        //: Two keys pressed one after the other.
        QT_TRANSLATE_NOOP("Answer", "Press %1, then %2."),
        //: Three keys pressed one after the other.
        QT_TRANSLATE_NOOP("Answer", "Press %1, %2, %3 in turn."),
    },
    {
        //: One key pressed with Shift held.
        QT_TRANSLATE_NOOP("Answer", "Hold Shift and press %1."),
        //: Two keys pressed one after the other with Shift held.
        QT_TRANSLATE_NOOP("Answer", "Hold Shift and press %1, then %2."),
        //: Three keys pressed one after the other with Shift held.
        QT_TRANSLATE_NOOP("Answer", "Hold Shift and press %1, %2, %3 in turn."),
    },
};

// The same for a group: which keys each press may be.
const struct
{
    const char *source, *comment;
} group[2][maxPresses] = {
    {
        //: A group's keys, one press: %1 is a key or "one of" keys.
        QT_TRANSLATE_NOOP3("Answer", "Press %1.", "group"),
        //: A group's keys, two presses in order, each a key or "one of"
        //: keys.
        QT_TRANSLATE_NOOP3("Answer", "First %1, then %2.", "group"),
        //: A group's keys, three presses in order.
        QT_TRANSLATE_NOOP3("Answer", "First %1, then %2, then %3.", "group"),
    },
    {
        //: A group's keys with Shift held, one press.
        QT_TRANSLATE_NOOP3("Answer", "Hold Shift and press %1.", "group"),
        //: A group's keys with Shift held, two presses in order.
        QT_TRANSLATE_NOOP3("Answer", "Hold Shift. First %1, then %2.", "group"),
        //: A group's keys with Shift held, three presses in order.
        QT_TRANSLATE_NOOP3("Answer", "Hold Shift. First %1, then %2, then %3.", "group"),
    },
};

// The presses in words, in order: each a key, or one of a group's keys.
struct Presses
{
    QStringList steps;
    bool oneKeyEach = true;
};

Presses pressesOf(const Answer &answer)
{
    Presses presses;
    for (QStringList &press : keyNamesOfPresses(answer.keyboard, answer.strokes)) {
        if (press.isEmpty())
            continue;
        for (QString &name : press)
            name = displayedCaption(name);
        presses.oneKeyEach = presses.oneKeyEach && press.size() == 1;
        //: A press that may be any one of a group's keys; %1 lists them,
        //: separated by spaces.
        presses.steps << (press.size() > 1 ? Answer::tr("one of %1").arg(press.join(u' ')) : press.front());
    }
    return presses;
}

// The sentence of one, two or three presses, with their words in it.
QString sentenceOf(const Presses &presses, bool shift)
{
    const QStringList &steps = presses.steps;
    const std::size_t count = std::size_t(steps.size()) - 1;
    const QString sentence = presses.oneKeyEach
        ? Answer::tr(sequence[shift][count])
        : Answer::tr(group[shift][count].source, group[shift][count].comment);
    switch (steps.size()) {
    case 1:
        return sentence.arg(steps[0]);
    case 2:
        return sentence.arg(steps[0], steps[1]);
    default:
        return sentence.arg(steps[0], steps[1], steps[2]);
    }
}

} // namespace

QString Answer::words() const
{
    if (!noKeyFor.isEmpty())
        return noKeyHint(noKeyFor);
    const Presses presses = pressesOf(*this);
    const QStringList &steps = presses.steps;
    const bool shift = strokes.shift;
    if (steps.isEmpty())
        return shift ? tr("Press Shift.") : tr("No key is marked.");
    // One key pressed twice in a row, as romaji doubles a consonant.
    if (presses.oneKeyEach && !shift && steps.size() >= 2 && steps[0] == steps[1]) {
        if (steps.size() == 2)
            //: One key pressed two times in a row.
            return tr("Press %1 twice.").arg(steps[0]);
        //: One key pressed two times in a row, then another.
        return tr("Press %1 twice, then %2.").arg(steps[0], steps[2]);
    }
    return sentenceOf(presses, shift);
}

std::array<QStringList, maxPresses> keyNamesOfPresses(KeyboardKind keyboard, const Strokes &strokes)
{
    std::array<QStringList, maxPresses> keys;
    for (const Stroke &stroke : strokes.presses) {
        if (stroke.order < 0 || stroke.order >= maxPresses)
            continue;
        const QString name = keyCaption(keyboard, keyTable[stroke.key], false);
        QStringList &press = keys[std::size_t(stroke.order)];
        if (!press.contains(name))
            press << name;
    }
    return keys;
}

QString noKeyHint(QStringView character)
{
    //: %1 is a character that no key of the keyboard shown types.
    return Answer::tr("No key on this keyboard types “%1”.").arg(character);
}
