// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Colors.h"

#include <QColor>
#include <QList>

class QPainter;
class QPalette;
class QRect;
class QWidget;

// Colour arithmetic of the WCAG 2.1 contrast ratio, and the drawing that
// keeps marks, captions and focus rings readable on any palette.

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

// Width of a marked key's order cue, a band along its edge clear of the
// caption's em box.
constexpr int cueWidth = 2;
// The cue's grey: 3:1 or more against every mark and against the black
// keyboard panel around it.
constexpr QRgb cueInk = 0xff666666;

// The order cue of a marked key, drawn in the band along its edge: a solid
// frame for the first key, a frame broken once on every side for the second,
// twice for the third. Greyscale and every kind of colour vision can count
// the strokes; no cue for order 0.
void drawOrderCue(QPainter &painter, const QRect &r, int order,
                  const QColor &ink = QColor::fromRgb(cueInk));

// A key's raised edge that shows against the panel behind it on any palette.
void drawKeyEdge(QPainter &painter, const QRect &r, const QPalette &palette,
                 const QColor &behind);

// The colour of a focus ring drawn between colours inside and outside it:
// the palette's highlight, shaded until it stands out from all of them by
// 3:1 where one shade can, else from the inside ones.
QColor focusInk(const QPalette &palette, const QList<QColor> &inside, const QColor &outside);
// Whether a control shows its focus ring: while it has the focus, once the
// keyboard has moved focus in its window, as Qt's own styles do; a mouse
// user never sees one.
bool showsFocusRing(const QWidget *widget);
// A focus ring of the given width just inside r, drawn between inside and
// outside: in the ink above, or where no one shade stands out from both and
// there is room, as a ring in two shades, each against its own side.
void drawFocusRing(QPainter &painter, const QRect &r, const QPalette &palette,
                   const QList<QColor> &inside, const QColor &outside, int width = 1);
