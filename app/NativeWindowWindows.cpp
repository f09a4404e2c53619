// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
// Windows: Qt tells the window manager all there is to say; the X11 and
// Wayland requests have nothing to do here.
#include "NativeWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace native {

bool isX11()
{
    return false;
}

bool isWayland()
{
    return false;
}

bool isWindows()
{
    return QGuiApplication::platformName() == u"windows";
}

Qt::WindowFlags dialogFlags()
{
    // Without the fixed dialog frame a fixed-size window keeps its sizing
    // border.
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
}

void describeAsFixedDialog(QWidget *)
{
}

QMargins requestFrameMargins(QWidget *, qreal, std::function<void(QMargins)>)
{
    return {};
}

QMargins frameExtents(QWidget *)
{
    return {};
}

QRect visiblePart(const QScreen *screen)
{
    return screen->geometry();
}

void watchRootSize(QObject *, std::function<void()>)
{
}

quint32 setBackground(QWidget *, const QImage &)
{
    return 0;
}

void releaseBackground(QWidget *, quint32)
{
}

void keepAbove(QWidget *)
{
}

void withdrawStateRequest(QWindow *)
{
}

void settleFrames(QWidget *)
{
}

} // namespace native
