// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Guide.h"

#include "Answer.h"
#include "Controls.h"
#include "KeyNavigation.h"
#include "Typing.h"

#include <QAccessible>
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

QString panelHint()
{
    //: The tool tip of the panel of group buttons and character labels.
    return QCoreApplication::translate("Guide", "Type, paste or drop a character to see its keys.");
}

} // namespace

Guide::Guide(QWidget *page, const PageLayout &layout)
    : m_panel(new TPanel(page, QString::fromLatin1(layout.groupPanel), QRect(11, 1, 374, 127)))
    , m_keyboard(layout.keyboard, page, QString::fromLatin1(layout.keyboardPanel))
    , m_row(
          m_panel, m_labels, panelHint(),
          [this](const Strokes &strokes, std::optional<std::size_t> wrong) { mark(strokes, wrong); },
          [this](QWidget *label) { return describeMarks(label); })
{
    m_panel->setColor(clSkyBlue);
    m_panel->setBevelOuter(Bevel::Lowered, 3);
    m_panel->setToolTip(panelHint());
    //: The name of the panel of group buttons and character labels.
    m_panel->setAccessibleName(QCoreApplication::translate("Guide", "Character groups and characters"));
    m_panel->setCaptionSpoken(true);
    static const char *const keyboardNames[] = {
        QT_TRANSLATE_NOOP("Guide", "Kana keyboard"),
        QT_TRANSLATE_NOOP("Guide", "Alphanumeric keyboard"),
        QT_TRANSLATE_NOOP("Guide", "Romaji keyboard"),
    };
    m_keyboard.panel()->setAccessibleName(QCoreApplication::translate("Guide", keyboardNames[int(layout.keyboard)]));

    const auto shapeName = [](int number) { return QStringLiteral("Shape%1").arg(number); };
    new TShape(page, shapeName(layout.line), QRect(0, 137, layout.lineWidth, 1));
    new TShape(page, shapeName(layout.leftBox), QRect(0, 130, 8, 14));
    new TShape(page, shapeName(layout.rightBox), QRect(388, 130, 8, 14));
}

QRect Guide::gridCell(int row, int column, int left)
{
    return {left + 56 * column, 9 + 26 * row, 55, 25};
}

TSpeedButton *Guide::addButton(int number, const QRect &geometry, QStringView caption)
{
    auto *button = new TSpeedButton(m_panel, QStringLiteral("SpeedButton%1").arg(number), geometry,
                                    caption.toString());
    m_buttons.push_back(button);
    return button;
}

void Guide::addLabelRow(int first, int count, const QPoint &origin, const QString &caption)
{
    for (int i = 0; i < count; ++i)
        m_labels.push_back(new TLabel(m_panel, QStringLiteral("Label%1").arg(first + i),
                                      origin + QPoint(32 * i, 0), caption));
}

std::vector<QString> Guide::labelsOf(std::initializer_list<QStringView> rows)
{
    std::vector<QString> texts;
    for (QStringView row : rows) {
        for (QChar c : row)
            texts.push_back(c == u' ' ? QString() : QString(c));
    }
    return texts;
}

void Guide::writeGroup(bool shift, const std::vector<QString> &texts)
{
    m_keyboard.clearAndShift(shift);
    m_row.end();
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setCaption(i < texts.size() ? texts[i] : QString());
        m_labels[i]->setNoKeyHint(QString());
    }
}

void Guide::mark(const Strokes &strokes, std::optional<std::size_t> wrong)
{
    // Each key's marks worked out first and set once: a key marked before
    // and after is not cleared on the way, and a screen reader hears one
    // change of each key's description at most.
    const auto &cells = m_keyboard.cells();
    std::vector<std::pair<TColor, TColor>> marks(cells.size(), {markNone, markNone});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (strokes.shift && m_keyboard.isShiftCell(cells[i]))
            marks[i].first = markFirst;
    }
    for (const Stroke &stroke : strokes.presses) {
        // A key pressed again in the same step keeps its first mark too.
        auto &[first, again] = marks[stroke.key];
        if (first != markNone && first != markAt[stroke.order])
            again = markAt[stroke.order];
        else
            first = markAt[stroke.order];
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setMarks(marks[i].first, marks[i].second);
        cells[i]->setWrong(wrong == i);
    }
    m_keyboard.showShift(strokes.shift);
}

bool Guide::showsText(const TStaticText *cell, QStringView text)
{
    return !text.isEmpty() && cell->caption() == text;
}

void Guide::markKeysShowing(const std::vector<QString> &texts, ShowsKey showsKey)
{
    for (TStaticText *cell : m_keyboard.cells()) {
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const QString &text) { return showsKey(cell, text); }))
            cell->setColor(markFirst);
    }
}

void Guide::markOnly(QStringView text, ShowsKey showsKey,
                     const std::function<bool(const TStaticText *)> &keepsMark)
{
    for (TStaticText *cell : m_keyboard.cells()) {
        if (showsKey(cell, text))
            cell->setColor(markFirst);
        else if (!keepsMark(cell))
            cell->setColor(markNone);
    }
}

Answer Guide::answerAfter(const QWidget *control) const
{
    // A character no key types says so rather than that nothing is marked.
    const auto *label = qobject_cast<const TLabel *>(control);
    if (label && label->showsNoKey())
        return {m_keyboard.kind(), {}, label->caption()};
    const Answer answer = answerShownOn(m_keyboard);
    // A group's keys are named in the order of its characters, which only
    // a press of several keys shows.
    std::array<int, std::size(markAt)> keysOfPress{};
    for (const Stroke &stroke : answer.strokes.presses) {
        if (++keysOfPress[std::size_t(stroke.order)] > 1)
            return answerShownOn(m_keyboard, groupKeyOrder());
    }
    return answer;
}

std::vector<std::size_t> Guide::groupKeyOrder() const
{
    if (m_row.showsText())
        return {};
    // The labels as they read, row by row from the top.
    std::vector<const TLabel *> reading(m_labels.begin(), m_labels.end());
    std::stable_sort(reading.begin(), reading.end(), [](const TLabel *a, const TLabel *b) {
        const QPoint pa = a->pos(), pb = b->pos();
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    std::vector<std::size_t> keys;
    for (const TLabel *label : reading) {
        if (label->caption().isEmpty())
            continue;
        for (const Stroke &stroke : strokesFor(m_keyboard.kind(), label->caption()).presses)
            keys.push_back(stroke.key);
    }
    return keys;
}

bool Guide::showsMarks() const
{
    const Answer answer = answerShownOn(m_keyboard);
    return answer.strokes.typeable() || answer.strokes.shift;
}

QString Guide::describeMarks(QWidget *control) const
{
    const QString words = m_row.said(control, answerAfter(control).words());
    if (control->accessibleDescription() != words) {
        control->setAccessibleDescription(words);
    } else {
        // The same answer again is still an answer to this press.
        QAccessibleEvent event(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    return words;
}

void Guide::tellMarks(QWidget *control) const
{
    const QString words = describeMarks(control);
    // Said as well, for the press that keeps the focus where it was.
    if (control->hasFocus())
        Announcer::say(control, words);
}

void Guide::addStops(KeyNavigation &navigation) const
{
    navigation.addGroup(std::vector<QWidget *>(m_buttons.begin(), m_buttons.end()));
    // Into a typed text at the step whose keys are marked.
    navigation.addGroup(std::vector<QWidget *>(m_labels.begin(), m_labels.end()),
                        [this] { return m_row.markedLabel(); });
}
