// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Keyboard.h"

#include "Answer.h"
#include "Contrast.h"
#include "Controls.h"
#include "Fonts.h"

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
    for (TStaticText *cell : m_cells) {
        cell->setColor(markNone);
        cell->setWrong(false);
    }
    if (shift) {
        leftShift()->setColor(markFirst);
        rightShift()->setColor(markFirst);
    }
    showShift(shift);
}

void Keyboard::showShift(bool shift)
{
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        if (shiftsCaption(m_kind, keyTable[i]))
            m_cells[i]->setCaption(keyCaption(m_kind, keyTable[i], shift));
    }
}

Answer answerShownOn(const Keyboard &keyboard, const std::vector<std::size_t> &order)
{
    Answer answer{keyboard.kind(), {}, {}};
    std::array<bool, keyCount> read{};
    const auto readKey = [&](std::size_t i) {
        if (i >= keyTable.size() || read[i])
            return;
        read[i] = true;
        const TStaticText *cell = keyboard.cells()[i];
        const int mark = markOrder(cell->color());
        if (isShiftKey(i)) {
            answer.strokes.shift = answer.strokes.shift || mark == 1;
            return;
        }
        if (mark > 0)
            answer.strokes.presses.push_back({i, mark - 1});
        if (const int again = markOrder(cell->repeatColor()); again > 0)
            answer.strokes.presses.push_back({i, again - 1});
    };
    for (std::size_t i : order)
        readKey(i);
    for (std::size_t i = 0; i < keyTable.size(); ++i)
        readKey(i);
    return answer;
}
