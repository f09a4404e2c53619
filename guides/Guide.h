// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Keyboard.h"
#include "Walk.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class KeyNavigation;
class QLabel;
class QToolButton;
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
// to that one character.
class Guide
{
public:
    Guide(QWidget *page, const PageLayout &layout);
    virtual ~Guide() = default;

    TPanel *panel() const { return m_panel; }
    Keyboard &keys() { return m_keys; }
    const Keyboard &keys() const { return m_keys; }
    const std::vector<TSpeedButton *> &buttons() const { return m_buttons; }
    const std::vector<TLabel *> &labels() const { return m_labels; }

    // Typed text: the labels show a stretch of it, one character a label,
    // and the keys of its first step are marked. A label whose character
    // has no key says so.
    void showTyped(Walk walk);
    // A label of the walk picked: its step's keys are marked. False where
    // the labels show no walk.
    bool pickTyped(QObject *label);
    // To another step of the walk, the row following it; the label of its
    // first character takes the focus if a label of the row had it, and
    // says the step.
    void walkTo(int step);
    // What Ctrl+C copies: the walk's text or keys; empty without a walk.
    QString copied() const;

    // Lets the control just used say what the keyboard now shows, for a
    // screen reader: the control that has the focus speaks its description.
    void tellMarks(QWidget *control) const;
    // The same answer as the control's description alone, said when the
    // control next takes the focus.
    QString describeMarks(QWidget *control) const;
    // Whether any key is marked, Shift included.
    bool showsMarks() const;
    // The page's stops for Tab: the group buttons, the labels, and others
    // a page may add. The row's keys for a walk come after, so that they
    // are asked first.
    virtual void addStops(KeyNavigation &navigation) const;
    void addWalkKeys();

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

    // Whether a key shows what a label stands for.
    using ShowsKey = bool (*)(const TStaticText *cell, QStringView text);
    // The plain answer: its caption is the label's text. An empty label
    // stands for no key, not for a key that types nothing.
    static bool showsText(const TStaticText *cell, QStringView text);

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
    // Writes the labels in order; a null or missing text leaves one empty.
    void writeLabels(const std::vector<QString> &texts);

    // Whether the labels show anything but what the page last wrote into
    // them for a group or the start, such as typed characters: a label click
    // then looks its character up as typed.
    bool showsTyped() const;
    // Marks the keys that type one character, from a cleared keyboard.
    void markTyped(QStringView character);

private:
    class RowKeys;

    // The row's labels and arrows for the walk, from where it stands.
    void showRow();
    void makeRowControls();
    // The lines under each reading's labels and the words they stand for.
    void showReadings();
    // The label a step is shown on: its first character's, or for a step
    // that converts, its reading's last.
    int shownAt(const Step &step) const;
    // The step a label of the row stands for now: the step that converts,
    // on any label of its reading, else the step of its character.
    int stepShownBy(const QObject *label) const;
    // The keys of the whole walk in the panel's tool tip and description.
    void describeWalk();
    // The label that shows a character, if the row shows it.
    TLabel *labelOf(int character) const;

    // What the keyboard shows after a press of the control.
    Answer answerAfter(const QWidget *control) const;
    // The keys of the characters the page last wrote into its labels, in
    // the order the labels read.
    std::vector<std::size_t> writtenKeys() const;
    void mark(const Strokes &strokes);

    TPanel *m_panel;
    Keyboard m_keys;
    std::vector<TSpeedButton *> m_buttons;
    std::vector<TLabel *> m_labels;
    // What the page last wrote into the labels; none after typed text.
    std::vector<QString> m_written;

    // Typed text: its walk, the step marked, the first character shown;
    // the row's arrows and place, made for the first text.
    Walk m_walk;
    int m_step = 0;
    int m_start = 0;
    QToolButton *m_back = nullptr;
    QToolButton *m_on = nullptr;
    QLabel *m_place = nullptr;
    // The word of the readings in view, beside the row, and a line under
    // each reading's labels; made for the first text with a reading.
    QLabel *m_word = nullptr;
    std::vector<QWidget *> m_readingLines;
    // Ends with the guide, before the window's controls it watches.
    std::unique_ptr<QObject> m_rowKeys;
    QString m_panelHint;
};
