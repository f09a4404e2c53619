// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Where the window goes among monitors, worked out without a display: a
// frame with a title bar 21 pixels high and one-pixel borders, open
// (404x288) or folded to its tabs (404x20), whose tab row, 240 pixels wide,
// is what the user must see of it.

#include "WindowPlacement.h"

#include <QTest>

#include <algorithm>

using Areas = QList<QRect>;
Q_DECLARE_METATYPE(Standing)

namespace {

const QMargins decoration(1, 21, 1, 1);
// With these margins an open frame is 406x310, so centring on 1280x1024 leaves 874x714 of slack
// and puts its top left at (437, 357).
const QSize openFrame = QSize(404, 288).grownBy(decoration);
// A folded frame is 406x42: the 20-pixel tab row plus the 21-pixel title bar and the one-pixel
// bottom border.
const QSize foldedFrame = QSize(404, 20).grownBy(decoration);

// The rectangle keptInReach must keep visible: 240x20, starting just inside the left border and
// below the title bar.
QRect tabRow(const QRect &frame)
{
    // For a frame at (437, 357) this gives 240x20 at (438, 378).
    return QRect(frame.topLeft() + QPoint(decoration.left(), decoration.top()), QSize(240, 20));
}

// Side by side, the right one shorter.
const QRect left(0, 0, 1280, 1024);
const QRect right(1280, 0, 1280, 800);
// One above the other, the lower one narrower.
const QRect upper(0, 0, 1920, 1080);
const QRect lower(0, 1080, 1366, 768);

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensCentred_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        // Slack on the right monitor is 874x490, so the frame lands at (1280 + 437, 245).
        QTest::newRow("on the right monitor") << right << QRect(QPoint(1280 + 437, 245), openFrame);
        // Only the height shrinks: (984 - 310) / 2 = 337.
        QTest::newRow("above a task bar") << QRect(0, 0, 1280, 984) << QRect(QPoint(437, 337), openFrame);
        // The slack here is negative, and the expected frame is pinned at the area's top left
        // rather than centred off it.
        QTest::newRow("on a monitor smaller than the window")
            << QRect(100, 50, 320, 240) << QRect(QPoint(100, 50), openFrame);
    }

    void opensCentred()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(centredOn(openFrame, area), expected);
    }

    void keptInReach_data()
    {
        QTest::addColumn<Areas>("areas");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<Standing>("before");
        QTest::addColumn<QRect>("expected");

        const QRect centredLeft(QPoint(437, 357), openFrame);
        const QRect centredRight(QPoint(1280 + 437, 245), openFrame);

        QTest::newRow("on its monitor: stays")
            << Areas{left, right} << centredLeft << Standing{centredLeft, left} << centredLeft;
        // The tab row then runs from y 1004 to 1023, the last rows of the 1024-pixel monitor, so
        // the frame counts as in reach.
        const QRect lowDown(QPoint(600, 1024 - 21 - 20), openFrame);
        QTest::newRow("mostly below the bottom edge, tabs on screen: stays")
            << Areas{left, right} << lowDown << Standing{lowDown, left} << lowDown;
        const QRect straddling(QPoint(1180, 300), openFrame);
        QTest::newRow("straddling two monitors: stays")
            << Areas{left, right} << straddling << Standing{straddling, left} << straddling;
        const QRect onSmaller(QPoint(437, 357), openFrame);
        QTest::newRow("its monitor smaller, tabs still on it: stays")
            << Areas{QRect(0, 0, 1024, 768)} << onSmaller << Standing{onSmaller, left} << onSmaller;

        QTest::newRow("its monitor removed: the same place on the other, in proportion")
            << Areas{left} << centredRight << Standing{centredRight, right} << centredLeft;
        // Zero slack left on the right and below: the frame fills the right monitor's bottom right
        // corner (2154, 490), so proportion puts it in the same corner of the left one.
        const QRect rightCorner(QPoint(2560 - 406, 800 - 310), openFrame);
        QTest::newRow("its monitor removed, from the bottom right corner")
            << Areas{left} << rightCorner << Standing{rightCorner, right}
            << QRect(QPoint(1280 - 406, 1024 - 310), openFrame);
        const QRect foldedTopRight(QPoint(2560 - 406, 0), foldedFrame);
        QTest::newRow("folded, its monitor removed, from the top right corner")
            << Areas{left} << foldedTopRight << Standing{foldedTopRight, right}
            << QRect(QPoint(1280 - 406, 0), foldedFrame);
        const QRect lowerLeft(QPoint(0, 1080 + 768 - 310), openFrame);
        QTest::newRow("stacked, the lower monitor removed, from its bottom left corner")
            << Areas{upper} << lowerLeft << Standing{lowerLeft, lower} << QRect(QPoint(0, 1080 - 310), openFrame);
        const QRect leftCorner(QPoint(1280 - 406, 1024 - 310), openFrame);
        QTest::newRow("its monitor smaller, tabs off it: in proportion on what is left")
            << Areas{QRect(0, 0, 1024, 768), right} << leftCorner << Standing{leftCorner, left}
            << QRect(QPoint(1024 - 406, 768 - 310), openFrame);
        const QRect onBig(QPoint(1077, 565), openFrame);
        // The frame is centred in 2154x1130 of slack; the same halves of 618x458 give (309, 229).
        QTest::newRow("from a large monitor onto a small one")
            << Areas{QRect(2560, 0, 1024, 768)} << onBig << Standing{onBig, QRect(0, 0, 2560, 1440)}
            << QRect(QPoint(2560 + 309, 229), openFrame);
        const QRect onMiddle(QPoint(1280 + 100, 357), openFrame);
        // The frame is 100 pixels from the left monitor and 774 from the right one, so the left
        // one receives it. Its 100-pixel offset maps to 100 because both monitors have the same
        // 874 of slack.
        QTest::newRow("the middle of three removed: onto the nearer one")
            << Areas{left, QRect(2560, 0, 1280, 1024)} << onMiddle << Standing{onMiddle, QRect(1280, 0, 1280, 1024)}
            << QRect(QPoint(100, 357), openFrame);

        // On the full monitor the tab row would span 1003 to 1022, but the 984-high area cuts it
        // off.
        const QRect foldedAtBottom(QPoint(437, 1024 - 42), foldedFrame);
        QTest::newRow("a task bar put over its tabs: up onto the area")
            << Areas{QRect(0, 0, 1280, 984), right} << foldedAtBottom << Standing{foldedAtBottom, left}
            << QRect(QPoint(437, 984 - 42), foldedFrame);
        const QRect belowRight(QPoint(1500, 900), foldedFrame);
        const QRect rightBottom(QPoint(1500, 800 - 42), foldedFrame);
        // Tabs at 921 to 940 with x from 1501 lie below the 800-high right monitor and right of
        // the left one. The expected frame matches the Standing frame.
        QTest::newRow("tabs below the shorter monitor, on none: onto the nearest")
            << Areas{left, right} << belowRight << Standing{rightBottom, right} << rightBottom;
        QTest::newRow("far off every monitor: back where it stood")
            << Areas{left, right} << QRect(QPoint(-3000, 500), openFrame) << Standing{centredLeft, left}
            << centredLeft;
        // A default Standing gives nothing to return to; only x is pulled in to 2560 - 406, and y
        // = 100 is kept.
        QTest::newRow("where it stood unknown: just inside the nearest")
            << Areas{left, right} << QRect(QPoint(3000, 100), openFrame) << Standing{}
            << QRect(QPoint(2560 - 406, 100), openFrame);
        QTest::newRow("larger than every monitor: its top left on the nearest")
            << Areas{QRect(2560, 0, 320, 240)} << centredRight << Standing{centredRight, right}
            << QRect(QPoint(2560, 0), openFrame);
    }

    void keptInReach()
    {
        QFETCH(Areas, areas);
        QFETCH(QRect, frame);
        QFETCH(Standing, before);
        QFETCH(QRect, expected);
        // The qualifier reaches the free function from WindowPlacement.h, which this slot's name
        // hides.
        const QRect placed = ::keptInReach(frame, tabRow(frame), areas, before);
        QCOMPARE(placed, expected);
        // Any moved frame must lie within one area, or be wider than it. A second call with the
        // same Standing must leave it alone, so placement settles in one step.
        if (placed != frame) {
            // Wholly on one monitor, and left there by the next look.
            QVERIFY(std::any_of(areas.cbegin(), areas.cend(), [&](const QRect &a) {
                return a.contains(placed) || placed.width() > a.width();
            }));
            QCOMPARE(::keptInReach(placed, tabRow(placed), areas, before), placed);
        }
    }
};

// No application object is created, so these checks run without a display.
QTEST_APPLESS_MAIN(PlacementTest)
#include "tst_placement.moc"
