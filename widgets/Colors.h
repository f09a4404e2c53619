// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colours as the layout names them. Values are 0x00BBGGRR like the layout's;
// the high byte set means a system colour, resolved through the palette.
struct TColor
{
    quint32 value;
    constexpr bool operator==(TColor other) const { return value == other.value; }
    constexpr bool operator!=(TColor other) const { return value != other.value; }
};

constexpr TColor clBtnFace{0x8000000F};
constexpr TColor clWindowText{0x80000008};
constexpr TColor clBlack{0x00000000};
constexpr TColor clBlue{0x00FF0000};
constexpr TColor clGray{0x00808080};
constexpr TColor clYellow{0x0000FFFF};
constexpr TColor clAqua{0x00FFFF00};
constexpr TColor clWhite{0x00FFFFFF};
constexpr TColor clSkyBlue{0x00F0CAA6};

// The key marks: what a key cell's colour says about the key.
constexpr TColor markFirst = clYellow;
constexpr TColor markSecond = clAqua;
constexpr TColor markThird = clWhite;
constexpr TColor markNone = clBtnFace;
// A key pressed that the step cannot take, while its walk is followed: a
// face of its own, drawn with a hatch and a frame that tell it apart
// without its colour.
constexpr TColor markWrong{0x00C0C0FF};
constexpr TColor wrongInk{0x000000A0};
// The marks of the keys pressed first, second and third, in that order.
constexpr TColor markAt[] = {markFirst, markSecond, markThird};

inline QColor toQColor(TColor c, const QPalette &palette)
{
    if (c == clBtnFace)
        return palette.color(QPalette::Button);
    if (c == clWindowText)
        return palette.color(QPalette::WindowText);
    return QColor(int(c.value & 0xFF), int((c.value >> 8) & 0xFF), int((c.value >> 16) & 0xFF));
}
