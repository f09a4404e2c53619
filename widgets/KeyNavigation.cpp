// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#include "KeyNavigation.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

bool canTakeFocus(const QWidget *control, const QWidget *window)
{
    return control->isVisibleTo(window) && control->isEnabled();
}

QRect placeOf(const QWidget *control, const QWidget *window)
{
    return QRect(control->mapTo(window, QPoint()), control->size());
}

// What a label or button shows; any other control counts as showing
// something.
QString shownText(const QWidget *control)
{
    const auto *box = qobject_cast<const QAbstractButton *>(control);
    return box ? box->text() : QStringLiteral("*");
}

} // namespace

KeyRole keyRole(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyRole::Tab;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return KeyRole::Move;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyRole::Press;
    default:
        return KeyRole::Other;
    }
}

KeyNavigation::KeyNavigation(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void KeyNavigation::addStop(QWidget *control)
{
    addGroup({control});
}

void KeyNavigation::addGroup(const std::vector<QWidget *> &members, Entry entry)
{
    if (members.empty())
        return;
    // Qt's own chain in the same order: it picks the focus when a page
    // with the focus is hidden.
    QWidget *previous = m_stops.empty() ? nullptr : m_stops.back().members.back();
    m_stops.push_back({members, members.front(), {}, std::move(entry)});
    for (QWidget *member : members) {
        member->installEventFilter(this);
        if (previous)
            QWidget::setTabOrder(previous, member);
        previous = member;
    }
}

int KeyNavigation::stopOf(const QWidget *control) const
{
    for (std::size_t i = 0; i < m_stops.size(); ++i) {
        const auto &members = m_stops[i].members;
        if (std::find(members.begin(), members.end(), control) != members.end())
            return int(i);
    }
    return -1;
}

QWidget *KeyNavigation::entry(const Stop &stop) const
{
    if (stop.choose) {
        if (QWidget *chosen = stop.choose(); chosen && canTakeFocus(chosen, m_window))
            return chosen;
    }
    // The control last left, unless it has since been written over.
    if (stop.last && canTakeFocus(stop.last, m_window) && shownText(stop.last) == stop.lastText)
        return stop.last;
    // Else where the group reads first, row by row from the top, past
    // empty labels: the labels of a group need not fill from the top row.
    QWidget *first = nullptr;
    bool firstShows = false;
    std::pair<int, int> firstPlace;
    for (QWidget *member : stop.members) {
        if (!canTakeFocus(member, m_window))
            continue;
        const bool shows = !shownText(member).isEmpty();
        const QPoint at = member->mapTo(m_window, QPoint());
        const std::pair<int, int> place{at.y(), at.x()};
        if (!first || (shows && !firstShows) || (shows == firstShows && place < firstPlace)) {
            first = member;
            firstShows = shows;
            firstPlace = place;
        }
    }
    return first;
}

bool KeyNavigation::moveTab(int from, bool forward)
{
    const int count = int(m_stops.size());
    for (int step = 1; step < count; ++step) {
        const int i = ((from + (forward ? step : -step)) % count + count) % count;
        if (QWidget *target = entry(m_stops[std::size_t(i)])) {
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// The nearest member in the arrow's direction: along the row for Left and
// Right, the next row up or down for Up and Down, nearest in x there.
QWidget *KeyNavigation::neighbour(const Stop &stop, QWidget *from, int key) const
{
    std::vector<QWidget *> shown;
    for (QWidget *member : stop.members) {
        if (canTakeFocus(member, m_window))
            shown.push_back(member);
    }
    if (shown.empty())
        return nullptr;
    if (key == Qt::Key_Home)
        return shown.front();
    if (key == Qt::Key_End)
        return shown.back();

    const QRect here = placeOf(from, m_window);
    const QPoint centre = here.center();
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    QWidget *best = nullptr;
    std::pair<int, int> bestScore{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (QWidget *member : shown) {
        if (member == from)
            continue;
        const QPoint c = placeOf(member, m_window).center();
        const int dx = c.x() - centre.x();
        const int dy = c.y() - centre.y();
        const bool sameRow = qAbs(dy) < here.height() / 2 + 1;
        std::pair<int, int> score;
        if (vertical) {
            if (sameRow || sign * dy <= 0)
                continue;
            score = {sign * dy / qMax(1, here.height() / 2), qAbs(dx)};
        } else {
            if (!sameRow || sign * dx <= 0)
                continue;
            score = {sign * dx, 0};
        }
        if (score < bestScore) {
            bestScore = score;
            best = member;
        }
    }
    return best;
}

bool KeyNavigation::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return false;
    if (event->type() == QEvent::FocusIn) {
        const int i = stopOf(control);
        if (i >= 0) {
            m_stops[std::size_t(i)].last = control;
            m_stops[std::size_t(i)].lastText = shownText(control);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int i = stopOf(control);
    if (i < 0)
        return false;

    // Tab with Ctrl or Alt belongs to the shortcuts.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)))
            return moveTab(i, false);
        if (key->key() == Qt::Key_Tab)
            return moveTab(i, true);
    }

    const Stop &stop = m_stops[std::size_t(i)];
    if (stop.members.size() < 2 || modifiers != Qt::NoModifier)
        return false;
    if (keyRole(key->key()) != KeyRole::Move)
        return false;
    // At the edge of the group the key does nothing: it never leaves it.
    if (QWidget *target = neighbour(stop, control, key->key()))
        target->setFocus(Qt::OtherFocusReason);
    return true;
}
