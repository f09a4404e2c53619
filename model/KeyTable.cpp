// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "KeyTable.h"

namespace {

// Where one keyboard's cells and captions stand in the key table.
struct Columns
{
    int KeyDef::*cell;
    const char16_t *KeyDef::*caption;
    const char16_t *KeyDef::*shifted; // null where Shift changes no caption
};

constexpr Columns columnsOf(KeyboardKind kind)
{
    switch (kind) {
    case KeyboardKind::Kana:
        return {&KeyDef::kanaCell, &KeyDef::kana, &KeyDef::kanaShifted};
    case KeyboardKind::Alphanumeric:
        return {&KeyDef::alnumCell, &KeyDef::alnum, &KeyDef::alnumShifted};
    case KeyboardKind::Romaji:
        break;
    }
    // The romaji keys show the alphanumeric keyboard's plain captions in
    // both states.
    return {&KeyDef::romajiCell, &KeyDef::alnum, nullptr};
}

const char16_t *shiftedText(KeyboardKind kind, const KeyDef &key)
{
    const Columns columns = columnsOf(kind);
    return columns.shifted ? key.*columns.shifted : nullptr;
}

} // namespace

int cellNumber(KeyboardKind kind, const KeyDef &key)
{
    return key.*columnsOf(kind).cell;
}

QString keyCaption(KeyboardKind kind, const KeyDef &key, bool shifted)
{
    const char16_t *text = shifted ? shiftedText(kind, key) : nullptr;
    return QString::fromUtf16(text ? text : key.*columnsOf(kind).caption);
}

bool shiftsCaption(KeyboardKind kind, const KeyDef &key)
{
    return shiftedText(kind, key) != nullptr;
}

QString displayedCaption(const QString &caption)
{
    if (caption == u"\\")
        return QStringLiteral("¥");
    return caption;
}
