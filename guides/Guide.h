// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Keyboard.h"
#include "TypedRow.h"

#include <QRect>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class KeyNavigation;
class QWidget;
class TLabel;
class TStaticText;
class TPanel;
class TSpeedButton;
struct Answer;
struct Strokes;

// The controls of one guide page and their names.
struct PageLayout
{
    const char *groupPanel;
    const char *keyboardPanel;
    KeyboardKind keyboard;
    int line, leftBox, rightBox; // Shape<n>
    int lineWidth;
};

// What the three guide pages share: a sky-blue group panel holding group
// buttons and character labels, a grey line, and a keyboard below. A group
// click rewrites the labels and the marks; a label click narrows the marks
// to that one character. A typed text is shown on the same labels by the
// page's row.
class Guide
{
public:
    Guide(QWidget *page, const PageLayout &layout);
    virtual ~Guide() = default;

    TPanel *panel() const { return m_panel; }
    Keyboard &keyboard() { return m_keyboard; }
    const Keyboard &keyboard() const { return m_keyboard; }
    const std::vector<TSpeedButton *> &buttons() const { return m_buttons; }
    const std::vector<TLabel *> &labels() const { return m_labels; }
    // The labels while they show a typed text.
    TypedRow &row() { return m_row; }
    const TypedRow &row() const { return m_row; }

    // Lets the control just used say what the keyboard now shows, for a
    // screen reader: the control that has the focus speaks its description.
    void tellMarks(QWidget *control) const;
    // The same answer as the control's description alone, said when the
    // control next takes the focus.
    QString describeMarks(QWidget *control) const;
    // Whether any key is marked, Shift included.
    bool showsMarks() const;
    // The page's stops for Tab: the group buttons, the labels, and others
    // a page may add. The row's keys come after, so that they are asked
    // first.
    virtual void addStops(KeyNavigation &navigation) const;

protected:
    // The row of a group table for the button SpeedButton<button>.
    template <typename Groups>
    static const typename Groups::value_type *groupOf(const Groups &groups, int button)
    {
        for (const auto &group : groups) {
            if (group.button == button)
                return &group;
        }
        return nullptr;
    }
    // A group's labels from rows of its characters, one a label, a space
    // for an empty one.
    static std::vector<QString> labelsOf(std::initializer_list<QStringView> rows);

    // Whether a key shows what a label stands for.
    using ShowsKey = bool (*)(const TStaticText *cell, QStringView text);
    // The plain answer: its caption is the label's text. An empty label
    // stands for no key, not for a key that types nothing.
    static bool showsText(const TStaticText *cell, QStringView text);

    // A group picked: the keyboard cleared in the shift state its
    // characters are typed in, and the labels written with them. The page
    // marks their keys after.
    void writeGroup(bool shift, const std::vector<QString> &texts);
    // Gives the first-key mark to every key that shows one of the texts.
    void markKeysShowing(const std::vector<QString> &texts, ShowsKey showsKey);
    // Narrows the marks to one label: the keys that show it get the
    // first-key mark, every other key but those the page keeps goes idle.
    void markOnly(QStringView text, ShowsKey showsKey,
                  const std::function<bool(const TStaticText *)> &keepsMark);

    // The group buttons of the kana and romaji pages: 55 x 25 in columns 56
    // pixels apart and rows 26 apart.
    static QRect gridCell(int row, int column, int left = 18);

    TSpeedButton *addButton(int number, const QRect &geometry, QStringView caption);
    // A row of character labels 32 pixels apart, numbered Label<first> on.
    void addLabelRow(int first, int count, const QPoint &origin, const QString &caption);

private:
    // What the keyboard shows after a press of the control.
    Answer answerAfter(const QWidget *control) const;
    // The keys of the characters a group wrote into the labels, in the
    // order the labels read; none while they show a typed text.
    std::vector<std::size_t> groupKeyOrder() const;
    // The keys of the strokes marked, from a cleared keyboard, and the key
    // pressed that the step followed cannot take.
    void mark(const Strokes &strokes, std::optional<std::size_t> wrong);

    TPanel *m_panel;
    Keyboard m_keyboard;
    std::vector<TSpeedButton *> m_buttons;
    std::vector<TLabel *> m_labels;
    TypedRow m_row;
};
