// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// The keys a suite expects, written as it writes them.

#include "KeyPress.h"
#include "KeyTable.h"

#include <QSignalSpy>
#include <QString>
#include <QStringList>

// A key as the suites write it: "a", "S+a" (with Shift), "Space", "Enter",
// "Backspace", "Convert", "Switch", "F7", "F9", "Shift", "RShift", "Other".
inline QString nameOf(const KeyPress &key)
{
    const QString shift = key.shift ? QStringLiteral("S+") : QString();
    switch (key.kind) {
    case KeyPress::Kind::Key:
        return shift + QString::fromUtf16(keyTable[key.key].alnum);
    case KeyPress::Kind::Space:
        return shift + QStringLiteral("Space");
    case KeyPress::Kind::Enter:
        return shift + QStringLiteral("Enter");
    case KeyPress::Kind::Backspace:
        return shift + QStringLiteral("Backspace");
    case KeyPress::Kind::Convert:
        return shift + QStringLiteral("Convert");
    case KeyPress::Kind::Switch:
        return shift + QStringLiteral("Switch");
    case KeyPress::Kind::Katakana:
        return shift + QStringLiteral("F7");
    case KeyPress::Kind::FullWidth:
        return shift + QStringLiteral("F9");
    case KeyPress::Kind::Shift:
        return key.key == leftShiftKey ? QStringLiteral("Shift") : QStringLiteral("RShift");
    case KeyPress::Kind::Other:
        return shift + QStringLiteral("Other");
    }
    return {};
}

// The keys a spy on a key source's pressed() caught, in turn.
inline QString names(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &arguments : spy)
        list << nameOf(arguments.at(0).value<KeyPress>());
    return list.join(u' ');
}
