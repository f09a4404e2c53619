// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "KeyTable.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class QWidget;
class TPanel;
class TStaticText;
struct Answer;

// One on-screen keyboard: a black panel of 50 key cells built from the key
// table. The keyboard holds nothing but its cells; whether it is in its
// shift state is what the captions and the Shift cells show.
class Keyboard
{
public:
    Keyboard(KeyboardKind kind, QWidget *page, const QString &panelName);

    KeyboardKind kind() const { return m_kind; }
    TPanel *panel() const { return m_panel; }
    // In key-table order, the order of the panel's children.
    const std::array<TStaticText *, keyCount> &cells() const { return m_cells; }
    // The cell named StaticText<number>; null if this keyboard has none.
    TStaticText *cell(int number) const;
    // The first cell with that caption; null if none shows it.
    TStaticText *cellShowing(QStringView caption) const;
    TStaticText *leftShift() const { return m_cells[leftShiftKey]; }
    TStaticText *rightShift() const { return m_cells[rightShiftKey]; }
    bool isShiftCell(const TStaticText *cell) const
    {
        return cell == leftShift() || cell == rightShift();
    }

    // Returns every cell to idle, then shows the normal captions, or the
    // shifted ones with both Shift cells marked as the first key.
    void clearAndShift(bool shift);
    // The normal or the shifted captions, the marks as they are.
    void showShift(bool shift);

private:
    KeyboardKind m_kind;
    TPanel *m_panel;
    std::array<TStaticText *, keyCount> m_cells{};
};

// What the keyboard's marks show now. The keys in order come first, as the
// page lists them (a group's characters); the rest follow in key-table
// order.
Answer answerShownOn(const Keyboard &keyboard, const std::vector<std::size_t> &order = {});
