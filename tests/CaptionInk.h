// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// Reading a caption's ink off a control as the window paints it at a pixel
// ratio, and telling whether any of it was cut: the ink is what painting
// the control with its text colours made transparent takes away, and it is
// whole when its extent is that of the same text drawn freely (at its own
// size, or a smaller one where the control shrinks a caption to fit).

#include "Controls.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QWidget>

#include <cmath>

namespace inkCheck {

// The device pixels that a control (or the part of it in area) covers in
// its window, and the fraction of a pixel by which it starts off the grid.
struct Placement
{
    QRect pixels;
    QPointF offset;
};

inline Placement place(const QWidget *control, const QRect &area, qreal ratio)
{
    const QPointF at = QPointF(control->mapTo(control->window(), area.topLeft())) * ratio;
    const QPointF end = at + QPointF(area.width(), area.height()) * ratio;
    const QPoint first(int(std::floor(at.x())), int(std::floor(at.y())));
    const QPoint last(int(std::ceil(end.x())) - 1, int(std::ceil(end.y())) - 1);
    return {QRect(first, last), at - QPointF(first)};
}

// The control painted where it sits in its window, cut to area.
inline QImage paint(QWidget *control, const QRect &area, qreal ratio, bool withText)
{
    const Placement where = place(control, area, ratio);
    const QPointF origin = QPointF(control->mapTo(control->window(), QPoint())) * ratio;
    const QPointF fraction(origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y()));
    const QPoint controlPixel(int(std::floor(origin.x())), int(std::floor(origin.y())));

    const bool ownPalette = control->testAttribute(Qt::WA_SetPalette);
    const QPalette saved = control->palette();
    // A key cell draws its caption in the ink its face needs, whatever the
    // palette says: take its text away instead.
    auto *box = qobject_cast<CaptionBox *>(control);
    const QString savedText = box ? box->caption() : QString();
    if (!withText) {
        QPalette hidden = saved;
        hidden.setColor(QPalette::WindowText, Qt::transparent);
        hidden.setColor(QPalette::ButtonText, Qt::transparent);
        control->setPalette(hidden);
        if (box)
            box->setText(QString());
    }
    QImage image(where.pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        // Device pixels of the control's own top left, then the window's
        // scale: the control lands on the same pixels as in the window.
        painter.translate(controlPixel - where.pixels.topLeft() + fraction);
        painter.scale(ratio, ratio);
        control->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    if (!withText) {
        control->setPalette(ownPalette ? saved : QPalette());
        if (box)
            box->setText(savedText);
    }
    return image;
}

// The bounding box of the pixels that differ between two images.
inline QRect differing(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] != rb[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Text drawn alone in font on white: the extent of its ink.
inline QSize freeInkUncached(const QFont &font, const QString &text, qreal ratio)
{
    const QFontMetrics metrics(font);
    const int margin = 2 * metrics.height();
    QImage image(QSize(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage blank = image;
    {
        QPainter painter(&image);
        painter.scale(ratio, ratio);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // On whole device pixels, as the control draws its captions.
        const qreal at = std::round(margin * ratio);
        painter.drawText(QPointF(at + 1.0 / 256, 2 * at + 1.0 / 256) / ratio, text);
    }
    return differing(image, blank).size();
}

// The extent of text drawn alone in font at pixelSize, on whole pixels.
inline QSize freeInk(QFont font, int pixelSize, const QString &text, qreal ratio)
{
    font.setPixelSize(pixelSize);
    // The same few hundred captions come back at every scale and group.
    static QHash<QString, QSize> known;
    const QString key = font.key() + QString::number(ratio) + u'\n' + text;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QSize ink = freeInkUncached(font, text, ratio);
    known.insert(key, ink);
    return ink;
}

// The whole device pixels inside room of control, in the device pixels of
// area as paint() gives them.
inline QRect wholePixels(const QWidget *control, const QRect &area, const QRect &room, qreal ratio)
{
    const QPointF at = QPointF(control->mapTo(control->window(), room.topLeft())) * ratio;
    const QPointF end = at + QPointF(room.width(), room.height()) * ratio;
    const QPoint first(int(std::ceil(at.x() - 1e-6)), int(std::ceil(at.y() - 1e-6)));
    const QPoint last(int(std::floor(end.x() + 1e-6)) - 1, int(std::floor(end.y() + 1e-6)) - 1);
    return QRect(first, last).translated(-place(control, area, ratio).pixels.topLeft());
}

// Why the caption shown in area of control lost ink, or empty if it kept
// all of it: ink that reaches the edge of room (the part of area clear of
// edges) and is smaller there than the text drawn freely. The text may be
// drawn smaller only where it does not fit in room at its own size.
inline QString cut(QWidget *control, const QRect &area, const QRect &room, const QFont &font,
                   const QString &text, qreal ratio)
{
    const QRect drawn = differing(paint(control, area, ratio, true),
                                  paint(control, area, ratio, false));
    const QRect fits = wholePixels(control, area, room, ratio);
    // The size it is drawn at: its own, or the largest that fits.
    const int wanted = font.pixelSize();
    int size = wanted;
    QSize free = freeInk(font, size, text, ratio);
    while ((free.width() > fits.width() || free.height() > fits.height()) && size > wanted / 2)
        free = freeInk(font, --size, text, ratio);
    // A glyph drawn off the pixel grid may come out a pixel narrower or
    // wider; one cut off is narrower and ends at the edge.
    const bool cutAcross = drawn.width() < free.width()
        && (drawn.left() <= fits.left() || drawn.right() >= fits.right());
    const bool cutDown = drawn.height() < free.height()
        && (drawn.top() <= fits.top() || drawn.bottom() >= fits.bottom());
    if (!free.isEmpty() && drawn.isEmpty())
        return QStringLiteral("no ink");
    if (!cutAcross && !cutDown)
        return {};
    return QStringLiteral("%1x%2 of %3x%4 device pixels at %5 px, room %6x%7")
        .arg(drawn.width()).arg(drawn.height()).arg(free.width()).arg(free.height()).arg(size)
        .arg(fits.width()).arg(fits.height());
}

} // namespace inkCheck
