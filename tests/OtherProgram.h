// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

// Another program on the same server: a client of its own with a window
// that has the input focus, and the keys it is sent.
class OtherProgram
{
public:
    // Its window at x, y: clear of the guide's window, which stands in the
    // screen's middle, where a suite needs it so.
    explicit OtherProgram(qint16 x = 500, qint16 y = 300)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_connection);
        const quint32 events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, x, y, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, m_window);
        sync();
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        sync();
    }
    ~OtherProgram() { xcb_disconnect(m_connection); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    bool hasFocus()
    {
        xcb_get_input_focus_reply_t *focus =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const bool has = focus && focus->focus == m_window;
        std::free(focus);
        return has;
    }

    // The key presses its window has been sent so far.
    int keysReceived()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                ++m_keys;
            std::free(event);
        }
        return m_keys;
    }

    // A key pressed or released through the test extension, on the core
    // keyboard or on another master's test device.
    void fake(quint8 type, quint8 keyCode, quint8 device = XCB_NONE)
    {
        xcb_test_fake_input(m_connection, type, keyCode, XCB_CURRENT_TIME, m_root, 0, 0, device);
    }
    void tap(quint8 keyCode)
    {
        fake(XCB_KEY_PRESS, keyCode);
        fake(XCB_KEY_RELEASE, keyCode);
    }

    void flush() { xcb_flush(m_connection); }
    // Once this returns, the server has handled every request sent before.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *connection() const { return m_connection; }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    int m_keys = 0;
};
