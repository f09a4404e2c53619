// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

// Shrinks a failing sequence of steps to a short one that still fails: drops
// ever smaller runs of steps for as long as the failure stays.

#include <QStringList>

#include <functional>

inline QStringList shrink(QStringList steps, const std::function<bool(const QStringList &)> &fails)
{
    for (qsizetype run = steps.size() / 2; run >= 1;) {
        bool dropped = false;
        for (qsizetype at = 0; at + run <= steps.size();) {
            QStringList without = steps;
            without.remove(at, run);
            if (fails(without)) {
                steps = without;
                dropped = true;
            } else {
                at += run;
            }
        }
        if (!dropped)
            run /= 2;
    }
    return steps;
}
