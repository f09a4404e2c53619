// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

// Reading a window's properties straight off the X server, as a window
// manager would.

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>

namespace x11 {

struct SizeHints // WM_NORMAL_HINTS, as ICCCM lays it out
{
    quint32 flags;
    qint32 x, y, width, height;
    qint32 minWidth, minHeight, maxWidth, maxHeight;
};
constexpr quint32 minSizeFlag = 1u << 4;
constexpr quint32 maxSizeFlag = 1u << 5;

inline xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// On a connection of the test's own, or on the application's.
inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

inline xcb_atom_t atom(const char *name)
{
    return atom(connection(), name);
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline QByteArray windowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_ATOM_ANY, 0, 1024), nullptr);
    QByteArray value;
    if (reply) {
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

inline QByteArray windowProperty(xcb_window_t window, xcb_atom_t name)
{
    return windowProperty(connection(), window, name);
}

inline QByteArray windowProperty(QWidget *window, xcb_atom_t name)
{
    return windowProperty(xcb_window_t(window->winId()), name);
}

// A list of atoms, windows or cardinals.
inline QList<quint32> values(xcb_window_t window, const char *name)
{
    const QByteArray value = windowProperty(window, atom(name));
    const auto *begin = reinterpret_cast<const quint32 *>(value.constData());
    return QList<quint32>(begin, begin + value.size() / qsizetype(sizeof(quint32)));
}

inline QList<xcb_atom_t> atoms(QWidget *window, const char *name)
{
    const QByteArray value = windowProperty(window, atom(name));
    const auto *begin = reinterpret_cast<const xcb_atom_t *>(value.constData());
    return QList<xcb_atom_t>(begin, begin + value.size() / qsizetype(sizeof(xcb_atom_t)));
}

inline SizeHints sizeHints(QWidget *window)
{
    SizeHints hints{};
    const QByteArray value = windowProperty(window, XCB_ATOM_WM_NORMAL_HINTS);
    memcpy(&hints, value.constData(), qMin(size_t(value.size()), sizeof hints));
    return hints;
}

inline QSize serverSize(QWidget *window)
{
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(
        connection(), xcb_get_geometry(connection(), xcb_drawable_t(window->winId())), nullptr);
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

// A window's place on the root window, as the server has it.
inline QRect onRoot(xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr);
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0), nullptr);
    QRect rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return rect;
}

// The client area on the root window, as the server has it.
inline QRect serverGeometry(QWidget *window)
{
    return onRoot(xcb_window_t(window->winId()));
}

// A client message to the root window, the way pagers and window menus ask
// the window manager for something.
inline void sendToWindowManager(QWidget *window, const char *type, QList<quint32> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
}

// openbox, the window manager suites run under, started by the suite with
// its errors shown and ended with it.
class Openbox
{
public:
    bool start(const QString &program)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {QStringLiteral("--sm-disable")});
        return m_process.waitForStarted();
    }

    // Busy for a while, as a window manager under load: it answers nothing
    // until it goes on.
    void pause() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void goOn() { ::kill(pid_t(m_process.processId()), SIGCONT); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

// The window asks for its frame before it is shown only where the window
// manager says it answers; openbox says so a moment after it starts.
inline bool answersFrameRequests()
{
    return values(rootWindow(), "_NET_SUPPORTED").contains(atom("_NET_REQUEST_FRAME_EXTENTS"));
}

// Client messages are handled in order: once a later one has shown its
// effect, the window manager has dealt with every earlier one.
inline void waitForWindowManager(QWidget *window)
{
    const quint32 add = 1, remove = 0, pager = 2;
    const xcb_atom_t skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
    sendToWindowManager(window, "_NET_WM_STATE", {add, skipPager, 0, pager});
    QTRY_VERIFY(atoms(window, "_NET_WM_STATE").contains(skipPager));
    sendToWindowManager(window, "_NET_WM_STATE", {remove, skipPager, 0, pager});
    QTRY_VERIFY(!atoms(window, "_NET_WM_STATE").contains(skipPager));
}

// What every test on X wants to hold of the window: fixed-size hints for
// its current size and the stay-on-top state.
inline bool hintsFixedAt(QWidget *window, const QSize &size)
{
    const SizeHints hints = sizeHints(window);
    return (hints.flags & minSizeFlag) && (hints.flags & maxSizeFlag)
        && QSize(hints.minWidth, hints.minHeight) == size && QSize(hints.maxWidth, hints.maxHeight) == size;
}

inline bool staysOnTop(QWidget *window)
{
    return atoms(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_ABOVE"));
}

// Gives a key with no symbol of its own the symbol sought, for good: xdotool
// would bind one only for the moment of the press, and a client that reads
// the new key map after that sees no symbol at all. False if no key is free.
inline bool bindSpareKey(xcb_keysym_t keysym)
{
    xcb_connection_t *c = connection();
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(count)), nullptr);
    if (!map)
        return false;
    const int perKey = map->keysyms_per_keycode;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    int spare = -1;
    // The highest key with no symbol, or the one bound here before.
    for (int key = count - 1; key >= 0 && spare < 0; --key) {
        const xcb_keysym_t *first = syms + key * perKey;
        if (std::all_of(first, first + perKey, [](xcb_keysym_t s) { return s == 0; })
            || first[0] == keysym)
            spare = key;
    }
    std::free(map);
    if (spare < 0)
        return false;
    const xcb_keysym_t bound[] = {keysym, keysym};
    xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(setup->min_keycode + spare), 2, bound);
    xcb_flush(c);
    return true;
}

// Presses keys through the X server's test extension, as a keyboard would,
// into the window that has the input focus: xdotool key names ("a",
// "shift+a", "ctrl+v", "kana_KA").
inline bool pressKeys(const QStringList &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys) == 0;
}

// Clicks at a point of a widget through the X server's test extension, as
// a mouse would.
inline bool clickAt(const QWidget *widget, const QPoint &point)
{
    const QPoint at = widget->mapToGlobal(point);
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click"), QStringLiteral("1")})
        == 0;
}

// What the window shows on the screen, once everything asked of it is drawn.
inline QImage grab(QWidget *window)
{
    QCoreApplication::processEvents();
    xcb_flush(connection());
    return window->screen()->grabWindow(window->winId()).toImage();
}

// A key cell's face: the commonest colour inside its edges, its cue and a
// home key's inner edge, where the caption's ink is the minority.
inline QColor keyColour(const QImage &shot, const QWidget *cell)
{
    const QPoint origin = cell->mapTo(cell->window(), QPoint(0, 0));
    std::map<QRgb, int> counts;
    for (int y = 3; y < cell->height() - 3; ++y) {
        for (int x = 3; x < cell->width() - 3; ++x)
            ++counts[shot.pixel(origin + QPoint(x, y))];
    }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    return commonest == counts.end() ? QColor() : QColor::fromRgb(commonest->first);
}

// The faces of a key pressed twice: its upper left half and its lower
// right half, each the commonest colour there. A key pressed once shows
// one colour in both.
inline std::pair<QColor, QColor> keyHalves(const QImage &shot, const QWidget *cell)
{
    const QPoint origin = cell->mapTo(cell->window(), QPoint(0, 0));
    std::map<QRgb, int> upper, lower;
    const int w = cell->width(), h = cell->height();
    for (int y = 3; y < h - 3; ++y) {
        for (int x = 3; x < w - 3; ++x) {
            // Clear of the diagonal, whose pixels may go either way.
            const int side = x * h - (w - 1 - y) * w;
            if (std::abs(side) > 2 * w)
                ++(side < 0 ? upper : lower)[shot.pixel(origin + QPoint(x, y))];
        }
    }
    const auto commonest = [](const std::map<QRgb, int> &counts) {
        const auto it = std::max_element(counts.begin(), counts.end(),
                                          [](const auto &a, const auto &b) { return a.second < b.second; });
        return it == counts.end() ? QColor() : QColor::fromRgb(it->first);
    };
    return {commonest(upper), commonest(lower)};
}

} // namespace x11
