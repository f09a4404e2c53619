// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Colors.h"

#include <QColor>
#include <QList>

class QPalette;

// Colour arithmetic of the WCAG 2.1 contrast ratio, and the colours that keep
// marks, captions and focus rings readable on any palette. Nothing here
// draws.

// Relative luminance, 0 for black to 1 for white.
double luminance(const QColor &color);
// From 1:1 (the same luminance) to 21:1 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// The colour itself where it stands out from the background by the given
// ratio, else the nearest shade of it towards black or white that does (or
// black or white itself where nothing short of them will).
QColor withContrast(const QColor &color, const QColor &background, double ratio);

// Which key a mark says to press: 1, 2 or 3, and 0 for no mark.
int markOrder(TColor color);

// The ink of a key cell's caption: dark on the fixed colours of the marks,
// the palette's text on the idle face, as long as either reads on its face.
QColor captionInk(TColor color, const QPalette &palette);

// The grey of a marked key's order cue: 3:1 or more against every mark and
// against the black keyboard panel around it.
constexpr QRgb cueInk = 0xff666666;

// The colour of a focus ring drawn between colours inside and outside it:
// the palette's highlight, shaded until it stands out from all of them by
// 3:1 where one shade can, else from the inside ones.
QColor focusInk(const QPalette &palette, const QList<QColor> &inside, const QColor &outside);
