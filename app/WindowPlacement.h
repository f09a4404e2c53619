// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

class QImage;
class QScreen;
class QTimer;
class QWidget;

// The frame rectangle moved, not resized, so that it lies on the available
// area: up or down first, then sideways. A frame larger than the area keeps
// its top-left corner on it.
QRect fitOnScreen(QRect frame, const QRect &available);

// A frame of that size centred on the area, and kept on it where larger.
QRect centredOn(const QSize &frame, const QRect &area);

// The area nearest the frame; of the areas it lies on, the one it covers
// most. -1 where there is none.
int nearestArea(const QRect &frame, const QList<QRect> &areas);

// A frame of `size` on `to` at the place `frame` had on `from`, in
// proportion to the room each leaves; where it does not fit, with its top
// or left edge on `to`. The sizes differ where the monitors' scales do.
QRect inProportion(const QRect &frame, const QRect &from, const QRect &to, const QSize &size);

// Where a frame stood while the user could reach it: the frame, and the
// available area of the monitor it stood on.
struct Standing
{
    QRect frame;
    QRect area;
};

// Where the frame goes once the monitors have changed. It stays while its
// grip (what the user must see of it to reach it) lies wholly on the areas
// taken together, however much of the rest does not: the user may have put
// it partly off screen. Otherwise it goes wholly onto the area nearest it,
// where it stood before in proportion.
QRect keptInReach(const QRect &frame, const QRect &grip, const QList<QRect> &areas, const Standing &before);

// Where the window goes and how it changes height, under whatever window
// manager or compositor it meets: opens centred with its frame, grows
// upwards or sideways where opening would leave the screen, folds back to
// where the lid was left, and undoes a maximized or full-screen state that
// is imposed on it; opens on the monitor under the pointer and is brought
// back onto the monitors when they change under it.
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
    // The part of the client area, from its top left, that must stay on a
    // monitor for the user to reach the window.
    void setGrip(const QSize &grip);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mayPlaceWindow() const;
    // The first show's parts.
    QScreen *openingScreen() const;
    QRect openingArea(QScreen *screen) const;
    void describeToPlatform();
    void followScreenChanges();
    void answerWaylandStates();
    void centre(QScreen *screen, const QRect &area);
    void centreWithFrame(const QRect &area, const QMargins &frame);
    // Where the frame goes as the window opens or folds to `size`; each
    // keeps or lets go of the lid.
    QRect openedFrame(const QRect &frame, const QMargins &margins, const QSize &size);
    QRect foldedFrame(const QRect &frame, const QMargins &margins, const QSize &size);
    QImage pagesAt(const QSize &size) const;
    QMargins frameMargins() const;
    void undoImposedState();
    QList<QRect> availableAreas() const;
    QRect currentFrame() const;
    QRect gripOf(const QRect &frame) const;
    QMargins marginsOn(const QScreen *screen) const;
    void monitorsChanging();
    void areasChanged();
    void keepInReach();

    QWidget *m_window;
    QRect m_lid;       // the folded frame before the last opening
    QMargins m_lidMargins; // and the frame's margins there
    QPoint m_openedAt; // where that opening put the frame
    bool m_hasLid = false;
    QRect m_normal; // the client rectangle last placed or moved to by the user
    quint32 m_background = 0; // the open pages, shown by the server until we paint
    QSize m_grip;
    Standing m_standing; // where the user could last reach the window
    QList<QRect> m_areas; // the monitors' available areas at the last look
    bool m_changing = false; // since the first news of the monitors changing
    QTimer *m_monitorsChanged; // one look at the window for each burst of changes
};
