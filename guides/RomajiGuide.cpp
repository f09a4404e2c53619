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
    {24, u"あ行", u"あいうえお", u"",   u"aiueo"},
    {25, u"か行", u"かきくけこ", u"k",  u"aiueo"},
    {26, u"さ行", u"さしすせそ", u"s",  u"aiueo"},
    {27, u"た行", u"たちつてと", u"t",  u"aiueo"},
    {28, u"な行", u"なにぬねの", u"n",  u"aiueo"},
    {29, u"は行", u"はひふへほ", u"h",  u"aiueo"},
    {35, u"ま行", u"まみむめも", u"m",  u"aiueo"},
    {34, u"や行", u"やゆよ",     u"y",  u"auo"},
    {33, u"ら行", u"らりるれろ", u"r",  u"aiueo"},
    {32, u"わ行", u"わを",       u"w",  u"ao"},
    {31, u"ぁ行", u"ぁぃぅぇぉ", u"x",  u"aiueo"},
    {30, u"ゃ行", u"ゃゅょ",     u"xy", u"auo"},
    {36, u"が行", u"がぎぐげご", u"g",  u"aiueo"},
    {37, u"ざ行", u"ざじずぜぞ", u"z",  u"aiueo"},
    {38, u"だ行", u"だぢづでど", u"d",  u"aiueo"},
    {39, u"ば行", u"ばびぶべぼ", u"b",  u"aiueo"},
    {40, u"ぱ行", u"ぱぴぷぺぽ", u"p",  u"aiueo"},
    {42, u"っ",   u"っ",         u"xt", u"u"},
    {43, u"ん",   u"ん",         u"n",  u""},
}};
// clang-format on

QString spelling(QStringView kana)
{
    if (kana.size() != 1)
        return {};
    for (const Group &group : groups) {
        const qsizetype i = QStringView(group.kana).indexOf(kana.front());
        if (i >= 0) {
            QString keys = QString::fromUtf16(group.leadKeys);
            const QStringView vowels(group.vowels);
            if (i < vowels.size())
                keys += vowels[i];
            return keys;
        }
    }
    return {};
}

} // namespace romaji

using namespace romaji;

namespace {

// The mark of the key typed first, second, third.
constexpr TColor markAt[] = {markFirst, markSecond, markThird};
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

std::vector<QString> labelTexts(const Group &group)
{
    std::vector<QString> texts;
    for (QChar kana : QStringView(group.kana))
        texts.push_back(kana);
    return texts;
}

} // namespace

RomajiGuide::RomajiGuide(QWidget *page)
    : Guide(page, {"Panel5", "Panel6", KeyboardKind::Romaji, 2, 8, 9, 409})
{
    panel()->setFont(vclFont(Face::PGothic, 48));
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
    keys().leftShift()->setFocusPolicy(Qt::TabFocus);
}

void RomajiGuide::markSpelling(QStringView keysTyped, qsizetype from)
{
    for (qsizetype i = from; i < keysTyped.size() && i < qsizetype(std::size(markAt)); ++i) {
        if (TStaticText *cell = keys().cellShowing(keysTyped.mid(i, 1)))
            cell->setColor(markAt[i]);
    }
}

void RomajiGuide::selectGroup(int button)
{
    const Group *group = groupOf(groups, button);
    if (!group)
        return;

    keys().clearAndShift(false);

    const std::vector<QString> texts = labelTexts(*group);
    writeLabels(texts);

    for (const QString &kana : texts)
        markSpelling(spelling(kana), 0);
}

void RomajiGuide::lookUp(const QString &text)
{
    if (showsTyped()) {
        markTyped(text);
        return;
    }
    for (TStaticText *cell : keys().cells()) {
        if (!keys().isShiftCell(cell) && !isLeadKey(cell))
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
    navigation.addStop(keys().leftShift());
}
