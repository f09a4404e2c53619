// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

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
// are held and the keyboard shows its shifted captions. Several presses of
// one order are the keys of a group, any one of them. No presses: nothing
// to press.
struct Strokes
{
    bool shift = false;
    std::vector<Stroke> presses;

    bool typeable() const { return !presses.empty(); }
};
