// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <Qt>

#include <functional>

class QImage;
class QObject;
class QScreen;
class QWidget;
class QWindow;

// What Qt does not say to the window manager or compositor for us. Each
// call does nothing on a platform it does not concern.
namespace native {

bool isX11();
bool isWayland();
bool isWindows();

// The window type of a fixed-size dialog here: on X11 a plain window typed
// as a dialog by hand (Qt makes every X11 dialog transient for its own
// unmapped leader window); on Windows a dialog with the fixed frame that
// cannot be resized.
Qt::WindowFlags dialogFlags();

// X11: a fixed-size dialog that can be moved and closed, nothing more, and
// not transient for any window.
void describeAsFixedDialog(QWidget *window);

// X11: the frame the window manager will put around the unmapped window,
// asked for before mapping, at the scale of the monitor it is to open on;
// empty where no window manager answers in time. One that answers later
// has its answer passed to `late`, once, while the window lives.
QMargins requestFrameMargins(QWidget *window, qreal ratio, std::function<void(QMargins)> late);

// X11: the frame the window manager has put around the window, in the
// server's pixels; empty where it has put none.
QMargins frameExtents(QWidget *window);

// X11: the server fills newly exposed parts of the window with `image`
// until the program paints; returns the pixmap to release later.
quint32 setBackground(QWidget *window, const QImage &image);
void releaseBackground(QWidget *window, quint32 pixmap);

// X11: asks again to stay above others, which some window managers drop
// with full screen.
void keepAbove(QWidget *window);

// X11: the part of the screen that lies on the root window, in the screen's
// own coordinates: a monitor stays listed when the root window is made
// smaller than it. The whole screen elsewhere.
QRect visiblePart(const QScreen *screen);

// X11: calls `changed` each time the root window changes size, which Qt does
// not report while the monitors stay as they were; for as long as `owner`
// lives.
void watchRootSize(QObject *owner, std::function<void()> changed);

// Wayland: takes back a maximize or full-screen request not yet answered,
// so the compositor never configures a size the window cannot take.
void withdrawStateRequest(QWindow *window);

// Wayland: waits, a second at most, until the compositor has
// answered every frame of a window about to hide, so that hiding it races
// nothing of Qt's.
void settleFrames(QWidget *window);

} // namespace native
