// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Colors.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

// What a screen reader is told of the controls: their roles (a factory that
// Qt asks before its own), the press action of the controls that act as
// buttons, the names of marks and captions, and lines said aloud.

// A control that gives a screen reader its role itself, asked before Qt's
// own factory. A button among them (a QAbstractButton) that is a button or
// a list item to the screen reader is pressed through its press action as
// well.
class AccessibleRole
{
public:
    virtual QAccessible::Role accessibleRole() const = 0;
    // The name a screen reader reads where none is set: a box's caption,
    // read as it changes, so that a new caption is one name change.
    virtual QString accessibleCaptionName() const { return QString(); }

protected:
    ~AccessibleRole() = default;
};

// A window that a screen reader takes for a dialog, whatever the window
// type it has for the window manager.
void setAccessibleDialog(QWidget *window);

// A container that says nothing of its own: a screen reader does not see
// it, and its children stand in its place.
void leaveOutOfAccessibleTree(QWidget *container);
// What a screen reader takes for a control's parent: the nearest ancestor
// not left out.
QAccessibleInterface *accessibleParentOf(const QWidget *control);

// The name a screen reader says for a caption: as it is drawn, the yen sign
// for a backslash, and a word for an empty one.
QString spokenCaption(const QString &caption);

// Sentences said one after the other, each ended by its full stop: an
// answer in Japanese has none of its own.
QString joinSentences(const QStringList &sentences);

// What a key cell's colour means, for those who cannot see it.
QString markDescription(TColor color);

// Says a line to a screen reader without taking the focus: an unseen
// notification, shown anew for each line, in an unseen status bar that the
// screen reader sees beside the window rather than in it. Qt here sends a
// changed name or description without its text, which the screen reader
// then cannot say; a notification that shows, it says, and one in a status
// bar outside a dialog with neither its role word nor the dialog's title
// before the line. Lines said one right after the other, before the event
// loop runs again, are said as one line: the lid's opening and the marks
// of the control it opens to.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    // Through the announcer of the control's window, made on first use.
    static void say(QWidget *control, const QString &line);

private:
    explicit Announcer(QWidget *bar);

    // Those said since the event loop last ran.
    QStringList m_lines;
};
