// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window by keyboard alone: where the focus goes, what each press
// marks, the page and lid shortcuts, and what the focused control then says.

#include "FormFixture.h"

#include <QAccessible>
#include <QTextDocument>
#include <QToolButton>

class KeysTest : public QObject, FormFixture
{
    Q_OBJECT

    QString focusName() const
    {
        const QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("none");
        if (focus == form->PageControl1->tabBar())
            return QStringLiteral("tab%1").arg(form->PageControl1->tabBar()->currentIndex());
        return focus->objectName();
    }

    // The marks of the keyboard on the page shown, "folded" on the lid.
    QString shownMarks() const
    {
        const int tab = form->PageControl1->tabIndex();
        return tab >= kanaTab && tab <= romajiTab ? keyMarks(tab) : QStringLiteral("folded");
    }


private Q_SLOTS:
    void init()
    {
        openForm();
        QApplication::setActiveWindow(form.get());
        QTRY_VERIFY(form->isActiveWindow());
    }
    void cleanup() { form.reset(); }

    // Taken down with the focus on a control of a page: that the focus
    // leaves it is signalled while the page control is already half gone.
    void pagesGoWithTheFocusInside()
    {
        QWidget window;
        auto *pages = new TPageControl(&window);
        auto *button = new QToolButton(pages->addPage(QStringLiteral("Page"), QStringLiteral("Page")));
        window.show();
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        delete pages;
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    void startsOnTheFirstGroup()
    {
        // While the welcome runs there is nothing but the tabs to reach.
        form.reset();
        openForm(false);
        QApplication::setActiveWindow(form.get());
        QTRY_COMPARE(focusName(), QStringLiteral("tab0"));
        for (int i = 0; i < 10; ++i)
            form->Timer1Timer(nullptr);
        QCOMPARE(focusName(), QStringLiteral("SpeedButton1"));
    }

    void sequences_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("marks");

        // From a fresh start on the kana page: が行 then ぎ in six presses.
        QTest::newRow("が行 then ぎ") << "Down Down Space Tab Right Space" << "Label2" << "き:Y ゛:A";
        QTest::newRow("Enter picks a group") << "Right Return" << "SpeedButton2" << "か:Y き:Y く:Y け:Y こ:Y";
        QTest::newRow("keypad Enter picks a label") << "Right Space Tab End Enter" << "Label5" << "こ:Y";
        QTest::newRow("arrows stop at the edge") << "Left Up Up" << "SpeedButton1" << "";
        QTest::newRow("End and Home in the grid") << "End" << "SpeedButton22" << "";
        QTest::newRow("Down keeps the column") << "Right Right Down Down" << "SpeedButton15" << "";
        QTest::newRow("Tab passes the grid, Shift+Tab comes back to its last")
            << "Right Tab S+Tab" << "SpeedButton2" << "";
        QTest::newRow("Tab goes round to the tabs") << "Tab Tab" << "tab0" << "";
        QTest::newRow("Shift+Tab from the tabs to the labels") << "Tab Tab S+Tab" << "Label1" << "";
        QTest::newRow("arrows on the tabs switch pages") << "Tab Tab Right" << "tab1" << "";
        QTest::newRow("Tab from the tabs into a page") << "Tab Tab Right Tab Right Space"
                                                       << "SpeedButton19"
            << "Shift Q:Y W:Y E:Y R:Y T:Y Y:Y U:Y I:Y O:Y P:Y A:Y S:Y D:Y F:Y G:Y H:Y J:Y K:Y L:Y Z:Y X:Y C:Y V:Y B:Y N:Y M:Y";
        QTest::newRow("alphanumeric: ABC then B") << "A+2 Right Space Tab Up Up Right Space"
                                                << "Label27" << "Shift B:Y";
        QTest::newRow("alphanumeric label rows go up and down")
            << "A+2 Space Tab Up Up Up Down Right" << "Label17" << "1:Y 2:Y 3:Y 4:Y 5:Y 6:Y 7:Y 8:Y 9:Y 0:Y";
        QTest::newRow("romaji: ゃ行 then ゅ") << "A+3 Down Right Right Right Right Right Space Tab Right Space"
                                          << "Label37" << "x:Y y:A u:W";
        QTest::newRow("romaji: Shift cell after the labels") << "A+3 Tab Tab Space"
                                                           << "StaticText136" << "Shift";
        QTest::newRow("romaji: half-width buttons by arrows") << "A+3 End Left Space"
                                                             << "SpeedButton42" << "x:Y t:A u:W";
        QTest::newRow("Alt+4 folds the window") << "A+4" << "tab3" << "folded";
        QTest::newRow("Alt+4 twice stays folded") << "A+4 A+4" << "tab3" << "folded";
        // Alt+n goes into the page: to the control last focused there, or
        // to its first group button.
        QTest::newRow("Alt+1 opens the lid") << "Down Down Space A+4 A+1" << "SpeedButton13"
                                             << "か:Y き:Y く:Y け:Y こ:Y ゛:A";
        QTest::newRow("Alt+3 opens the lid on its page") << "A+4 A+3" << "SpeedButton24" << "";
        QTest::newRow("Alt+1 from the tabs") << "Tab Tab A+1" << "Label1" << "";
        QTest::newRow("Alt+2 and back to the control last used") << "Right Right A+2 Right A+1"
                                                                << "SpeedButton3" << "";
        QTest::newRow("Ctrl+Tab to the next page") << "C+Tab" << "SpeedButton18" << "";
        QTest::newRow("Ctrl+Tab skips the lid") << "A+3 C+Tab" << "SpeedButton1" << "";
        QTest::newRow("Ctrl+Shift+Tab to the last guide") << "C+S+Tab" << "SpeedButton24" << "";
        QTest::newRow("Ctrl+PgDown, Ctrl+PgUp") << "C+PgDown C+PgDown C+PgUp" << "SpeedButton18" << "";
        QTest::newRow("Ctrl+Tab on the tabs") << "Tab Tab C+Tab" << "tab1" << "";
        QTest::newRow("Space on the lid tab folds") << "Tab Tab Right Right Right Space"
                                                    << "tab3" << "folded";
        QTest::newRow("Left from the lid tab opens a page again") << "A+4 Left" << "tab2" << "";
    }

    void sequences()
    {
        QFETCH(QString, presses);
        QFETCH(QString, focus);
        QFETCH(QString, marks);

        press(presses);
        QCOMPARE(focusName(), focus);
        QCOMPARE(shownMarks(), marks);
        QCOMPARE(form->height(), marks == u"folded" ? 20 : 288);
    }

    void clickTakesNoFocus()
    {
        // The mouse as before: no control keeps the focus after a click.
        QCOMPARE(focusName(), QStringLiteral("SpeedButton1"));
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        QCOMPARE(focusName(), QStringLiteral("SpeedButton1"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("き:Y ゛:A"));
        QVERIFY(!control<QToolButton>(QStringLiteral("SpeedButton13"))->isDown());
    }

    // Controls that take the focus by keyboard carry no text document of
    // their own: QLabel would build one, in the default face, behind every
    // label that can take the focus, for text selection they do not offer.
    void focusableCaptionsCarryNoTextDocument()
    {
        press(QStringLiteral("Tab"));
        QCOMPARE(focusName(), QStringLiteral("Label1"));
        press(QStringLiteral("Right Tab"));
        for (const CaptionBox *box : form->findChildren<CaptionBox *>())
            QVERIFY2(!box->findChild<QTextDocument *>(), qPrintable(box->objectName()));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("said");

        QTest::newRow("ぎ") << "Down Down Space Tab Right Space" << "き、゛ の順に押す";
        QTest::newRow("ゃ with Shift") << "Down Right Right Right Right Right Space Tab Space"
                                     << "Shift を押しながら や";
        QTest::newRow("が行: keys of the group")
            << "Down Down Space" << "1番目に か き く け こ のどれか、2番目に ゛";
        QTest::newRow("ぁ行: keys with Shift")
            << "Down Right Right Right Right Space" << "Shift を押しながら、1番目に あ い う え お のどれか";
        QTest::newRow("placeholder label marks nothing") << "Tab Space" << "印の付いたキーはない";
        QTest::newRow("empty label marks nothing") << "Down Right Space Tab End Space" << "印の付いたキーはない";
        QTest::newRow("¥ named as drawn") << "A+2 End Space Tab Down Right Right Space" << "¥ を押す";
        QTest::newRow("romaji ゅ") << "A+3 Down Right Right Right Right Right Space Tab Right Space"
                                 << "x、y、u の順に押す";
        QTest::newRow("romaji Shift cell") << "A+3 Tab Tab Space" << "Shift を押す";
        // A group's keys in the order of its characters, row by row.
        QTest::newRow("romaji ゃ行: keys in the group's order")
            << "A+3 Down Right Right Right Right Right Space" << "1番目に x、2番目に y、3番目に a u o のどれか";
        QTest::newRow("alphanumeric abc: keys in the group's order")
            << "A+2 Right Right Space"
            << "1番目に a b c d e f g h i j k l m n o p q r s t u v w x y z のどれか";
        // Back on a page by Alt+n, the control that takes the focus says what
        // the page shows now, not what it said last.
        QTest::newRow("Alt+n says the page's marks")
            << "Down Down Space Tab Right Space S+Tab A+2 A+1" << "き、゛ の順に押す";
    }

    void answers()
    {
        QFETCH(QString, presses);
        QFETCH(QString, said);

        press(presses);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->accessibleDescription(), said);
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
