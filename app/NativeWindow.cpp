// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "NativeWindow.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#ifdef SONAMIRU_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#endif

#ifdef SONAMIRU_HAVE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>
#endif

namespace native {

bool isX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

bool isWindows()
{
    return false;
}

Qt::WindowFlags dialogFlags()
{
    return isX11() ? Qt::Window : Qt::Dialog;
}

#ifdef SONAMIRU_HAVE_XCB
namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

QList<quint32> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

void sendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(c, 0, rootOf(c, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
}

xcb_window_t firstRoot(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The root window's size as the events read so far tell it: a window's
// place is judged by the root window of its time, not by one the server
// has made since.
QSize rootSize;

// Sees every event Qt reads and passes each on.
class RootSizeWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    RootSizeWatch(QObject *owner, quint8 screenChange, std::function<void()> changed)
        : QObject(owner)
        , m_screenChange(screenChange)
        , m_changed(std::move(changed))
    {
        qApp->installNativeEventFilter(this);
    }
    ~RootSizeWatch() override
    {
        qApp->removeNativeEventFilter(this);
        // Unwatched, it is asked again.
        rootSize = QSize();
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != m_screenChange)
            return false;
        // RandR's screen-change event: the new width and height, in
        // pixels, at bytes 24 and 26.
        quint16 size[2];
        std::memcpy(size, reinterpret_cast<const char *>(event) + 24, sizeof size);
        rootSize = QSize(size[0], size[1]);
        m_changed();
        return false;
    }

private:
    quint8 m_screenChange;
    std::function<void()> m_changed;
};

// _NET_FRAME_EXTENTS as margins at the monitor's scale.
QMargins scaledMargins(const QList<quint32> &e, qreal ratio)
{
    return QMargins(qRound(e[0] / ratio), qRound(e[2] / ratio), qRound(e[1] / ratio), qRound(e[3] / ratio));
}

// Waits for a window manager's late answer to the frame request: the first
// change of the window's frame extents, told once.
class FrameAnswerWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameAnswerWatch(QObject *owner, xcb_window_t window, xcb_atom_t extents, qreal ratio,
                     std::function<void(QMargins)> answered)
        : QObject(owner)
        , m_window(window)
        , m_extents(extents)
        , m_ratio(ratio)
        , m_answered(std::move(answered))
    {
        qApp->installNativeEventFilter(this);
    }
    ~FrameAnswerWatch() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_property_notify_event_t *>(message);
        if (!m_answered || type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY
            || event->window != m_window || event->atom != m_extents || event->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const QList<quint32> e = cardinals(connection(), m_window, m_extents, XCB_ATOM_CARDINAL);
        if (e.size() != 4)
            return false;
        // Told after Qt has seen the event too, and only once.
        QMetaObject::invokeMethod(
            this, [this, margins = scaledMargins(e, m_ratio), answered = std::move(m_answered)] {
                answered(margins);
                deleteLater();
            },
            Qt::QueuedConnection);
        m_answered = nullptr;
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_extents;
    qreal m_ratio;
    std::function<void(QMargins)> m_answered;
};

} // namespace

void describeAsFixedDialog(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    // Move and close only: no resize, minimize or maximize offered.
    enum : quint32 { functionsFlag = 1, decorationsFlag = 2, move = 4, close = 32 };
    enum : quint32 { border = 2, title = 8, menu = 16 };
    const quint32 motif[5] = {functionsFlag | decorationsFlag, move | close, border | title | menu, 0, 0};
    const xcb_atom_t motifHints = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5, motif);
    const xcb_atom_t dialog = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dialog);
    xcb_flush(c);
}

QMargins requestFrameMargins(QWidget *window, qreal ratio, std::function<void(QMargins)> late)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return {};
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    sendToRoot(c, id, request, {});
    xcb_flush(c);
    // The window manager answers at once; one that is busy costs a quarter
    // of a second, then the window opens as if unframed and hears of its
    // frame when the answer comes.
    const QDeadlineTimer deadline(250);
    for (;;) {
        const QList<quint32> e = cardinals(c, id, extents, XCB_ATOM_CARDINAL);
        if (e.size() == 4)
            return scaledMargins(e, ratio);
        if (deadline.hasExpired()) {
            new FrameAnswerWatch(window, id, extents, ratio, std::move(late));
            return {};
        }
        QThread::msleep(2);
    }
}

QMargins frameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const QList<quint32> e =
        cardinals(c, xcb_window_t(window->winId()), atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    return e.size() == 4 ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])) : QMargins();
}

quint32 setBackground(QWidget *window, const QImage &image)
{
    xcb_connection_t *c = connection();
    if (!c || image.format() != QImage::Format_RGB32)
        return 0;
    const auto id = xcb_window_t(window->winId());
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    const quint8 depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    if (depth != 24 && depth != 32)
        return 0;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, pixmap, id, quint16(image.width()), quint16(image.height()));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // In strips that fit a request without the big-requests extension.
    const int rows = qMax(1, 60000 / int(image.bytesPerLine()));
    for (int y = 0; y < image.height(); y += rows) {
        const int h = qMin(rows, image.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, quint16(image.width()), quint16(h), 0,
                      qint16(y), 0, depth, quint32(h * image.bytesPerLine()), image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_flush(c);
    return pixmap;
}

void releaseBackground(QWidget *window, quint32 pixmap)
{
    xcb_connection_t *c = connection();
    if (!c || !pixmap)
        return;
    const quint32 none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c, xcb_window_t(window->winId()), XCB_CW_BACK_PIXMAP, &none);
    xcb_free_pixmap(c, pixmap);
    xcb_flush(c);
}

void keepAbove(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const quint32 add = 1, fromApplication = 1;
    sendToRoot(c, xcb_window_t(window->winId()), atom(c, "_NET_WM_STATE"),
               {add, atom(c, "_NET_WM_STATE_ABOVE"), 0, fromApplication});
    xcb_flush(c);
}
QRect visiblePart(const QScreen *screen)
{
    const QRect logical = screen->geometry();
    xcb_connection_t *c = connection();
    if (!c)
        return logical;
    if (rootSize.isEmpty()) {
        xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, firstRoot(c)), nullptr);
        if (!reply)
            return logical;
        rootSize = QSize(reply->width, reply->height);
        std::free(reply);
    }
    const QRect rootArea(QPoint(), rootSize);
    // Qt scales each screen about its top left, which is the same in the
    // server's pixels.
    const qreal ratio = screen->devicePixelRatio();
    const QRect device(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
    const QRect shown = device & rootArea;
    if (shown.isEmpty())
        return {};
    return QRect(logical.topLeft() + (shown.topLeft() - device.topLeft()) / ratio,
                 (QSizeF(shown.size()) / ratio).toSize());
}

void watchRootSize(QObject *owner, std::function<void()> changed)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // Qt asks for RandR's screen-change events already; they come with
    // every change of the root window's size.
    const char name[] = "RANDR";
    xcb_query_extension_reply_t *randr =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
    if (randr && randr->present)
        new RootSizeWatch(owner, randr->first_event, std::move(changed));
    std::free(randr);
}
#else
QRect visiblePart(const QScreen *screen) { return screen->geometry(); }
void watchRootSize(QObject *, std::function<void()>) {}
void describeAsFixedDialog(QWidget *) {}
QMargins requestFrameMargins(QWidget *, qreal, std::function<void(QMargins)>) { return {}; }
QMargins frameExtents(QWidget *) { return {}; }
quint32 setBackground(QWidget *, const QImage &) { return 0; }
void releaseBackground(QWidget *, quint32) {}
void keepAbove(QWidget *) {}
#endif

void withdrawStateRequest(QWindow *window)
{
#ifdef SONAMIRU_HAVE_WAYLAND
    if (!isWayland() || !window->handle())
        return;
    QPlatformNativeInterface *nativeInterface = QGuiApplication::platformNativeInterface();
    auto *toplevel = static_cast<wl_proxy *>(
        nativeInterface ? nativeInterface->nativeResourceForWindow("xdg_toplevel", window) : nullptr);
    if (!toplevel)
        return;
    // xdg_toplevel's requests unset_maximized and unset_fullscreen.
    enum : quint32 { unsetMaximized = 10, unsetFullscreen = 12 };
    if (window->windowStates() & Qt::WindowMaximized)
        wl_proxy_marshal(toplevel, unsetMaximized);
    if (window->windowStates() & Qt::WindowFullScreen)
        wl_proxy_marshal(toplevel, unsetFullscreen);
#else
    Q_UNUSED(window);
#endif
}

#ifdef SONAMIRU_HAVE_WAYLAND
namespace {

// A frame callback of our own on a queue of our own: done once the
// compositor has shown the surface's last frame.
void frameDone(void *data, wl_callback *callback, uint32_t)
{
    *static_cast<bool *>(data) = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener frameListener = {frameDone};

} // namespace
#endif

void settleFrames(QWidget *window)
{
#ifdef SONAMIRU_HAVE_WAYLAND
    QWindow *handle = window->windowHandle();
    if (!isWayland() || !handle || !handle->handle() || !window->isVisible())
        return;
    // Qt 6.4's Wayland client frees a window's pending frame callback as the
    // window hides, while its frame thread may be handling the same
    // callback's answer; the two free it twice and abort. So the window is
    // let hide only once the compositor has answered every frame it was
    // given: our own callback, asked after Qt's, is answered after it.
    QPlatformNativeInterface *nativeInterface = QGuiApplication::platformNativeInterface();
    auto *display = static_cast<wl_display *>(
        nativeInterface ? nativeInterface->nativeResourceForIntegration("wl_display") : nullptr);
    auto *surface = static_cast<wl_proxy *>(
        nativeInterface ? nativeInterface->nativeResourceForWindow("surface", handle) : nullptr);
    if (display && surface) {
        wl_event_queue *queue = wl_display_create_queue(display);
        auto *wrapped = static_cast<wl_proxy *>(wl_proxy_create_wrapper(surface));
        wl_proxy_set_queue(wrapped, queue);
        // wl_surface.frame, then wl_surface.commit, which changes nothing
        // on screen: no buffer or damage is pending outside Qt's paint.
        enum : quint32 { surfaceFrame = 3, surfaceCommit = 6 };
        bool done = false;
        auto *callback = reinterpret_cast<wl_callback *>(
            wl_proxy_marshal_constructor(wrapped, surfaceFrame, &wl_callback_interface, nullptr));
        wl_proxy_add_listener(reinterpret_cast<wl_proxy *>(callback),
                              reinterpret_cast<void (**)(void)>(const_cast<wl_callback_listener *>(&frameListener)),
                              &done);
        wl_proxy_marshal(wrapped, surfaceCommit);
        // A compositor that shows nothing of the window (another workspace)
        // may never answer: a second is the most we give it.
        const QDeadlineTimer deadline(1000);
        while (!done && !deadline.hasExpired() && wl_display_roundtrip_queue(display, queue) >= 0) {
            if (!done)
                QThread::msleep(2);
        }
        if (!done)
            wl_proxy_destroy(reinterpret_cast<wl_proxy *>(callback));
        wl_proxy_wrapper_destroy(wrapped);
        wl_event_queue_destroy(queue);
        // Qt's own answer came first; its frame thread handles it at once.
        QThread::msleep(5);
    }
#else
    Q_UNUSED(window);
#endif
}

} // namespace native
