// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "KeyPress.h"

#include <QObject>
#include <QtGlobal>

#include <bitset>
#include <memory>
#include <vector>

class QWidget;

struct xcb_ge_generic_event_t;
struct tagRAWINPUT;

// The physical keys the learner presses anywhere on the desktop, whichever
// program has the focus, for following their typing: on X11 the raw key
// events of XInput 2 on a connection of our own, on Windows raw keyboard
// input delivered to the window in the background too. Wayland lets no
// client hear another's keys; there only the window's own keys count, and
// they are not read here.
//
// Keys are read only between start() and stop(); nothing is kept but
// which keys are down now, and no key is written anywhere. While it reads,
// the keys typed into the window itself come here too, as any other
// program's: the window's own key events are for where start() fails.
class KeySource : public QObject
{
    Q_OBJECT

public:
    enum class Reach {
        Everywhere, // start() reads every key of the desktop
        WindowOnly, // Wayland, XWayland, platforms with no window system: the window's own keys alone
        Missing,    // X without XInput 2, or Windows refused the registration
    };

    // `window` is the window whose platform is asked and, on Windows,
    // the one the keys are delivered to.
    explicit KeySource(QWidget *window, QObject *parent = nullptr);
    ~KeySource() override;

    // What start() can give here: asked of the platform without starting
    // anything. After a start() that failed, why it did.
    Reach reach() const { return m_reach; }
    // Begins reading keys everywhere; true if already reading. False where
    // it cannot: where the server or Windows lacks or refuses what it
    // needs, reach() is Missing from then on; a display that could not be
    // connected to again leaves it as it was, to try later.
    bool start();
    // Ends the connection or registration at once; the keys held are
    // forgotten.
    void stop();
    bool isActive() const;

    // The handlers, as the platform's events reach them, for the suites and
    // the benchmark that feed them recorded events; each emits pressed()
    // for a new press.
#ifdef Q_OS_WIN
    // A WM_INPUT record; records of other devices than keyboards are left.
    void handle(const tagRAWINPUT &input);
#else
    // An XI_RawKeyPress or XI_RawKeyRelease of XInput 2 with the
    // extension's major opcode; other events are left.
    void handle(const xcb_ge_generic_event_t *event, quint8 xinputOpcode);
#endif

Q_SIGNALS:
    // One for each key pressed, the key held and repeated by the keyboard
    // counting once. Shift is whether either Shift key is held on the same
    // keyboard. A key pressed with Ctrl, Alt or the logo key held types no
    // text: it comes as KeyPress::Kind::Other.
    void pressed(const KeyPress &key);

private:
    // The keys down on each keyboard, by the code the platform gives them.
    class HeldKeys
    {
    public:
        // False where the key was down already: the keyboard's repeat.
        bool press(quintptr keyboard, unsigned code);
        void release(quintptr keyboard, unsigned code);
        bool isDown(quintptr keyboard, unsigned code) const;
        void clear() { m_keyboards.clear(); }

    private:
        struct Keyboard
        {
            quintptr id;
            std::bitset<512> down;
        };
        Keyboard *find(quintptr keyboard);
        std::vector<Keyboard> m_keyboards;
    };

    struct Native;
    void readEvents();

    QWidget *m_window;
    Reach m_reach;
    HeldKeys m_held;
    std::unique_ptr<Native> m_native;
};

inline KeySource::HeldKeys::Keyboard *KeySource::HeldKeys::find(quintptr keyboard)
{
    for (Keyboard &k : m_keyboards) {
        if (k.id == keyboard)
            return &k;
    }
    return nullptr;
}

inline bool KeySource::HeldKeys::press(quintptr keyboard, unsigned code)
{
    if (code >= 512)
        return true;
    Keyboard *k = find(keyboard);
    if (!k)
        k = &m_keyboards.emplace_back(Keyboard{keyboard, {}});
    if (k->down.test(code))
        return false;
    k->down.set(code);
    return true;
}

inline void KeySource::HeldKeys::release(quintptr keyboard, unsigned code)
{
    if (Keyboard *k = find(keyboard); k && code < 512)
        k->down.reset(code);
}

inline bool KeySource::HeldKeys::isDown(quintptr keyboard, unsigned code) const
{
    for (const Keyboard &k : m_keyboards) {
        if (k.id == keyboard)
            return code < 512 && k.down.test(code);
    }
    return false;
}
