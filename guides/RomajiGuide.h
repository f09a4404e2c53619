// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Guide.h"
#include "Spelling.h"

#include <array>

namespace romaji {

// A group button and the row of kana it shows.
struct Group
{
    int button; // SpeedButton<n>
    const char16_t *caption;
    const Row &row;
};

// The nineteen groups, in on-screen order.
extern const std::array<Group, 19> groups;

} // namespace romaji

// The romaji page: nineteen group buttons and five character labels. The
// marks spell the keys in the order they are typed.
class RomajiGuide : public Guide
{
public:
    explicit RomajiGuide(QWidget *page);

    // The group of the button SpeedButton<button>.
    void selectGroup(int button);
    void lookUp(const QString &text);

    void addStops(KeyNavigation &navigation) const override;

private:
    void markSpelling(QStringView keys, qsizetype from);
};
