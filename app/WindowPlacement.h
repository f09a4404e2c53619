// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// The frame rectangle moved, not resized, so that it lies on the available
// area: up or down first, then sideways. A frame larger than the area keeps
// its top-left corner on it.
QRect fitOnScreen(QRect frame, const QRect &available);

// Where the window goes and how it changes height, under whatever window
// manager or compositor it meets: opens centred with its frame, grows
// upwards or sideways where opening would leave the screen, folds back to
// where the lid was left, and undoes a maximized or full-screen state that
// is imposed on it.
class WindowPlacement : public QObject
{
public:
    explicit WindowPlacement(QWidget *window);
    ~WindowPlacement() override;

    // Before the first show: the native window made and told what it is,
    // then centred with its frame.
    void prepareFirstShow();
    // The client area becomes `width` x `height`, fixed.
    void setClientSize(int width, int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool positions() const;
    QMargins frameMargins() const;
    void placeClient(const QRect &frame, const QSize &client);
    void undoImposedState();

    QWidget *m_window;
    QPoint m_lidAt;    // the folded frame's place before the last opening
    QPoint m_openedAt; // where that opening put the frame
    bool m_hasLid = false;
    QRect m_normal; // the client rectangle last placed or moved to by the user
    quint32 m_background = 0; // the open pages, shown by the server until we paint
};
