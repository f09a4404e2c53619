// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "KeyTable.h"

namespace {

QString fromTable(const char16_t *text)
{
    return QString::fromUtf16(text);
}

const char16_t *shiftedText(KeyboardKind kind, const KeyDef &key)
{
    switch (kind) {
    case KeyboardKind::Kana:
        return key.kanaShifted;
    case KeyboardKind::Alphanumeric:
        return key.alnumShifted;
    case KeyboardKind::Romaji:
        break; // the romaji keys show the same in both states
    }
    return nullptr;
}

} // namespace

int cellNumber(KeyboardKind kind, const KeyDef &key)
{
    switch (kind) {
    case KeyboardKind::Kana:
        return key.kanaCell;
    case KeyboardKind::Alphanumeric:
        return key.alnumCell;
    case KeyboardKind::Romaji:
        return key.romajiCell;
    }
    return 0;
}

QString keyCaption(KeyboardKind kind, const KeyDef &key, bool shifted)
{
    if (shifted) {
        if (const char16_t *text = shiftedText(kind, key))
            return fromTable(text);
    }
    return fromTable(kind == KeyboardKind::Kana ? key.kana : key.alnum);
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
