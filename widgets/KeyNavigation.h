// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

// What a key does here, whichever control has the focus: Tab and Shift+Tab
// go from stop to stop, the arrows, Home and End move within a stop, Space
// and Enter press the focused control; any other key may type text.
enum class KeyRole { Other, Tab, Move, Press };
KeyRole keyRole(int key);

// Moving the focus by keyboard through a window's controls. Tab and
// Shift+Tab go from stop to stop; a stop is one control, or a group of
// controls (a grid of group buttons, a row of labels) that Tab passes as a
// whole and the arrow keys, Home and End move within. Tab enters a group at
// the control that had the focus there last, while it shows what it showed
// then, else where the group reads first.
class KeyNavigation : public QObject
{
    Q_OBJECT
public:
    explicit KeyNavigation(QWidget *window);

    // Stops are passed in the order they are added; hidden ones are skipped.
    void addStop(QWidget *control);
    // A group may choose where Tab enters it; a null choice leaves it to the
    // rule above.
    using Entry = std::function<QWidget *()>;
    void addGroup(const std::vector<QWidget *> &members, Entry entry = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Stop
    {
        std::vector<QWidget *> members;
        QWidget *last = nullptr; // the member that had the focus last
        QString lastText; // what it showed then
        Entry choose;
    };

    int stopOf(const QWidget *control) const;
    QWidget *entry(const Stop &stop) const;
    bool moveTab(int from, bool forward);
    QWidget *neighbour(const Stop &stop, QWidget *from, int key) const;

    QWidget *m_window;
    std::vector<Stop> m_stops;
};
