// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// What a desktop asks of the program beyond its window: names for
// assistive technology, an icon, and the windowing platform it runs on.

#include "FormFixture.h"
#include "Platform.h"

#include <QAccessible>

// Checks what the program exposes to the desktop: the accessible names and descriptions that Qt's
// accessibility layer reports for the form's controls and tabs, the window icon's sizes and
// colour, and, on Linux only, the choice of windowing platform. Qt Test calls init before each
// test function and cleanup after it, so every test starts on a freshly opened form and none sees
// clicks made by another. Names are read only through the said helper. The platform tests call
// platformOverride and currentPlatformEnvironment directly, with no form involved.
class DesktopTest : public QObject, FormFixture
{
    Q_OBJECT

    static QString said(QObject *object, QAccessible::Text what)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(what) : QStringLiteral("<none>");
    }

private Q_SLOTS:
    // Runs before every test function, so the tab and group chosen by one test never carry over
    // into the next.
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    // Static texts are named by their caption, except that a lone backslash caption must be named
    // with the yen sign. Speed buttons are named by their text, except the checkable one, which
    // has a fixed name.
    void everyControlHasAName()
    {
        // The Japanese faces draw the backslash as the yen sign.
        for (auto *c : form->findChildren<TStaticText *>())
            QCOMPARE(said(c, QAccessible::Name), c->caption() == u"\\" ? QStringLiteral("¥") : c->caption());
        // A group button by its caption; the switch for following the
        // typing by what it does, its caption being short.
        for (auto *b : form->findChildren<TSpeedButton *>())
            QCOMPARE(said(b, QAccessible::Name), b->isCheckable() ? QStringLiteral("入力に追従する") : b->text());
        // Labels are only required to have some name here, because their names change with the
        // group that is chosen; the test below checks particular ones.
        for (auto *label : form->findChildren<TLabel *>())
            QVERIFY(!said(label, QAccessible::Name).isEmpty());
        // Before any group the labels hold a dot that stands for nothing.
        QCOMPARE(said(control(QStringLiteral("Label1")), QAccessible::Name), QStringLiteral("文字なし"));
        // A key cell takes the same backslash-to-yen naming as the static texts.
        QCOMPARE(said(cell(61), QAccessible::Name), QStringLiteral("¥"));
    }

    void namesFollowTheCaptions()
    {
        // Names are read only after a tab and a group are chosen, so the names must track captions
        // that change at run time rather than keep the ones set at startup.
        pickTab(1);
        clickAll(QStringLiteral("SpeedButton21"));
        // The ampersand, which Qt would drop from a label's own name.
        QCOMPARE(said(control(QStringLiteral("Label11")), QAccessible::Name), QStringLiteral("&"));
        QCOMPARE(said(cell(54), QAccessible::Name), QStringLiteral("&"));
        // Blank boxes still have a name.
        QCOMPARE(said(cell(58), QAccessible::Name), QStringLiteral("空欄"));
        QCOMPARE(said(control(QStringLiteral("Label30")), QAccessible::Name), QStringLiteral("空欄"));
        // A second group changes the same cell and label names again. Cell 58 goes from the blank
        // name to "0", so a name read once is not kept.
        clickAll(QStringLiteral("SpeedButton18"));
        QCOMPARE(said(cell(58), QAccessible::Name), QStringLiteral("0"));
        QCOMPARE(said(control(QStringLiteral("Label15")), QAccessible::Name), QStringLiteral("0"));
    }

    void tabsHaveNames()
    {
        // The tab bar's own accessible interface is queried. The page control is only the route to
        // the bar.
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(form->PageControl1->tabBar());
        QVERIFY(tabs);
        QStringList names;
        for (int i = 0; i < tabs->childCount(); ++i) {
            // Only children with the PageTab role are collected, so any other child the bar
            // exposes does not shift the expected list.
            if (tabs->child(i)->role() == QAccessible::PageTab)
                names << tabs->child(i)->text(QAccessible::Name);
        }
        // Order matters: the names must come in tab order, four of them.
        QCOMPARE(names, QStringList({QStringLiteral("ＪＩＳかな"), QStringLiteral("英 数"),
                                     QStringLiteral("ローマ字かな"), QStringLiteral("蓋を閉じる")}));
    }

    void keyDescriptionsSayTheMark_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("description");

        // Rows give a space-separated list of steps: an object name to click, or "tab" followed by
        // a tab number. Then come the key cell to ask and the description expected for it.
        QTest::newRow("no mark") << "" << 31 << "印なし";
        QTest::newRow("first key") << "SpeedButton13 Label2" << 31 << "1番目に押すキー";
        QTest::newRow("second key") << "SpeedButton13 Label2" << 24 << "2番目に押すキー";
        // Clicking SpeedButton1 after the marks were shown must return key 24 to the unmarked
        // description.
        QTest::newRow("back to none") << "SpeedButton13 Label2 SpeedButton1" << 24 << "印なし";
        // The Shift cell index comes from the fixture's page layout, so it follows any change to
        // where Shift sits on the kana tab.
        QTest::newRow("Shift") << "SpeedButton8" << pageParts[kanaTab].rightShift << "1番目に押すキー";
        QTest::newRow("romaji third key") << "tab2 SpeedButton30" << 118 << "3番目に押すキー";
        QTest::newRow("romaji after a label") << "tab2 SpeedButton30 Label36" << 118 << "印なし";
    }

    void keyDescriptionsSayTheMark()
    {
        QFETCH(QString, clicks);
        QFETCH(int, key);
        QFETCH(QString, description);
        // SkipEmptyParts makes the empty "no mark" row click nothing at all.
        for (const QString &step : clicks.split(u' ', Qt::SkipEmptyParts)) {
            // "tab2" becomes mid(3) = "2", so pickTab(2). Any other step is taken as an object
            // name to click.
            if (step.startsWith(u"tab"))
                pickTab(step.mid(3).toInt());
            else
                click(step);
        }
        // The description, not the name, carries the mark, so the name can stay the key's caption.
        QCOMPARE(said(cell(key), QAccessible::Description), description);
    }

    void twoSymbolGroupsAreToldApart()
    {
        // Two symbol groups may share a caption. Their descriptions are what tell them apart, so
        // the descriptions must differ.
        QVERIFY(said(control(QStringLiteral("SpeedButton21")), QAccessible::Description)
                != said(control(QStringLiteral("SpeedButton23")), QAccessible::Description));
    }

    void windowHasTheIcon()
    {
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Every one of the four square sizes must be present, not just one that Qt could scale.
        for (int size : {16, 32, 48, 64})
            QVERIFY(sizes.contains(QSize(size, size)));
        // Yellow key tops near the top-left corner.
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        // The pixel at (5, 6) of the 32 by 32 image must be yellowish: red over 200, green over
        // 180, blue under 100.
        const QColor top = image.pixelColor(5, 6);
        // On failure the message gives the colour's name, so a wrong colour shows its actual
        // value.
        QVERIFY2(top.red() > 200 && top.green() > 180 && top.blue() < 100, qPrintable(top.name()));
    }

#ifdef Q_OS_LINUX
    // Which windowing platform a Linux session is given.
    void platformChoice_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<QByteArray>("chosen");

        // An empty chosen value means no platform is forced. A plain X11 session gets none.
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray(":0")
                                     << QByteArray("x11") << false << QByteArray();
        // A Wayland session that also has a display is sent to xcb. The next row shows that the
        // session type and a display are enough, with no Wayland name.
        QTest::newRow("Wayland with XWayland") << QByteArray() << QByteArray("wayland-0")
                                               << QByteArray(":0") << QByteArray("wayland") << false
                                               << QByteArray("xcb");
        QTest::newRow("Wayland session type only")
            << QByteArray() << QByteArray() << QByteArray(":1") << QByteArray("wayland") << false
            << QByteArray("xcb");
        // Without a display there is nothing for xcb to reach, so nothing is forced.
        QTest::newRow("Wayland without XWayland") << QByteArray() << QByteArray("wayland-0")
                                                  << QByteArray() << QByteArray("wayland") << false
                                                  << QByteArray();
        // A platform the user already named, by variable or by the argument in the next row, is
        // never overridden, even in a session that would otherwise get xcb.
        QTest::newRow("user chose Wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                            << QByteArray(":0") << QByteArray("wayland") << false
                                            << QByteArray();
        QTest::newRow("user chose -platform") << QByteArray() << QByteArray("wayland-0")
                                              << QByteArray(":0") << QByteArray("wayland") << true
                                              << QByteArray();
        QTest::newRow("nothing at all") << QByteArray() << QByteArray() << QByteArray()
                                        << QByteArray() << false << QByteArray();
    }

    void platformChoice()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, session);
        QFETCH(bool, argument);
        QFETCH(QByteArray, chosen);
        // The five columns are passed in that order as the fields of the environment that
        // platformOverride inspects.
        QCOMPARE(platformOverride({qpa, wayland, display, session, argument}), chosen);
    }

    void platformArgumentIsSeen()
    {
        // The strings are writable arrays because argv is a char * array, as main receives it,
        // ending in a null pointer.
        char program[] = "sonamiru";
        char flag[] = "-platform";
        char value[] = "wayland";
        char *argv[] = {program, flag, value, nullptr};
        // With argc 3 the scan reaches "-platform".
        QVERIFY(currentPlatformEnvironment(3, argv).platformArgument);
        // With argc 1 only the program name counts, so the flag is not seen although it sits in
        // the array. argc, not the null end, bounds the scan.
        QVERIFY(!currentPlatformEnvironment(1, argv).platformArgument);
    }
#endif
};

// QTEST_MAIN builds the application object that Qt Test picks for the linked modules, which the
// form's widgets need.
QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
