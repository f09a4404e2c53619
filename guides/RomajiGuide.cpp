// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "RomajiGuide.h"

#include "Controls.h"
#include "Fonts.h"
#include "KeyNavigation.h"
#include "Keyboard.h"

#include <algorithm>

using namespace romaji;

namespace {

constexpr QStringView vowelKeys = u"aiueo";

// Keys typed before the vowel keep their marks when a label narrows the
// marks to one kana; so do the Shift keys.
bool isLeadKey(const TStaticText *cell)
{
    const QString caption = cell->caption();
    return caption.size() == 1
        && std::any_of(groups.begin(), groups.end(), [&caption](const Group &group) {
               return QStringView(group.leadKeys).contains(caption.front());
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

    const std::vector<QString> texts = labelsOf({group->kana});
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
