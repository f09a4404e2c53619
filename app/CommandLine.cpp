// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The options QApplication and its platform plugins take out of argv in
// Qt 6.4 (the xcb ones only on X11, the others leave them be). The parser
// runs first, so it has to know them, and which of them take a value, or
// "-platform wayland" would read as an option and a stray argument.
struct QtOption
{
    const char *name;
    const char *valueName; // nullptr for a switch
    const char *description; // nullptr for one --help-all leaves out
};

constexpr QtOption qtOptions[] = {
    {"platform", "name", "Windowing platform, such as xcb or wayland."},
    {"platformpluginpath", "path", "Folder to look for platform plugins in."},
    {"platformtheme", "name", "Platform theme to use."},
    {"plugin", "name", "Input plugin to load."},
    {"qwindowgeometry", "geometry", "Position of the window, as WIDTHxHEIGHT+X+Y."},
    {"qwindowtitle", "title", "Title of the window."},
    {"qwindowicon", "icon", "Icon of the window."},
    {"style", "name", "Widget style, such as Fusion."},
    {"stylesheet", "file", "Style sheet to apply."},
    {"reverse", nullptr, "Lay the window out from right to left."},
    {"session", "id", "Session to restore."},
    {"display", "display", "X display to use."},
    {"name", "name", "Instance name for the X resources."},
    {"visual", "id", "X visual to use."},
    {"nograb", nullptr, "Never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Grab even under a debugger."},
    {"widgetcount", nullptr, "Print the number of widgets left at exit."},
    {"testability", nullptr, "Load the testability library."},
    {"qmljsdebugger", "options", "QML debugger settings."},
    // The X11 names of -qwindow*, and two that QApplication ignores.
    {"geometry", "geometry", nullptr},
    {"title", "title", nullptr},
    {"icon", "icon", nullptr},
    {"qdevel", nullptr, nullptr},
    {"qdebug", nullptr, nullptr},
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
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.valueName)
            option.setValueName(QString::fromLatin1(o.valueName));
        if (o.description)
            option.setDescription(QString::fromLatin1(o.description));
        if (!listQtOptions || !o.description)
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
