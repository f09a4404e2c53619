// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Follow.h"

#include "Walk.h"

#include <algorithm>

namespace {

std::vector<Stroke> inOrder(const Step &step)
{
    std::vector<Stroke> presses = step.strokes.presses;
    std::stable_sort(presses.begin(), presses.end(),
                     [](const Stroke &a, const Stroke &b) { return a.order < b.order; });
    return presses;
}

} // namespace

Follow::Follow(const Walk *walk, int step)
    : m_walk(walk && !walk->steps().empty() ? walk : nullptr)
    , m_step(m_walk ? std::clamp(step, 0, int(walk->steps().size()) - 1) : 0)
{
}

Strokes Follow::marks() const
{
    if (!m_walk || m_finished)
        return {};
    const Step &step = m_walk->steps()[std::size_t(m_step)];
    const std::vector<Stroke> presses = inOrder(step);
    Strokes left;
    left.shift = step.strokes.shift;
    for (std::size_t i = std::size_t(m_pressed); i < presses.size(); ++i)
        left.presses.push_back({presses[i].key, presses[i].order - m_pressed});
    return left;
}

Follow::Outcome Follow::press(const KeyPress &key)
{
    if (!m_walk || key.kind == KeyPress::Kind::Other || key.kind == KeyPress::Kind::Shift)
        return Outcome::Ignored;
    const int last = int(m_walk->steps().size()) - 1;
    if (key.kind == KeyPress::Kind::Backspace) {
        m_wrong.reset();
        if (m_finished) {
            m_finished = false;
            return Outcome::Back;
        }
        if (m_pressed > 0)
            --m_pressed;
        else if (m_step > 0)
            --m_step;
        return Outcome::Back;
    }
    if (m_finished)
        return Outcome::Ignored;
    const Step &step = m_walk->steps()[std::size_t(m_step)];
    const std::vector<Stroke> presses = inOrder(step);
    bool right = false;
    if (presses.empty()) {
        right = key.kind == KeyPress::Kind::Space || key.kind == KeyPress::Kind::Convert
            || key.kind == KeyPress::Kind::Enter || key.kind == KeyPress::Kind::Katakana
            || key.kind == KeyPress::Kind::Switch;
    } else {
        right = key.kind == KeyPress::Kind::Key && key.key == presses[std::size_t(m_pressed)].key
            && key.shift == step.strokes.shift;
    }
    if (!right) {
        m_wrong = key;
        ++m_wrongCount;
        return Outcome::Wrong;
    }
    m_wrong.reset();
    if (!presses.empty() && ++m_pressed < int(presses.size()))
        return Outcome::Taken;
    m_pressed = 0;
    if (m_step == last) {
        m_finished = true;
        return Outcome::Finished;
    }
    ++m_step;
    return Outcome::StepDone;
}
