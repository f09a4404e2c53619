// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"
#include "Fonts.h"
#include "Language.h"
#include "Platform.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("sonamiru"));
    QApplication::setApplicationVersion(QStringLiteral(SONAMIRU_VERSION));
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Run) {
        const bool failed = commandLine.action == CommandLine::Fail;
        std::fputs(commandLine.output.toLocal8Bit().constData(), failed ? stderr : stdout);
        return failed ? 2 : 0;
    }

    applyPlatformOverride(argc, argv);

    QApplication app(argc, argv);
    loadTranslations();
    QGuiApplication::setDesktopFileName(QStringLiteral(SONAMIRU_APP_ID));

    TForm1 form;
    form.show();
    warnWithoutJapaneseFace(&form);
    return app.exec();
}
