// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The 50 keys of the on-screen keyboards: the four main rows of a JIS
// keyboard and the two Shift keys, the same positions on all three boards.
// Each entry gives the key's place in its panel and, per keyboard, the
// number of its cell's control name (StaticText<n>) and its captions.
// A null shifted caption means the key shows the same with Shift.

struct KeyDef
{
    int row;  // 1 to 4, top to bottom
    int left; // within the panel
    int width;
    int kanaCell;
    const char16_t *kana;
    const char16_t *kanaShifted;
    int alnumCell;
    const char16_t *alnum; // also the romaji keyboard's caption
    const char16_t *alnumShifted;
    int romajiCell;
};

constexpr int keyCount = 50;
constexpr int keySize = 25;
constexpr int shiftKeyWidth = 44;
constexpr int rowTop[] = {0, 3, 30, 57, 84};

// Row 3, positions 4 and 7: the keys with the home-position bump.
constexpr bool isHomeKey(std::size_t index) { return index == 28 || index == 31; }
// Row 4, first and last: the Shift keys.
constexpr std::size_t leftShiftKey = 37;
constexpr std::size_t rightShiftKey = 49;
constexpr bool isShiftKey(std::size_t index)
{
    return index == leftShiftKey || index == rightShiftKey;
}

constexpr const char16_t *shiftCaption = u"Shift";

enum class KeyboardKind { Kana, Alphanumeric, Romaji };

// The caption of a key in the normal or the shift state of a keyboard.
QString keyCaption(KeyboardKind kind, const KeyDef &key, bool shifted);
// Whether a key shows another caption in the shift state.
bool shiftsCaption(KeyboardKind kind, const KeyDef &key);
int cellNumber(KeyboardKind kind, const KeyDef &key);

// The text a caption shows. Japanese system fonts draw the backslash as
// the yen sign, and so does the JIS keyboard; the caption itself stays.
QString displayedCaption(const QString &caption);

// clang-format off
constexpr std::array<KeyDef, keyCount> keyTable{{
    // row 1
    {1,  21, 25,    1, u"ぬ", nullptr,  26, u"1",  u"!",  99},
    {1,  48, 25,    2, u"ふ", nullptr,  39, u"2",  u"\"", 100},
    {1,  75, 25,    3, u"あ", u"ぁ",    51, u"3",  u"#",  101},
    {1, 102, 25,    4, u"う", u"ぅ",    52, u"4",  u"$",  102},
    {1, 129, 25,    5, u"え", u"ぇ",    53, u"5",  u"%",  103},
    {1, 156, 25,   10, u"お", u"ぉ",    54, u"6",  u"&",  104},
    {1, 183, 25,    9, u"や", u"ゃ",    55, u"7",  u"'",  105},
    {1, 210, 25,    8, u"ゆ", u"ゅ",    56, u"8",  u"(",  106},
    {1, 237, 25,    7, u"よ", u"ょ",    57, u"9",  u")",  107},
    {1, 264, 25,    6, u"わ", u"を",    58, u"0",  u"",   108},
    {1, 291, 25,   15, u"ほ", nullptr,  59, u"-",  u"=",  109},
    {1, 318, 25,   14, u"へ", nullptr,  60, u"^",  u"~",  110},
    {1, 345, 25,   13, u"ー", nullptr,  61, u"\\", u"|",  111},
    // row 2
    {2,  29, 25,   11, u"た", nullptr,  62, u"q",  u"Q",  112},
    {2,  56, 25,   12, u"て", nullptr,  63, u"w",  u"W",  113},
    {2,  83, 25,   16, u"い", u"ぃ",    64, u"e",  u"E",  114},
    {2, 110, 25,   17, u"す", nullptr,  65, u"r",  u"R",  115},
    {2, 137, 25,   18, u"か", nullptr,  66, u"t",  u"T",  116},
    {2, 164, 25,   19, u"ん", nullptr,  67, u"y",  u"Y",  117},
    {2, 191, 25,   20, u"な", nullptr,  68, u"u",  u"U",  118},
    {2, 218, 25,   21, u"に", nullptr,  69, u"i",  u"I",  119},
    {2, 245, 25,   22, u"ら", nullptr,  70, u"o",  u"O",  120},
    {2, 272, 25,   23, u"せ", nullptr,  71, u"p",  u"P",  121},
    {2, 299, 25,   24, u"゛", nullptr,  72, u"@",  u"`",  122},
    {2, 326, 25,   25, u"゜", u"「",    73, u"[",  u"{",  123},
    // row 3
    {3,  34, 25,   27, u"ち", nullptr,  74, u"a",  u"A",  124},
    {3,  61, 25,   28, u"と", nullptr,  75, u"s",  u"S",  125},
    {3,  88, 25,   29, u"し", nullptr,  76, u"d",  u"D",  126},
    {3, 115, 25,   30, u"は", nullptr,  77, u"f",  u"F",  127},
    {3, 142, 25,   31, u"き", nullptr,  78, u"g",  u"G",  128},
    {3, 169, 25,   32, u"く", nullptr,  79, u"h",  u"H",  129},
    {3, 196, 25,   33, u"ま", nullptr,  80, u"j",  u"J",  130},
    {3, 223, 25,   34, u"の", nullptr,  81, u"k",  u"K",  131},
    {3, 250, 25,   35, u"り", nullptr,  82, u"l",  u"L",  132},
    {3, 277, 25,   36, u"れ", nullptr,  83, u";",  u"+",  133},
    {3, 304, 25,   37, u"け", nullptr,  84, u":",  u"*",  134},
    {3, 331, 25,   38, u"む", u"」",    85, u"]",  u"}",  135},
    // row 4
    {4,   3, 44, 2162, shiftCaption, nullptr, 86, shiftCaption, nullptr, 136},
    {4,  49, 25,   40, u"つ", u"っ",    87, u"z",  u"Z",  137},
    {4,  76, 25,   41, u"さ", nullptr,  88, u"x",  u"X",  138},
    {4, 103, 25,   42, u"そ", nullptr,  89, u"c",  u"C",  139},
    {4, 130, 25,   43, u"ひ", nullptr,  90, u"v",  u"V",  140},
    {4, 157, 25,   44, u"こ", nullptr,  91, u"b",  u"B",  141},
    {4, 184, 25,   45, u"み", nullptr,  92, u"n",  u"N",  142},
    {4, 211, 25,   46, u"も", nullptr,  93, u"m",  u"M",  143},
    {4, 238, 25,   47, u"ね", u"、",    94, u",",  u"<",  144},
    {4, 265, 25,   48, u"る", u"。",    95, u".",  u">",  145},
    {4, 292, 25,   49, u"め", u"・",    96, u"/",  u"?",  146},
    {4, 319, 25,   50, u"ろ", nullptr,  97, u"\\", u"_",  147},
    {4, 346, 44, 2161, shiftCaption, nullptr, 98, shiftCaption, nullptr, 148},
}};
// clang-format on
