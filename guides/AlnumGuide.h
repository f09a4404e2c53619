// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Guide.h"

#include <array>

namespace alnum {

// A group's thirty labels as three rows of ten characters, one character a
// label; a space leaves the label empty.
struct Group
{
    int button; // SpeedButton<n>
    const char16_t *caption;
    bool shift;
    const char16_t *top;
    const char16_t *middle;
    const char16_t *bottom;
};

// The five groups, left to right.
extern const std::array<Group, 5> groups;

} // namespace alnum

// The alphanumeric page: five group buttons and thirty character labels,
// numbered from the bottom row up.
class AlnumGuide : public Guide
{
public:
    explicit AlnumGuide(QWidget *page);

    // The group of the button SpeedButton<button>.
    void selectGroup(int button);
    void lookUp(const QString &text);
};
