// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "TypedRow.h"

#include "Accessibility.h"
#include "Controls.h"
#include "Readings.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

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

// Text for a label that never wraps: the lines as given, each on one line,
// in the largest of the sizes down to the smallest where all fit the width;
// false where none does.
bool fitUnwrapped(QLabel *label, const QStringList &lines, int largest, int smallest)
{
    QFont font = label->font();
    for (int size = largest; size >= smallest; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (std::all_of(lines.begin(), lines.end(),
                        [&](const QString &line) { return metrics.horizontalAdvance(line) <= label->width(); })) {
            label->setFont(font);
            label->setText(lines.join(u'\n'));
            return true;
        }
    }
    return false;
}

// The same, where nothing fits at the smallest size: then each line too
// long ends in an ellipsis.
void setUnwrapped(QLabel *label, const QStringList &lines, int largest, int smallest)
{
    if (fitUnwrapped(label, lines, largest, smallest))
        return;
    QFont font = label->font();
    font.setPixelSize(smallest);
    const QFontMetrics metrics(font);
    QStringList shown;
    for (const QString &line : lines)
        shown << metrics.elidedText(line, Qt::ElideRight, label->width());
    label->setFont(font);
    label->setText(shown.join(u'\n'));
}

} // namespace

TypedRow::TypedRow(TPanel *panel, const std::vector<TLabel *> &labels, QString panelHint, Mark mark, Describe describe)
    : m_panel(panel)
    , m_pageLabels(labels)
    , m_panelHint(std::move(panelHint))
    , m_mark(std::move(mark))
    , m_describe(std::move(describe))
{
}

void TypedRow::orderLabels()
{
    if (m_labels.size() == m_pageLabels.size())
        return;
    m_labels = m_pageLabels;
    std::stable_sort(m_labels.begin(), m_labels.end(), [](const TLabel *a, const TLabel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
}

int TypedRow::lineLength() const
{
    const int top = m_labels.front()->y();
    return int(
        std::count_if(m_labels.begin(), m_labels.end(), [top](const TLabel *label) { return label->y() == top; }));
}

void TypedRow::show(Walk walk)
{
    orderLabels();
    m_walk = std::move(walk);
    m_start = 0;
    m_step = 0;
    showRow();
    describeText();
    if (showsText())
        markStep(0);
    if (m_changed)
        m_changed();
}

void TypedRow::end()
{
    if (!showsText())
        return;
    m_walk = Walk();
    m_follow = Follow();
    showRow();
    describeText();
    if (m_changed)
        m_changed();
}

TLabel *TypedRow::labelOf(int character) const
{
    const int i = character - m_start;
    return i >= 0 && i < int(m_labels.size()) ? m_labels[std::size_t(i)] : nullptr;
}

void TypedRow::markStep(int index)
{
    if (!m_following) {
        m_mark(step(index).strokes, std::nullopt);
        return;
    }
    m_follow = Follow(&m_walk, index);
    m_followTime.invalidate();
    m_toldEnd = false;
    markFollowed();
}

void TypedRow::markFollowed()
{
    const std::optional<KeyPress> wrong = m_follow.wrong();
    // Only a key of the keyboard's has a cell to show it on.
    const bool onKeyboard = wrong && (wrong->kind == KeyPress::Kind::Key || wrong->kind == KeyPress::Kind::Shift);
    m_mark(m_follow.marks(), onKeyboard ? std::optional(wrong->key) : std::nullopt);
}

void TypedRow::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    m_follow = Follow();
    if (showsText())
        markStep(m_step);
}

Follow::Outcome TypedRow::follow(const KeyPress &key)
{
    if (!showsText() || !m_following)
        return Follow::Outcome::Ignored;
    const Follow::Outcome outcome = m_follow.press(key);
    if (outcome == Follow::Outcome::Ignored)
        return outcome;
    if (!m_followTime.isValid())
        m_followTime.start();
    const int reached = std::clamp(m_follow.step(), 0, int(m_walk.steps().size()) - 1);
    if (reached != m_step)
        showStep(reached, false);
    else
        markFollowed();
    if (outcome == Follow::Outcome::Finished && !m_toldEnd) {
        m_toldEnd = true;
        Announcer::say(markedLabel(), endNote(m_followTime.elapsed(), m_follow.wrongCount()));
    }
    return outcome;
}

QString TypedRow::endNote(qint64 milliseconds, int wrong)
{
    const qint64 seconds = (milliseconds + 500) / 1000;
    //: The time a followed text took to type: %1 minutes and %2 seconds,
    //: or %1 seconds alone.
    const QString time = seconds >= 60
        ? QCoreApplication::translate("Guide", "%1 min %2 s").arg(seconds / 60).arg(seconds % 60)
        : QCoreApplication::translate("Guide", "%1 s").arg(seconds);
    //: Said once as the last key of a followed text is typed: %1 is the
    //: time it took; then how many keys were pressed that the steps could
    //: not take.
    if (wrong == 0)
        return QCoreApplication::translate("Guide", "End of the text: %1, no key wrong.").arg(time);
    if (wrong == 1)
        return QCoreApplication::translate("Guide", "End of the text: %1, 1 key wrong.").arg(time);
    //: %2 is the number of keys wrong, 2 or more.
    return QCoreApplication::translate("Guide", "End of the text: %1, %2 keys wrong.").arg(time).arg(wrong);
}

void TypedRow::showRow()
{
    const int row = int(m_labels.size());
    // The label of the marked step is described next, by the answer: a
    // screen reader hears its description change once.
    const QWidget *marked = markedLabel();
    for (int i = 0; i < row; ++i) {
        const int at = m_start + i;
        TLabel *label = m_labels[std::size_t(i)];
        if (at >= m_walk.size()) {
            label->setCaption(QString());
            label->setNoKeyHint(QString());
            continue;
        }
        const Step &here = step(m_walk.stepOf(at));
        label->setCaption(m_walk.characters()[at]);
        // The tool tip is the step's keys; a reading's labels give the word
        // first.
        const QString words = m_walk.wordsOf(here);
        QString hint = words;
        if (const Reading *reading = m_walk.readingOf(at))
            hint = m_walk.readingHint(*reading) + u'\n' + words;
        label->setNoKeyHint(here.strokes.typeable() ? QString() : words, hint, label != marked);
    }
    showReadings();
    showStepRings();

    const bool longer = m_walk.size() > row;
    if (!longer && !m_place)
        return;
    makeArrows();
    m_place->setVisible(longer);
    // Each while there is more of the text to see on its side.
    m_back->setVisible(longer && m_start > 0);
    m_forward->setVisible(longer && m_start + row < m_walk.size());
    if (longer) {
        //: Where the row of characters stands in a long typed text: %1 to
        //: %2 are shown of %3.
        const QString place = QCoreApplication::translate("Guide", "%1–%2 / %3")
                                  .arg(m_start + 1)
                                  .arg(std::min(m_start + row, m_walk.size()))
                                  .arg(m_walk.size());
        QStringList lines{place};
        // A cut text says so on screen too, on the line away from the row.
        if (m_walk.isCut()) {
            //: Beside the place in a long typed text that was cut: only so
            //: many characters were kept. Short: it stands in a corner.
            const QString cut = QCoreApplication::translate("Guide", "Cut at 1,000");
            if (m_place->alignment() & Qt::AlignBottom)
                lines.prepend(cut);
            else
                lines.append(cut);
        }
        // In a narrow corner without its spaces rather than cut.
        if (!fitUnwrapped(m_place, lines, 11, 9))
            setUnwrapped(m_place, lines.replaceInStrings(QStringLiteral(" "), QString()), 11, 8);
    }
}

void TypedRow::makeReadingLines()
{
    const QRect first = m_labels.front()->geometry();
    m_word = new QLabel(m_panel);
    m_word->setObjectName(QStringLiteral("RowWord"));
    // Each step says its word itself; a screen reader would read the word
    // out again as a page holding it is entered, once for each container.
    leaveOutOfAccessibleTree(m_word);
    QFont font = m_panel->font();
    font.setPixelSize(14);
    m_word->setFont(font);
    // Left of the row and its back arrow where there is room, with a
    // line's room above it for a second line, else above the row.
    const int right = first.left() - 14 - 3 - 4;
    if (right - 6 >= 48) {
        m_word->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        m_word->setGeometry(6, first.top() - 13, right - 6, first.height() + 13);
    } else {
        m_word->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_word->setGeometry(first.left(), first.top() - 15, m_panel->width() - 6 - first.left(), 14);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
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

void TypedRow::showReadings()
{
    // A step that marks no key names its key beside the row, with or
    // without readings.
    const bool noKey = showsText() && (step(m_step).finishes() || step(m_step).kind == Step::Kind::Space);
    if (m_walk.readings().empty() && !m_word && !noKey)
        return;
    if (!m_word)
        makeReadingLines();

    // The words in view, or while a word waits to be converted, that word
    // and the key that converts it; at a space, the key that types it.
    const int row = int(m_labels.size());
    QStringList words;
    std::size_t lines = 0;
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
    if (showsText() && step(m_step).finishes())
        text = m_walk.finishHint(step(m_step));
    else if (showsText() && step(m_step).kind == Step::Kind::Space)
        text = Walk::spaceHint(step(m_step));
    // On one line where it fits, if smaller; else where there is room for
    // two lines, on two broken between words, never inside one.
    if (!fitUnwrapped(m_word, {text}, 14, 11)) {
        QFont font = m_word->font();
        font.setPixelSize(12);
        const QFontMetrics small(font);
        const QStringList parts = text.split(u' ');
        QStringList wordLines{text};
        if (m_word->height() >= 2 * small.height() && parts.size() > 1) {
            // The break that leaves the longer line shortest.
            int best = -1;
            for (int i = 1; i < parts.size(); ++i) {
                const QStringList two{parts.mid(0, i).join(u' '), parts.mid(i).join(u' ')};
                const int longest = std::max(small.horizontalAdvance(two[0]), small.horizontalAdvance(two[1]));
                if (best < 0 || longest < best) {
                    best = longest;
                    wordLines = two;
                }
            }
        }
        setUnwrapped(m_word, wordLines, 12, 10);
    }
    m_word->setToolTip(text);
    m_word->setVisible(!text.isEmpty());
}

void TypedRow::showStepRings()
{
    const bool focusInRow =
        std::any_of(m_labels.begin(), m_labels.end(), [](const TLabel *label) { return label->hasFocus(); });
    int from = -1, to = -2;
    if (showsText() && focusInRow) {
        const Step &here = step(m_step);
        from = here.first;
        to = here.first + here.count - 1;
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const int at = m_start + int(i);
        m_labels[i]->setInFocusedStep(at >= from && at <= to);
    }
}

int TypedRow::shownAt(const Step &step)
{
    return step.finishes() ? step.first + step.count - 1 : step.first;
}

int TypedRow::stepShownBy(const QObject *label) const
{
    const auto found = std::find(m_labels.begin(), m_labels.end(), label);
    if (found == m_labels.end())
        return -1;
    const int at = m_start + int(found - m_labels.begin());
    const Step &here = step(m_step);
    // A step that converts or switches the input method is no character's
    // step, but stays the step of the labels it stands on.
    if ((here.finishes() || here.kind == Step::Kind::Switch) && at >= here.first && at < here.first + here.count)
        return m_step;
    return m_walk.stepOf(at);
}

QStringList TypedRow::notes(bool unread) const
{
    QStringList notes;
    if (m_walk.isCut())
        notes << Walk::cutNote();
    if (unread && m_walk.isUnread())
        notes << Readings::missingNote();
    return notes;
}

void TypedRow::describeText()
{
    // The keys of the whole text, to read at leisure.
    QString hint = m_panelHint;
    QString described;
    if (showsText()) {
        //: The keys of a whole typed text; %1 lists them.
        described = QCoreApplication::translate("Guide", "The keys of the text: %1").arg(m_walk.keyNamesOfText());
        hint += QStringLiteral("\n\n") + inLines(described);
        const QStringList told = notes(true);
        if (!told.isEmpty()) {
            described = joinSentences(QStringList{described} + told);
            hint += u'\n' + told.join(u'\n');
        }
    }
    m_panel->setToolTip(hint);
    m_panel->setAccessibleDescription(described);
    if (m_place) {
        m_place->setToolTip(hint);
        m_place->setAccessibleDescription(described);
    }
}

void TypedRow::makeArrows()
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
        QObject::connect(b, &QToolButton::clicked, this, [this, by] { walkTo(m_step + by); });
        return b;
    };
    m_back = button(Qt::LeftArrow, QRect(first.topLeft() - QPoint(arrow.width() + 3, 0), arrow),
                    QStringLiteral("RowBack"), -1);
    //: The tool tips and names of the arrows beside the row of a typed text.
    m_back->setToolTip(QCoreApplication::translate("Guide", "Back one step"));
    m_back->setAccessibleName(m_back->toolTip());
    m_forward = button(Qt::RightArrow, QRect(last.topRight() + QPoint(4, 0), arrow), QStringLiteral("RowOn"), 1);
    m_forward->setToolTip(QCoreApplication::translate("Guide", "On one step"));
    m_forward->setAccessibleName(m_forward->toolTip());

    m_place = new QLabel(m_panel);
    m_place->setObjectName(QStringLiteral("RowPlace"));
    // Each step says where it stands, and the text's answer that it was
    // cut; a screen reader would read the place out again as a page
    // holding it is entered, once for each container.
    leaveOutOfAccessibleTree(m_place);
    QFont font = m_panel->font();
    font.setPixelSize(11);
    m_place->setFont(font);
    // Beside the row where it has room, its last line level with the row
    // and room above it for a second; else in the corner above the row's
    // end.
    const int right = m_panel->width() - 6;
    const int left = m_forward->geometry().right() + 4;
    if (right - left >= 80) {
        m_place->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        m_place->setGeometry(left, last.top() - 14, right - left, last.height() + 14);
    } else {
        m_place->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_place->setGeometry(right - 64, 7, 64, 28);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_back, m_forward, m_place}) {
        w->hide();
        if (m_watching)
            w->installEventFilter(this);
    }
}

bool TypedRow::pick(QObject *label)
{
    if (!showsText())
        return false;
    const auto found = std::find(m_labels.begin(), m_labels.end(), label);
    if (found == m_labels.end())
        return false;
    const int picked = m_walk.stepOf(m_start + int(found - m_labels.begin()));
    if (picked >= 0) {
        m_step = picked;
        showRow();
        markStep(picked);
    } else {
        // A label past the text's end: nothing to press.
        m_mark(Strokes(), std::nullopt);
    }
    return true;
}

void TypedRow::walkTo(int index)
{
    showStep(index, true);
}

void TypedRow::showStep(int index, bool restart)
{
    if (!showsText())
        return;
    index = std::clamp(index, 0, int(m_walk.steps().size()) - 1);
    const int row = int(m_labels.size());
    // The row moves only as far as it must to show the step's labels, a
    // step that converts by its reading's last.
    const Step &to = step(index);
    const int shown = shownAt(to);
    const int last = to.first + to.count - 1;
    if (last >= m_start + row)
        m_start = last - row + 1;
    if (shown < m_start)
        m_start = shown;
    const bool focusInRow = std::any_of(m_labels.begin(), m_labels.end(),
                                        [](const TLabel *label) { return label->hasFocus(); });
    m_step = index;
    showRow();
    if (restart)
        markStep(index);
    else
        markFollowed();
    TLabel *target = labelOf(shown);
    if (!target)
        return;
    const QString words = m_describe(target);
    if (focusInRow && !target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
    else
        Announcer::say(target, words);
}

QString TypedRow::said(const QObject *label, const QString &words) const
{
    const int index = showsText() ? stepShownBy(label) : -1;
    if (index < 0)
        return words;
    // A reading is named at its first step and converted after its last,
    // which marks no key.
    const Step &s = step(index);
    const Reading *reading = m_walk.readingOf(s.first);
    QString said = words;
    if (s.finishes())
        said = m_walk.finishNote(s);
    else if (s.kind == Step::Kind::Switch)
        said = Walk::switchNote(m_walk.switchesOff(s));
    else if (s.kind == Step::Kind::Space)
        said = Walk::spaceNote(s);
    else if (reading && reading->first == s.first)
        said = m_walk.readingNote(*reading, said);
    // In a text longer than the row, where the step stands in it.
    if (m_walk.size() > int(m_labels.size()))
        said = m_walk.said(index, said);
    return said;
}

QWidget *TypedRow::markedLabel() const
{
    return showsText() ? labelOf(shownAt(step(m_step))) : nullptr;
}

// Left and Right go by steps and move the row at its ends, Page Up and
// Page Down by a row, Home and End to the text's ends; a label that takes
// the focus marks its step; the wheel goes by steps.
void TypedRow::watchKeys()
{
    m_watching = true;
    orderLabels();
    for (TLabel *label : m_labels)
        label->installEventFilter(this);
}

bool TypedRow::eventFilter(QObject *watched, QEvent *event)
{
    if (!showsText())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return key(static_cast<const QKeyEvent *>(event));
    case QEvent::FocusIn: {
        const int shown = stepShownBy(watched);
        if (shown >= 0 && shown != m_step) {
            m_step = shown;
            showRow();
            markStep(shown);
            m_describe(static_cast<QWidget *>(watched));
        }
        showStepRings();
        return false;
    }
    case QEvent::FocusOut:
        showStepRings();
        return false;
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : -wheel->angleDelta().x();
        // A notch a step; a touchpad's small deltas add up to one.
        m_wheel += delta;
        const int steps = m_wheel / QWheelEvent::DefaultDeltasPerStep;
        m_wheel -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0)
            walkTo(m_step - steps);
        wheel->accept();
        return true;
    }
    default:
        return false;
    }
}

bool TypedRow::key(const QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int row = int(m_labels.size());
    const Step &here = step(m_step);
    switch (event->key()) {
    case Qt::Key_Right:
        // Past the last step the text has ended: said with that step.
        if (m_step + 1 >= int(m_walk.steps().size())) {
            if (QWidget *last = markedLabel()) {
                //: Said at Right on the last step of a typed text, before
                //: that step's keys.
                const QString ended = QCoreApplication::translate("Guide", "End of the text.");
                Announcer::say(last, joinSentences({ended, m_describe(last)}));
            }
            return true;
        }
        walkTo(m_step + 1);
        return true;
    case Qt::Key_Left:
        walkTo(m_step - 1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // The row and the step move together by a whole row, as far as the
        // text goes.
        const int by = event->key() == Qt::Key_PageDown ? row : -row;
        m_start = std::clamp(m_start + by, 0, std::max(0, m_walk.size() - row));
        walkTo(m_walk.stepOf(std::clamp(here.first + by, 0, m_walk.size() - 1)));
        return true;
    }
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // Between the lines of a row of several: to the character below or
        // above, the text's last where the line below ends sooner.
        const int line = lineLength();
        if (line >= row)
            return false;
        const int to = here.first + (event->key() == Qt::Key_Down ? line : -line);
        if (to >= 0 && (to < m_walk.size() || (here.first - m_start) / line < (m_walk.size() - 1 - m_start) / line))
            walkTo(m_walk.stepOf(std::min(to, m_walk.size() - 1)));
        return true;
    }
    case Qt::Key_Home:
        walkTo(0);
        return true;
    case Qt::Key_End:
        walkTo(int(m_walk.steps().size()) - 1);
        return true;
    default:
        return false;
    }
}
