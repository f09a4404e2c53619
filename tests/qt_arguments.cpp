// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// What QApplication leaves of the arguments it is given, one a line: the
// command-line suite checks that Qt takes every option of its own that the
// program lets through.

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
