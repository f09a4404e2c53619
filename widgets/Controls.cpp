// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Controls.h"

#include "Contrast.h"
#include "Fonts.h"
#include "KeyNavigation.h"
#include "KeyTable.h"

#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <cmath>

namespace {

// Looked up once: every group click sets them anew on every label, and the
// language stays for the run.
const QString &labelHint()
{
    //: The tool tip of a character label.
    static const QString hint = TLabel::tr("Select a character.");
    return hint;
}

// Said for a character label before any group is picked.
const QString &placeholderName()
{
    //: The name of a character label that shows no character yet.
    static const QString name = TLabel::tr("No character");
    return name;
}
const QString &placeholderHint()
{
    static const QString hint = TLabel::tr("Select a character group first.");
    return hint;
}

} // namespace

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
    if (m_captionSpoken)
        setAccessibleDescription(caption);
}

void TPanel::setCaptionSpoken(bool spoken)
{
    m_captionSpoken = spoken;
    setAccessibleDescription(spoken ? m_caption : QString());
}

void TPanel::setColor(TColor color)
{
    m_color = color;
    applyPalette();
}

void TPanel::setFontColor(TColor color)
{
    // The caption's alone: the controls on the panel keep their own text
    // colour, as the layout gives them their own font.
    m_fontColor = color;
    update();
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
        painter.setPen(toQColor(m_fontColor, palette()));
        drawCaption(painter, rect(), m_caption);
    }
}

// ------------------------------------------------------------ CaptionBox

CaptionBox::CaptionBox(QWidget *parent, const QString &name, const QRect &geometry,
                       const QString &caption)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setText(caption);
    // Text on the window's face, not a button's; the keyboard reaches only
    // the boxes that ask for it.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::NoFocus);
}

QString CaptionBox::accessibleCaptionName() const
{
    return spokenCaption(text());
}

void CaptionBox::setCaption(const QString &caption)
{
    // The new text tells a screen reader of the new name, once.
    if (caption != text())
        setText(caption);
}

bool CaptionBox::event(QEvent *event)
{
    const bool handled = QAbstractButton::event(event);
    // The style polishes buttons to repaint as the mouse comes and goes, as
    // the widget is first shown and again on a new style; a caption box
    // looks the same under the mouse.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_Hover, false);
    return handled;
}

void CaptionBox::keyPressEvent(QKeyEvent *event)
{
    const bool press = keyRole(event->key()) == KeyRole::Press;
    if (press && (focusPolicy() & Qt::TabFocus) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    // Not the button's own: that moves the focus by the arrows.
    QWidget::keyPressEvent(event);
}

void CaptionBox::paintEvent(QPaintEvent *)
{
    // Centred by its ink, not by the font's ascent and descent, which in
    // some Japanese faces puts the ink below the box.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    drawCaption(painter, contentsRect(), displayedCaption(text()));
}

// ----------------------------------------------------------- TStaticText

TStaticText::TStaticText(QWidget *parent, const QString &name, const QRect &geometry,
                         const QString &caption)
    : CaptionBox(parent, name, geometry, caption)
{
    setContentsMargins(1, 1, 1, 1);
    setAccessibleDescription(markDescription(m_color));
}

bool TStaticText::event(QEvent *event)
{
    const bool handled = CaptionBox::event(event);
    // The cell paints all of itself, so the window's repaints need not paint
    // what is behind it. Set again after each polish: Fusion's takes it off
    // buttons.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void TStaticText::setColor(TColor color)
{
    // Marks change by the dozen on every click: a repaint is all a new
    // colour needs, where a new palette would cost ten times as much.
    setMarks(color, markNone);
}

void TStaticText::setMarks(TColor color, TColor repeat)
{
    if (color == m_color && repeat == m_repeat)
        return;
    m_color = color;
    m_repeat = repeat;
    describeMarks();
    update();
}

void TStaticText::setRepeatColor(TColor color)
{
    setMarks(m_color, color);
}

void TStaticText::describeMarks()
{
    const QString described = m_repeat == markNone
        ? markDescription(m_color)
        //: A key pressed twice: %1 and %2 say when.
        : tr("%1, %2").arg(markDescription(m_color), markDescription(m_repeat));
    if (accessibleDescription() != described)
        setAccessibleDescription(described);
}

void TStaticText::setBevelInnerLowered(bool lowered)
{
    m_innerLowered = lowered;
    const int margin = lowered ? 2 : 1;
    setContentsMargins(margin, margin, margin, margin);
}

void TStaticText::setWrong(bool wrong)
{
    if (wrong == m_wrong)
        return;
    m_wrong = wrong;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString TStaticText::accessibleCaptionName() const
{
    const QString name = CaptionBox::accessibleCaptionName();
    //: The name of a key just pressed that the step followed cannot
    //: take; %1 is the key's caption.
    return m_wrong ? tr("%1, wrong key").arg(name) : name;
}

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    if (m_wrong) {
        // Its own face, hatched and framed in dark red: told apart from
        // every mark by its lines as well as by its colour.
        const QColor ink = toQColor(wrongInk, pal);
        painter.fillRect(rect(), toQColor(markWrong, pal));
        painter.save();
        painter.setClipRect(rect().adjusted(2, 2, -2, -2));
        painter.setPen(QPen(ink, 1));
        for (int x = -height(); x < width(); x += 6)
            painter.drawLine(x, height(), x + height(), 0);
        painter.restore();
        drawEdge(painter, rect(), ink, ink, 2);
        painter.setPen(captionInk(markWrong, pal));
        drawCaption(painter, contentsRect(), displayedCaption(text()));
        return;
    }
    // The face in the cell's colour; the idle one is the theme's button face.
    const QColor face = toQColor(m_color, pal);
    painter.fillRect(rect(), face);
    const QColor behind = parentBackground(this);
    // Focus recolours the edge band rather than adding a ring: the band is
    // all the room the caption leaves.
    const QColor focus = showsFocusRing(this) ? focusInk(pal, {face}, behind) : QColor();
    if (const int again = markOrder(m_repeat)) {
        // Pressed twice: the second press's colour fills the lower right
        // half, and each press's cue frames the sides of its half.
        const QRect r = rect();
        const QPoint corner[] = {r.topRight() + QPoint(1, 0), r.bottomRight() + QPoint(1, 1),
                                 r.bottomLeft() + QPoint(0, 1)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_repeat, pal));
        painter.drawPolygon(corner, 3);
        drawTwiceCue(painter, r, markOrder(m_color), again,
                     focus.isValid() ? focus : QColor::fromRgb(cueInk));
    } else if (const int order = markOrder(m_color)) {
        // The cue takes the edge's place; a home key's inner edge moves in
        // beside it.
        drawOrderCue(painter, rect(), order, focus.isValid() ? focus : QColor::fromRgb(cueInk));
        if (m_innerLowered)
            drawBevel(painter, rect().adjusted(cueWidth, cueWidth, -cueWidth, -cueWidth),
                      Bevel::Lowered, 1, pal);
    } else {
        drawKeyEdge(painter, rect(), pal, behind);
        if (m_innerLowered)
            drawBevel(painter, rect().adjusted(1, 1, -1, -1), Bevel::Lowered, 1, pal);
        if (focus.isValid())
            drawEdge(painter, rect(), focus, focus, 1);
    }
    // The caption last: nothing the key says about itself hides its ink.
    painter.setPen(captionInk(m_color, pal));
    drawCaption(painter, contentsRect(), displayedCaption(text()));
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget *parent, const QString &name, const QPoint &position,
               const QString &caption)
    : CaptionBox(parent, name, QRect(position, QSize(21, 21)), caption)
{
    setFont(layoutFont(Face::PGothic, 21, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(clWhite, palette));
    palette.setColor(QPalette::WindowText, toQColor(clBlue, palette));
    setPalette(palette);
    setToolTip(labelHint());
    setFocusPolicy(Qt::TabFocus);
    m_placeholder = caption;
    nameCaption();
}

void TLabel::setCaption(const QString &caption)
{
    const bool changed = caption != this->caption();
    CaptionBox::setCaption(caption);
    // What the label said of the last character is no longer so.
    if (changed) {
        nameCaption();
        fitFace();
    }
}

void TLabel::fitFace()
{
    const QFontMetrics metrics(layoutFont(Face::PGothic, 21, true));
    const QString text = caption();
    bool inFace = true;
    for (qsizetype i = 0; i < text.size() && inFace; ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Joiners and variation selectors are drawn by the face of what
        // they join.
        const QChar::Category category = QChar::category(code);
        if (category != QChar::Other_Format && category != QChar::Mark_NonSpacing)
            inFace = metrics.inFontUcs4(code);
    }
    const QFont::StyleStrategy strategy = inFace ? QFont::NoFontMerging : QFont::PreferDefault;
    if (font().styleStrategy() == strategy)
        return;
    QFont merged = font();
    merged.setStyleStrategy(strategy);
    setFont(merged);
}

void TLabel::setInFocusedStep(bool inStep)
{
    if (inStep == m_inStep)
        return;
    m_inStep = inStep;
    update();
}

QString TLabel::accessibleCaptionName() const
{
    return caption() == m_placeholder ? placeholderName() : CaptionBox::accessibleCaptionName();
}

void TLabel::nameCaption()
{
    // A character's description is its hint's, set with it.
    if (caption() == m_placeholder && accessibleDescription() != placeholderHint())
        setAccessibleDescription(placeholderHint());
}

void TLabel::paintEvent(QPaintEvent *event)
{
    CaptionBox::paintEvent(event);
    if (showsFocusRing(this) || (m_inStep && window()->testAttribute(Qt::WA_KeyboardFocusChange))) {
        QPainter painter(this);
        drawFocusRing(painter, rect(), palette(), {palette().color(QPalette::Window)},
                      parentBackground(this));
    }
}

void TLabel::setNoKeyHint(const QString &sentence, const QString &stepHint, bool describe)
{
    // Every group click comes here for every label: change only what differs.
    m_noKey = !sentence.isEmpty();
    const QString &hint = m_noKey ? sentence : !stepHint.isEmpty() ? stepHint : labelHint();
    if (toolTip() != hint)
        setToolTip(hint);
    if (describe && accessibleDescription() != sentence)
        setAccessibleDescription(sentence);
}

// ---------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &caption)
    : QToolButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setText(caption);
    setFont(layoutFont(Face::Gothic, 21));
    setFocusPolicy(Qt::TabFocus);
    //: The tool tip of a group button.
    setToolTip(tr("Select a character group."));
}

void TSpeedButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own; Enter picks the group too.
    if (keyRole(event->key()) == KeyRole::Press && event->key() != Qt::Key_Space
        && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    // The style draws the button, the caption is fitted inside its bevel. The
    // style's own focus frame has what contrast the style gives it; ours is
    // drawn to stand out from the face and from what is around the button.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    QRect room = rect().adjusted(1, 1, -1, -1);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QPalette &pal = palette();
    painter.setPen(pal.color(QPalette::ButtonText));
    if (isCheckable()) {
        // A button that stays down has a lamp before its caption, lit
        // while down: the state told by its shape as well as the bevel.
        const int d = 6;
        const QRectF lamp(room.left() + 4 + 0.5, room.center().y() - d / 2 + 0.5, d, d);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(isChecked() ? pal.color(QPalette::ButtonText) : QColor(Qt::transparent));
        painter.drawEllipse(lamp);
        painter.restore();
        room.setLeft(int(lamp.right()) + 1);
    }
    drawCaption(painter, room, text());
    if (showsFocusRing(this)) {
        // Inside the ring is the style's face, read back from a picture of
        // it: not every style paints it in the palette's colours (Windows'
        // themes draw their own).
        const qreal ratio = devicePixelRatioF();
        QImage face(QSize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio))),
                    QImage::Format_RGB32);
        face.setDevicePixelRatio(ratio);
        face.fill(parentBackground(this));
        {
            QPainter facePainter(&face);
            style()->drawComplexControl(QStyle::CC_ToolButton, &option, &facePainter, this);
        }
        drawFocusRing(painter, rect(), pal, colorsInsideRing(face, 2), parentBackground(this), 2);
    }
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
