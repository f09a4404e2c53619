#include "Controls.h"

#include "Fonts.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

const QString labelHint = QStringLiteral("文字を選択する。");
const QString groupButtonHint = QStringLiteral("文字グループを選択する。");

// Said for a box with nothing in it, which would otherwise have no name;
// set outright, too, because Qt drops the "&" from a label's own name.
QString accessibleCaption(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral("空欄") : caption;
}

// What a key cell's colour means, for those who cannot see it.
QString markDescription(TColor color)
{
    if (color == markFirst)
        return QStringLiteral("1番目に押すキー");
    if (color == markSecond)
        return QStringLiteral("2番目に押すキー");
    if (color == markThird)
        return QStringLiteral("3番目に押すキー");
    return QStringLiteral("印なし");
}

} // namespace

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

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(QWidget *parent, const QString &name, const QRect &geometry)
    : QFrame(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setAutoFillBackground(true);
    applyPalette();
}

void TPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TPanel::setColor(TColor color)
{
    m_color = color;
    applyPalette();
}

void TPanel::setFontColor(TColor color)
{
    m_fontColor = color;
    applyPalette();
}

void TPanel::setBevelOuter(Bevel bevel, int width)
{
    m_bevelOuter = bevel;
    m_bevelWidth = width;
    update();
}

void TPanel::applyPalette()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(m_color, palette));
    palette.setColor(QPalette::WindowText, toQColor(m_fontColor, palette));
    setPalette(palette);
}

void TPanel::changeEvent(QEvent *event)
{
    // The system colours follow the desktop theme.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyPalette();
    QFrame::changeEvent(event);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBevel(painter, rect(), m_bevelOuter, m_bevelWidth, palette());
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        drawCaption(painter, rect(), m_caption);
    }
}

// ------------------------------------------------------------ CaptionBox

CaptionBox::CaptionBox(QWidget *parent, const QString &name, const QRect &geometry,
                       const QString &caption)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(accessibleCaption(caption));
}

void CaptionBox::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    setAccessibleName(accessibleCaption(caption));
}

void CaptionBox::paintEvent(QPaintEvent *)
{
    // Not QLabel's own drawing: that centres the font's ascent and descent,
    // which in some Japanese faces puts the ink below the box.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    drawCaption(painter, contentsRect(), displayedCaption(text()));
}

void CaptionBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CaptionBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on release, as the toolkit's OnClick is; the mouse grab makes
    // sure the press was on this control too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// ----------------------------------------------------------- TStaticText

TStaticText::TStaticText(QWidget *parent, const QString &name, const QRect &geometry,
                         const QString &caption)
    : CaptionBox(parent, name, geometry, caption)
{
    setContentsMargins(1, 1, 1, 1);
    // The cell paints all of itself; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleDescription(markDescription(m_color));
}

void TStaticText::setColor(TColor color)
{
    // Marks change by the dozen on every click: a repaint is all a new
    // colour needs, where a new palette would cost ten times as much.
    if (color == m_color)
        return;
    m_color = color;
    setAccessibleDescription(markDescription(m_color));
    update();
}

void TStaticText::setBevelInnerLowered(bool lowered)
{
    m_innerLowered = lowered;
    const int margin = lowered ? 2 : 1;
    setContentsMargins(margin, margin, margin, margin);
}

void TStaticText::paintEvent(QPaintEvent *event)
{
    // The face in the cell's colour; the idle one is the theme's button face.
    QPainter(this).fillRect(rect(), toQColor(m_color, palette()));
    CaptionBox::paintEvent(event);
    QPainter painter(this);
    // A key top: light above and left, the hard shadow below and right.
    const QPalette &pal = palette();
    drawEdge(painter, rect(), pal.color(QPalette::Light), pal.color(QPalette::Shadow), 1);
    if (m_innerLowered)
        drawBevel(painter, rect().adjusted(1, 1, -1, -1), Bevel::Lowered, 1, pal);
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent, const QString &name, const QPoint &position,
               const QString &caption)
    : CaptionBox(parent, name, QRect(position, QSize(21, 21)), caption)
{
    setFont(vclFont(Face::PGothic, 21, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(clWhite, palette));
    palette.setColor(QPalette::WindowText, toQColor(clBlue, palette));
    setPalette(palette);
    setToolTip(labelHint);
}

// ---------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &caption)
    : QToolButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setText(caption);
    setFont(vclFont(Face::Gothic, 21));
    setFocusPolicy(Qt::NoFocus);
    setToolTip(groupButtonHint);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    // The style draws the button, the caption is fitted inside its bevel.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    QRect room = rect().adjusted(1, 1, -1, -1);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setPen(palette().color(QPalette::ButtonText));
    drawCaption(painter, room, text());
}

// ---------------------------------------------------------------- TShape

TShape::TShape(QWidget *parent, const QString &name, const QRect &geometry)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pen is one pixel wide, so a one-pixel-high shape is all pen: the
    // grey line between the panels.
    painter.fillRect(rect(), toQColor(clGray, palette()));
    const QRect brush = rect().adjusted(1, 1, -1, -1);
    if (brush.isValid())
        painter.fillRect(brush, toQColor(clBtnFace, palette()));
}
