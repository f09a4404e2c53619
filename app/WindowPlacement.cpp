// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include "NativeWindow.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect fitOnScreen(QRect frame, const QRect &available)
{
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    return frame;
}

QRect centredOn(const QSize &frame, const QRect &area)
{
    QRect centred(QPoint(), frame);
    centred.moveCenter(area.center());
    return fitOnScreen(centred, area);
}

int nearestArea(const QRect &frame, const QList<QRect> &areas)
{
    int nearest = -1;
    qint64 nearestDistance = 0;
    qint64 nearestCover = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const QRect &area = areas[i];
        if (area.isEmpty())
            continue;
        const qint64 dx = std::max({0, area.left() - frame.right(), frame.left() - area.right()});
        const qint64 dy = std::max({0, area.top() - frame.bottom(), frame.top() - area.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        const QRect covered = frame & area;
        const qint64 cover = qint64(covered.width()) * covered.height();
        if (nearest < 0 || distance < nearestDistance || (distance == nearestDistance && cover > nearestCover)) {
            nearest = i;
            nearestDistance = distance;
            nearestCover = cover;
        }
    }
    return nearest;
}

QRect inProportion(const QRect &frame, const QRect &from, const QRect &to, const QSize &size)
{
    // Along one axis: the frame's offset as a share of the room it had.
    const auto place = [](int at, int length, int fromStart, int fromLength, int toStart, int toLength,
                          int newLength) {
        const int fromRoom = fromLength - length;
        const int toRoom = toLength - newLength;
        if (toRoom <= 0)
            return toStart;
        const double share = fromRoom > 0 ? std::clamp(double(at - fromStart) / fromRoom, 0.0, 1.0) : 0.5;
        return toStart + int(share * toRoom + 0.5);
    };
    return QRect(QPoint(place(frame.x(), frame.width(), from.x(), from.width(), to.x(), to.width(), size.width()),
                        place(frame.y(), frame.height(), from.y(), from.height(), to.y(), to.height(),
                              size.height())),
                 size);
}

QRect keptInReach(const QRect &frame, const QRect &grip, const QList<QRect> &areas, const Standing &before)
{
    QRegion unreached(grip);
    for (const QRect &area : areas)
        unreached -= area;
    const int nearest = nearestArea(frame, areas);
    if (unreached.isEmpty() || nearest < 0)
        return frame;
    const QRect &to = areas[nearest];
    if (before.area.isEmpty())
        return inProportion(frame, to, to, frame.size());
    return inProportion(before.frame, before.area, to, frame.size());
}

namespace {

// How long the window stands still after monitors change before it is
// looked at, in milliseconds.
constexpr int settleTime = 100;

} // namespace

WindowPlacement::WindowPlacement(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_monitorsChanged(new QTimer(this))
{
    window->installEventFilter(this);
    if (!mayPlaceWindow())
        return;
    // Qt tells of a monitor in several signals, and the window manager may
    // follow with a new work area and moves of its own, some of them through
    // places the window only passes: the window is looked at once it has
    // stood still for a moment.
    m_monitorsChanged->setSingleShot(true);
    m_monitorsChanged->setInterval(settleTime);
    connect(m_monitorsChanged, &QTimer::timeout, this, &WindowPlacement::keepInReach);
    m_areas = availableAreas();
    const auto watch = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, &WindowPlacement::areasChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowPlacement::areasChanged);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    // A monitor added moves nothing: only the areas it brings are watched.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen *screen) {
        watch(screen);
        m_areas = availableAreas();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &WindowPlacement::monitorsChanging);
    native::watchRootSize(this, [this] { monitorsChanging(); });
}

WindowPlacement::~WindowPlacement() = default;

// Whether the program may place its window itself: not on Wayland.
bool WindowPlacement::mayPlaceWindow() const
{
    return !native::isWayland();
}

// Asked of the window each time: the widget's own copy is refreshed only
// when the window moves, and a frame that comes back after full screen can
// arrive without a move.
QMargins WindowPlacement::frameMargins() const
{
    const QWindow *handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Each monitor's available area, as much of it as can be seen.
QList<QRect> WindowPlacement::availableAreas() const
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry() & native::visiblePart(screen);
        if (!area.isEmpty())
            areas << area;
    }
    return areas;
}

// The frame at the window's fixed size, which Qt may have scaled for a
// monitor it moved the window to.
QRect WindowPlacement::currentFrame() const
{
    const QMargins margins = frameMargins();
    const QWindow *handle = m_window->windowHandle();
    const QPoint client = handle ? handle->geometry().topLeft() : m_window->geometry().topLeft();
    return QRect(client - QPoint(margins.left(), margins.top()), m_window->minimumSize().grownBy(margins));
}

// The window manager draws the frame as many of the server's pixels wide
// on every monitor.
QMargins WindowPlacement::marginsOn(const QScreen *screen) const
{
    const QMargins now = frameMargins();
    if (!screen || screen->devicePixelRatio() == m_window->devicePixelRatioF())
        return now;
    QMargins pixels = native::frameExtents(m_window);
    if (pixels.isNull())
        pixels = now * m_window->devicePixelRatioF();
    const qreal ratio = screen->devicePixelRatio();
    const auto on = [ratio](int margin) { return qRound(margin / ratio); };
    return QMargins(on(pixels.left()), on(pixels.top()), on(pixels.right()), on(pixels.bottom()));
}

QRect WindowPlacement::gripOf(const QRect &frame) const
{
    const QMargins margins = frameMargins();
    return QRect(frame.topLeft() + QPoint(margins.left(), margins.top()),
                 m_grip.isEmpty() ? m_window->minimumSize() : m_grip);
}

// Where the window stands is read as the first news of a change comes, on
// the monitors as they were: the window manager follows with moves of its
// own, and Qt with a monitor and a scale of its choosing.
void WindowPlacement::monitorsChanging()
{
    if (!m_changing) {
        m_changing = true;
        const QRect frame = currentFrame();
        if (!m_areas.isEmpty() && keptInReach(frame, gripOf(frame), m_areas, {}) == frame)
            m_standing = {frame, m_areas[nearestArea(frame, m_areas)]};
    }
    m_monitorsChanged->start();
}

// Qt's news of a monitor's area, given once Qt has it. News that only adds
// room, as a monitor plugged in brings, moves nothing: the areas are taken
// as they are, and where the user then puts the window is where it stands.
// A busy machine may bring it well after the monitor came.
void WindowPlacement::areasChanged()
{
    const QList<QRect> areas = availableAreas();
    if (!m_changing) {
        QRegion lost;
        for (const QRect &area : std::as_const(m_areas))
            lost += area;
        for (const QRect &area : areas)
            lost -= area;
        if (lost.isEmpty()) {
            m_areas = areas;
            return;
        }
    }
    monitorsChanging();
}

void WindowPlacement::setGrip(const QSize &grip)
{
    m_grip = grip;
}

void WindowPlacement::keepInReach()
{
    QWidget *w = m_window;
    QWindow *handle = w->windowHandle();
    const QList<QRect> areas = availableAreas();
    m_areas = areas;
    m_changing = false;
    if (!handle || !w->isVisible() || w->windowState() != Qt::WindowNoState
        || w->minimumSize() != w->maximumSize())
        return;
    const QMargins margins = frameMargins();
    const QSize size = w->minimumSize();
    const QRect frame = currentFrame();
    QRect target = keptInReach(frame, gripOf(frame), areas, m_standing);
    const bool moves = target != frame;
    QMargins there = margins;
    if (moves) {
        // The frame as the window manager draws it on the monitor the
        // window goes to, which may have another scale.
        const QRect to = areas[nearestArea(target, areas)];
        there = marginsOn(QGuiApplication::screenAt(to.center()));
        target = fitOnScreen(QRect(target.topLeft(), size.grownBy(there)), to);
        if (m_hasLid) {
            // Folding returns to where the lid was, brought along the same way.
            const QSize lid = m_lid.marginsRemoved(m_lidMargins).size().grownBy(there);
            m_lid = inProportion(m_lid, m_standing.area.isEmpty() ? to : m_standing.area, to, lid);
            m_lidMargins = there;
            m_openedAt = target.topLeft();
        }
    }
    // One request for place and size: a window Qt scaled for another
    // monitor takes its own size back there, where it stands. Asked of the
    // window itself, as the widget may not have heard of Qt's scaling yet
    // and would keep the scaled size.
    if (moves || handle->size() != size) {
        m_normal = QRect(target.topLeft() + QPoint(there.left(), there.top()), size);
        handle->setGeometry(m_normal);
    } else if (w->size() != size) {
        // The widget alone kept a size Qt gave the window on its way.
        w->resize(size);
    }
}

void WindowPlacement::prepareFirstShow()
{
    QScreen *screen = openingScreen();
    const QRect area = openingArea(screen);
    describeToPlatform();
    followScreenChanges();
    if (native::isWayland())
        answerWaylandStates();
    centre(screen, area);
}

// Opens where the user is, as the desktop's own new windows do, at that
// monitor's scale. Where the program may not place its window the pointer
// is not known either.
QScreen *WindowPlacement::openingScreen() const
{
    if (mayPlaceWindow()) {
        if (QScreen *pointer = QGuiApplication::screenAt(QCursor::pos()))
            return pointer;
    }
    return m_window->screen();
}

// As much of the monitor's available area as can be seen, where the
// program places its window.
QRect WindowPlacement::openingArea(QScreen *screen) const
{
    const QRect available = screen->availableGeometry();
    if (!mayPlaceWindow())
        return available;
    const QRect visible = available & native::visiblePart(screen);
    return visible.isEmpty() ? available : visible;
}

// The native window made and told what it is. On Windows the frame is
// known once the native window exists: the frame, not the client area, is
// what is centred.
void WindowPlacement::describeToPlatform()
{
    QWidget *w = m_window;
    if (native::isX11() || native::isWayland() || native::isWindows())
        w->winId();
    if (native::isX11()) {
        native::describeAsFixedDialog(w);
        w->windowHandle()->installEventFilter(this);
    }
}

// Moved to a monitor of another scale, by the user or by Qt when its
// monitor went.
void WindowPlacement::followScreenChanges()
{
    if (QWindow *handle = m_window->windowHandle(); handle && mayPlaceWindow())
        connect(handle, &QWindow::screenChanged, m_monitorsChanged, qOverload<>(&QTimer::start));
}

// A state the compositor is asked for, answered before the request leaves:
// it would configure a maximized size the fixed window cannot take.
void WindowPlacement::answerWaylandStates()
{
    QWidget *w = m_window;
    QWindow *handle = w->windowHandle();
    if (!handle)
        return;
    connect(handle, &QWindow::windowStateChanged, this, [w, handle](Qt::WindowState state) {
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
            native::withdrawStateRequest(handle);
            handle->setWindowStates(Qt::WindowNoState);
        } else if (state == Qt::WindowMinimized) {
            // A minimized window cannot be asked back, and a compositor
            // without a task bar offers no way back: a new surface brings
            // the window back at once.
            QMetaObject::invokeMethod(
                w,
                [w, handle] {
                    w->hide();
                    handle->setWindowStates(Qt::WindowNoState);
                    w->show();
                },
                Qt::QueuedConnection);
        }
    });
}

// The frame is known before the window is mapped, so the first frame on
// screen is already centred. A window manager too busy to answer at once
// manages the window late as well: it is centred again with the frame it
// is given, before the user could have moved it.
void WindowPlacement::centre(QScreen *screen, const QRect &area)
{
    QWidget *w = m_window;
    if (!native::isX11()) {
        w->move(centredOn(w->size().grownBy(frameMargins()), area).topLeft());
        return;
    }
    const QMargins frame =
        native::requestFrameMargins(w, screen->devicePixelRatio(), [this, w, area](const QMargins &late) {
            if (w->windowState() == Qt::WindowNoState)
                centreWithFrame(area, late);
        });
    centreWithFrame(area, frame);
}

// At the fixed size: a late answer can find the window at a size Qt scaled
// for the monitor it left.
void WindowPlacement::centreWithFrame(const QRect &area, const QMargins &frame)
{
    const QSize size = m_window->minimumSize();
    const QRect outer = centredOn(size.grownBy(frame), area);
    m_normal = QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size);
    m_window->setGeometry(m_normal);
}

void WindowPlacement::setClientSize(int width, int height)
{
    QWidget *w = m_window;
    const QSize size(width, height);
    if (!mayPlaceWindow() || !w->isVisible() || w->size() == size) {
        w->setFixedSize(size);
        return;
    }
    const QMargins margins = frameMargins();
    const QRect frame = w->geometry().marginsAdded(margins);
    const bool opening = height > w->height();
    const QRect target = opening ? openedFrame(frame, margins, size) : foldedFrame(frame, margins, size);
    const QRect client(target.topLeft() + QPoint(margins.left(), margins.top()), size);

    native::releaseBackground(w, m_background);
    m_background = 0;
    if (opening) {
        m_background = native::setBackground(w, pagesAt(size));
        // One request for place and size: the window never shows at the
        // bottom edge at full height.
        w->setMaximumSize(size);
        w->setGeometry(client);
        w->setMinimumSize(size);
    } else {
        w->setMinimumSize(size);
        w->setGeometry(client);
        w->setMaximumSize(size);
    }
    m_normal = client;
}

// Opening keeps the frame's top left where it stays on its monitor, and
// the folded frame as the lid to fold back to.
QRect WindowPlacement::openedFrame(const QRect &frame, const QMargins &margins, const QSize &size)
{
    const QList<QRect> areas = availableAreas();
    const int on = nearestArea(frame, areas);
    const QRect target = fitOnScreen(QRect(frame.topLeft(), size.grownBy(margins)),
                                     on < 0 ? m_window->screen()->availableGeometry() : areas[on]);
    m_lid = frame;
    m_lidMargins = margins;
    m_openedAt = target.topLeft();
    m_hasLid = true;
    return target;
}

// Back to where the lid was, unless the user has moved the window since it
// opened.
QRect WindowPlacement::foldedFrame(const QRect &frame, const QMargins &margins, const QSize &size)
{
    QRect target(frame.topLeft(), size.grownBy(margins));
    if (m_hasLid && frame.topLeft() == m_openedAt)
        target.moveTopLeft(m_lid.topLeft());
    m_hasLid = false;
    return target;
}

// The pages as they will look at the open size, for the server to show in
// the part that opens before the program has painted it. The pages that
// fill the window are laid out at that size on the way.
QImage WindowPlacement::pagesAt(const QSize &size) const
{
    QWidget *w = m_window;
    QImage look(size * w->devicePixelRatioF(), QImage::Format_RGB32);
    look.setDevicePixelRatio(w->devicePixelRatioF());
    look.fill(w->palette().color(w->backgroundRole()));
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->geometry() == w->rect()) {
            child->resize(size);
            child->render(&look, child->pos());
        }
    }
    return look;
}

void WindowPlacement::undoImposedState()
{
    QWidget *w = m_window;
    if (!(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    native::keepAbove(w);
    if (mayPlaceWindow() && m_normal.isValid())
        w->setGeometry(m_normal);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = m_window->windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && m_background
        && handle->size() == m_window->size()) {
        // Painted at its new size from here on: the server's copy of the
        // pages is no longer needed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                native::releaseBackground(m_window, m_background);
                m_background = 0;
            },
            Qt::QueuedConnection);
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            QMetaObject::invokeMethod(this, &WindowPlacement::undoImposedState, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        if (m_monitorsChanged->isActive())
            m_monitorsChanged->start();
        break;
    case QEvent::Move:
        if (m_monitorsChanged->isActive())
            m_monitorsChanged->start();
        // The user's own moves, at the fixed size and in no special state.
        if (handle && m_window->windowState() == Qt::WindowNoState
            && handle->size() == m_window->minimumSize() && m_window->minimumSize() == m_window->maximumSize())
            m_normal = m_window->geometry();
        break;
    default:
        break;
    }
    return false;
}
