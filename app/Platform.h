// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// Sets the platform override below for this run, before the application
// object exists. Does nothing where there is only one platform.
void applyPlatformOverride(int argc, char **argv);

// How the program was started, as far as the choice of windowing platform
// goes.
struct PlatformEnvironment
{
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display;     // DISPLAY, set where XWayland runs
    QByteArray sessionType;    // XDG_SESSION_TYPE
    bool platformArgument = false; // -platform on the command line
};

PlatformEnvironment currentPlatformEnvironment(int argc, char **argv);

// The platform to ask Qt for, or empty to leave the choice to Qt. Wayland
// has no way for a window to stay above others, so in a Wayland session the
// window goes through XWayland where it can; the user's own choice wins.
QByteArray platformOverride(const PlatformEnvironment &env);
