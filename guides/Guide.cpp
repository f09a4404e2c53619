// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Guide.h"

#include "Answer.h"
#include "Controls.h"
#include "KeyNavigation.h"
#include "Readings.h"
#include "Typing.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace {

// A tool tip shows plain text on one line a paragraph: a long one is
// broken at spaces, or anywhere in a run of letters, and cut at the end.
QString inLines(const QString &text)
{
    constexpr qsizetype width = 60;
    constexpr qsizetype most = 12 * width;
    QString lines;
    qsizetype from = 0;
    while (from < text.size() && lines.size() < most) {
        qsizetype end = std::min(from + width, text.size());
        if (end < text.size()) {
            const qsizetype space = text.lastIndexOf(u' ', end);
            if (space > from)
                end = space + 1;
        }
        if (!lines.isEmpty())
            lines += u'\n';
        lines += QStringView(text).mid(from, end - from).trimmed();
        from = end;
    }
    if (from < text.size())
        lines += u'…';
    return lines;
}

} // namespace

Guide::Guide(QWidget *page, const PageLayout &layout)
    : m_panel(new TPanel(page, QString::fromLatin1(layout.groupPanel), QRect(11, 1, 374, 127)))
    , m_keys(layout.keyboard, page, QString::fromLatin1(layout.keyboardPanel))
{
    m_panel->setColor(clSkyBlue);
    m_panel->setBevelOuter(Bevel::Lowered, 3);
    //: The tool tip of the panel of group buttons and character labels.
    m_panelHint = QCoreApplication::translate("Guide", "Type, paste or drop a character to see its keys.");
    m_panel->setToolTip(m_panelHint);
    //: The name of the panel of group buttons and character labels.
    m_panel->setAccessibleName(QCoreApplication::translate("Guide", "Character groups and characters"));
    m_panel->setCaptionSpoken(true);
    static const char *const keyboardNames[] = {
        QT_TRANSLATE_NOOP("Guide", "Kana keyboard"),
        QT_TRANSLATE_NOOP("Guide", "Alphanumeric keyboard"),
        QT_TRANSLATE_NOOP("Guide", "Romaji keyboard"),
    };
    m_keys.panel()->setAccessibleName(QCoreApplication::translate("Guide", keyboardNames[int(layout.keyboard)]));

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
    for (int i = 0; i < count; ++i) {
        m_written.push_back(caption);
        m_labels.push_back(new TLabel(m_panel, QStringLiteral("Label%1").arg(first + i),
                                      origin + QPoint(32 * i, 0), caption));
    }
}

void Guide::writeLabels(const std::vector<QString> &texts)
{
    if (!m_walk.isEmpty()) {
        m_walk = Walk();
        showRow();
        describeWalk();
    }
    m_written.assign(m_labels.size(), QString());
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (i < texts.size())
            m_written[i] = texts[i];
        m_labels[i]->setCaption(m_written[i]);
        m_labels[i]->setNoKeyHint(QString());
    }
}

bool Guide::showsTyped() const
{
    if (m_written.size() != m_labels.size())
        return true;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i]->caption() != m_written[i])
            return true;
    }
    return false;
}

void Guide::showTyped(Walk walk)
{
    m_walk = std::move(walk);
    m_written.clear();
    m_start = 0;
    m_step = 0;
    showRow();
    describeWalk();
    if (!m_walk.isEmpty())
        mark(m_walk.steps().front().strokes);
}

TLabel *Guide::labelOf(int character) const
{
    const int i = character - m_start;
    return i >= 0 && i < int(m_labels.size()) ? m_labels[std::size_t(i)] : nullptr;
}

void Guide::showRow()
{
    const int row = int(m_labels.size());
    for (int i = 0; i < row; ++i) {
        const int at = m_start + i;
        TLabel *label = m_labels[std::size_t(i)];
        if (at >= m_walk.size()) {
            label->setCaption(QString());
            label->setNoKeyHint(QString());
            continue;
        }
        const Step &step = m_walk.steps()[std::size_t(m_walk.stepOf(at))];
        label->setCaption(m_walk.characters()[at]);
        label->setNoKeyHint(step.strokes.typeable() ? QString() : m_walk.answerOf(step).words());
        if (const Reading *reading = m_walk.readingOf(at))
            label->setToolTip(m_walk.readingHint(*reading));
    }
    showReadings();

    const bool longer = m_walk.size() > row;
    if (!longer && !m_place)
        return;
    makeRowControls();
    m_place->setVisible(longer);
    m_back->setVisible(longer && m_step > 0);
    m_on->setVisible(longer && m_step + 1 < int(m_walk.steps().size()));
    if (longer) {
        //: Where the row of characters stands in a long typed text: %1 to
        //: %2 are shown of %3.
        m_place->setText(QCoreApplication::translate("Guide", "%1–%2 / %3")
                             .arg(m_start + 1)
                             .arg(std::min(m_start + row, m_walk.size()))
                             .arg(m_walk.size()));
    }
}

void Guide::showReadings()
{
    if (m_walk.readings().empty() && !m_word)
        return;
    const int row = int(m_labels.size());
    if (!m_word) {
        const QRect first = m_labels.front()->geometry();
        m_word = new QLabel(m_panel);
        m_word->setObjectName(QStringLiteral("RowWord"));
        QFont font = m_panel->font();
        font.setPixelSize(14);
        m_word->setFont(font);
        // Left of the row and its back arrow where there is room, with a
        // line's room above it for a second line, else above the row.
        const int right = first.left() - 14 - 3 - 4;
        if (right - 6 >= 48) {
            m_word->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            m_word->setWordWrap(true);
            m_word->setGeometry(6, first.top() - 13, right - 6, first.height() + 13);
        } else {
            m_word->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            m_word->setGeometry(first.left(), first.top() - 15, m_panel->width() - 6 - first.left(), 14);
        }
        for (int i = 0; i < row; ++i) {
            // Thin and in the labels' ink: one line under the labels of
            // one word, apart from the next word's by the gap between labels.
            auto *line = new QWidget(m_panel);
            line->setObjectName(QStringLiteral("ReadingLine%1").arg(i));
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, m_labels.front()->palette().color(QPalette::WindowText));
            line->setPalette(palette);
            line->hide();
            m_readingLines.push_back(line);
        }
    }

    // The words in view, or while a word waits to be converted, that word
    // and the key that converts it.
    QStringList words;
    std::size_t lines = 0;
    const Step *step = m_walk.isEmpty() ? nullptr : &m_walk.steps()[std::size_t(m_step)];
    for (const Reading &reading : m_walk.readings()) {
        const int from = std::max(reading.first, m_start);
        const int to = std::min(reading.first + reading.count, m_start + row) - 1;
        if (from > to)
            continue;
        words << reading.word;
        const QRect left = m_labels[std::size_t(from - m_start)]->geometry();
        const QRect right = m_labels[std::size_t(to - m_start)]->geometry();
        QWidget *line = m_readingLines[lines++];
        line->setGeometry(left.left(), left.bottom() + 2, right.right() - left.left() + 1, 2);
        line->setToolTip(m_walk.readingHint(reading));
        line->show();
    }
    for (std::size_t i = lines; i < m_readingLines.size(); ++i)
        m_readingLines[i]->hide();
    QString text = words.join(u' ');
    if (step && step->converts) {
        //: Beside the row while a word's reading waits to be converted: %1
        //: is the word.
        text = QCoreApplication::translate("Guide", "Space → %1").arg(m_walk.readingOf(step->first)->word);
    }
    // On one line where it fits, else smaller on two.
    QFont font = m_word->font();
    font.setPixelSize(14);
    if (QFontMetrics(font).horizontalAdvance(text) > m_word->width())
        font.setPixelSize(12);
    m_word->setFont(font);
    m_word->setText(text);
    m_word->setToolTip(text);
    m_word->setVisible(!text.isEmpty());
}

int Guide::shownAt(const Step &step) const
{
    return step.converts ? step.first + step.count - 1 : step.first;
}

int Guide::stepShownBy(const QObject *label) const
{
    const auto found = std::find(m_labels.begin(), m_labels.end(), label);
    if (found == m_labels.end())
        return -1;
    const int at = m_start + int(found - m_labels.begin());
    const Step &here = m_walk.steps()[std::size_t(m_step)];
    if (here.converts && at >= here.first && at < here.first + here.count)
        return m_step;
    return m_walk.stepOf(at);
}

void Guide::describeWalk()
{
    // The keys of the whole text, to read at leisure.
    QString hint = m_panelHint;
    QString described;
    if (!m_walk.isEmpty()) {
        //: The keys of a whole typed text; %1 lists them.
        described = QCoreApplication::translate("Guide", "The keys of the text: %1").arg(m_walk.keyNamesOfText());
        hint += QStringLiteral("\n\n") + inLines(described);
        if (m_walk.isCut()) {
            described += u' ' + Walk::cutNote();
            hint += u'\n' + Walk::cutNote();
        }
        if (m_walk.isUnread()) {
            described += u' ' + Readings::missingNote();
            hint += u'\n' + Readings::missingNote();
        }
    }
    m_panel->setToolTip(hint);
    m_panel->setAccessibleDescription(described);
    if (m_place) {
        m_place->setToolTip(hint);
        m_place->setAccessibleDescription(described);
    }
}

void Guide::makeRowControls()
{
    if (m_place)
        return;
    const QRect first = m_labels.front()->geometry();
    const QRect last = m_labels.back()->geometry();
    const QSize arrow(14, first.height());
    const auto button = [this](Qt::ArrowType type, const QRect &geometry, const QString &name, int by) {
        auto *b = new QToolButton(m_panel);
        b->setObjectName(name);
        b->setArrowType(type);
        b->setAutoRaise(true);
        // The arrows are the mouse's way; the keyboard moves on the labels.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(geometry);
        QObject::connect(b, &QToolButton::clicked, m_panel, [this, by] { walkTo(m_step + by); });
        return b;
    };
    m_back = button(Qt::LeftArrow, QRect(first.topLeft() - QPoint(arrow.width() + 3, 0), arrow),
                    QStringLiteral("RowBack"), -1);
    //: The tool tips and names of the arrows beside the row of a typed text.
    m_back->setToolTip(QCoreApplication::translate("Guide", "Back one step"));
    m_back->setAccessibleName(m_back->toolTip());
    m_on = button(Qt::RightArrow, QRect(last.topRight() + QPoint(4, 0), arrow), QStringLiteral("RowOn"), 1);
    m_on->setToolTip(QCoreApplication::translate("Guide", "On one step"));
    m_on->setAccessibleName(m_on->toolTip());

    m_place = new QLabel(m_panel);
    m_place->setObjectName(QStringLiteral("RowPlace"));
    m_place->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_place->setWordWrap(true);
    QFont font = m_panel->font();
    font.setPixelSize(11);
    m_place->setFont(font);
    // Beside the row where it has room, else above its end.
    const int right = m_panel->width() - 6;
    const int left = m_on->geometry().right() + 4;
    if (right - left >= 80)
        m_place->setGeometry(left, last.top(), right - left, last.height());
    else
        m_place->setGeometry(right - 64, 9, 64, 25);
    for (QWidget *w : std::initializer_list<QWidget *>{m_back, m_on, m_place}) {
        w->hide();
        if (m_rowKeys)
            w->installEventFilter(m_rowKeys.get());
    }
}

bool Guide::pickTyped(QObject *control)
{
    if (m_walk.isEmpty())
        return false;
    const auto found = std::find(m_labels.begin(), m_labels.end(), control);
    if (found == m_labels.end())
        return false;
    const int step = m_walk.stepOf(m_start + int(found - m_labels.begin()));
    if (step >= 0) {
        m_step = step;
        showRow();
        mark(m_walk.steps()[std::size_t(step)].strokes);
    } else {
        // A label past the text's end: nothing to press.
        m_keys.clearAndShift(false);
    }
    return true;
}

void Guide::walkTo(int step)
{
    if (m_walk.isEmpty())
        return;
    step = std::clamp(step, 0, int(m_walk.steps().size()) - 1);
    const Step &s = m_walk.steps()[std::size_t(step)];
    const int row = int(m_labels.size());
    // The row moves only as far as it must to show the step's label.
    const int shown = shownAt(s);
    if (shown < m_start)
        m_start = shown;
    else if (shown >= m_start + row)
        m_start = shown - row + 1;
    const bool focusInRow = std::any_of(m_labels.begin(), m_labels.end(),
                                        [](const TLabel *label) { return label->hasFocus(); });
    m_step = step;
    showRow();
    mark(s.strokes);
    TLabel *target = labelOf(shown);
    if (!target)
        return;
    const QString words = describeMarks(target);
    if (focusInRow && !target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
    else
        Announcer::say(target, words);
}

QString Guide::copied() const
{
    return m_walk.copied();
}

// The row's own keys while it shows a walk, asked before the navigation
// between labels: Left and Right go by steps and move the row at its ends,
// Page Up and Page Down by a row, Home and End to the text's ends; a label
// that takes the focus marks its step; the wheel goes by steps.
class Guide::RowKeys : public QObject
{
public:
    explicit RowKeys(Guide *guide)
        : m_guide(guide)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Guide &g = *m_guide;
        if (g.m_walk.isEmpty())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn: {
            const int step = g.stepShownBy(watched);
            if (step >= 0 && step != g.m_step) {
                g.m_step = step;
                g.showRow();
                g.mark(g.m_walk.steps()[std::size_t(step)].strokes);
                g.describeMarks(static_cast<QWidget *>(watched));
            }
            return false;
        }
        case QEvent::Wheel: {
            auto *wheel = static_cast<QWheelEvent *>(event);
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : -wheel->angleDelta().x();
            // A notch a step; a touchpad's small deltas add up to one.
            m_wheel += delta;
            const int steps = m_wheel / QWheelEvent::DefaultDeltasPerStep;
            m_wheel -= steps * QWheelEvent::DefaultDeltasPerStep;
            if (steps != 0)
                g.walkTo(g.m_step - steps);
            wheel->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool key(QKeyEvent *event)
    {
        Guide &g = *m_guide;
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const int row = int(g.m_labels.size());
        const Step &here = g.m_walk.steps()[std::size_t(g.m_step)];
        switch (event->key()) {
        case Qt::Key_Right:
            g.walkTo(g.m_step + 1);
            return true;
        case Qt::Key_Left:
            g.walkTo(g.m_step - 1);
            return true;
        case Qt::Key_PageDown:
            g.walkTo(g.m_walk.stepOf(std::min(here.first + row, g.m_walk.size() - 1)));
            return true;
        case Qt::Key_PageUp:
            g.walkTo(g.m_walk.stepOf(std::max(here.first - row, 0)));
            return true;
        case Qt::Key_Home:
            g.walkTo(0);
            return true;
        case Qt::Key_End:
            g.walkTo(int(g.m_walk.steps().size()) - 1);
            return true;
        default:
            return false;
        }
    }

    Guide *m_guide;
    int m_wheel = 0;
};

void Guide::addWalkKeys()
{
    m_rowKeys = std::make_unique<RowKeys>(this);
    for (TLabel *label : m_labels)
        label->installEventFilter(m_rowKeys.get());
}

void Guide::markTyped(QStringView character)
{
    mark(strokesFor(m_keys.kind(), character));
}

void Guide::mark(const Strokes &strokes)
{
    m_keys.clearAndShift(strokes.shift);
    for (const Stroke &stroke : strokes.presses) {
        // A key pressed again in the same step keeps its first mark too.
        TStaticText *cell = m_keys.cells()[stroke.key];
        if (cell->color() != markNone && cell->color() != markAt[stroke.order])
            cell->setRepeatColor(markAt[stroke.order]);
        else
            cell->setColor(markAt[stroke.order]);
    }
}

bool Guide::showsText(const TStaticText *cell, QStringView text)
{
    return !text.isEmpty() && cell->caption() == text;
}

void Guide::markKeysShowing(const std::vector<QString> &texts, ShowsKey showsKey)
{
    for (TStaticText *cell : m_keys.cells()) {
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const QString &text) { return showsKey(cell, text); }))
            cell->setColor(markFirst);
    }
}

void Guide::markOnly(QStringView text, ShowsKey showsKey,
                     const std::function<bool(const TStaticText *)> &keepsMark)
{
    for (TStaticText *cell : m_keys.cells()) {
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
        return {m_keys.kind(), {}, label->caption()};
    const Answer answer = answerShownOn(m_keys);
    // A group's keys are named in the order of its characters, which only
    // a press of several keys shows.
    std::array<int, std::size(markAt)> keysOfPress{};
    for (const Stroke &stroke : answer.strokes.presses) {
        if (++keysOfPress[std::size_t(stroke.order)] > 1)
            return answerShownOn(m_keys, writtenKeys());
    }
    return answer;
}

std::vector<std::size_t> Guide::writtenKeys() const
{
    // The labels as they read, row by row from the top.
    std::vector<std::size_t> reading(m_written.size());
    for (std::size_t i = 0; i < reading.size(); ++i)
        reading[i] = i;
    std::stable_sort(reading.begin(), reading.end(), [this](std::size_t a, std::size_t b) {
        const QPoint pa = m_labels[a]->pos(), pb = m_labels[b]->pos();
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    std::vector<std::size_t> keys;
    for (std::size_t i : reading) {
        if (m_written[i].isEmpty())
            continue;
        for (const Stroke &stroke : strokesFor(m_keys.kind(), m_written[i]).presses)
            keys.push_back(stroke.key);
    }
    return keys;
}

bool Guide::showsMarks() const
{
    const Answer answer = answerShownOn(m_keys);
    return answer.strokes.typeable() || answer.strokes.shift;
}

QString Guide::describeMarks(QWidget *control) const
{
    QString words = answerAfter(control).words();
    const int step = m_walk.isEmpty() ? -1 : stepShownBy(control);
    if (step >= 0) {
        // A reading is named at its first step and converted after its last,
        // which marks no key.
        const Step &s = m_walk.steps()[std::size_t(step)];
        const Reading *reading = m_walk.readingOf(s.first);
        if (s.converts)
            words = Walk::convertNote(reading->word);
        else if (reading && reading->first == s.first)
            words = m_walk.readingNote(*reading, words);
        // In a text longer than the row, where the step stands in it.
        if (m_walk.size() > int(m_labels.size()))
            words = m_walk.said(step, words);
    }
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
    navigation.addGroup(std::vector<QWidget *>(m_labels.begin(), m_labels.end()), [this]() -> QWidget * {
        return m_walk.isEmpty() ? nullptr : labelOf(shownAt(m_walk.steps()[std::size_t(m_step)]));
    });
}
