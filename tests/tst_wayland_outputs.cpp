// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window as a native Wayland client of a compositor with two outputs
// (weston, nested in the test's X server, one X window an output), one of
// which goes as a monitor is unplugged: the compositor places the window,
// and nothing the program does there may end it.

#include "FormFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <sys/prctl.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Closes the compositor's X window for an output, as a user closes it with
// a window manager's close button.
bool closeOutputWindow(const QString &output)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray title = "Weston Compositor - " + output.toUtf8();
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    bool closed = false;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    const xcb_window_t *children = tree ? xcb_query_tree_children(tree) : nullptr;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree) && !closed; ++i) {
        xcb_get_property_reply_t *name = xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], netName, XCB_ATOM_ANY, 0, 256), nullptr);
        const QByteArray value = name ? QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                                                   xcb_get_property_value_length(name))
                                      : QByteArray();
        if (value == title) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = children[i];
            event.type = atom(c, "WM_PROTOCOLS");
            event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
            xcb_send_event(c, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
            closed = true;
        }
        std::free(name);
    }
    std::free(tree);
    xcb_flush(c);
    xcb_disconnect(c);
    return closed;
}

} // namespace

class WaylandOutputsTest : public QObject, FormFixture
{
    Q_OBJECT
public:
    QString skipReason;

private:
    // Every request sent so far has reached the compositor and its answers
    // have come back; false once the compositor has closed the connection.
    static bool roundTrip()
    {
        auto *display = static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
        wl_event_queue *queue = wl_display_create_queue(display);
        const bool alive = wl_display_roundtrip_queue(display, queue) >= 0;
        wl_event_queue_destroy(queue);
        QCoreApplication::processEvents();
        return alive;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        QVERIFY(QGuiApplication::platformName().startsWith(QStringLiteral("wayland")));
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
    }

    void cleanup() { form.reset(); }

    // Folded on the output that goes, then opened and folded again on the
    // one left.
    void outputGoingLeavesItRunning()
    {
        openForm();
        pickTab(3);
        QTRY_COMPARE(form->height(), 20);
        form->repaint();
        QVERIFY(roundTrip());
        QTRY_VERIFY(form->screen());
        const QString output = form->screen()->name();

        QVERIFY2(closeOutputWindow(output), qPrintable(output));
        QTRY_COMPARE(QGuiApplication::screens().size(), 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(roundTrip());
            form->repaint();
        }
        QVERIFY(roundTrip());
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), QSize(404, 20));

        pickTab(0);
        QTRY_COMPARE(form->height(), 288);
        form->repaint();
        QVERIFY(roundTrip());
        pickTab(3);
        QTRY_COMPARE(form->height(), 20);
        form->repaint();
        QVERIFY(roundTrip());
        QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
    }
};

int main(int argc, char *argv[])
{
    // The compositor runs before the application connects to it.
    QTemporaryDir runtime;
    QProcess weston;
    QString skipReason;
    const QString westonPath = QStandardPaths::findExecutable(QStringLiteral("weston"));
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (westonPath.isEmpty())
        skipReason = QStringLiteral("weston is not installed");
    else if (!QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so")))
        skipReason = QStringLiteral("Qt's Wayland platform (qt6-wayland) is not installed");
    else if (qEnvironmentVariableIsEmpty("DISPLAY"))
        skipReason = QStringLiteral("no X server to nest the compositor in");
    if (skipReason.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString socket = QStringLiteral("sonamiru-test");
        weston.setStandardOutputFile(QProcess::nullDevice());
        weston.setStandardErrorFile(QProcess::nullDevice());
        // Ends with the test however the test ends: a protocol error ends
        // the client at once.
        weston.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        weston.start(westonPath, {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                                  QStringLiteral("--socket=") + socket, QStringLiteral("--width=640"),
                                  QStringLiteral("--height=480"), QStringLiteral("--output-count=2"),
                                  QStringLiteral("--idle-time=0")});
        weston.waitForStarted();
        const QDeadlineTimer deadline(20000);
        while (weston.state() == QProcess::Running && !deadline.hasExpired()
               && !QFileInfo::exists(runtime.filePath(socket)))
            QThread::msleep(10);
        if (!QFileInfo::exists(runtime.filePath(socket)))
            skipReason = QStringLiteral("weston did not start");
        qputenv("WAYLAND_DISPLAY", socket.toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", skipReason.isEmpty() ? "wayland" : "offscreen");

    int result;
    {
        QApplication app(argc, argv);
        WaylandOutputsTest test;
        test.skipReason = skipReason;
        result = QTest::qExec(&test, argc, argv);
    }
    if (weston.state() != QProcess::NotRunning) {
        weston.terminate();
        if (!weston.waitForFinished(5000))
            weston.kill();
        weston.waitForFinished();
    }
    return result;
}

#include "tst_wayland_outputs.moc"
