// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Fonts.h"
#include "Language.h"
#include "Platform.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QByteArray platform = platformOverride(currentPlatformEnvironment(argc, argv));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    QApplication app(argc, argv);
    loadTranslations();
    QApplication::setApplicationName(QStringLiteral("sonamiru"));
    QApplication::setApplicationVersion(QStringLiteral(SONAMIRU_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SONAMIRU_APP_ID));

    TForm1 form;
    form.show();
    warnWithoutJapaneseFace(&form);
    return app.exec();
}
