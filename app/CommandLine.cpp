// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Qt's own options as its reference documents them for every program, in
// "Supported Command Line Options" under the QGuiApplication and
// QApplication constructors (the last two for X11). QApplication takes
// them out of argv; the parser runs before it, so it has to know them, and
// which of them take a value, or "-platform wayland" would read as an
// option and a stray argument. An option Qt does not document is told as
// unknown rather than passed on unread.
struct QtOption
{
    const char *name;
    const char *valueName; // nullptr for a switch
    const char *description;
};

constexpr QtOption qtOptions[] = {
    {"platform", "name", "Windowing platform, such as xcb or wayland."},
    {"platformpluginpath", "path", "Folder to look for platform plugins in."},
    {"platformtheme", "name", "Platform theme to use."},
    {"plugin", "name", "Input plugin to load."},
    {"qmljsdebugger", "options", "QML debugger settings."},
    {"qwindowgeometry", "geometry", "Position of the window, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", "Icon of the window."},
    {"qwindowtitle", "title", "Title of the window."},
    {"reverse", nullptr, "Lay the window out from right to left."},
    {"session", "id", "Session to restore."},
    {"style", "name", "Widget style, such as Fusion."},
    {"stylesheet", "file", "Style sheet to apply."},
    {"widgetcount", nullptr, "Print the number of widgets left at exit."},
    {"display", "display", "X display to use."},
    {"geometry", "geometry", "The same as -qwindowgeometry."},
};

// Our options and Qt's, which only --help-all lists.
void addOptions(QCommandLineParser &parser, bool listQtOptions)
{
    // Qt's own options are single-dash words: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows a Japanese JIS keyboard and marks the keys that type a chosen\n"
        "character, in order: yellow first, aqua second, white third."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption &o : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromLatin1(o.description));
        if (o.valueName)
            option.setValueName(QString::fromLatin1(o.valueName));
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString usage(const QCommandLineParser &parser)
{
    // Qt names the program by its path, or by a placeholder while there is
    // no application object.
    QString text = parser.helpText();
    return text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: sonamiru [options]"));
}

} // namespace

CommandLine parseCommandLine(int argc, char **argv)
{
    // The usual start has nothing to read.
    if (argc < 2)
        return {};

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    addOptions(parser, false);

    const QString tryHelp = QStringLiteral("Try 'sonamiru --help'.");
    if (!parser.parse(arguments))
        return {CommandLine::Fail, QStringLiteral("sonamiru: %1\n%2\n").arg(parser.errorText(), tryHelp)};
    if (!parser.positionalArguments().isEmpty()) {
        const QString stray =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return {CommandLine::Fail, QStringLiteral("sonamiru: %1\n%2\n").arg(stray, tryHelp)};
    }
    // In the order QCommandLineParser::process() answers them.
    if (parser.isSet(QStringLiteral("version"))) {
        const QString line = QStringLiteral("%1 %2\n");
        return {CommandLine::Print,
                line.arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())};
    }
    if (parser.isSet(QStringLiteral("help"))) {
        const QString qtOptionsNote =
            QStringLiteral("\nQt's own options, such as -platform wayland, -style Fusion and -reverse,\n"
                           "are accepted too; --help-all lists them.\n");
        return {CommandLine::Print, usage(parser) + qtOptionsNote};
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser all;
        addOptions(all, true);
        return {CommandLine::Print, usage(all)};
    }
    return {};
}
