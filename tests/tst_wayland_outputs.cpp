// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window as a native Wayland client of a compositor with two outputs
// (weston, nested in the test's X server, one X window an output), one of
// which goes as a monitor is unplugged: the compositor places the window,
// and nothing the program does there may end it.

#include "FormFixture.h"
#include "Weston.h"
#include "X11Window.h"

#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace {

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
    const xcb_atom_t netName = x11::atom(c, "_NET_WM_NAME");
    bool closed = false;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    const xcb_window_t *children = tree ? xcb_query_tree_children(tree) : nullptr;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree) && !closed; ++i) {
        if (x11::windowProperty(c, children[i], netName) == title) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = children[i];
            event.type = x11::atom(c, "WM_PROTOCOLS");
            event.data.data32[0] = x11::atom(c, "WM_DELETE_WINDOW");
            xcb_send_event(c, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
            closed = true;
        }
    }
    std::free(tree);
    // Answered before the connection closes: a server that sees the hang-up
    // before it has read the request drops it, as a busy one does.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return closed;
}

} // namespace

class WaylandOutputsTest : public QObject, FormFixture
{
    Q_OBJECT
public:
    QString skipReason;

private Q_SLOTS:
    void initTestCase()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        QVERIFY(QGuiApplication::platformName().startsWith(QStringLiteral("wayland")));
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
    }

    // Closed before it goes, as the program's window is.
    void cleanup()
    {
        form->close();
        form.reset();
    }

    // Folded on the output that goes, then opened and folded again on the
    // one left.
    void outputGoingLeavesItRunning()
    {
        openForm();
        pickTab(3);
        QTRY_COMPARE(form->height(), 20);
        form->repaint();
        QVERIFY(Weston::roundTrip());
        QTRY_VERIFY(form->screen());
        const QString output = form->screen()->name();

        QVERIFY2(closeOutputWindow(output), qPrintable(output));
        QTRY_COMPARE(QGuiApplication::screens().size(), 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(Weston::roundTrip());
            form->repaint();
        }
        QVERIFY(Weston::roundTrip());
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), QSize(404, 20));

        pickTab(0);
        QTRY_COMPARE(form->height(), 288);
        form->repaint();
        QVERIFY(Weston::roundTrip());
        pickTab(3);
        QTRY_COMPARE(form->height(), 20);
        form->repaint();
        QVERIFY(Weston::roundTrip());
        QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
    }
};

int main(int argc, char *argv[])
{
    return execUnderWeston<WaylandOutputsTest>(
        argc, argv,
        {QStringLiteral("--width=640"), QStringLiteral("--height=480"), QStringLiteral("--output-count=2")});
}

#include "tst_wayland_outputs.moc"
