// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "RomajiGuide.h"

#include "Controls.h"
#include "Fonts.h"
#include "KeyNavigation.h"
#include "Keyboard.h"

#include <algorithm>

namespace romaji {

// clang-format off
const std::array<Group, 19> groups{{
    {24, u"あ行", rows[0]},  {25, u"か行", rows[1]},  {26, u"さ行", rows[2]},
    {27, u"た行", rows[3]},  {28, u"な行", rows[4]},  {29, u"は行", rows[5]},
    {35, u"ま行", rows[6]},  {34, u"や行", rows[7]},  {33, u"ら行", rows[8]},
    {32, u"わ行", rows[9]},  {31, u"ぁ行", rows[10]}, {30, u"ゃ行", rows[11]},
    {36, u"が行", rows[12]}, {37, u"ざ行", rows[13]}, {38, u"だ行", rows[14]},
    {39, u"ば行", rows[15]}, {40, u"ぱ行", rows[16]}, {42, u"っ",   rows[17]},
    {43, u"ん",   rows[18]},
}};
// clang-format on

} // namespace romaji

using namespace romaji;

namespace {

constexpr QStringView vowelKeys = u"aiueo";

// Keys typed before the vowel keep their marks when a label narrows the
// marks to one kana; so do the Shift keys.
bool isLeadKey(const TStaticText *cell)
{
    const QString caption = cell->caption();
    return caption.size() == 1
        && std::any_of(rows.begin(), rows.end(), [&caption](const Row &row) {
               return QStringView(row.leadKeys).contains(caption.front());
           });
}

} // namespace

RomajiGuide::RomajiGuide(QWidget *page)
    : Guide(page, {"Panel5", "Panel6", KeyboardKind::Romaji, 2, 8, 9, 409})
{
    panel()->setFont(layoutFont(Face::PGothic, 48));
    // Three rows of six; the last place of the third row holds two
    // half-width buttons side by side.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int row = std::min(int(i) / 6, 2);
        const int column = int(i) - 6 * row;
        QRect geometry = gridCell(row, std::min(column, 5));
        if (i >= 17)
            geometry = QRect(298 + 28 * (column - 5), geometry.top(), 27, 25);
        addButton(groups[i].button, geometry, groups[i].caption);
    }
    addLabelRow(36, 5, QPoint(109, 100), QStringLiteral("･"));
    // Its left Shift cell is clicked to show the shift state.
    keyboard().leftShift()->setFocusPolicy(Qt::TabFocus);
}

void RomajiGuide::markSpelling(QStringView keysTyped, qsizetype from)
{
    for (qsizetype i = from; i < keysTyped.size() && i < qsizetype(std::size(markAt)); ++i) {
        if (TStaticText *cell = keyboard().cellShowing(keysTyped.mid(i, 1)))
            cell->setColor(markAt[i]);
    }
}

void RomajiGuide::selectGroup(int button)
{
    const Group *group = groupOf(groups, button);
    if (!group)
        return;

    const std::vector<QString> texts = labelsOf({group->row.kana});
    writeGroup(false, texts);

    for (const QString &kana : texts)
        markSpelling(spelling(kana), 0);
}

void RomajiGuide::lookUp(const QString &text)
{
    for (TStaticText *cell : keyboard().cells()) {
        if (!keyboard().isShiftCell(cell) && !isLeadKey(cell))
            cell->setColor(markNone);
    }
    // Only the vowel is marked: the keys before it kept their marks.
    const QString keysTyped = spelling(text);
    if (!keysTyped.isEmpty() && vowelKeys.contains(keysTyped.back()))
        markSpelling(keysTyped, keysTyped.size() - 1);
}

// The left Shift cell here shows the shift state, and Tab reaches it too.
void RomajiGuide::addStops(KeyNavigation &navigation) const
{
    Guide::addStops(navigation);
    navigation.addStop(keyboard().leftShift());
}
