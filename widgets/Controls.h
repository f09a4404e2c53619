// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Accessibility.h"
#include "Colors.h"
#include "Painting.h"

#include <QAbstractButton>
#include <QFrame>
#include <QToolButton>

// Stand-ins for the toolkit controls the window layout is written in.
// Each keeps the layout's own properties (Caption, Color, Tag) so that the
// code reading them stays as plain as the layout.

// Panel: a coloured face with bevels, its caption centred on it.
class TPanel : public QFrame, public AccessibleRole
{
    Q_OBJECT
public:
    // A pane within the window; taken for a frame, it would be a window of
    // its own, and a screen reader's review would stop at it.
    QAccessible::Role accessibleRole() const override { return QAccessible::Pane; }
    TPanel(QWidget *parent, const QString &name, const QRect &geometry);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // A caption that says something (the welcome), not a designer's name
    // left under the keys: a screen reader reads it as the description.
    void setCaptionSpoken(bool spoken);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    void setFontColor(TColor color);

    void setBevelOuter(Bevel bevel, int width);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();

    QString m_caption;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    Bevel m_bevelOuter = Bevel::Raised;
    int m_bevelWidth = 1;
    int m_tag = 0;
    bool m_captionSpoken = false;
};

// Plain text in a fixed box that can be clicked, as static texts and labels
// are: a button that draws nothing of the style's, only its caption. No
// caption has a character after an "&", so none makes a shortcut.
class CaptionBox : public QAbstractButton, public AccessibleRole
{
    Q_OBJECT
public:
    // A box the keyboard can reach acts as a button.
    QAccessible::Role accessibleRole() const override
    {
        return focusPolicy() & Qt::TabFocus ? QAccessible::Button : QAccessible::StaticText;
    }
    CaptionBox(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption);
    // As drawn, the yen sign for a backslash, a word for an empty one.
    QString accessibleCaptionName() const override;

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

protected:
    bool event(QEvent *event) override;
    // Space or Enter clicks a box that the keyboard can reach, as it goes
    // down; any other key goes on to the window.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Static text: a key cell. Its colour is its mark.
class TStaticText : public CaptionBox
{
    Q_OBJECT
public:
    TStaticText(QWidget *parent, const QString &name, const QRect &geometry,
                const QString &caption);

    TColor color() const { return m_color; }
    // A new mark, the key's only one.
    void setColor(TColor color);
    // The mark of the same key pressed once more, shown beside the first;
    // markNone when the key is pressed once.
    TColor repeatColor() const { return m_repeat; }
    void setRepeatColor(TColor color);
    // Both marks at once, described once.
    void setMarks(TColor color, TColor repeat);

    // A lowered inner edge inside the raised one: the home-position keys.
    void setBevelInnerLowered(bool lowered);

    // The key just pressed that the step followed cannot take: drawn over
    // its marks, and said in its name.
    bool isWrong() const { return m_wrong; }
    void setWrong(bool wrong);
    QString accessibleCaptionName() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void describeMarks();

    TColor m_color = clBtnFace;
    TColor m_repeat = markNone;
    bool m_innerLowered = false;
    bool m_wrong = false;
};

// Label: a character label, a white square showing one character. It acts
// as a button: Tab reaches it, Space or Enter picks it, and a screen reader
// presses it through its press action. The caption it starts with stands
// for "no character yet".
class TLabel : public CaptionBox
{
    Q_OBJECT
public:
    // A list item, one of the row's characters: a screen reader says a
    // button's role word each time one takes the focus, before the step a
    // typed text's label says as it does, and a list item's it does not.
    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    TLabel(QWidget *parent, const QString &name, const QPoint &position, const QString &caption);

    void setCaption(const QString &caption);
    // Says that no key types the character shown; the empty text gives the
    // usual hint back, or the tool tip given. The description is left as it
    // is where the caller describes the label next.
    void setNoKeyHint(const QString &sentence, const QString &stepHint = QString(), bool describe = true);
    // Whether the label says so.
    bool showsNoKey() const { return m_noKey; }
    // "No character" for the caption it starts with.
    QString accessibleCaptionName() const override;
    // A label of the step the focus stands on, which shows the focus ring
    // with the label that has the focus: a step of two kana shows on both.
    void setInFocusedStep(bool inStep);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nameCaption();
    // The layout's face alone where it has the caption's characters, else
    // the desktop's faces that have them as well: an emoji, a rare kanji.
    void fitFace();

    QString m_placeholder;
    bool m_noKey = false;
    bool m_inStep = false;
};

// Speed button: a group button. It springs back after the click; it takes
// the focus by keyboard only, so a click never leaves one looking selected.
class TSpeedButton : public QToolButton, public AccessibleRole
{
    Q_OBJECT
public:
    // One that stays down is a switch: a check box to a screen reader,
    // which says whether it is checked.
    QAccessible::Role accessibleRole() const override
    {
        return isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }
    TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                 const QString &caption);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Shape: a rectangle with a grey pen and a button-face brush.
class TShape : public QWidget, public AccessibleRole
{
    Q_OBJECT
public:
    QAccessible::Role accessibleRole() const override { return QAccessible::Separator; }
    TShape(QWidget *parent, const QString &name, const QRect &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;
};
