// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// The physical keys the learner presses, wherever on the desktop they type,
// for following a walk.
//
// A stand-in with the interface of the real one: it reads no key, and says
// how far it would reach on this platform.

#include "KeyPress.h"

#include <QObject>

class KeySource : public QObject
{
    Q_OBJECT
public:
    // Where keys are read: in every program, inside this window alone (no
    // client may read another's keys), or nowhere beyond the window because
    // the server lacks what reads them.
    enum class Reach { Everywhere, WindowOnly, Missing };

    explicit KeySource(QObject *parent = nullptr);
    ~KeySource() override;

    Reach reach() const { return m_reach; }
    bool isActive() const { return m_active; }
    void start();
    void stop();

Q_SIGNALS:
    void pressed(const KeyPress &key);

private:
    Reach m_reach;
    bool m_active = false;
};
