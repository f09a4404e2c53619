// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "KeyPress.h"

#include <QObject>

#include <functional>
#include <vector>

class KeySource;
class QKeyEvent;
class QWidget;
class TSpeedButton;
class TextInput;
class TypedRow;

// Following the learner's typing: the switch (a toggle in the tab row's
// free end, shown while the current page walks a typed text, and F2), the
// keys it follows and where they come from. Keys are read only while
// following is on and a text is walked: from the desktop where the
// platform lets a program read them, and from the window's own key events
// on every platform, each key once.
class Following : public QObject
{
    Q_OBJECT
public:
    // The row of the page shown; none with the lid closed.
    using CurrentRow = std::function<TypedRow *()>;

    // The rows of all pages, told when following goes on or off; the
    // switch is made in the window's tab row.
    Following(QWidget *window, std::vector<TypedRow *> rows, CurrentRow current);
    ~Following() override;

    bool isOn() const { return m_on; }
    void setOn(bool on);
    TSpeedButton *toggle() const { return m_toggle; }
    // The keys typed in the window reach the follow through the text input
    // while it follows.
    void setTextInput(TextInput *input);
    // Another page shown, or its text shown or ended: the switch shown and
    // the keys read, or not.
    void update();

    // The key a key event of the window stands for, from its native code
    // where the platform gives one, else from its Qt key and text.
    static KeyPress keyPressOf(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key typed in the window while following: whether it is the
    // follow's, not a control's.
    bool windowKey(const QKeyEvent *event);
    void follow(const KeyPress &key);
    void describe();

    QWidget *m_window;
    std::vector<TypedRow *> m_rows;
    CurrentRow m_current;
    TSpeedButton *m_toggle;
    KeySource *m_source = nullptr; // made when first needed
    TextInput *m_input = nullptr;
    bool m_on = false;
    bool m_active = false;
};
