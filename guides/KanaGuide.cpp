// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "KanaGuide.h"

#include "Controls.h"
#include "Fonts.h"
#include "Keyboard.h"

namespace kana {

// clang-format off
const std::array<Group, 18> groups{{
    { 1, u"あ行", false, {u"あ", u"い", u"う", u"え", u"お"}, Voicing::None},
    { 2, u"か行", false, {u"か", u"き", u"く", u"け", u"こ"}, Voicing::None},
    { 3, u"さ行", false, {u"さ", u"し", u"す", u"せ", u"そ"}, Voicing::None},
    { 4, u"た行", false, {u"た", u"ち", u"つ", u"て", u"と"}, Voicing::None},
    { 5, u"な行", false, {u"な", u"に", u"ぬ", u"ね", u"の"}, Voicing::None},
    { 6, u"は行", false, {u"は", u"ひ", u"ふ", u"へ", u"ほ"}, Voicing::None},
    {12, u"ま行", false, {u"ま", u"み", u"む", u"め", u"も"}, Voicing::None},
    {11, u"や行", false, {u"や", u"ゆ", u"よ", nullptr, nullptr}, Voicing::None},
    {10, u"ら行", false, {u"ら", u"り", u"る", u"れ", u"ろ"}, Voicing::None},
    { 9, u"わ行", false, {u"わ", u"ん", nullptr, nullptr, nullptr}, Voicing::None},
    { 8, u"ぁ行", true,  {u"ぁ", u"ぃ", u"ぅ", u"ぇ", u"ぉ"}, Voicing::None},
    { 7, u"ゃ行", true,  {u"ゃ", u"ゅ", u"ょ", u"っ", u"を"}, Voicing::None},
    {13, u"が行", false, {u"が", u"ぎ", u"ぐ", u"げ", u"ご"}, Voicing::Voiced},
    {14, u"ざ行", false, {u"ざ", u"じ", u"ず", u"ぜ", u"ぞ"}, Voicing::Voiced},
    {15, u"だ行", false, {u"だ", u"ぢ", u"づ", u"で", u"ど"}, Voicing::Voiced},
    {16, u"ば行", false, {u"ば", u"び", u"ぶ", u"べ", u"ぼ"}, Voicing::Voiced},
    {17, u"ぱ行", false, {u"ぱ", u"ぴ", u"ぷ", u"ぺ", u"ぽ"}, Voicing::SemiVoiced},
    {22, u"記号", true,  {u"ー", u"、", u"。", u"・", bracketPair}, Voicing::None},
}};
// clang-format on

} // namespace kana

using namespace kana;

namespace {

constexpr int voicedMarkCell = 24;     // ゛
constexpr int semiVoicedMarkCell = 25; // ゜, 「 with Shift
constexpr QStringView semiVoicedCaption = u"゜";
constexpr QStringView openBracket = u"「";
constexpr QStringView closeBracket = u"」";

std::vector<QString> labelTexts(const Group &group)
{
    std::vector<QString> texts;
    for (const char16_t *label : group.labels)
        texts.push_back(label ? QString::fromUtf16(label) : QString());
    return texts;
}

// What a label stands for on the keyboard: a voiced kana is its plain key.
QString keyText(QStringView label, bool voiced)
{
    return voiced ? plainKanaOf(label) : label.toString();
}

} // namespace

// The bracket pair stands for both bracket keys.
bool KanaGuide::showsKey(const TStaticText *cell, QStringView text)
{
    if (text == bracketPair)
        return cell->caption() == openBracket || cell->caption() == closeBracket;
    return showsText(cell, text);
}

KanaGuide::KanaGuide(QWidget *page)
    : Guide(page, {"Panel3", "Panel1", KeyboardKind::Kana, 1, 5, 3, 396})
    , m_voicedKey(keyboard().cell(voicedMarkCell))
    , m_semiVoicedKey(keyboard().cell(semiVoicedMarkCell))
{
    // The welcome is typed onto this panel in large yellow letters.
    panel()->setFont(layoutFont(Face::PGothic, 48));
    panel()->setFontColor(clYellow);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int row = int(i) / 6;
        TSpeedButton *button = addButton(groups[i].button, gridCell(row, int(i) % 6), groups[i].caption);
        button->hide();
    }
    addLabelRow(1, 5, QPoint(109, 100), QStringLiteral("･"));
}

void KanaGuide::selectGroup(int button)
{
    const Group *group = groupOf(groups, button);
    if (!group)
        return;

    std::vector<QString> texts = labelTexts(*group);
    writeGroup(group->shift, texts);

    // Every key the group needs: the keys of its characters first...
    const bool voiced = group->voicing != Voicing::None;
    for (QString &text : texts)
        text = keyText(text, voiced);
    markKeysShowing(texts, showsKey);
    // ...then ゛ or ゜, pressed after the plain kana.
    if (group->voicing == Voicing::Voiced)
        m_voicedKey->setColor(markSecond);
    else if (group->voicing == Voicing::SemiVoiced)
        m_semiVoicedKey->setColor(markSecond);
}

void KanaGuide::lookUp(const QString &text)
{
    // A voiced group shows as the second-key mark on ゛ or ゜.
    const bool voiced = m_voicedKey->color() == markSecond || m_semiVoicedKey->color() == markSecond;
    const QString sought = keyText(text, voiced);
    const bool brackets = sought == bracketPair;

    // The marks of the whole group stay: Shift, ゛, and ゜ while it shows
    // as ゜ (with Shift it is the 「 key, which the brackets keep too).
    markOnly(sought, showsKey, [&](const TStaticText *cell) {
        if (keyboard().isShiftCell(cell) || cell == m_voicedKey)
            return true;
        return brackets ? cell == m_semiVoicedKey : cell->caption() == semiVoicedCaption;
    });
}
