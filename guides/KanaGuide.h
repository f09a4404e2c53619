// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Guide.h"
#include "Spelling.h"

#include <array>

class TStaticText;

namespace kana {

enum class Voicing { None, Voiced, SemiVoiced };

struct Group
{
    int button; // SpeedButton<n>
    const char16_t *caption;
    bool shift;
    std::array<const char16_t *, 5> labels; // null: an empty label
    Voicing voicing;
};

// The eighteen groups, in on-screen order: three rows of six.
extern const std::array<Group, 18> groups;

// The two corner brackets, looked up as one label.
inline constexpr char16_t bracketPair[] = u"｢｣";

} // namespace kana

// The JIS kana page: eighteen group buttons, hidden until the welcome is
// over, and five character labels.
class KanaGuide : public Guide
{
public:
    explicit KanaGuide(QWidget *page);

    // The group of the button SpeedButton<button>.
    void selectGroup(int button);
    void lookUp(const QString &text);

private:
    static bool showsKey(const TStaticText *cell, QStringView text);

    TStaticText *m_voicedKey;     // ゛
    TStaticText *m_semiVoicedKey; // ゜, 「 with Shift
};
