// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Controls.h"

#include "Contrast.h"
#include "Fonts.h"

#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

const QString labelHint = QStringLiteral("文字を選択する。");
const QString groupButtonHint = QStringLiteral("文字グループを選択する。");

// Said for a box with nothing in it, which would otherwise have no name.
const QString emptyName = QStringLiteral("空欄");
// Said for a character label before any group is picked.
const QString placeholderName = QStringLiteral("文字なし");
const QString placeholderHint = QStringLiteral("先に文字グループを選択する。");

// A control to press: a box the keyboard can reach, a group button.
template <typename Control>
class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(Control *control)
        : QAccessibleWidget(control, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString said = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && said.isEmpty()) {
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget()))
                return button->text();
        }
        return said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget()))
            s.pressed = button->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Control *>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *controlAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A plain widget as a dialog window is a filler to a screen reader,
    // which then never takes it for the active window and keeps quiet.
    // Asked first with the window's own class, before Qt's factory.
    if (className == QLatin1String(object->metaObject()->className()) && widget->isWindow()
        && widget->windowType() == Qt::Dialog)
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    // A page of the tab control.
    if (className == u"TTabSheet")
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // A panel is a pane within the window; taken for a frame, it would be
    // a window of its own, and a screen reader's review would stop at it.
    if (className == u"TPanel")
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == u"TShape")
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (className == u"Announcer")
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == u"TSpeedButton")
        return new PressableAccessible<TSpeedButton>(static_cast<TSpeedButton *>(widget));
    if (className == u"CaptionBox") {
        auto *box = static_cast<CaptionBox *>(widget);
        if (box->focusPolicy() & Qt::TabFocus)
            return new PressableAccessible<CaptionBox>(box);
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    }
    return nullptr;
}

void installControlAccessible()
{
    QAccessible::installFactory(controlAccessible);
}
Q_CONSTRUCTOR_FUNCTION(installControlAccessible)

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
    : QLabel(caption, parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(spokenCaption(caption));
}

// Set outright, too, because Qt drops the "&" from a label's own name. The
// Japanese faces draw the backslash as the yen sign, and so do the keys.
QString CaptionBox::spokenCaption(const QString &caption)
{
    if (caption.isEmpty())
        return emptyName;
    if (caption == u"\\")
        return QStringLiteral("¥");
    return caption;
}

void CaptionBox::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    setAccessibleName(spokenCaption(caption));
}

void CaptionBox::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter;
    if (press && (focusPolicy() & Qt::TabFocus) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CaptionBox::paintEvent(QPaintEvent *)
{
    // Not QLabel's own drawing: that centres the font's ascent and descent,
    // which in some Japanese faces puts the ink below the box.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    drawCaption(painter, contentsRect(), displayedCaption(text()));
}

// QLabel builds a text document, in the application's default face, behind
// every label that can take the focus, from its polish and its focus-in
// events: for selecting text, which a caption box does not offer. Its own
// painting needs none of that.
bool CaptionBox::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        return QFrame::event(event);
    return QLabel::event(event);
}

void CaptionBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
}

void CaptionBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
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

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    // The face in the cell's colour; the idle one is the theme's button face.
    const QColor face = toQColor(m_color, pal);
    painter.fillRect(rect(), face);
    const QColor behind = parentBackground(this);
    // Focus recolours the edge band rather than adding a ring: the band is
    // all the room the caption leaves.
    const QColor focus = showsFocusRing(this) ? focusInk(pal, {face}, behind) : QColor();
    if (const int order = markOrder(m_color)) {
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
    setFont(vclFont(Face::PGothic, 21, true));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(clWhite, palette));
    palette.setColor(QPalette::WindowText, toQColor(clBlue, palette));
    setPalette(palette);
    setToolTip(labelHint);
    setFocusPolicy(Qt::TabFocus);
    m_placeholder = caption;
    nameCaption();
}

void TLabel::setCaption(const QString &caption)
{
    const bool changed = caption != this->caption();
    CaptionBox::setCaption(caption);
    // What the label said of the last character is no longer so.
    if (changed)
        nameCaption();
}

void TLabel::nameCaption()
{
    const bool placeholder = caption() == m_placeholder;
    if (placeholder)
        setAccessibleName(placeholderName);
    setAccessibleDescription(placeholder ? placeholderHint : QString());
}

void TLabel::paintEvent(QPaintEvent *event)
{
    CaptionBox::paintEvent(event);
    if (showsFocusRing(this)) {
        QPainter painter(this);
        drawFocusRing(painter, rect(), palette(), {palette().color(QPalette::Window)},
                      parentBackground(this));
    }
}

QString TLabel::noKeyHint() const
{
    return toolTip() == labelHint ? QString() : toolTip();
}

void TLabel::setNoKeyHint(const QString &sentence)
{
    // Every group click comes here for every label: change only what differs.
    const QString &hint = sentence.isEmpty() ? labelHint : sentence;
    if (toolTip() != hint)
        setToolTip(hint);
    if (accessibleDescription() != sentence)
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
    setFont(vclFont(Face::Gothic, 21));
    setFocusPolicy(Qt::TabFocus);
    setToolTip(groupButtonHint);
}

void TSpeedButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own; Enter picks the group too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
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
    drawCaption(painter, room, text());
    if (showsFocusRing(this)) {
        // Inside the ring the style draws its face and a line along the
        // edge up to a shade lighter than Light.
        drawFocusRing(painter, rect(), pal,
                      {pal.color(QPalette::Button), pal.color(QPalette::Light).lighter(125)},
                      parentBackground(this), 2);
    }
}

// ------------------------------------------------------------- Announcer

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::say(QWidget *control, const QString &line)
{
    if (!QAccessible::isActive() || !control)
        return;
    QWidget *window = control->window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->hide();
    announcer->setAccessibleName(line);
    announcer->show();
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
