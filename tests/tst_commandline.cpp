// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The command line as a user types it: the program itself, started with
// each list of arguments on the test's own X server or with no display at
// all, its output and exit status, and whether a window of it appeared.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Help and version go to stdout; a usage error is two lines on stderr.
const QString help = QStringLiteral("(?s)\\AUsage: sonamiru \\[options\\]\n.+"
                                    "-h, --help.+-v, --version.+-platform wayland.+\n\\z");
const QString version = QStringLiteral("\\Asonamiru " SONAMIRU_VERSION "\n\\z");
const QString nothing = QStringLiteral("\\A\\z");
QString usageError(const char *line)
{
    return QStringLiteral("\\Asonamiru: %1\nTry 'sonamiru --help'\\.\n\\z")
        .arg(QRegularExpression::escape(QString::fromUtf8(line)));
}

enum Display { WithDisplay, NoDisplay };
enum Window { NoWindow, OpensWindow };

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

    xcb_connection_t *x = nullptr;
    QTemporaryDir runtimeDir;

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    qint64 windowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const quint32 *>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    // Once this returns, every event the server had for us has come in.
    void sync() { std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); }

    // Reads what the X server has reported since the last call: whether any
    // window was made, and the top-level window of pid that was mapped.
    void readEvents(qint64 pid, bool *created, xcb_window_t *mapped)
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY)
                *created = true;
            if (type == XCB_MAP_NOTIFY) {
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                if (windowPid(window) == pid)
                    *mapped = window;
            }
            std::free(event);
        }
    }

    // What the close button of a window manager sends.
    void closeWindow(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(x);
    }

private Q_SLOTS:
    void initTestCase()
    {
        x = xcb_connect(nullptr, nullptr);
        QVERIFY2(!xcb_connection_has_error(x), "no X server: run under xvfb-run");
        // Every window a client makes or maps on the screen is reported here.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x);
    }

    void cleanupTestCase() { xcb_disconnect(x); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Display>("display");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("status");
        QTest::addColumn<Window>("window");

        const auto args = [](const char *line) {
            return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("none: the window, nothing printed")
            << args("") << WithDisplay << nothing << nothing << 0 << OpensWindow;
        QTest::newRow("Qt's own options: the window")
            << args("-platform xcb -style Fusion -reverse") << WithDisplay << nothing << nothing << 0
            << OpensWindow;

        for (Display display : {WithDisplay, NoDisplay}) {
            const char *where = display == WithDisplay ? "" : ", no display";
            QTest::addRow("--help%s", where) << args("--help") << display << help << nothing << 0 << NoWindow;
            QTest::addRow("-h%s", where) << args("-h") << display << help << nothing << 0 << NoWindow;
            QTest::addRow("--version%s", where)
                << args("--version") << display << version << nothing << 0 << NoWindow;
            QTest::addRow("-v%s", where) << args("-v") << display << version << nothing << 0 << NoWindow;
            QTest::addRow("--bogus%s", where) << args("--bogus") << display << nothing
                                               << usageError("Unknown option 'bogus'.") << 2 << NoWindow;
        }
        const QString helpAll = QStringLiteral("(?s)\\AUsage: sonamiru \\[options\\]\n"
                                               ".+--platform <name>.+--style <name>.+\n\\z");
        QTest::newRow("--help-all lists Qt's options")
            << args("--help-all") << NoDisplay << helpAll << nothing << 0 << NoWindow;
        QTest::newRow("-platform offscreen --version")
            << args("-platform offscreen --version") << WithDisplay << version << nothing << 0 << NoWindow;
        QTest::newRow("a stray argument") << args("extra") << WithDisplay << nothing
                                          << usageError("Unexpected argument 'extra'.") << 2 << NoWindow;
        // -style takes Fusion with it; what follows is stray.
        QTest::newRow("a stray argument after a Qt option's value")
            << args("-style Fusion extra") << WithDisplay << nothing
            << usageError("Unexpected argument 'extra'.") << 2 << NoWindow;
        QTest::newRow("a Qt option without its value")
            << args("-platform") << WithDisplay << nothing
            << usageError("Missing value after '-platform'.") << 2 << NoWindow;
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Display, display);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, status);
        QFETCH(Window, window);

        QProcess program;
        // As a desktop session starts it: with a runtime folder of its own,
        // and without what Qt Test tells its own children.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QTESTLIB_RUNNING"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        if (display == NoDisplay) {
            for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(name));
        }
        program.setProcessEnvironment(env);
        sync();
        bool created = false;
        xcb_window_t mapped = XCB_WINDOW_NONE;
        readEvents(-1, &created, &mapped); // whatever came before

        program.start(QStringLiteral(SONAMIRU_PROGRAM), arguments);
        QVERIFY(program.waitForStarted());
        if (window == OpensWindow) {
            QVERIFY2(QTest::qWaitFor([&] {
                readEvents(program.processId(), &created, &mapped);
                return mapped != XCB_WINDOW_NONE || program.state() == QProcess::NotRunning;
            }, 20000), "no window");
            QVERIFY2(mapped != XCB_WINDOW_NONE, program.readAllStandardError().constData());
            closeWindow(mapped);
        }
        // Only a guard against a program that never ends: it takes milliseconds.
        QVERIFY(program.waitForFinished(20000));
        sync();
        readEvents(-1, &created, &mapped); // what came while it ran

        const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(QRegularExpression(out).match(stdOut).hasMatch(), qPrintable(stdOut));
        QVERIFY2(QRegularExpression(err).match(stdErr).hasMatch(), qPrintable(stdErr));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        // A window, or none made at all: not even the hidden ones Qt makes
        // on connecting.
        if (window == NoWindow)
            QVERIFY(!created);
    }

    // Every option of Qt's that the program lets through, as --help-all
    // lists them, is one that QApplication on X11 takes out of the
    // arguments with its value: a Qt that no longer takes one fails here,
    // instead of leaving it unread in a program that said nothing.
    void qtOptionsTakenByQt()
    {
        QProcess program;
        program.start(QStringLiteral(SONAMIRU_PROGRAM), {QStringLiteral("--help-all")});
        QVERIFY(program.waitForFinished(20000));
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        // Ours come as "-h, --help"; Qt's as "--platform <name>", each alone.
        static const QRegularExpression option(QStringLiteral("^  --([a-z]+)( <[a-z]+>)?  "),
                                               QRegularExpression::MultilineOption);
        QStringList arguments;
        for (const QRegularExpressionMatch &match : option.globalMatch(help)) {
            const QString name = match.captured(1);
            if (name == u"help-all")
                continue;
            arguments << u'-' + name;
            if (match.hasCaptured(2)) {
                // A value the option can take without harm: Qt warns at most.
                if (name == u"platform")
                    arguments << QStringLiteral("xcb");
                else if (name == u"display")
                    arguments << qEnvironmentVariable("DISPLAY");
                else
                    arguments << QStringLiteral("x");
            }
        }
        QVERIFY2(arguments.contains(QStringLiteral("-platform")), qPrintable(help));
        QVERIFY2(arguments.contains(QStringLiteral("-reverse")), qPrintable(help));

        QProcess qt;
        qt.start(QStringLiteral(QT_ARGUMENTS_PROGRAM), arguments);
        QVERIFY(qt.waitForFinished(20000));
        QCOMPARE(qt.exitStatus(), QProcess::NormalExit);
        QCOMPARE(qt.exitCode(), 0);
        // What Qt left, one a line: nothing.
        QCOMPARE(QString::fromLocal8Bit(qt.readAllStandardOutput()), QString());
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
