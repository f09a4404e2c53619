// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// A walk followed key by key as the learner types it: the step reached,
// the keys of it still to press, and the last key that no spelling of the
// step takes.
//
// A stand-in with the interface of the real one: each step's keys in
// order, a step that marks no key taken by the key that finishes it.

#include "KeyPress.h"
#include "Strokes.h"

#include <QString>

#include <optional>

class Walk;

class Follow
{
public:
    Follow() = default;
    explicit Follow(const Walk *walk, int step = 0);

    enum class Outcome { Ignored, Taken, StepDone, Wrong, Back, Finished };
    Outcome press(const KeyPress &key);

    int step() const { return m_step; }
    // The keys of the step still to press, in order.
    Strokes marks() const;
    std::optional<KeyPress> wrong() const { return m_wrong; }
    bool isFinished() const { return m_finished; }
    int wrongCount() const { return m_wrongCount; }
    QString typed() const { return QString(); }

private:
    const Walk *m_walk = nullptr;
    int m_step = 0;
    int m_pressed = 0; // keys of the step pressed
    std::optional<KeyPress> m_wrong;
    int m_wrongCount = 0;
    bool m_finished = false;
};
