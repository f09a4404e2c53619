// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Follow.h"
#include "Walk.h"

#include <QElapsedTimer>

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QLabel;
class QToolButton;
class QWidget;
class TLabel;
class TPanel;
struct Strokes;

// A page's row of labels while it shows a typed text: the walk, the step
// whose keys are marked and the first character in view; the arrows at the
// row's ends, the place in a long text, the readings' lines and their word
// beside the row; the row's own keys and the wheel. The page it stands on
// marks the keys and words the answer.
class TypedRow : public QObject
{
public:
    // What the row asks of its page: a step's keys marked, from a cleared
    // keyboard, with the key pressed that the step cannot take while the
    // walk is followed; the words of what the marks now answer for a label,
    // set as its description.
    using Mark = std::function<void(const Strokes &strokes, std::optional<std::size_t> wrong)>;
    using Describe = std::function<QString(QWidget *label)>;

    // The labels are the page's, all made before the row first shows a
    // text; the hint is the panel's tool tip without a text.
    TypedRow(TPanel *panel, const std::vector<TLabel *> &labels, QString panelHint, Mark mark,
             Describe describe);

    bool showsText() const { return !m_walk.isEmpty(); }
    // Told after a text is shown, or ended by a group.
    void onTextChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    // The labels show the text from its start, one character a label, and
    // the keys of its first step are marked. A label whose character has no
    // key says so.
    void show(Walk walk);
    // The labels are written for a group: the text is no longer shown.
    void end();
    // A label of the row picked: its step's keys are marked. False where
    // the row shows no text.
    bool pick(QObject *label);
    // To another step, the row following it; the label of the step takes
    // the focus if a label of the row had it, and says the step.
    void walkTo(int step);
    // Following the learner's typing: each key pressed moves the walk on,
    // the keys of the step still to press stay marked. Off, the whole
    // step is marked again.
    bool isFollowing() const { return m_following; }
    void setFollowing(bool following);
    // A key pressed while following: the marks and the step follow it; at
    // the text's end the time taken and the keys wrong are said, once.
    Follow::Outcome follow(const KeyPress &key);
    // "End of the text: 1 min 12 s, 3 keys wrong."
    static QString endNote(qint64 milliseconds, int wrong);

    // What Ctrl+C copies of the text; empty without one.
    QString copied() const { return m_walk.copied(); }
    // The words of the answer for a label of the row as the step says
    // them: a reading named at its first step, the step that converts it,
    // where the step stands in a long text. Other labels keep the words.
    QString said(const QObject *label, const QString &words) const;
    // What the text's answer adds once, as it is typed: that the text was
    // cut, and where asked, that no dictionary read its kanji.
    QStringList notes(bool unread) const;
    // The label of the step whose keys are marked, where Tab enters the
    // row; none without a text.
    QWidget *markedLabel() const;
    // The row's keys and the wheel, asked before the keys that move
    // between labels, which must be watching already.
    void watchKeys();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool key(const QKeyEvent *event);
    // The labels in the order they read, row by row from the top: the
    // page's own order runs upwards on the alphanumeric page.
    void orderLabels();
    // How many labels stand in one line of the row.
    int lineLength() const;
    // The labels of the marked step show the focus ring with the one that
    // has the focus, while a label of the row has it.
    void showStepRings();
    const Step &step(int index) const { return m_walk.steps()[std::size_t(index)]; }
    // The labels and arrows for the text, from where the row stands.
    void showRow();
    void makeArrows();
    // The lines under each reading's labels and the words they stand for.
    void showReadings();
    void makeReadingLines();
    // The label a step is shown on: its first character's, or for a step
    // that converts, its reading's last.
    static int shownAt(const Step &step);
    // The step a label stands for now: the step that converts, on any label
    // of its reading, or the one that switches the input method, on its
    // label; else the step of its character; -1 off the row.
    int stepShownBy(const QObject *label) const;
    // The keys of the whole text in the panel's tool tip and description.
    void describeText();
    // The label that shows a character, if the row shows it.
    TLabel *labelOf(int character) const;
    // A step's keys marked, and while following, a new follow from it.
    void markStep(int index);
    // The keys the follow still asks for, and the wrong one.
    void markFollowed();
    // To another step; the marks start anew there, or, for a step the
    // follow has reached, are the follow's.
    void showStep(int index, bool restart);

    TPanel *m_panel;
    const std::vector<TLabel *> &m_pageLabels;
    std::vector<TLabel *> m_labels;
    QString m_panelHint;
    Mark m_mark;
    Describe m_describe;
    std::function<void()> m_changed;

    Walk m_walk;
    int m_step = 0;
    // While following: the walk as typed from the step it started at, the
    // time from its first key, and whether its end was said.
    bool m_following = false;
    Follow m_follow;
    QElapsedTimer m_followTime;
    bool m_toldEnd = false;
    int m_start = 0;
    // Made for the first text longer than the row.
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QLabel *m_place = nullptr;
    // Made for the first text with a reading.
    QLabel *m_word = nullptr;
    std::vector<QWidget *> m_readingLines;
    // Wheel turns short of a notch, from a touchpad.
    int m_wheel = 0;
    bool m_watching = false;
};
