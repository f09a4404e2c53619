// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Typing.h"

#include "Spelling.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// Room for each character to carry a few marks; a paste of megabytes is
// cut to this before anything is normalised.
constexpr qsizetype unitsPerCharacter = 8;

constexpr char16_t zeroWidthJoiner = 0x200D;
constexpr QStringView voicedKey = u"゛";
constexpr QStringView semiVoicedKey = u"゜";
constexpr QStringView semiVoicedKana = u"ぱぴぷぺぽ";
// Typed with ゛ though no group shows it.
constexpr QStringView voicedU = u"ゔ";
constexpr QStringView plainU = u"う";
// The full-width forms of ASCII, ！ to ～.
constexpr char16_t fullWidthFirst = 0xFF01;
constexpr char16_t fullWidthLast = 0xFF5E;

constexpr char16_t ideographicSpace = 0x3000;

bool dropped(char32_t code)
{
    if (QChar::isSpace(code) || QChar::isNonCharacter(code))
        return true;
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
        return true;
    case QChar::Other_Format:
        // Joiners and tags hold emoji sequences together.
        return code != zeroWidthJoiner && !(code >= 0xE0020 && code <= 0xE007F);
    default:
        return false;
    }
}

std::optional<std::size_t> keyShowing(QStringView caption, const char16_t *KeyDef::*field)
{
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        const char16_t *text = keyTable[i].*field;
        if (!isShiftKey(i) && text && caption == QStringView(text))
            return i;
    }
    return std::nullopt;
}

Strokes kanaStrokes(QStringView c)
{
    if (auto key = keyShowing(c, &KeyDef::kana))
        return {false, {{*key, 0}}};
    if (auto key = keyShowing(c, &KeyDef::kanaShifted))
        return {true, {{*key, 0}}};
    // A voiced kana is its plain kana, then ゛ or ゜.
    const QString plain = c == voicedU ? plainU.toString() : plainKanaOf(c);
    if (plain.isEmpty())
        return {};
    const auto key = keyShowing(plain, &KeyDef::kana);
    const auto mark = keyShowing(semiVoicedKana.contains(c) ? semiVoicedKey : voicedKey, &KeyDef::kana);
    if (!key || !mark)
        return {};
    return {false, {{*key, 0}, {*mark, 1}}};
}

Strokes alnumStrokes(QStringView c)
{
    // Every key that shows it: the JIS keyboard has two backslash keys.
    Strokes strokes;
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        if (!isShiftKey(i) && c == QStringView(keyTable[i].alnum))
            strokes.presses.push_back({i, 0});
    }
    if (strokes.typeable())
        return strokes;
    if (auto key = keyShowing(c, &KeyDef::alnumShifted))
        return {true, {{*key, 0}}};
    return {};
}

Strokes romajiStrokes(QStringView c)
{
    return lettersTyped(romaji::syllableKeys(c));
}

Strokes strokesAsIs(KeyboardKind keyboard, QStringView c)
{
    if (c.isEmpty())
        return {};
    switch (keyboard) {
    case KeyboardKind::Kana:
        return kanaStrokes(c);
    case KeyboardKind::Alphanumeric:
        return alnumStrokes(c);
    case KeyboardKind::Romaji:
        return romajiStrokes(c);
    }
    return {};
}

} // namespace

Strokes lettersTyped(QStringView letters)
{
    // The romaji keys show the alphanumeric keyboard's plain captions; a
    // symbol on a shifted caption is one step of its own.
    if (letters.size() == 1 && !keyShowing(letters, &KeyDef::alnum)) {
        if (auto key = keyShowing(letters, &KeyDef::alnumShifted))
            return {true, {{*key, 0}}};
    }
    Strokes strokes;
    for (qsizetype i = 0; i < letters.size() && i < maxPresses; ++i) {
        const auto key = keyShowing(letters.mid(i, 1), &KeyDef::alnum);
        if (!key)
            return {};
        strokes.presses.push_back({*key, int(i)});
    }
    return strokes;
}

QString inputForm(QStringView character)
{
    // … and ‥ too, which are dots in their compatibility form.
    if (!romaji::syllableKeys(character).isEmpty())
        return character.toString();
    return keyForm(character);
}

bool isSpace(QStringView character)
{
    return character == u" " || character == u"\u3000";
}

bool typedDirect(QStringView character)
{
    return character.size() == 1 && character.front() > u' ' && character.front() < u'\x7F';
}

QStringList typedCharacters(QStringView text, int limit)
{
    if (limit <= 0)
        return {};
    const qsizetype budget = qsizetype(limit) * unitsPerCharacter + unitsPerCharacter;
    QString kept;
    kept.reserve(std::min(text.size(), budget));
    for (qsizetype i = 0; i < text.size() && kept.size() < budget; ++i) {
        char32_t code = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        // A space between words is typed: the full-width space as it is,
        // every other as the space bar's. The rest of white space (tabs,
        // line breaks) is dropped, and so are spaces before the text.
        if (QChar::category(code) == QChar::Separator_Space) {
            if (!kept.isEmpty())
                kept += code == ideographicSpace ? QChar(ideographicSpace) : QChar(u' ');
        } else if (!dropped(code)) {
            kept += text.mid(i, length);
        }
        i += length - 1;
    }
    while (kept.endsWith(u' ') || kept.endsWith(QChar(ideographicSpace)))
        kept.chop(1);
    kept = kept.normalized(QString::NormalizationForm_C);

    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, kept);
    qsizetype start = 0;
    while (characters.size() < limit) {
        const qsizetype end = finder.toNextBoundary();
        if (end <= start)
            break;
        characters << kept.mid(start, end - start);
        start = end;
    }
    return characters;
}

QString keyForm(QStringView character)
{
    QString form = character.toString().normalized(QString::NormalizationForm_KC);
    // The combining voicing marks (also what ﾞ and ﾟ become) are the keys
    // that print them spacing.
    if (form == u"\u3099")
        return voicedKey.toString();
    if (form == u"\u309A")
        return semiVoicedKey.toString();
    // The yen sign is what a JIS keyboard prints on its backslash keys.
    if (form == u"\u00A5")
        return QStringLiteral("\\");
    return hiragana(std::move(form));
}

Strokes strokesFor(KeyboardKind keyboard, QStringView character)
{
    Strokes strokes = strokesAsIs(keyboard, character);
    if (!strokes.typeable()) {
        const QString form = keyForm(character);
        if (form != character)
            strokes = strokesAsIs(keyboard, form);
    }
    return strokes;
}

KeyboardKind keyboardFor(QStringView character, std::optional<KeyboardKind> current)
{
    if (current && strokesFor(*current, character).typeable())
        return *current;
    // Every kana of the romaji groups is on the kana keyboard too.
    for (KeyboardKind keyboard : {KeyboardKind::Kana, KeyboardKind::Alphanumeric}) {
        if (strokesFor(keyboard, character).typeable())
            return keyboard;
    }
    return current.value_or(KeyboardKind::Kana);
}

bool isJapanese(QStringView character)
{
    const char32_t code = character.toUcs4().value(0);
    switch (QChar::script(code)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        // The CJK punctuation (「, 〜) and the full-width and half-width
        // forms (！, ｶ) but the letters and digits, which are ASCII
        // drawn wide.
        if (QChar::isLetterOrNumber(code) && code >= fullWidthFirst && code <= fullWidthLast)
            return false;
        return (code >= 0x3000 && code <= 0x30FF) || (code >= fullWidthFirst && code <= 0xFFEF) || code == 0x2025
            || code == 0x2026;
    }
}

KeyboardKind keyboardForText(const QStringList &characters, std::optional<KeyboardKind> current)
{
    if (characters.isEmpty())
        return current.value_or(KeyboardKind::Kana);
    if (!std::any_of(characters.cbegin(), characters.cend(), [](const QString &c) { return isJapanese(c); }))
        return keyboardFor(characters.front(), current);
    if (current == KeyboardKind::Kana || current == KeyboardKind::Romaji)
        return *current;
    // From elsewhere, the kana keyboard that types the first character
    // either of them types: （ is on the romaji keys, 「 on both.
    for (const QString &c : characters) {
        for (KeyboardKind keyboard : {KeyboardKind::Kana, KeyboardKind::Romaji}) {
            if (strokesFor(keyboard, c).typeable())
                return keyboard;
        }
    }
    return KeyboardKind::Kana;
}
