// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "Contrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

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
    for (std::size_t i = 0; i < std::size(markAt); ++i) {
        if (color == markAt[i])
            return int(i) + 1;
    }
    return 0;
}

QColor captionInk(TColor color, const QPalette &palette)
{
    const QColor face = toQColor(color, palette);
    // A dark palette's light text vanishes on yellow, aqua and white.
    const QColor text = markOrder(color) ? QColor(Qt::black) : palette.color(QPalette::WindowText);
    return withContrast(text, face, 4.5);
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


