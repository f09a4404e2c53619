// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "Platform.h"

// Windows has the one platform plugin, and Wine passes a Linux session's
// environment on: nothing to choose, nothing to read.
void applyPlatformOverride(int, char **)
{
}
