// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window, its four pages and the lid.

#include "FormFixture.h"
#include "WindowPlacement.h"

#include <QFontDatabase>
#include <QScreen>

// Checks the window's title, fixed size, flags and centring, its font, the tab row, the lid's
// folding, the three guide pages, closing, and where an opening frame is placed, all through the
// fixture's form and helpers. Each test function opens one window and its data rows share it: init
// reopens only when the function changes or when cleanup dropped the window after a failed row.
// Otherwise init returns to the kana page, so each row starts where a new window would.
// cleanupTestCase drops the last window, which no cleanup drops after a passing row.
class WindowTest : public QObject, FormFixture
{
    Q_OBJECT

    QByteArray openedFor;

private Q_SLOTS:
    // A window takes a couple of seconds to come up under Wine: each test
    // function opens one, and its rows share it, each from the kana page,
    // as the window opens.
    void init()
    {
        const QByteArray function = QTest::currentTestFunction();
        // A window dropped by cleanup after a failure is null here, so the next row opens a new
        // one even within the same function.
        if (form && function == openedFor) {
            // Back to the kana page, so a row that ended folded or on another page leaves nothing
            // behind for the next row.
            pickTab(0);
            return;
        }
        // The previous function's window goes before the next opens, so only one window is up at a
        // time.
        form.reset();
        openForm();
        openedFor = function;
    }
    // A row that failed may leave the window anyhow: the next one gets a
    // new one.
    void cleanup()
    {
        // Only a failed row drops the window; a passing one leaves it for the next row of the same
        // function.
        if (QTest::currentTestFailed())
            form.reset();
    }
    void cleanupTestCase() { form.reset(); }

    void opensAsAFixedDialogOnTop()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("(^-^))ソナミル"));
        QCOMPARE(form->size(), QSize(404, 288));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());

        const Qt::WindowFlags flags = form->windowFlags();
        // Only the type bits are compared, so the hints checked below do not disturb the match
        // with Dialog.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        // The available geometry leaves out panels, so the window is centred in the space it can
        // use, give or take 4 px.
        const QRect screen = form->screen()->availableGeometry();
        // The frame is centred (Windows' title bar makes the frame taller
        // than the client area on one side only).
        const QPoint offCentre = form->frameGeometry().center() - screen.center();
        QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void windowFontIsThePGothicFace()
    {
        // The Windows face where it is installed, the IPA one in any case.
        const QStringList asked = form->font().families();
        const QStringList installed = QFontDatabase::families();
        // The Windows face is matched by its Japanese name, as the font database lists it.
        const bool windowsFace = installed.contains(QStringLiteral("ＭＳ Ｐゴシック"));
        // Windows lists a face by its name in the user's language.
        const QString ipa = installed.contains(QStringLiteral("IPAPGothic")) ? QStringLiteral("IPAPGothic")
                                                                             : QStringLiteral("IPA Pゴシック");
        // With the Windows face installed, the font asks for it first and the IPA face last;
        // without it, both ends of the list are the IPA face.
        QCOMPARE(asked.first(), windowsFace ? QStringLiteral("ＭＳ Ｐゴシック") : ipa);
        QCOMPARE(asked.last(), ipa);
        QCOMPARE(form->font().pixelSize(), 12);
        // Installed with the program: the fallback must really be there.
        QCOMPARE(QFontInfo(form->font()).family(), ipa);
    }

    void tabsFitTheFoldedHeight()
    {
        QTabBar *tabs = form->PageControl1->tabBar();
        const QStringList captions{QStringLiteral("ＪＩＳかな"), QStringLiteral("英 数"),
                                   QStringLiteral("ローマ字かな"), QStringLiteral("　Δ")};
        QCOMPARE(tabs->count(), captions.size());
        int right = 0;
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            // Tab rectangles are in the tab bar's coordinates; translated to the form, they can be
            // checked against the 20 px height of the folded window.
            const QRect tab = tabs->tabRect(i).translated(tabs->mapTo(form.get(), QPoint()));
            QVERIFY2(tab.top() >= 0 && tab.bottom() < 20, qPrintable(captions[i]));
            // Starting from 0, each tab must begin at or after the previous tab's right edge, so
            // no tab wraps to a second row.
            QVERIFY(tab.left() >= right); // one row, left to right
            right = tab.right();
        }
        // The last tab ends inside the 404 px window.
        QVERIFY(right < 404);
        QCOMPARE(tabs->tabToolTip(3), QStringLiteral("蓋を閉じる。 (Alt+4)"));
        // Each tab names its shortcut.
        for (int i = 0; i < 3; ++i)
            QVERIFY(tabs->tabToolTip(i).endsWith(QStringLiteral(" (Alt+%1)").arg(i + 1)));
    }

    void lid_data()
    {
        // Picks are tab indices clicked in order; index 3 is the lid.
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<int>("height");
        // -1 when the lid is chosen: the tab bar then shows no tab as current.
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QString>("page");

        QTest::newRow("at start") << QList<int>{} << 288 << 0 << "TabSheet1";
        QTest::newRow("open to lid") << QList<int>{3} << 20 << -1 << "TabSheet4";
        QTest::newRow("lid again stays folded") << QList<int>{3, 3} << 20 << -1 << "TabSheet4";
        QTest::newRow("lid three times") << QList<int>{3, 3, 3} << 20 << -1 << "TabSheet4";
        QTest::newRow("lid to kana") << QList<int>{3, 0} << 288 << 0 << "TabSheet1";
        QTest::newRow("lid to alphanumeric") << QList<int>{3, 1} << 288 << 1 << "TabSheet2";
        QTest::newRow("lid to romaji") << QList<int>{3, 2} << 288 << 2 << "TabSheet3";
        QTest::newRow("page to page") << QList<int>{1, 2} << 288 << 2 << "TabSheet3";
        QTest::newRow("romaji, lid, romaji") << QList<int>{2, 3, 2} << 288 << 2 << "TabSheet3";
        QTest::newRow("current page again") << QList<int>{0} << 288 << 0 << "TabSheet1";
    }

    void lid()
    {
        QFETCH(QList<int>, picks);
        QFETCH(int, height);
        QFETCH(int, tabIndex);
        QFETCH(QString, page);

        for (int tab : picks)
            pickTab(tab);

        QCOMPARE(form->size(), QSize(404, height));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->PageControl1->tabIndex(), tabIndex);
        // Folded, no tab is drawn as selected, even though the lid's empty page is the active one.
        QCOMPARE(form->PageControl1->tabBar()->showsSelection(), tabIndex >= 0);
        QCOMPARE(form->PageControl1->activePage()->objectName(), page);
        // The tab row stays whole, folded or not.
        QCOMPARE(form->PageControl1->tabBar()->geometry().bottom(), 19);
    }

    void pagesKeepTheirContentsUnderTheLid()
    {
        // Marks and label texts are set on all three pages first, so that folding and reopening
        // has something to lose.
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        pickTab(1);
        clickAll(QStringLiteral("SpeedButton19"));
        pickTab(2);
        clickAll(QStringLiteral("SpeedButton30 Label37"));
        const QString before = keyMarks(kanaTab) + u'/' + keyMarks(alnumTab)
            + u'/' + keyMarks(romajiTab) + u'/' + labelTexts(1, 40);

        // Folded twice in a row, then two pages opened, so both a repeated fold and a page change
        // after the lid are covered.
        pickTab(3);
        pickTab(3);
        pickTab(0);
        pickTab(1);

        const QString after = keyMarks(kanaTab) + u'/' + keyMarks(alnumTab)
            + u'/' + keyMarks(romajiTab) + u'/' + labelTexts(1, 40);
        QCOMPARE(after, before);
        QCOMPARE(cell(74)->caption(), QStringLiteral("A")); // still in its shift state
    }

    void guidePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("groupPanel");
        QTest::addColumn<QString>("keyboard");
        QTest::addColumn<QStringList>("shapes"); // line, left box, right box
        // The kana page's line is 396 px wide; the other two pages' lines are 409 px.
        QTest::addColumn<int>("lineWidth");

        QTest::newRow("kana") << "TabSheet1" << groupsOf(kanaTab) << keyboardOf(kanaTab)
                              << QStringList{"Shape1", "Shape5", "Shape3"} << 396;
        QTest::newRow("alphanumeric") << "TabSheet2" << groupsOf(alnumTab) << keyboardOf(alnumTab)
                                      << QStringList{"Shape4", "Shape6", "Shape7"} << 409;
        QTest::newRow("romaji") << "TabSheet3" << groupsOf(romajiTab) << keyboardOf(romajiTab)
                                << QStringList{"Shape2", "Shape8", "Shape9"} << 409;
    }

    void guidePages()
    {
        QFETCH(QString, page);
        QFETCH(QString, groupPanel);
        QFETCH(QString, keyboard);
        QFETCH(QStringList, shapes);
        QFETCH(int, lineWidth);

        QWidget *sheet = control(page);
        auto *group = control<TPanel>(groupPanel);
        QCOMPARE(group->parentWidget(), sheet);
        QCOMPARE(group->geometry(), QRect(11, 1, 374, 127));
        QCOMPARE(group->palette().color(QPalette::Window), QColor(166, 202, 240));

        auto *keys = control<TPanel>(keyboard);
        QCOMPARE(keys->parentWidget(), sheet);
        QCOMPARE(keys->geometry(), QRect(1, 146, 393, 112));
        QCOMPARE(keys->palette().color(QPalette::Window), QColor(Qt::black));

        QCOMPARE(control(shapes[0])->geometry(), QRect(0, 137, lineWidth, 1));
        QCOMPARE(control(shapes[1])->geometry(), QRect(0, 130, 8, 14));
        QCOMPARE(control(shapes[2])->geometry(), QRect(388, 130, 8, 14));
        // Everything on the page fits the open window.
        const QRect onWindow(sheet->mapTo(form.get(), QPoint()), QSize(396, 258));
        // The page's 396 x 258 area, mapped to the window, must fit below the 20 px tab row in the
        // 268 px that remain.
        QVERIFY(QRect(0, 20, 404, 268).contains(onWindow));
    }

    void lidPageIsEmpty()
    {
        QVERIFY(control(QStringLiteral("TabSheet4"))->children().isEmpty());
    }

    void closingEndsTheProgram()
    {
        // The window's close box ends the event loop: it is the last window
        // that counts, and closing it is never refused.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(form->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
    }

    // Where an opening frame goes on an 800 x 600 area below a 30 px panel.
    void fitOnScreen_data()
    {
        // Frames include the title bar: a 406 x 309 frame is the open window, 404 x 288 on the
        // inside.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("fits") << QRect(100, 100, 406, 309) << QPoint(100, 100);
        // The frame's bottom would be 566 + 309 = 875, past the area's bottom at 600, so it moves
        // up to 600 - 309 = 291 and keeps its x.
        QTest::newRow("lid at the bottom edge") << QRect(300, 566, 406, 309) << QPoint(300, 291);
        // Both edges overflow: x goes to 800 - 406 = 394 and y to 291.
        QTest::newRow("bottom right corner") << QRect(700, 570, 406, 309) << QPoint(394, 291);
        // A top at 5 lies under the 30 px panel, so the frame moves down to 30.
        QTest::newRow("above the area") << QRect(10, 5, 406, 309) << QPoint(10, 30);
        // A left edge at -50 is pushed to 0.
        QTest::newRow("off the left edge") << QRect(-50, 200, 406, 309) << QPoint(0, 200);
        // A frame 700 px tall cannot fit the 570 px area; its top goes to 30 and its size stays as
        // it was.
        QTest::newRow("taller than the area") << QRect(10, 100, 406, 700) << QPoint(10, 30);
    }

    void fitOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, placed);
        // 800 x 600 with the top 30 px taken by a panel.
        const QRect area(0, 30, 800, 570);
        const QRect fitted = ::fitOnScreen(frame, area);
        QCOMPARE(fitted.topLeft(), placed);
        // Only the position changes; the frame is never shrunk to fit.
        QCOMPARE(fitted.size(), frame.size());
    }

    void lidOpensOnScreenAndFoldsBackToItsPlace()
    {
        const QRect area = form->screen()->availableGeometry();
        pickTab(3);
        QCOMPARE(form->height(), 20);
        // Folded and placed 30 px above the area's bottom, the lid has no room to open 288 px
        // downward.
        const QPoint lid(area.left() + 40, area.bottom() - 30);
        form->move(lid);
        QTRY_COMPARE(form->pos(), lid);
        pickTab(2);
        QCOMPARE(form->height(), 288);
        // Opening moved the whole frame into the available area.
        QVERIFY(area.contains(form->frameGeometry()));
        pickTab(3);
        // Folding again puts the frame back where the lid stood, not where the opened window was
        // moved to fit.
        QCOMPARE(form->frameGeometry().topLeft(), lid);
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
