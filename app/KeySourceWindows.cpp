// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
// Windows: raw keyboard input, registered for the window with
// RIDEV_INPUTSINK so that WM_INPUT comes while another program has the
// focus, and read through a filter of the application's native events.
#include "KeySource.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

// DESIGN: a raw keyboard record gives the key's scan code and the E0
// prefix whatever the layout or an input method does with it, the same
// codes keyPressOfScanCode reads; and unlike the key messages it comes for
// a key pressed in any program. Windows repeats a held key in raw input
// too: a press of a key already down is dropped. The Shift, Ctrl, Alt and
// Windows keys down are kept here for each keyboard, by its device handle.

namespace {

// Scan codes with the E0 prefix as 0x100 more.
constexpr unsigned extendedCode = 0x100;
constexpr unsigned leftShift = 0x2a, rightShift = 0x36;
// Ctrl, Alt and the Windows keys, left and right.
constexpr unsigned chordKeys[] = {0x1d, 0x11d, 0x38, 0x138, 0x15b, 0x15c};
constexpr USHORT genericDesktop = 0x01, keyboardUsage = 0x06;

} // namespace

struct KeySource::Native : QAbstractNativeEventFilter
{
    KeySource *source = nullptr;
    HWND window = nullptr;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_INPUT || msg->hwnd != window)
            return false;
        RAWINPUT input;
        UINT size = sizeof input;
        if (GetRawInputData(reinterpret_cast<HRAWINPUT>(msg->lParam), RID_INPUT, &input, &size,
                            sizeof(RAWINPUTHEADER))
            != UINT(-1))
            source->handle(input);
        // The window's own procedure frees the record's buffer.
        return false;
    }
};

KeySource::KeySource(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_reach(QGuiApplication::platformName() == u"windows" ? Reach::Everywhere : Reach::WindowOnly)
{
}

KeySource::~KeySource()
{
    stop();
}

bool KeySource::isActive() const
{
    return m_native != nullptr;
}

bool KeySource::start()
{
    if (m_native)
        return true;
    if (m_reach != Reach::Everywhere)
        return false;
    auto native = std::make_unique<Native>();
    native->source = this;
    native->window = reinterpret_cast<HWND>(m_window->winId());
    // The filter first: a record that comes before start() returns is read.
    QCoreApplication::instance()->installNativeEventFilter(native.get());
    RAWINPUTDEVICE device{genericDesktop, keyboardUsage, RIDEV_INPUTSINK, native->window};
    if (!RegisterRawInputDevices(&device, 1, sizeof device)) {
        QCoreApplication::instance()->removeNativeEventFilter(native.get());
        m_reach = Reach::Missing;
        return false;
    }
    m_native = std::move(native);
    return true;
}

void KeySource::stop()
{
    if (m_native) {
        RAWINPUTDEVICE device{genericDesktop, keyboardUsage, RIDEV_REMOVE, nullptr};
        RegisterRawInputDevices(&device, 1, sizeof device);
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(m_native.get());
        m_native.reset();
    }
    m_held.clear();
}

void KeySource::handle(const RAWINPUT &input)
{
    if (input.header.dwType != RIM_TYPEKEYBOARD)
        return;
    const RAWKEYBOARD &record = input.data.keyboard;
    // A buffer overrun, and Pause, which alone comes with E1.
    if (record.MakeCode == KEYBOARD_OVERRUN_MAKE_CODE || (record.Flags & RI_KEY_E1))
        return;
    unsigned scan = record.MakeCode & 0x7f;
    // Some programs send keys by their virtual key alone: the scan code
    // the layout gives it is the best there is.
    if (scan == 0 && record.VKey != 0)
        scan = MapVirtualKeyW(record.VKey, MAPVK_VK_TO_VSC) & 0x7f;
    if (scan == 0)
        return;
    const bool extended = record.Flags & RI_KEY_E0;
    const unsigned code = scan | (extended ? extendedCode : 0);
    const quintptr keyboard = reinterpret_cast<quintptr>(input.header.hDevice);
    if (record.Flags & RI_KEY_BREAK) {
        m_held.release(keyboard, code);
        return;
    }
    if (!m_held.press(keyboard, code))
        return;
    const bool shift = m_held.isDown(keyboard, leftShift) || m_held.isDown(keyboard, rightShift);
    KeyPress key = keyPressOfScanCode(scan, extended, shift);
    if (key.kind != KeyPress::Kind::Shift && key.kind != KeyPress::Kind::Other) {
        for (const unsigned chord : chordKeys) {
            if (m_held.isDown(keyboard, chord)) {
                key = {KeyPress::Kind::Other, 0, shift};
                break;
            }
        }
    }
    Q_EMIT pressed(key);
}
