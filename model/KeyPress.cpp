// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "KeyPress.h"

#include "KeyTable.h"

#include <array>

namespace {

// The PC scan code of each key of the key table, in its order: a JIS
// keyboard's four main rows and its Shift keys. The kernel's key codes are
// the same numbers but for the two keys a US keyboard lacks, ¥ and ろ.
// clang-format off
constexpr std::array<unsigned char, keyCount> scanCodes{{
    // row 1: 1 to 0, -, ^, ¥
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x7d,
    // row 2: q to p, @, [
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b,
    // row 3: a to l, ;, :, ]
    0x1e, 0x1f, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2b,
    // row 4: Shift, z to m, ",", ".", /, ろ, Shift
    0x2a, 0x2c, 0x2d, 0x2e, 0x2f, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x73, 0x36,
}};
// clang-format on

constexpr unsigned yenScan = 0x7d, roScan = 0x73;
constexpr unsigned yenEvdev = 124, roEvdev = 89; // KEY_YEN, KEY_RO

// The other keys a walk asks for, by scan code; the kernel's codes are
// the same for all of them.
struct Special
{
    unsigned scan;
    unsigned evdev;
    KeyPress::Kind kind;
};
constexpr Special specials[] = {
    {0x39, 57, KeyPress::Kind::Space},
    {0x1c, 28, KeyPress::Kind::Enter},
    {0x0e, 14, KeyPress::Kind::Backspace},
    {0x79, 92, KeyPress::Kind::Convert},   // KEY_HENKAN
    {0x29, 41, KeyPress::Kind::Switch},    // KEY_GRAVE: 半角/全角 on a JIS keyboard
    {0x41, 65, KeyPress::Kind::Katakana},  // F7
    {0x43, 67, KeyPress::Kind::FullWidth}, // F9
};
constexpr unsigned keypadEnterEvdev = 96;
constexpr unsigned zenkakuHankakuEvdev = 85; // what some keyboards send for 半角/全角

KeyPress ofKey(std::size_t key, bool shift)
{
    const KeyPress::Kind kind = isShiftKey(key) ? KeyPress::Kind::Shift : KeyPress::Kind::Key;
    return {kind, key, shift};
}

std::optional<std::size_t> keyOfScan(unsigned scan)
{
    for (std::size_t key = 0; key < keyCount; ++key) {
        if (scanCodes[key] == scan)
            return key;
    }
    return std::nullopt;
}

unsigned scanOfEvdev(unsigned code)
{
    if (code == yenEvdev)
        return yenScan;
    if (code == roEvdev)
        return roScan;
    if (code == yenScan || code == roScan)
        return 0; // KEY_F14 and KEY_KPCOMMA (or so): none of ours
    return code;
}

} // namespace

KeyPress keyPressOfScanCode(unsigned scan, bool extended, bool shift)
{
    if (extended) {
        // The keypad's Enter; the E0 forms of the others are other keys.
        if (scan == 0x1c)
            return {KeyPress::Kind::Enter, 0, shift};
        return {KeyPress::Kind::Other, 0, shift};
    }
    if (const auto key = keyOfScan(scan))
        return ofKey(*key, shift);
    for (const Special &special : specials) {
        if (special.scan == scan)
            return {special.kind, 0, shift};
    }
    return {KeyPress::Kind::Other, 0, shift};
}

KeyPress keyPressOfX11(unsigned keyCode, bool shift)
{
    if (keyCode < 8)
        return {KeyPress::Kind::Other, 0, shift};
    const unsigned evdev = keyCode - 8;
    if (evdev == keypadEnterEvdev)
        return {KeyPress::Kind::Enter, 0, shift};
    if (evdev == zenkakuHankakuEvdev)
        return {KeyPress::Kind::Switch, 0, shift};
    for (const Special &special : specials) {
        if (special.evdev == evdev)
            return {special.kind, 0, shift};
    }
    if (const unsigned scan = scanOfEvdev(evdev); scan != 0) {
        if (const auto key = keyOfScan(scan))
            return ofKey(*key, shift);
    }
    return {KeyPress::Kind::Other, 0, shift};
}

unsigned scanCode(std::size_t key)
{
    return scanCodes.at(key);
}

unsigned x11KeyCode(std::size_t key)
{
    const unsigned scan = scanCode(key);
    if (scan == yenScan)
        return yenEvdev + 8;
    if (scan == roScan)
        return roEvdev + 8;
    return scan + 8;
}
