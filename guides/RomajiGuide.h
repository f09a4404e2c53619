// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Guide.h"

#include <array>

namespace romaji {

// A group of kana and how each is spelt: the keys typed before the vowel,
// then the kana's own vowel. The kana stand in the labels, the vowels in
// the same order; ん has no vowel.
struct Group
{
    int button; // SpeedButton<n>
    const char16_t *caption;
    const char16_t *kana;
    const char16_t *leadKeys;
    const char16_t *vowels;
};

// The nineteen groups, in on-screen order.
extern const std::array<Group, 19> groups;

// The keys that type a kana, in the order they are pressed ("ka", "xya");
// empty for a text that is no kana of the groups.
QString spelling(QStringView kana);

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
