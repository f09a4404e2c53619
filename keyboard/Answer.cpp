// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Answer.h"

#include "Accessibility.h"
#include "Contrast.h"
#include "Controls.h"

#include <QStringList>

#include <array>

namespace {

constexpr int pressCount = 3;

} // namespace

Answer Answer::shownOn(const Keyboard &keyboard)
{
    Answer answer{keyboard.kind(), {}, {}};
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        const int order = markOrder(keyboard.cells()[i]->color());
        if (isShiftKey(i))
            answer.strokes.shift = answer.strokes.shift || order == 1;
        else if (order > 0)
            answer.strokes.keys.push_back({i, order - 1});
    }
    return answer;
}

QString Answer::words() const
{
    if (!noKeyFor.isEmpty())
        return noKeyHint(noKeyFor);

    // The keys of the first, second and third press, each named once: the
    // two yen keys type the same.
    std::array<QStringList, pressCount> keys;
    for (const Stroke &stroke : strokes.keys) {
        if (stroke.order < 0 || stroke.order >= pressCount)
            continue;
        const QString name = spokenCaption(keyCaption(keyboard, keyTable[stroke.key], false));
        QStringList &press = keys[std::size_t(stroke.order)];
        if (!press.contains(name))
            press << name;
    }
    const bool shift = strokes.shift;

    QStringList steps;
    bool oneKeyEach = true;
    for (const QStringList &press : keys) {
        if (press.isEmpty())
            continue;
        oneKeyEach = oneKeyEach && press.size() == 1;
        steps << press.join(u' ');
    }
    const QString held = QStringLiteral("Shift を押しながら ");
    if (steps.isEmpty())
        return shift ? QStringLiteral("Shift を押す") : QStringLiteral("印の付いたキーはない");
    if (!oneKeyEach) {
        // A group: which keys each press may be.
        QStringList words;
        int n = 0;
        for (const QStringList &press : keys) {
            ++n;
            if (press.isEmpty())
                continue;
            words << QStringLiteral("%1番目に %2").arg(n).arg(press.join(u' '))
                         + (press.size() > 1 ? QStringLiteral(" のどれか") : QString());
        }
        return (shift ? held.trimmed() + u'、' : QString()) + words.join(u'、');
    }
    if (steps.size() == 1)
        return shift ? held + steps.front() : steps.front() + QStringLiteral(" を押す");
    return (shift ? held : QString()) + steps.join(u'、') + QStringLiteral(" の順に押す");
}

QString noKeyHint(QStringView character)
{
    return QStringLiteral("このキーボードには「%1」を打つキーがない。").arg(character);
}
