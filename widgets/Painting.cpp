// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Painting.h"

#include "Contrast.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The ideographic em box of a Japanese face: one em high, its foot 0.12 em
// below the baseline.
constexpr qreal emAscent = 0.88;

// Added to a whole device pixel so that the way back from logical
// coordinates cannot land just short of it, where glyphs drawn at
// sub-pixel positions would come out a pixel wider.
constexpr qreal onGrid = 1.0 / 256;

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

// Where text drawn in font at a scale puts its ink, in device pixels from
// its origin on the baseline. Read off a drawing of it rather than from
// the font's metrics, which leave out the pixels that antialiasing and
// hinting add at the ends; remembered, since the window shows a few
// hundred captions at most.
QRect inkOf(const QFont &font, const QString &text, qreal scale)
{
    static QHash<QString, QRect> known;
    const QString key = font.key() + QString::number(scale) + u'\n' + text;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;

    const QFontMetricsF metrics(font);
    const int margin = int(std::ceil(metrics.height() * scale));
    QImage image(int(std::ceil(metrics.horizontalAdvance(text) * scale)) + 2 * margin, 3 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF((margin + onGrid) / scale, (2 * margin + onGrid) / scale), text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QRect ink = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom))
                                               .translated(-margin, -2 * margin);
    known.insert(key, ink);
    return ink;
}

} // namespace

QColor parentBackground(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return (parent ? parent : widget)->palette().color(QPalette::Window);
}

void drawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight,
              int width)
{
    // On whole device pixels, each line the whole device pixels that one
    // logical pixel holds: at fractional scales a logical pixel covers one
    // device pixel or two by where it falls, and keys side by side would
    // get edges of different widths. No wider, so edges stay out of the
    // room the caption has inside them.
    const QTransform toDevice = painter.deviceTransform();
    const QTransform toLogical = toDevice.inverted();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const int line = std::max(1, int(std::floor(scale + 1e-6)));
    // Near the control's sides, whole lines in from them, so that nested
    // edges (a bevel inside a key's edge) touch without overlapping.
    const QSize size(painter.device()->width(), painter.device()->height());
    const QPoint start(int(std::lround(toDevice.map(QPointF(0, 0)).x())),
                       int(std::lround(toDevice.map(QPointF(0, 0)).y())));
    const QPoint end(int(std::lround(toDevice.map(QPointF(size.width(), size.height())).x())),
                     int(std::lround(toDevice.map(QPointF(size.width(), size.height())).y())));
    constexpr int near = 4;
    const auto snap = [&](int at, int length, int first, int last, qreal device) {
        if (at <= near)
            return first + at * line;
        if (length - at <= near)
            return last - (length - at) * line;
        return int(std::lround(device));
    };
    const QRectF device = toDevice.mapRect(QRectF(r));
    int left = snap(r.left(), size.width(), start.x(), end.x(), device.left());
    int top = snap(r.top(), size.height(), start.y(), end.y(), device.top());
    int right = snap(r.right() + 1, size.width(), start.x(), end.x(), device.right()); // one past
    int bottom = snap(r.bottom() + 1, size.height(), start.y(), end.y(), device.bottom());
    const auto fill = [&](int x, int y, int w, int h, const QColor &colour) {
        painter.fillRect(toLogical.mapRect(QRectF(x, y, w, h)), colour);
    };
    for (int i = 0; i < width && right - left > 0 && bottom - top > 0; ++i) {
        fill(left, top, right - left, line, topLeft);
        fill(left, top, line, bottom - top, topLeft);
        fill(left, bottom - line, right - left, line, bottomRight);
        fill(right - line, top, line, bottom - top, bottomRight);
        left += line;
        top += line;
        right -= line;
        bottom -= line;
    }
}

void drawBevel(QPainter &painter, const QRect &r, Bevel bevel, int width, const QPalette &palette)
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    if (bevel == Bevel::Raised)
        drawEdge(painter, r, light, shadow, width);
    else
        drawEdge(painter, r, shadow, light, width);
}

void drawOrderCue(QPainter &painter, const QRect &r, int order, const QColor &given)
{
    if (order <= 0)
        return;
    drawTwiceCue(painter, r, order, order, given);
}

void drawTwiceCue(QPainter &painter, const QRect &r, int first, int second, const QColor &given)
{
    const QColor ink = given.isValid() ? given : QColor::fromRgb(cueInk);
    drawSide(painter, true, r.left(), r.top(), r.width(), first, ink);
    drawSide(painter, false, r.top(), r.left(), r.height(), first, ink);
    drawSide(painter, true, r.left(), r.bottom() - cueWidth + 1, r.width(), second, ink);
    drawSide(painter, false, r.top(), r.right() - cueWidth + 1, r.height(), second, ink);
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

QList<QColor> colorsInsideRing(const QImage &picture, int width)
{
    const int line = std::max(1, int(std::floor(picture.devicePixelRatio() + 1e-6)));
    const QRect band = picture.rect().adjusted(width * line, width * line, -width * line, -width * line);
    QList<QRgb> seen;
    const auto look = [&](int x, int y) {
        const QRgb rgb = picture.pixel(x, y);
        if (!seen.contains(rgb))
            seen << rgb;
    };
    for (int i = 0; i < line && band.width() > 2 * i && band.height() > 2 * i; ++i) {
        const QRect r = band.adjusted(i, i, -i, -i);
        for (int x = r.left(); x <= r.right(); ++x) {
            look(x, r.top());
            look(x, r.bottom());
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            look(r.left(), y);
            look(r.right(), y);
        }
    }
    QList<QColor> colors;
    for (const QRgb rgb : seen)
        colors << QColor(rgb);
    return colors;
}

void drawCaption(QPainter &painter, const QRect &room, const QString &text)
{
    if (text.isEmpty() || room.isEmpty())
        return;
    // Laid out in device pixels, where the ink is: at fractional scales a
    // control may start part of the way into a pixel.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const QRectF roomF = toDevice.mapRect(QRectF(room));
    const int top = int(std::ceil(roomF.top() - 1e-6));
    const int left = int(std::ceil(roomF.left() - 1e-6));
    const int bottom = int(std::floor(roomF.bottom() + 1e-6)); // one past the last pixel
    const int right = int(std::floor(roomF.right() + 1e-6));

    QFont font = painter.font();
    const int wanted = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Centred by advance and em box, as the face means it to stand, rounded
    // as Qt's own centring rounds, so that where nothing was cut nothing
    // moves.
    int x = 0, baseline = 0;
    const auto centre = [&] {
        const qreal em = font.pixelSize() * scale;
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text) * scale;
        x = left + (right - left - int(std::ceil(advance - 1e-6))) / 2;
        baseline = int(std::lround(top + (bottom - top - em) / 2 + emAscent * em));
    };
    centre();
    // Most captions sit well inside: the font's own idea of the ink, a
    // pixel more all round, is enough to tell, and costs no drawing.
    const QRectF guess = QFontMetricsF(font).tightBoundingRect(text);
    const QRect roughInk(QPoint(int(std::floor(guess.left() * scale)) - 1 + x,
                                int(std::floor(guess.top() * scale)) - 1 + baseline),
                         QPoint(int(std::ceil(guess.right() * scale)) + 1 + x,
                                int(std::ceil(guess.bottom() * scale)) + 1 + baseline));
    if (!QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).contains(roughInk)) {
        QRect ink;
        for (int size = wanted;; --size) {
            font.setPixelSize(size);
            ink = inkOf(font, text, scale);
            if ((ink.width() <= right - left && ink.height() <= bottom - top) || size <= wanted / 2)
                break;
        }
        if (ink.isNull())
            return;
        centre();
        // Moved in where the ink would cross an edge.
        x = std::max(left - ink.left(), std::min(x, right - 1 - ink.right()));
        baseline = std::max(top - ink.top(), std::min(baseline, bottom - 1 - ink.bottom()));
    }

    painter.save();
    painter.setFont(font);
    painter.drawText(toDevice.inverted().map(QPointF(x + onGrid, baseline + onGrid)), text);
    painter.restore();
}
