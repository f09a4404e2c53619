// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// What only a real X server shows: the size hints a window manager reads,
// the stay-on-top and dialog properties, and the pixels on screen.

#include "FormFixture.h"
#include "KeyPress.h"
#include "KeySource.h"
#include "Readings.h"
#include "Walk.h"
#include "X11Window.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>


using namespace x11;

class X11Test : public QObject, FormFixture
{
    Q_OBJECT

    QImage grab() const { return x11::grab(form.get()); }

    QColor keyColour(const QImage &shot, int key) const { return x11::keyColour(shot, cell(key)); }

    // The marks of a page's keyboard as they show on the screen, in the
    // fixture's words ("か:Y ゛:A"): every cell's own pixels, idle ones left
    // out. A key pressed twice shows its two halves ("n:YA").
    QString marksOnScreen(int tab) const
    {
        const QImage shot = grab();
        const QColor idle = form->palette().color(QPalette::Button);
        const auto letter = [](const QColor &colour) {
            return colour == QColor(Qt::yellow) ? u'Y'
                : colour == QColor(Qt::cyan)    ? u'A'
                : colour == QColor(Qt::white)   ? u'W'
                                                : u'?';
        };
        return keyMarks(tab, [&](const TStaticText *c) {
            const QColor colour = x11::keyColour(shot, c);
            if (colour == idle)
                return QString();
            // Two mark colours, one a half, make two presses; a wide key's
            // caption can outweigh its face in one half, which is no mark.
            const auto [upper, lower] = x11::keyHalves(shot, c);
            if (lower != upper && letter(upper) != u'?' && letter(lower) != u'?')
                return QString(letter(upper)) + letter(lower);
            return QString(letter(colour));
        });
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void fixedSizeHints()
    {
        SizeHints hints = sizeHints(form.get());
        QVERIFY(hints.flags & minSizeFlag);
        QVERIFY(hints.flags & maxSizeFlag);
        QCOMPARE(QSize(hints.minWidth, hints.minHeight), QSize(404, 288));
        QCOMPARE(QSize(hints.maxWidth, hints.maxHeight), QSize(404, 288));
        QCOMPARE(serverSize(form.get()), QSize(404, 288));

        pickTab(3);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 20));
        hints = sizeHints(form.get());
        QCOMPARE(QSize(hints.minWidth, hints.minHeight), QSize(404, 20));
        QCOMPARE(QSize(hints.maxWidth, hints.maxHeight), QSize(404, 20));

        pickTab(1);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 288));
    }

    void staysOnTopAsADialog()
    {
        QVERIFY(atoms(form.get(), "_NET_WM_STATE").contains(atom("_NET_WM_STATE_ABOVE")));
        QVERIFY(atoms(form.get(), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));
        QCOMPARE(QString::fromUtf8(windowProperty(form.get(), atom("_NET_WM_NAME"))),
                 QStringLiteral("(^-^))ソナミル"));
        // Not transient for Qt's leader window, which is never mapped.
        QVERIFY(windowProperty(form.get(), XCB_ATOM_WM_TRANSIENT_FOR).isEmpty());
    }

    void motifHintsOfferMoveAndCloseOnly()
    {
        const QList<quint32> motif = values(xcb_window_t(form->winId()), "_MOTIF_WM_HINTS");
        QCOMPARE(motif.size(), 5);
        enum : quint32 { functionsFlag = 1, all = 1, resize = 2, move = 4, minimize = 8, maximize = 16, close = 32 };
        QVERIFY(motif[0] & functionsFlag);
        QCOMPARE(motif[1] & (all | resize | move | minimize | maximize | close), move | close);
        enum : quint32 { decorationsFlag = 2, resizeHandles = 4, minimizeButton = 32, maximizeButton = 64 };
        QVERIFY(motif[0] & decorationsFlag);
        QCOMPARE(motif[2] & (all | resizeHandles | minimizeButton | maximizeButton), 0u);
    }

    void opensCentred()
    {
        // No window manager here, so no frame: the window itself is centred.
        const QPoint offCentre = form->geometry().center() - form->screen()->geometry().center();
        QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
    }

    void marksOnScreen()
    {
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        const QImage shot = grab();
        QCOMPARE(shot.size(), QSize(404, 288));
        QCOMPARE(keyColour(shot, 31), QColor(Qt::yellow)); // き
        QCOMPARE(keyColour(shot, 24), QColor(Qt::cyan));   // ゛
        QCOMPARE(keyColour(shot, 18), form->palette().color(QPalette::Button));
        const QPoint panel = form->Panel3->mapTo(form.get(), QPoint(5, 5));
        QCOMPARE(shot.pixelColor(panel), QColor(166, 202, 240));
        const QPoint keyboard = cell(1)->mapTo(form.get(), QPoint(-3, 0));
        QCOMPARE(shot.pixelColor(keyboard), QColor(Qt::black));

        pickTab(2);
        clickAll(QStringLiteral("SpeedButton30 Label37"));
        const QImage romaji = grab();
        QCOMPARE(keyColour(romaji, 138), QColor(Qt::yellow)); // x
        QCOMPARE(keyColour(romaji, 117), QColor(Qt::cyan));   // y
        QCOMPARE(keyColour(romaji, 118), QColor(Qt::white));  // u
    }

    static xcb_keysym_t keysymOf(const QByteArray &name)
    {
        if (name == "kana_KA")
            return 0x4b6;
        if (name == "kana_ya")
            return 0x4ac;
        return 0x1000000 + name.mid(1).toUInt(nullptr, 16); // U<code point>
    }

    void typedKeysOnScreen_data()
    {
        QTest::addColumn<int>("startTab");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("marks");

        // Keys that a US key map has not are given a spare key first.
        QTest::newRow("kana keysym カ") << 0 << "kana_KA" << 0 << "カ" << "か:Y";
        QTest::newRow("kana keysym ャ") << 0 << "kana_ya" << 0 << "ャ" << "Shift ゃ:Y";
        QTest::newRow("が") << 0 << "U304C" << 0 << "が" << "か:Y ゛:A";
        QTest::newRow("ぱ") << 0 << "U3071" << 0 << "ぱ" << "は:Y ゜:A";
        QTest::newRow("a from the kana page") << 0 << "a" << 1 << "a" << "a:Y";
        QTest::newRow("Shift+a") << 1 << "shift+a" << 1 << "A" << "Shift A:Y";
        QTest::newRow("digit from the romaji page") << 2 << "1" << 1 << "1" << "1:Y";
        QTest::newRow("ゅ on the romaji page") << 2 << "U3085" << 2 << "ゅ" << "x:Y y:A u:W";
        QTest::newRow("katakana キ on the romaji page") << 2 << "U30AD" << 2 << "キ" << "k:Y i:A";
        QTest::newRow("漢 on no page") << 2 << "U6F22" << 2 << "漢" << "";
        QTest::newRow("ゐ on no page") << 0 << "U3090" << 0 << "ゐ" << "";
        QTest::newRow("emoji on no page") << 1 << "U1F600" << 1 << "😀" << "";
    }

    void typedKeysOnScreen()
    {
        QFETCH(int, startTab);
        QFETCH(QString, keys);
        QFETCH(int, tab);
        QFETCH(QString, label);
        QFETCH(QString, marks);

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        pickTab(startTab);
        clickAll(QStringLiteral("SpeedButton22 SpeedButton19 SpeedButton30").section(u' ', startTab, startTab));
        const QByteArray name = keys.toLatin1();
        if (name.startsWith("kana_") || name.startsWith('U'))
            QVERIFY(bindSpareKey(keysymOf(name)));
        QVERIFY(pressKeys({keys}));
        // A typed text reads from the top row: on 英 数 its first label is
        // the top row's first, Label26.
        const auto *first = control<TLabel>(QStringLiteral("Label%1").arg(tab == alnumTab ? 26 : firstLabel(tab)));
        QTRY_COMPARE(first->caption(), label);
        QCOMPARE(form->PageControl1->tabIndex(), tab);
        // The group's own labels may show the same character first.
        QTRY_COMPARE(marksOnScreen(tab), marks);
    }

    void pasteOnScreen()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QGuiApplication::clipboard()->setText(QStringLiteral("ぱぴ"));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(pageLabels(kanaTab), QStringLiteral("ぱ|ぴ|||"));
        QCOMPARE(marksOnScreen(kanaTab), QStringLiteral("は:Y ゜:A"));

        pickTab(2);
        QGuiApplication::clipboard()->setText(QStringLiteral("Ｚ"));
        QVERIFY(pressKeys({QStringLiteral("shift+Insert")}));
        QTRY_COMPARE(form->PageControl1->tabIndex(), 1);
        QCOMPARE(marksOnScreen(alnumTab), QStringLiteral("Shift Z:Y"));
        QGuiApplication::clipboard()->clear();
    }

    // A sentence walked to its end by keyboard, then back to its start by
    // the arrow at the row's start: at every step the screen shows the
    // step's marks and the row follows; the key of っこ shows both presses.
    void sentenceWalkedOnScreen()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        pickTab(2);
        QGuiApplication::clipboard()->setText(QStringLiteral("きょうはがっこうでほんをよんだ。ありがとうございました"));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(pageLabels(romajiTab), QStringLiteral("き|ょ|う|は|が"));
        control(QStringLiteral("Label%1").arg(firstLabel(romajiTab)))->setFocus(Qt::TabFocusReason);

        // The first character of each step: きょ う は が っこ う で ほ ん を よ ん
        // だ 。 あ り が と う ご ざ い ま し た.
        const QString starts = QStringLiteral("きうはがっうでほんをよんだ。ありがとうございました");
        QStringList seen{keyMarks(romajiTab)};
        QCOMPARE(marksOnScreen(romajiTab), seen.back());
        for (qsizetype step = 1; step < starts.size(); ++step) {
            QVERIFY(pressKeys({QStringLiteral("Right")}));
            QTRY_COMPARE(control<TLabel>(QApplication::focusWidget()->objectName())->caption(), starts.mid(step, 1));
            seen << keyMarks(romajiTab);
            QCOMPARE(marksOnScreen(romajiTab), seen.back());
        }
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("ざ|い|ま|し|た"));
        QCOMPARE(std::count_if(seen.begin(), seen.end(), [](const QString &m) { return m.contains(u"YA"); }), 1);

        // Back by the mouse, one click a step.
        const auto *back = control(QStringLiteral("RowBack"));
        for (qsizetype step = seen.size() - 1; step > 0; --step) {
            QVERIFY(clickAt(back, back->rect().center()));
            QTRY_COMPARE(keyMarks(romajiTab), seen[step - 1]);
            QCOMPARE(marksOnScreen(romajiTab), seen[step - 1]);
        }
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("き|ょ|う|は|が"));
        QVERIFY(!back->isVisible());
        QGuiApplication::clipboard()->clear();
    }

    // A sentence with kanji walked to its end on the romaji page: each
    // reading's keys as its kana alone leave them, then a step on its last
    // label with no key marked on screen that says to convert. This run
    // needs the dictionary; the suite's other run has none and skips it.
    void kanjiSentenceWalkedOnScreen()
    {
        if (!Readings::shared().read({QStringLiteral("今")}))
            QSKIP("No dictionary of readings in this run: tst_x11_readings walks it");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        pickTab(2);
        // Each step's kana, with what follows where that changes its keys
        // (ん before き is n), or the phrase for the step that converts it.
        const QStringList steps = QStringLiteral("きょ う は 今日は よ い 良い て んき き で す ね 天気ですね").split(u' ');
        QStringList expected;
        for (const QString &step : steps) {
            if (Readings::hasKanji(step)) {
                expected << QString();
                continue;
            }
            QGuiApplication::clipboard()->setText(step);
            QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
            QTRY_COMPARE(labelTexts(36, 36), step.left(1));
            expected << keyMarks(romajiTab);
        }

        QGuiApplication::clipboard()->setText(QStringLiteral("今日は良い天気ですね"));
        QVERIFY(pressKeys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(pageLabels(romajiTab), QStringLiteral("き|ょ|う|は|よ"));
        control(QStringLiteral("Label%1").arg(firstLabel(romajiTab)))->setFocus(Qt::TabFocusReason);
        // The focused label at each step: a step that converts stands on
        // its reading's last.
        const QString focused = QStringLiteral("きうははよいいてんきですねね");
        for (qsizetype step = 0; step < steps.size(); ++step) {
            if (step > 0)
                QVERIFY(pressKeys({QStringLiteral("Right")}));
            // No two steps in a row leave the same marks.
            QTRY_COMPARE(keyMarks(romajiTab), expected[step]);
            QCOMPARE(control<TLabel>(QApplication::focusWidget()->objectName())->caption(), focused.mid(step, 1));
            QCOMPARE(marksOnScreen(romajiTab), expected[step]);
            if (expected[step].isEmpty()) {
                QVERIFY(QApplication::focusWidget()->accessibleDescription().endsWith(Walk::convertNote(steps[step])));
                // Beside the row, the word it converts to.
                QVERIFY(control<QLabel>(QStringLiteral("RowWord"))->text().endsWith(steps[step]));
            }
        }
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("ん|き|で|す|ね"));
        QGuiApplication::clipboard()->clear();
    }

    void foldedLidShowsTheTabsAlone()
    {
        pickTab(3);
        QTRY_COMPARE(serverSize(form.get()), QSize(404, 20));
        const QImage shot = grab();
        QCOMPARE(shot.size(), QSize(404, 20));
        // Tab captions are drawn: dark pixels somewhere in the row.
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y)
                dark += shot.pixelColor(x, y).lightness() < 96;
        }
        QVERIFY(dark > 50);
    }

    // The desktop's keys are read only while following is on and a text
    // is walked: from F2 with a text, not before; not after a group ends
    // the walk, again with a new text; not after F2 again, nor once the
    // window has closed.
    void keysAreReadOnlyWhileFollowingAText()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const auto source = [this] { return form->findChild<KeySource *>(); };
        const auto reading = [&] { return source() && source()->isActive(); };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(!source());
        form->typeText(QStringLiteral("きゃく"));
        QVERIFY(source());
        if (source()->reach() != KeySource::Reach::Everywhere)
            QSKIP("this X server gives no raw key events");
        QVERIFY(reading());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(!reading());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(reading());
        click(QStringLiteral("SpeedButton2"));
        QVERIFY(!reading());
        form->typeText(QStringLiteral("たこ"));
        QVERIFY(reading());
        pickTab(alnumTab);
        QVERIFY(!reading());
        pickTab(kanaTab);
        QVERIFY(reading());
        form->close();
        QTRY_VERIFY(!reading());
    }

    // On a server without XInput (tst_x11_no_xinput), the switch says what
    // following other programs needs, and keys typed in the window follow
    // all the same, by the server's key codes.
    void followsInTheWindowWithoutXInput()
    {
        form->typeText(QStringLiteral("きゃく"));
        const KeySource *source = form->findChild<KeySource *>();
        QVERIFY(source);
        if (source->reach() == KeySource::Reach::Everywhere)
            QSKIP("this X server has XInput 2");
        auto *toggle = control<TSpeedButton>(QStringLiteral("SpeedButton44"));
        QCOMPARE(toggle->accessibleDescription(),
                 QCoreApplication::translate("Following", "Following keys typed in other programs needs XInput 2, "
                                                          "which this X server lacks; keys typed in this window are "
                                                          "still followed."));
        QVERIFY(toggle->toolTip().endsWith(toggle->accessibleDescription()));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        std::size_t ki = 0;
        while (QStringView(keyTable[ki].kana) != u"き")
            ++ki;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, x11KeyCode(ki), 0, 0, QStringLiteral("き"));
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), &press);
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("Shift ゃ:Y"));
    }
};

QTEST_MAIN(X11Test)
#include "tst_x11.moc"
