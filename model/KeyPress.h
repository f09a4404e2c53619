// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// A key the learner pressed, as the keyboard itself reports it: which
// physical key, whatever the keyboard layout or an input method makes of
// it. X11 and Wayland give the key code (the kernel's code plus 8),
// Windows the PC scan code; both name the same 50 keys of the key table
// and the few others a walk asks for.

#include <cstddef>
#include <optional>

struct KeyPress
{
    enum class Kind {
        Key,       // one of the key table's keys but Shift
        Space,     // also converts a composition
        Enter,     // the main Enter key or the keypad's
        Backspace,
        Convert,   // 変換
        Switch,    // 半角/全角: the input method off or on
        Katakana,  // F7
        FullWidth, // F9
        Shift,     // either Shift key alone
        Other,     // types nothing a walk asks for: arrows, other function keys, modifiers
    };
    Kind kind = Kind::Other;
    std::size_t key = 0; // the key table's index, for Kind::Key and Kind::Shift
    bool shift = false;  // a Shift key held
};

// The key with an X11 key code (evdev's codes plus 8, as X servers with
// the evdev or libinput driver and Wayland compositors give them).
KeyPress keyPressOfX11(unsigned keyCode, bool shift);
// The key with a PC scan code (set 1, as Windows gives it; extended: the
// E0 prefix, as for the keypad's Enter).
KeyPress keyPressOfScanCode(unsigned scanCode, bool extended, bool shift);
// The codes of a key of the key table.
unsigned x11KeyCode(std::size_t key);
unsigned scanCode(std::size_t key);
