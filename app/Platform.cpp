// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Platform.h"

#include <cstring>

PlatformEnvironment currentPlatformEnvironment(int argc, char **argv)
{
    PlatformEnvironment env;
    env.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    env.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    env.x11Display = qgetenv("DISPLAY");
    env.sessionType = qgetenv("XDG_SESSION_TYPE");
    // Starts at 1 because argv[0] is the program; "-platform", "--platform" and "-platform=…" each
    // count as the user's choice.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0
            || std::strncmp(argv[i], "-platform=", 10) == 0)
            env.platformArgument = true;
    }
    return env;
}

QByteArray platformOverride(const PlatformEnvironment &env)
{
    // Any QT_QPA_PLATFORM value or -platform argument leaves the choice to Qt.
    if (!env.qpaPlatform.isEmpty() || env.platformArgument)
        return {};
    const bool wayland = !env.waylandDisplay.isEmpty() || env.sessionType == "wayland";
    // Either sign of a Wayland session counts, but xcb only where DISPLAY is set too:
    // WAYLAND_DISPLAY "wayland-0" with DISPLAY ":0" gives "xcb"; without DISPLAY, empty.
    if (wayland && !env.x11Display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

void applyPlatformOverride(int argc, char **argv)
{
    const QByteArray platform = platformOverride(currentPlatformEnvironment(argc, argv));
    // Qt reads this as the application object is made, so this must run first.
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
