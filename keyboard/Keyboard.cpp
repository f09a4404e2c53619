// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Keyboard.h"

#include "Controls.h"
#include "Fonts.h"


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

Keyboard::Keyboard(KeyboardKind kind, QWidget *page, const QString &panelName)
    : m_kind(kind)
    , m_panel(new TPanel(page, panelName, QRect(1, 146, 393, 112)))
{
    m_panel->setColor(clBlack);
    m_panel->setBevelOuter(Bevel::Lowered, 1);
    m_panel->setCaption(QStringLiteral("Panel1"));
    // The layout's caption sits behind the keys, black on black as the
    // layout's own black text leaves it; a dark palette's light text would
    // show it between the rows.
    m_panel->setFontColor(clBlack);

    const QFont keyFont = layoutFont(Face::Gothic, 21);
    const QFont shiftFont = layoutFont(Face::PGothic, 19);
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        const KeyDef &key = keyTable[i];
        const QRect geometry(key.left, rowTop[key.row], key.width, keySize);
        auto *cell = new TStaticText(m_panel, QStringLiteral("StaticText%1").arg(cellNumber(kind, key)),
                                     geometry, keyCaption(kind, key, false));
        cell->setFont(isShiftKey(i) ? shiftFont : keyFont);
        cell->setBevelInnerLowered(isHomeKey(i));
        m_cells[i] = cell;
    }
}

TStaticText *Keyboard::cell(int number) const
{
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        if (cellNumber(m_kind, keyTable[i]) == number)
            return m_cells[i];
    }
    return nullptr;
}

TStaticText *Keyboard::cellShowing(QStringView caption) const
{
    for (TStaticText *cell : m_cells) {
        if (cell->caption() == caption)
            return cell;
    }
    return nullptr;
}

void Keyboard::clearAndShift(bool shift)
{
    for (TStaticText *cell : m_cells)
        cell->setColor(markNone);
    if (shift) {
        leftShift()->setColor(markFirst);
        rightShift()->setColor(markFirst);
    }
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        if (shiftedText(m_kind, keyTable[i]))
            m_cells[i]->setCaption(keyCaption(m_kind, keyTable[i], shift));
    }
}
