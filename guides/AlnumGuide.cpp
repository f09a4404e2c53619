// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "AlnumGuide.h"

#include "Controls.h"
#include "Keyboard.h"

#include <QCoreApplication>

namespace alnum {

// clang-format off
const std::array<Group, 5> groups{{
    {18, u"数字", false,
        u"          ",
        u"          ",
        u"1234567890"},
    {19, u"ABC", true,
        u"ABCDEFGHIJ",
        u"KLMNOPQRST",
        u"UVWXYZ    "},
    {20, u"abc", false,
        u"abcdefghij",
        u"klmnopqrst",
        u"uvwxyz    "},
    {21, u"記号", true,
        u"_         ",
        u"~|`{+*}<>?",
        u"!\"#$%&'()="},
    {23, u"記号", false,
        u"          ",
        u"/\\        ",
        u"-^\\@[;:],."},
}};
// clang-format on

} // namespace alnum

using namespace alnum;

namespace {

constexpr int columns = 10;
// Label tops of the bottom, middle and top rows: the numbers run upwards.
constexpr int rowTops[] = {100, 71, 43};

} // namespace

AlnumGuide::AlnumGuide(QWidget *page)
    : Guide(page, {"Panel4", "Panel2", KeyboardKind::Alphanumeric, 4, 6, 7, 409})
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TSpeedButton *button = addButton(groups[i].button, QRect(26 + 56 * int(i), 9, 55, 25),
                                         groups[i].caption);
        // Tells the two 記号 buttons apart for those who cannot see the keys.
        if (groups[i].shift)
            //: The description of the group button of symbols typed with
            //: Shift, beside the one of symbols typed without.
            button->setAccessibleDescription(
                QCoreApplication::translate("AlnumGuide", "Characters typed with Shift held"));
    }
    int first = 6;
    for (int top : rowTops) {
        addLabelRow(first, columns, QPoint(31, top), QStringLiteral("・"));
        first += columns;
    }
}

void AlnumGuide::selectGroup(int button)
{
    const Group *group = groupOf(groups, button);
    if (!group)
        return;

    const std::vector<QString> texts = labelsOf({group->bottom, group->middle, group->top});
    writeGroup(group->shift, texts);
    markKeysShowing(texts, showsText);
}

void AlnumGuide::lookUp(const QString &text)
{
    markOnly(text, showsText, [this](const TStaticText *cell) { return keyboard().isShiftCell(cell); });
}
