// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// What the command line asks for. It is read before any application object
// exists, so that --help and --version answer without a display.
struct CommandLine
{
    enum Action {
        Run,   // open the window
        Print, // --help or --version: output on stdout, exit 0
        Fail,  // a usage error: output on stderr, exit 2
    };
    Action action = Run;
    QString output;
};

// Qt's own options are let through for QApplication to take.
CommandLine parseCommandLine(int argc, char **argv);
