// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include "NativeWindow.h"

#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

WindowPlacement::WindowPlacement(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

WindowPlacement::~WindowPlacement() = default;

// Where the program may place its window itself: not on Wayland.
bool WindowPlacement::positions() const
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

void WindowPlacement::prepareFirstShow()
{
    QWidget *w = m_window;
    if (native::isX11() || native::isWayland())
        w->winId();
    if (native::isX11()) {
        native::describeAsFixedDialog(w);
        w->windowHandle()->installEventFilter(this);
    }
    if (QWindow *handle = w->windowHandle(); handle && native::isWayland()) {
        // Answered before the request leaves: the compositor would
        // configure a maximized size the fixed window cannot take.
        connect(handle, &QWindow::windowStateChanged, this, [w, handle](Qt::WindowState state) {
            if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
                native::withdrawStateRequest(handle);
                handle->setWindowStates(Qt::WindowNoState);
            } else if (state == Qt::WindowMinimized) {
                // A minimized window cannot be asked back, and a compositor
                // without a task bar offers no way back: a new surface
                // brings the window back at once.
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
    // The frame is known before the window is mapped, so the first frame
    // on screen is already centred.
    const QMargins frame = native::isX11() ? native::requestFrameMargins(w) : frameMargins();
    QRect outer = QRect(QPoint(), w->size()).marginsAdded(frame);
    outer.moveCenter(w->screen()->availableGeometry().center());
    if (native::isX11()) {
        m_normal = QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), w->size());
        w->setGeometry(m_normal);
    } else {
        w->move(outer.topLeft());
    }
}

void WindowPlacement::setClientSize(int width, int height)
{
    QWidget *w = m_window;
    const QSize size(width, height);
    if (!positions() || !w->isVisible() || w->size() == size) {
        w->setFixedSize(size);
        return;
    }
    const QMargins margins = frameMargins();
    const QRect frame = w->geometry().marginsAdded(margins);
    QRect target(frame.topLeft(), size.grownBy(margins));
    const bool opening = height > w->height();
    if (opening) {
        target = fitOnScreen(target, w->screen()->availableGeometry());
        m_lidAt = frame.topLeft();
        m_openedAt = target.topLeft();
        m_hasLid = true;
    } else {
        // Back to where the lid was, unless the user has moved the window
        // since it opened.
        if (m_hasLid && frame.topLeft() == m_openedAt)
            target.moveTopLeft(m_lidAt);
        m_hasLid = false;
    }
    const QRect client(target.topLeft() + QPoint(margins.left(), margins.top()), size);

    native::releaseBackground(w, m_background);
    m_background = 0;
    if (opening) {
        // The pages as they will look, for the server to show in the part
        // that opens before the program has painted it.
        QImage look(size * w->devicePixelRatioF(), QImage::Format_RGB32);
        look.setDevicePixelRatio(w->devicePixelRatioF());
        look.fill(w->palette().color(w->backgroundRole()));
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->geometry() == w->rect()) {
                child->resize(size);
                child->render(&look, child->pos());
            }
        }
        m_background = native::setBackground(w, look);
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

void WindowPlacement::undoImposedState()
{
    QWidget *w = m_window;
    if (!(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    native::keepAbove(w);
    if (positions() && m_normal.isValid())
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
    case QEvent::Move:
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
