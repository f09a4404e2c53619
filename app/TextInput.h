// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// The text that reaches a window, whichever of its controls has the focus:
// key presses that carry text, input-method commits, Ctrl+V and Shift+Insert
// from the clipboard, and text dropped onto it; and Ctrl+C, which copies
// what the window offers. The keys that move the focus or activate a
// control, and other shortcuts, are left to the controls.
class TextInput : public QObject
{
public:
    // The text, and whether an input method committed it: the focus must
    // not move under an input method while it commits, or it commits the
    // same text again.
    using Receiver = std::function<void(const QString &text, bool committed)>;
    // The text to copy; empty for nothing.
    using Offer = std::function<QString()>;

    // Watches the window and the controls it holds now.
    TextInput(QWidget *window, Receiver receiver, Offer offer = {});

    static bool isTextKey(const QKeyEvent *event);

    // While a walk follows the keys typed: each key press goes to the
    // taker first, whichever control has the focus, and is the taker's
    // where it says so. Typed keys then start no text, nor does an input
    // method, which is off meanwhile; paste and drop still do. None: keys
    // are text again.
    using KeyTaker = std::function<bool(const QKeyEvent *event)>;
    void setKeyTaker(KeyTaker taker);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    void paste() const;

    QWidget *m_window;
    Receiver m_receiver;
    Offer m_offer;
    KeyTaker m_keyTaker;
};
