// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "Contrast.h"

#include "Controls.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// Shades of a colour from itself towards black and towards white, nearest
// first; the first that passes wins.
template <typename Passes>
QColor nearestShade(const QColor &color, Passes passes)
{
    constexpr int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        for (const QColor &end : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor shade = mix(color, end, t);
            if (passes(shade))
                return shade;
        }
    }
    return QColor();
}

// One side of a cue: the given number of strokes with gaps between them.
void drawSide(QPainter &painter, bool horizontal, int from, int at, int length, int strokes,
              const QColor &ink)
{
    constexpr int gap = 3;
    const int inked = length - (strokes - 1) * gap;
    int start = from;
    for (int i = 0; i < strokes; ++i) {
        // The odd pixels go to the middle, so both corners look alike.
        const int stroke = inked / strokes + (i == strokes / 2 ? inked % strokes : 0);
        if (horizontal)
            painter.fillRect(start, at, stroke, cueWidth, ink);
        else
            painter.fillRect(at, start, cueWidth, stroke, ink);
        start += stroke + gap;
    }
}

} // namespace

double luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withContrast(const QColor &color, const QColor &background, double ratio)
{
    if (contrastRatio(color, background) >= ratio)
        return color;
    // Only one way can get there, the way of the extreme further off.
    const QColor end = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    constexpr int steps = 64;
    for (int i = 1; i < steps; ++i) {
        const QColor shade = mix(color, end, double(i) / steps);
        if (contrastRatio(shade, background) >= ratio)
            return shade;
    }
    return end;
}

int markOrder(TColor color)
{
    if (color == markFirst)
        return 1;
    if (color == markSecond)
        return 2;
    if (color == markThird)
        return 3;
    return 0;
}

QColor captionInk(TColor color, const QPalette &palette)
{
    const QColor face = toQColor(color, palette);
    // A dark palette's light text vanishes on yellow, aqua and white.
    const QColor text = markOrder(color) ? QColor(Qt::black) : palette.color(QPalette::WindowText);
    return withContrast(text, face, 4.5);
}

void drawOrderCue(QPainter &painter, const QRect &r, int order, const QColor &ink)
{
    if (order <= 0)
        return;
    drawSide(painter, true, r.left(), r.top(), r.width(), order, ink);
    drawSide(painter, true, r.left(), r.bottom() - cueWidth + 1, r.width(), order, ink);
    drawSide(painter, false, r.top(), r.left(), r.height(), order, ink);
    drawSide(painter, false, r.top(), r.right() - cueWidth + 1, r.height(), order, ink);
}

void drawKeyEdge(QPainter &painter, const QRect &r, const QPalette &palette, const QColor &behind)
{
    // Light above and left, the hard shadow below and right; on a dark
    // palette both are lifted until the key stands out from the panel.
    // Fifty keys share one palette: work the shades out once for it.
    struct Edge
    {
        qint64 palette = -1;
        QRgb behind = 0;
        QColor light, shadow;
    };
    static Edge last;
    if (last.palette != palette.cacheKey() || last.behind != behind.rgb()) {
        last = {palette.cacheKey(), behind.rgb(),
                withContrast(palette.color(QPalette::Light), behind, 3.0),
                withContrast(palette.color(QPalette::Shadow), behind, 3.0)};
    }
    drawEdge(painter, r, last.light, last.shadow, 1);
}

QColor focusInk(const QPalette &palette, const QList<QColor> &inside, const QColor &outside)
{
    const auto standsOut = [&inside](const QColor &c) {
        return std::all_of(inside.begin(), inside.end(),
                           [&c](const QColor &i) { return contrastRatio(c, i) >= 3.0; });
    };
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor both = nearestShade(
        highlight, [&](const QColor &c) { return standsOut(c) && contrastRatio(c, outside) >= 3.0; });
    if (both.isValid())
        return both;
    // Nothing stands out from both sides: then at least from the inside.
    const QColor in = nearestShade(highlight, standsOut);
    return in.isValid() ? in : withContrast(highlight, inside.value(0), 3.0);
}

bool showsFocusRing(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusRing(QPainter &painter, const QRect &r, const QPalette &palette,
                   const QList<QColor> &inside, const QColor &outside, int width)
{
    const QColor ink = focusInk(palette, inside, outside);
    if (width < 2 || contrastRatio(ink, outside) >= 3.0) {
        drawEdge(painter, r, ink, ink, width);
        return;
    }
    const QColor outer = withContrast(palette.color(QPalette::Highlight), outside, 3.0);
    drawEdge(painter, r, outer, outer, width / 2);
    drawEdge(painter, r.adjusted(width / 2, width / 2, -width / 2, -width / 2), ink, ink,
             width - width / 2);
}
