// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Spelling.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr QStringView voicedKana = u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
constexpr QStringView plainKana = u"かきくけこさしすせそたちつてとはひふへほはひふへほ";
static_assert(voicedKana.size() == plainKana.size());

} // namespace

QString plainKanaOf(QStringView kana)
{
    if (kana.size() != 1)
        return {};
    const qsizetype i = voicedKana.indexOf(kana.front());
    return i < 0 ? QString() : QString(plainKana[i]);
}

bool isKatakana(QChar c)
{
    return c >= u'ァ' && c <= u'ヶ';
}

bool isKanaWord(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return isKatakana(c) || (c >= u'ぁ' && c <= u'ゖ') || c == u'ー';
    });
}

bool isKatakanaWord(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return isKatakana(c) || c == u'ー'; });
}

QString hiragana(QString text)
{
    for (QChar &c : text) {
        if (isKatakana(c))
            c = QChar(c.unicode() - (u'ァ' - u'ぁ'));
    }
    return text;
}

namespace romaji {

// clang-format off
const std::array<Row, 19> rows{{
    {u"あいうえお", u"",   u"aiueo"},
    {u"かきくけこ", u"k",  u"aiueo"},
    {u"さしすせそ", u"s",  u"aiueo"},
    {u"たちつてと", u"t",  u"aiueo"},
    {u"なにぬねの", u"n",  u"aiueo"},
    {u"はひふへほ", u"h",  u"aiueo"},
    {u"まみむめも", u"m",  u"aiueo"},
    {u"やゆよ",     u"y",  u"auo"},
    {u"らりるれろ", u"r",  u"aiueo"},
    {u"わを",       u"w",  u"ao"},
    {u"ぁぃぅぇぉ", u"x",  u"aiueo"},
    {u"ゃゅょ",     u"xy", u"auo"},
    {u"がぎぐげご", u"g",  u"aiueo"},
    {u"ざじずぜぞ", u"z",  u"aiueo"},
    {u"だぢづでど", u"d",  u"aiueo"},
    {u"ばびぶべぼ", u"b",  u"aiueo"},
    {u"ぱぴぷぺぽ", u"p",  u"aiueo"},
    {u"っ",         u"xt", u"u"},
    {u"ん",         u"n",  u""},
}};
// clang-format on

QString spelling(QStringView kana)
{
    if (kana.size() != 1)
        return {};
    for (const Row &row : rows) {
        const qsizetype i = QStringView(row.kana).indexOf(kana.front());
        if (i >= 0) {
            QString keys = QString::fromUtf16(row.leadKeys);
            const QStringView vowels(row.vowels);
            if (i < vowels.size())
                keys += vowels[i];
            return keys;
        }
    }
    return {};
}

namespace {

struct Spelt
{
    const char16_t *kana;
    const char16_t *keys;
};

// Each a spelling that Mozc, Anthy and libkkc all take, in fewer keys than
// the kana apart; the consonant is the one its row is spelt with,
// unless another takes fewer keys (じゃ "ja" against "zya").
// clang-format off
constexpr Spelt syllables[] = {
    {u"きゃ", u"kya"}, {u"きぃ", u"kyi"}, {u"きゅ", u"kyu"}, {u"きぇ", u"kye"}, {u"きょ", u"kyo"},
    {u"しゃ", u"sya"}, {u"しぃ", u"syi"}, {u"しゅ", u"syu"}, {u"しぇ", u"sye"}, {u"しょ", u"syo"},
    {u"ちゃ", u"tya"}, {u"ちぃ", u"tyi"}, {u"ちゅ", u"tyu"}, {u"ちぇ", u"tye"}, {u"ちょ", u"tyo"},
    {u"にゃ", u"nya"}, {u"にぃ", u"nyi"}, {u"にゅ", u"nyu"}, {u"にぇ", u"nye"}, {u"にょ", u"nyo"},
    {u"ひゃ", u"hya"}, {u"ひぃ", u"hyi"}, {u"ひゅ", u"hyu"}, {u"ひぇ", u"hye"}, {u"ひょ", u"hyo"},
    {u"みゃ", u"mya"}, {u"みぃ", u"myi"}, {u"みゅ", u"myu"}, {u"みぇ", u"mye"}, {u"みょ", u"myo"},
    {u"りゃ", u"rya"}, {u"りぃ", u"ryi"}, {u"りゅ", u"ryu"}, {u"りぇ", u"rye"}, {u"りょ", u"ryo"},
    {u"ぎゃ", u"gya"}, {u"ぎぃ", u"gyi"}, {u"ぎゅ", u"gyu"}, {u"ぎぇ", u"gye"}, {u"ぎょ", u"gyo"},
    {u"じゃ", u"ja"},  {u"じぃ", u"zyi"}, {u"じゅ", u"ju"},  {u"じぇ", u"je"},  {u"じょ", u"jo"},
    {u"ぢゃ", u"dya"}, {u"ぢぃ", u"dyi"}, {u"ぢゅ", u"dyu"}, {u"ぢぇ", u"dye"}, {u"ぢょ", u"dyo"},
    {u"びゃ", u"bya"}, {u"びぃ", u"byi"}, {u"びゅ", u"byu"}, {u"びぇ", u"bye"}, {u"びょ", u"byo"},
    {u"ぴゃ", u"pya"}, {u"ぴぃ", u"pyi"}, {u"ぴゅ", u"pyu"}, {u"ぴぇ", u"pye"}, {u"ぴょ", u"pyo"},
    {u"ふぁ", u"fa"},  {u"ふぃ", u"fi"},  {u"ふぇ", u"fe"},  {u"ふぉ", u"fo"},
    {u"ふゃ", u"fya"}, {u"ふゅ", u"fyu"}, {u"ふょ", u"fyo"},
    {u"てぃ", u"thi"}, {u"てゅ", u"thu"}, {u"てぇ", u"the"}, {u"てょ", u"tho"},
    {u"でゃ", u"dha"}, {u"でぃ", u"dhi"}, {u"でゅ", u"dhu"}, {u"でぇ", u"dhe"}, {u"でょ", u"dho"},
    {u"うぃ", u"wi"},  {u"うぇ", u"we"},  {u"いぇ", u"ye"},
    {u"ゔぁ", u"va"},  {u"ゔぃ", u"vi"},  {u"ゔ", u"vu"},   {u"ゔぇ", u"ve"},  {u"ゔぉ", u"vo"},
    // Kana no row spells: ゎ as all three take it, ゐ and ゑ as Mozc and
    // Anthy do (libkkc's xwi and xwe are うぃ and うぇ with an x in those).
    {u"ゎ", u"xwa"}, {u"ゐ", u"wyi"}, {u"ゑ", u"wye"},
    // Punctuation on the keys that print it.
    {u"ー", u"-"}, {u"、", u","}, {u"。", u"."}, {u"「", u"["}, {u"」", u"]"}, {u"・", u"/"},
    // The full-width forms the ASCII keys type with the input method on,
    // in all three; with Shift for a shifted caption (？ is Shift and /).
    {u"！", u"!"}, {u"”", u"\""}, {u"＃", u"#"}, {u"＄", u"$"}, {u"％", u"%"}, {u"＆", u"&"},
    {u"’", u"'"}, {u"（", u"("}, {u"）", u")"}, {u"＊", u"*"}, {u"＋", u"+"}, {u"：", u":"},
    {u"；", u";"}, {u"＜", u"<"}, {u"＝", u"="}, {u"＞", u">"}, {u"？", u"?"}, {u"＠", u"@"},
    {u"＾", u"^"}, {u"｛", u"{"}, {u"｜", u"|"}, {u"｝", u"}"},
    // Mozc and Anthy; libkkc's table has no _ and no digits.
    {u"＿", u"_"},
    {u"０", u"0"}, {u"１", u"1"}, {u"２", u"2"}, {u"３", u"3"}, {u"４", u"4"},
    {u"５", u"5"}, {u"６", u"6"}, {u"７", u"7"}, {u"８", u"8"}, {u"９", u"9"},
    // ~ is 〜 (the wave dash) in Mozc and libkkc, ～ (the full-width tilde)
    // in Anthy: each is shown on the one key there is, which draws the
    // same wave.
    {u"〜", u"~"}, {u"～", u"~"},
    // One key, two characters again: the backslash keys are ￥ in Mozc,
    // ＼ in Anthy and libkkc; the grave accent ｀ in Mozc, ‘ in the others.
    {u"￥", u"\\"}, {u"＼", u"\\"}, {u"｀", u"`"}, {u"‘", u"`"},
    // Mozc and libkkc type these after z, with no conversion; Anthy takes
    // z as a letter (z「), and its users convert 「 to 『 instead, a choice
    // among candidates that depends on its dictionary.
    {u"『", u"z["}, {u"』", u"z]"}, {u"…", u"z."}, {u"‥", u"z,"},
    {u"←", u"zh"}, {u"↓", u"zj"}, {u"↑", u"zk"}, {u"→", u"zl"},
};
// clang-format on

} // namespace

QString syllableKeys(QStringView kana)
{
    // A walk looks up every character and pair of a text: one table of
    // every spelling, made on first use.
    static const QHash<QString, QString> keysOf = [] {
        QHash<QString, QString> table;
        for (const Row &row : rows) {
            for (QChar c : QStringView(row.kana))
                table.insert(QString(c), spelling(QStringView(&c, 1)));
        }
        for (const Spelt &spelt : syllables)
            table.insert(QString::fromUtf16(spelt.kana), QString::fromUtf16(spelt.keys));
        return table;
    }();
    return keysOf.value(kana.toString());
}

} // namespace romaji
