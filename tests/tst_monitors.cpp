// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window among monitors that come and go: two RandR monitors on one
// 2560x1024 root window, L (1280x1024) and R beside it (1280x800), made,
// removed and changed with xrandr as a laptop's owner does by plugging
// and unplugging. Runs with openbox when SONAMIRU_WINDOW_MANAGER says so,
// and at per-monitor scales when QT_SCREEN_SCALE_FACTORS gives them.

#include "CaptionInk.h"
#include "Fonts.h"
#include "FormFixture.h"
#include "KeyTable.h"
#include "X11Window.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <cmath>

using namespace x11;

namespace {

const QRect leftMonitor(0, 0, 1280, 1024);
const QRect rightMonitor(1280, 0, 1280, 800);

// Runs xrandr quietly: shrinking the root window past an output ends in an
// error once the root is already smaller, which is the point.
bool xrandr(const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

void addRight()
{
    xrandr({QStringLiteral("--setmonitor"), QStringLiteral("R"), QStringLiteral("1280/340x800/210+1280+0"),
            QStringLiteral("none")});
}

QStringList monitorNames()
{
    QStringList names;
    for (const QScreen *screen : QGuiApplication::screens())
        names << screen->name();
    names.sort();
    return names;
}

QSize rootSize()
{
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), rootWindow()), nullptr);
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's outermost window on the server: its frame, where a window
// manager put one around it.
xcb_window_t outermost(xcb_connection_t *c, xcb_window_t window)
{
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        const bool top = !tree || tree->parent == tree->root;
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(tree);
        if (top)
            return window;
        window = parent;
    }
}

bool isViewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// The shown window of another program: a child of the root window or of a
// frame there, as a pager finds it.
xcb_window_t shownWindowOf(qint64 pid)
{
    const auto search = [pid](xcb_window_t parent, int depth, const auto &self) -> xcb_window_t {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), parent), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const QList<xcb_window_t> list(children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
        for (xcb_window_t child : list) {
            const QList<quint32> owner = values(child, "_NET_WM_PID");
            if (owner.size() == 1 && owner.front() == pid && isViewable(child))
                return child;
            if (depth > 0) {
                if (const xcb_window_t found = self(child, depth - 1, self))
                    return found;
            }
        }
        return XCB_WINDOW_NONE;
    };
    return search(rootWindow(), 1, search);
}

// Every place the window's outermost window takes on the server, seen
// through a connection of its own as a pager sees it: a window that jumps
// through other places on its way shows them here.
class PlaceWatch
{
public:
    explicit PlaceWatch(xcb_window_t client)
        : m_c(xcb_connect(nullptr, nullptr))
        , m_window(client)
    {
        // The frame, where a window manager put one around the window.
        for (;;) {
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_window), nullptr);
            const bool top = !tree || tree->parent == tree->root;
            const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
            std::free(tree);
            if (top)
                break;
            m_window = parent;
        }
        const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_window, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~PlaceWatch() { xcb_disconnect(m_c); }
    PlaceWatch(const PlaceWatch &) = delete;
    PlaceWatch &operator=(const PlaceWatch &) = delete;

    // The places taken since the last call, each once, in order.
    QList<QRect> places()
    {
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        QList<QRect> seen;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
                const QRect place(e->x, e->y, e->width, e->height);
                if (e->window == m_window && (seen.isEmpty() || seen.last() != place))
                    seen << place;
            }
            std::free(event);
        }
        return seen;
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_window;
};

} // namespace

class MonitorsTest : public QObject, FormFixture
{
    Q_OBJECT

    // Longer than the program waits for monitors to settle.
    static constexpr qint64 quietTime = 400;

    Openbox m_wm;
    bool m_withWindowManager = false;

    static QScreen *monitor(const QString &name)
    {
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == name)
                return screen;
        }
        return nullptr;
    }

    // A monitor's available area in the server's pixels.
    static QRect deviceArea(const QString &name)
    {
        const QScreen *screen = monitor(name);
        if (!screen)
            return {};
        const QRect geometry = screen->geometry();
        const QRect available = screen->availableGeometry();
        const qreal ratio = screen->devicePixelRatio();
        return QRect(geometry.topLeft() + (available.topLeft() - geometry.topLeft()) * ratio,
                     available.size() * ratio);
    }

    QMargins extents() const
    {
        const QList<quint32> e = values(xcb_window_t(form->winId()), "_NET_FRAME_EXTENTS");
        return e.size() == 4 ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])) : QMargins();
    }

    // The window with its frame as the server has it, in its pixels.
    QRect serverFrame() const { return serverGeometry(form.get()).marginsAdded(extents()); }

    QString where() const { return QStringLiteral("frame ") + text(serverFrame()); }

    // What the user does with the window manager's help, or another program
    // without one: the window's frame moved, as the server counts pixels.
    void userMovesFrameTo(const QPoint &frameTopLeft)
    {
        waitUntilSettled();
        const QMargins frame = extents();
        const bool moves = serverFrame().topLeft() != frameTopLeft;
        const QPoint was = form->windowHandle()->position();
        const quint32 at[] = {quint32(frameTopLeft.x() + frame.left()), quint32(frameTopLeft.y() + frame.top())};
        xcb_configure_window(connection(), xcb_window_t(form->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             at);
        xcb_flush(connection());
        QTRY_COMPARE(serverFrame().topLeft(), frameTopLeft);
        // The program has heard of the move, as it has long before a user
        // takes the next step; a busy machine brings the news late.
        if (moves)
            QTRY_VERIFY(form->windowHandle()->position() != was);
        const QScreen *onto = monitor(rightMonitor.contains(frameTopLeft) ? QStringLiteral("R") : QStringLiteral("L"));
        QTRY_COMPARE(form->devicePixelRatio(), onto->devicePixelRatio());
        waitUntilSettled();
    }

    // The program has the window manager's and the server's news of the
    // window: client messages are handled in order, so once a later one
    // shows its effect every earlier request has been dealt with.
    void waitUntilSettled() const
    {
        if (m_withWindowManager) {
            waitForWindowManager(form.get());
            if (QTest::currentTestFailed())
                return;
        }
        std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
        // At its own size for the scale of the monitor it stands on, which
        // follows a moment after it has come there.
        QTRY_COMPARE(form->size(), form->minimumSize());
        QTRY_COMPARE(serverGeometry(form.get()).size(), form->minimumSize() * form->devicePixelRatio());
        QCoreApplication::processEvents();
    }

    // The last case's monitors put back make news that a busy machine
    // brings late, and the window the next case opens would take it for a
    // change of its own: none has come for a while before it opens, as
    // when a user opens the program.
    static void waitUntilMonitorsQuiet()
    {
        QElapsedTimer sinceNews;
        sinceNews.start();
        QObject watch;
        const auto news = [&sinceNews] { sinceNews.restart(); };
        for (QScreen *screen : QGuiApplication::screens()) {
            connect(screen, &QScreen::geometryChanged, &watch, news);
            connect(screen, &QScreen::availableGeometryChanged, &watch, news);
        }
        connect(qGuiApp, &QGuiApplication::screenAdded, &watch, news);
        connect(qGuiApp, &QGuiApplication::screenRemoved, &watch, news);
        while (sinceNews.elapsed() < quietTime) {
            std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
            QTest::qWait(20);
        }
    }

    void fold()
    {
        waitUntilSettled();
        pickTab(3);
        QTRY_COMPARE(form->height(), 20);
        waitUntilSettled();
    }

    void unfold()
    {
        waitUntilSettled();
        pickTab(0);
        QTRY_COMPARE(form->height(), 288);
        waitUntilSettled();
    }

    static void pointerTo(const QPoint &device)
    {
        xcb_warp_pointer(connection(), XCB_WINDOW_NONE, rootWindow(), 0, 0, 0, 0, qint16(device.x()),
                         qint16(device.y()));
        xcb_flush(connection());
    }

    // Opened with the pointer on the right monitor, and settled there.
    void openOnTheRight()
    {
        pointerTo(rightMonitor.center());
        openForm();
        QTRY_VERIFY2(deviceArea(QStringLiteral("R")).contains(serverFrame()), qPrintable(where()));
        waitUntilSettled();
    }

    // The client area as the server shows it, in its pixels.
    QImage shot() const
    {
        QCoreApplication::processEvents();
        waitUntilSettled();
        form->repaint();
        const QSize size = serverSize(form.get());
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            connection(),
            xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(form->winId()), 0, 0,
                          quint16(size.width()), quint16(size.height()), ~0u),
            nullptr);
        if (!reply)
            return {};
        const QImage image =
            QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::free(reply);
        return image;
    }

    // What the screen shows is the window drawn at the ratio it stands at:
    // its size, every key's one-pixel edge that many pixels wide, and every
    // kana key's caption ink where and as large as the key paints it then,
    // none of it cut.
    void drawnAtScale(qreal ratio)
    {
        QCOMPARE(form->devicePixelRatioF(), ratio);
        const QImage screen = shot();
        QCOMPARE(screen.size(), QSize(404, form->height()) * ratio);
        if (form->height() == 20)
            return;
        QStringList wrong;
        const int edge = std::max(1, int(std::floor(ratio)));
        const auto device = [ratio](int logical) { return int(std::lround(logical * ratio)); };
        for (TStaticText *key : keysOf(keyboardOf(kanaTab))) {
            const QColor light = key->palette().color(QPalette::Light);
            const QPoint at = key->mapTo(form.get(), QPoint());
            const int y = device(at.y() + key->height() / 2);
            int across = 0;
            for (int x = device(at.x()) - 1; x < device(at.x() + 3); ++x)
                across += screen.pixelColor(x, y) == light;
            if (across != edge)
                wrong << QStringLiteral("%1: edge %2 pixels").arg(key->objectName()).arg(across);

            const inkCheck::Placement place = inkCheck::place(key, key->rect(), ratio);
            const QImage bare = inkCheck::paint(key, key->rect(), ratio, false);
            const QRect shown = inkCheck::differing(screen.copy(place.pixels), bare);
            const QRect painted = inkCheck::differing(inkCheck::paint(key, key->rect(), ratio, true), bare);
            if (shown != painted)
                wrong << QStringLiteral("%1: ink %2 on screen, %3 painted")
                             .arg(key->objectName(), text(shown), text(painted));
            const QString cut = inkCheck::cut(key, key->rect(), key->contentsRect(), key->font(),
                                              displayedCaption(key->caption()), ratio);
            if (!cut.isEmpty())
                wrong << key->objectName() + QStringLiteral(": ") + cut;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
            QSKIP("xrandr is not installed");
        QCOMPARE(rootSize(), QSize(2560, 1024));
        QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("L"), QStringLiteral("1280/340x1024/270+0+0"),
                        QStringLiteral("screen")}));
        addRight();
        QTRY_COMPARE(monitorNames(), QStringList({QStringLiteral("L"), QStringLiteral("R")}));

        m_withWindowManager = qEnvironmentVariable("SONAMIRU_WINDOW_MANAGER") == u"openbox";
        if (!m_withWindowManager)
            return;
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("openbox is not installed");
        QVERIFY(m_wm.start(openbox));
        QTRY_VERIFY_WITH_TIMEOUT(answersFrameRequests(), 10000);
    }

    void cleanupTestCase() { m_wm.stop(); }

    // Both monitors back, on a root window of its first size.
    void init()
    {
        if (rootSize() != QSize(2560, 1024)) {
            xrandr({QStringLiteral("--fb"), QStringLiteral("2560x1024")});
            xrandr({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--auto")});
        }
        if (!monitor(QStringLiteral("R")))
            addRight();
        QTRY_COMPARE(monitorNames(), QStringList({QStringLiteral("L"), QStringLiteral("R")}));
        QTRY_COMPARE(deviceArea(QStringLiteral("R")), rightMonitor);
        QTRY_COMPARE(deviceArea(QStringLiteral("L")), leftMonitor);
        waitUntilMonitorsQuiet();
    }

    void cleanup() { form.reset(); }

    void opensCentredOnThePointersMonitor_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("busy"); // the window manager answers only after the window is shown
        QTest::newRow("pointer on the right monitor") << QPoint(1900, 500) << QStringLiteral("R") << false;
        QTest::newRow("pointer on the left monitor") << QPoint(200, 900) << QStringLiteral("L") << false;
        QTest::newRow("pointer on the right monitor, answered late")
            << QPoint(1920, 400) << QStringLiteral("R") << true;
        QTest::newRow("pointer on the left monitor, answered late") << QPoint(640, 512) << QStringLiteral("L") << true;
    }

    void opensCentredOnThePointersMonitor()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QString, name);
        QFETCH(bool, busy);
        if (busy && !m_withWindowManager)
            QSKIP("no window manager to keep busy");
        pointerTo(pointer);
        if (busy) {
            m_wm.pause();
            openFormAtStart();
            m_wm.goOn();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        } else {
            openForm();
        }
        waitUntilSettled();
        const QRect area = deviceArea(name);
        QVERIFY2(area.contains(serverFrame()), qPrintable(where()));
        if (m_withWindowManager)
            QVERIFY(serverFrame().height() > serverGeometry(form.get()).height()); // a title bar was put on it
        // The frame's centre, to a pixel of the monitor's own scale.
        const qreal ratio = monitor(name)->devicePixelRatio();
        const auto offCentre = [this, area] { return QRectF(serverFrame()).center() - QRectF(area).center(); };
        QTRY_VERIFY2(qAbs(offCentre().x()) <= ratio && qAbs(offCentre().y()) <= ratio, qPrintable(where()));
        QCOMPARE(serverGeometry(form.get()).size(), QSize(404, 288) * ratio);
    }

    // The program itself, started as a user starts it once the desktop is
    // up: the window manager already running, the pointer on a monitor, in
    // the C.UTF-8 locale. Its frame, read off the server and not through
    // a tool that may count the frame twice, is centred on that monitor.
    void programOpensCentredOnThePointersMonitor_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("name");
        QTest::newRow("pointer on the right monitor") << QPoint(1920, 400) << QStringLiteral("R");
        QTest::newRow("pointer on the left monitor") << QPoint(640, 512) << QStringLiteral("L");
    }

    void programOpensCentredOnThePointersMonitor()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QString, name);
        pointerTo(pointer);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(SONAMIRU_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&program] {
            program.terminate();
            if (!program.waitForFinished(5000))
                program.kill();
        });

        xcb_window_t client = XCB_WINDOW_NONE;
        QTRY_VERIFY_WITH_TIMEOUT((client = shownWindowOf(program.processId())) != XCB_WINDOW_NONE, 20000);
        const qreal ratio = monitor(name)->devicePixelRatio();
        const QRect area = deviceArea(name);
        const auto frame = [client] { return onRoot(outermost(connection(), client)); };
        const auto placed = [&] {
            return QStringLiteral("frame %1, client %2").arg(text(frame()), text(onRoot(client)));
        };
        const auto centred = [&] {
            const QPointF off = QRectF(frame()).center() - QRectF(area).center();
            return qAbs(off.x()) <= ratio && qAbs(off.y()) <= ratio;
        };
        if (m_withWindowManager) {
            // Framed and told of its frame, which a late answer follows.
            QTRY_VERIFY_WITH_TIMEOUT(values(client, "_NET_FRAME_EXTENTS").size() == 4, 10000);
            QTRY_VERIFY2_WITH_TIMEOUT(frame().height() > onRoot(client).height(), qPrintable(placed()), 10000);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(centred(), qPrintable(placed()), 10000);
        QCOMPARE(onRoot(client).size(), QSize(404, 288) * ratio);
        // And it stays there once the window manager has dealt with every
        // request it had.
        if (m_withWindowManager) {
            const quint32 add = 1, remove = 0, pager = 2;
            const xcb_atom_t skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
            const auto state = [client] { return values(client, "_NET_WM_STATE"); };
            for (const quint32 change : {add, remove}) {
                xcb_client_message_event_t event{};
                event.response_type = XCB_CLIENT_MESSAGE;
                event.format = 32;
                event.window = client;
                event.type = atom("_NET_WM_STATE");
                event.data.data32[0] = change;
                event.data.data32[1] = skipPager;
                event.data.data32[3] = pager;
                xcb_send_event(connection(), 0, rootWindow(),
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char *>(&event));
                xcb_flush(connection());
                QTRY_COMPARE(state().contains(skipPager), change == add);
            }
        }
        QVERIFY2(centred(), qPrintable(placed()));
    }

    void broughtBackWhenItsMonitorGoes_data()
    {
        QTest::addColumn<bool>("folded");
        QTest::addColumn<bool>("corner"); // at R's bottom right corner, not its centre
        QTest::addColumn<bool>("rootShrunk"); // R left listed beyond a smaller root window
        QTest::addColumn<bool>("fromLid"); // opened from the lid put there
        QTest::newRow("open, centred, monitor removed") << false << false << false << false;
        QTest::newRow("folded, in the corner, monitor removed") << true << true << false << false;
        QTest::newRow("opened from the lid in the corner, monitor removed") << false << true << false << true;
        QTest::newRow("open, in the corner, root made smaller") << false << true << true << false;
        QTest::newRow("folded, centred, root made smaller") << true << false << true << false;
    }

    void broughtBackWhenItsMonitorGoes()
    {
        QFETCH(bool, folded);
        QFETCH(bool, corner);
        QFETCH(bool, rootShrunk);
        QFETCH(bool, fromLid);
        openOnTheRight();
        const qreal rightRatio = form->devicePixelRatioF();
        if (folded || fromLid)
            fold();
        const QSize size = serverFrame().size();
        if (corner)
            userMovesFrameTo(rightMonitor.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1));
        else
            userMovesFrameTo(rightMonitor.topLeft()
                             + QPoint(rightMonitor.width() - size.width(), rightMonitor.height() - size.height()) / 2);
        if (fromLid)
            unfold(); // upwards and sideways from the corner

        PlaceWatch watch(xcb_window_t(form->winId()));
        if (rootShrunk)
            xrandr({QStringLiteral("--fb"), QStringLiteral("1280x1024")});
        else
            QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
        QTRY_VERIFY2_WITH_TIMEOUT(leftMonitor.contains(serverFrame()), qPrintable(where()), 1000);
        waitUntilSettled();
        const QRect frame = serverFrame();
        QCOMPARE(serverGeometry(form.get()).size(), QSize(404, folded ? 20 : 288));
        // The same place in proportion: R's corner is L's, its centre L's.
        // At a scale of 2 the place on R is known to two of the server's
        // pixels, over a room a few times smaller than L's.
        if (corner) {
            QCOMPARE(frame.bottomRight(), leftMonitor.bottomRight());
        } else {
            const qreal near = rightRatio == 1 ? 1 : 8;
            const QPointF offCentre = QRectF(frame).center() - QRectF(leftMonitor).center();
            QVERIFY2(qAbs(offCentre.x()) <= near && qAbs(offCentre.y()) <= near, qPrintable(where()));
        }
        // One move there. A window manager may have moved it first, and
        // sized it where it stood to Qt's hints for the new scale.
        const QList<QRect> places = watch.places();
        QStringList taken;
        QList<QPoint> corners;
        for (const QRect &place : places) {
            taken << text(place);
            if (!corners.contains(place.topLeft()))
                corners << place.topLeft();
        }
        QVERIFY2(corners.size() == 1 || (m_withWindowManager && corners.size() == 2),
                 qPrintable(taken.join(QStringLiteral(", "))));
        QCOMPARE(places.last().topLeft() + QPoint(extents().left(), extents().top()),
                 serverGeometry(form.get()).topLeft());

        // The lid keeps its rules on the monitor it was brought to: opening
        // stays on it, folding goes back to where the lid was.
        if (folded) {
            unfold();
            QVERIFY2(leftMonitor.contains(serverFrame()), qPrintable(where()));
            fold();
            QCOMPARE(serverFrame(), frame);
        } else if (fromLid) {
            fold();
            QCOMPARE(serverFrame().bottomRight(), leftMonitor.bottomRight());
            unfold();
            QCOMPARE(serverFrame(), frame);
        } else {
            fold();
            QCOMPARE(serverFrame().topLeft(), frame.topLeft());
            unfold();
            QVERIFY2(leftMonitor.contains(serverFrame()), qPrintable(where()));
        }

        // The user's own place afterwards is kept, and the monitor coming
        // back moves nothing.
        const QPoint chosen(100, 150);
        userMovesFrameTo(chosen);
        if (rootShrunk) {
            xrandr({QStringLiteral("--fb"), QStringLiteral("2560x1024")});
            xrandr({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--auto")});
        } else {
            addRight();
        }
        QTRY_COMPARE(monitorNames(), QStringList({QStringLiteral("L"), QStringLiteral("R")}));
        QTRY_COMPARE(rootSize(), QSize(2560, 1024));
        waitUntilSettled();
        QCOMPARE(serverFrame().topLeft(), chosen);
    }

    // Left alone by monitors changing elsewhere, however much of it is off
    // screen, while its tabs are on.
    void leftAloneWhileItsTabsShow_data()
    {
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QPoint>("client"); // where the user put the client area's top left
        QTest::addColumn<bool>("adding"); // R added, not removed
        QTest::newRow("on the left monitor, right one removed") << false << QPoint(300, 200) << false;
        QTest::newRow("on the left monitor, right one added") << false << QPoint(300, 200) << true;
        QTest::newRow("mostly below the bottom edge, right one removed") << false << QPoint(500, 1004) << false;
        QTest::newRow("folded, its end off the right edge, right one added") << true << QPoint(1000, 500) << true;
    }

    void leftAloneWhileItsTabsShow()
    {
        QFETCH(bool, folded);
        QFETCH(QPoint, client);
        QFETCH(bool, adding);
        pointerTo(leftMonitor.center());
        openForm();
        waitUntilSettled();
        if (folded)
            fold();
        if (adding) {
            QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
            QTRY_COMPARE(monitorNames(), QStringList({QStringLiteral("L")}));
        }
        const QMargins frame = extents();
        userMovesFrameTo(client - QPoint(frame.left(), frame.top()));
        const QRect before = serverFrame();

        PlaceWatch watch(xcb_window_t(form->winId()));
        if (adding)
            addRight();
        else
            QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
        QTRY_COMPARE(monitorNames().size(), adding ? 2 : 1);
        waitUntilSettled();
        QCOMPARE(serverFrame(), before);
        QCOMPARE(watch.places(), QList<QRect>());
    }

    // Drawn at the scale of the monitor it stands on, wherever it goes.
    void followsTheMonitorsScale()
    {
        if (!monitor(QStringLiteral("R")) || monitor(QStringLiteral("R"))->devicePixelRatio() != 2)
            QSKIP("QT_SCREEN_SCALE_FACTORS does not give the right monitor a scale of 2");
        openOnTheRight();
        drawnAtScale(2);

        // Moved onto the left monitor by the user, then back.
        userMovesFrameTo(QPoint(200, 300));
        QTRY_COMPARE(form->devicePixelRatioF(), 1.0);
        drawnAtScale(1);
        QCOMPARE(serverFrame().topLeft(), QPoint(200, 300));
        userMovesFrameTo(QPoint(1500, 100));
        QTRY_COMPARE(form->devicePixelRatioF(), 2.0);
        drawnAtScale(2);
        // Qt places a window at a scale of 2 on even pixels from the
        // monitor's corner.
        QVERIFY2((serverFrame().topLeft() - QPoint(1500, 100)).manhattanLength() <= 2, qPrintable(where()));

        // The lid at that scale, and the monitor going from under it.
        fold();
        drawnAtScale(2);
        unfold();
        drawnAtScale(2);
        QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
        QTRY_VERIFY2_WITH_TIMEOUT(leftMonitor.contains(serverFrame()), qPrintable(where()), 1000);
        drawnAtScale(1);
    }

    // Unplugged and plugged again all day: each time back in the same place,
    // with nothing left over from the last time.
    void manyRemovalsNeitherDriftNorLeak()
    {
        openOnTheRight();
        const QPoint onRight(1600, 200);
        userMovesFrameTo(onRight);
        const int objects = int(form->findChildren<QObject *>().size());
        QRect broughtTo;
        for (int cycle = 0; cycle < 20; ++cycle) {
            QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("R")}));
            QTRY_VERIFY2_WITH_TIMEOUT(leftMonitor.contains(serverFrame()), qPrintable(where()), 1000);
            waitUntilSettled();
            if (cycle == 0)
                broughtTo = serverFrame();
            QCOMPARE(serverFrame(), broughtTo);
            addRight();
            QTRY_COMPARE(monitorNames(), QStringList({QStringLiteral("L"), QStringLiteral("R")}));
            waitUntilSettled();
            QCOMPARE(serverFrame(), broughtTo);
            userMovesFrameTo(onRight);
        }
        QCOMPARE(int(form->findChildren<QObject *>().size()), objects);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        // The last move has landed before the lid closes on it.
        QTRY_VERIFY2_WITH_TIMEOUT((serverFrame().topLeft() - onRight).manhattanLength() <= 2,
                                  qPrintable(where()), 2000);
        waitUntilSettled();
        fold();
        unfold();
        // To a pixel: at a scale of 2 Qt keeps a window on even pixels from
        // the monitor's corner.
        QTRY_VERIFY2_WITH_TIMEOUT((serverFrame().topLeft() - onRight).manhattanLength() <= 2,
                                  qPrintable(where()), 2000);
    }
};

QTEST_MAIN(MonitorsTest)
#include "tst_monitors.moc"
