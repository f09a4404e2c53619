// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QImage;
class QPainter;
class QPalette;
class QRect;
class QWidget;

// How the controls are drawn: edges and bevels on whole device pixels, the
// order cue of a marked key, focus rings, and captions fitted to their box.

enum class Bevel { None, Raised, Lowered };

// Draws an edge of the given width just inside r.
void drawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight,
              int width);
void drawBevel(QPainter &painter, const QRect &r, Bevel bevel, int width, const QPalette &palette);
// What a control is drawn on: its parent's background.
QColor parentBackground(const QWidget *widget);

// Width of a marked key's order cue, a band along its edge clear of the
// caption's em box.
constexpr int cueWidth = 2;

// The order cue of a marked key, drawn in the band along its edge: a solid
// frame for the first key, a frame broken once on every side for the second,
// twice for the third. Greyscale and every kind of colour vision can count
// the strokes; no cue for order 0. The ink is the cue's grey unless given.
void drawOrderCue(QPainter &painter, const QRect &r, int order, const QColor &ink = QColor());
// A key pressed twice: the first press's cue on its top and left sides,
// the second's on its bottom and right.
void drawTwiceCue(QPainter &painter, const QRect &r, int first, int second, const QColor &ink = QColor());

// A key's raised edge that shows against the panel behind it on any palette.
void drawKeyEdge(QPainter &painter, const QRect &r, const QPalette &palette,
                 const QColor &behind);

// Whether a control shows its focus ring: while it has the focus, once the
// keyboard has moved focus in its window, as Qt's own styles do; a mouse
// user never sees one.
bool showsFocusRing(const QWidget *widget);
// A focus ring of the given width just inside r, drawn between inside and
// outside: in the focus ink, or where no one shade stands out from both and
// there is room, as a ring in two shades, each against its own side.
void drawFocusRing(QPainter &painter, const QRect &r, const QPalette &palette,
                   const QList<QColor> &inside, const QColor &outside, int width = 1);

// The colours a picture of a control holds in the band of whole device
// pixels just inside a ring `width` lines wide along its sides, as
// drawFocusRing lays the ring out: what the ring stands against inside.
QList<QColor> colorsInsideRing(const QImage &picture, int width);

// Draws text in the painter's font and pen centred in room: placed by the
// Japanese em box so that every caption in a face shares one baseline,
// moved in where its ink would cross room's edges, and drawn in a smaller
// size where it cannot fit at all. No ink lands outside room.
void drawCaption(QPainter &painter, const QRect &room, const QString &text);
