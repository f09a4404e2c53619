// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// A real input method on a real X server: ibus with the Anthy engine turns
// the keys g, i and Return into ぎ, which the window looks up. Run through
// im-session.sh, which starts the bus, ibus and the engine.

#include "FormFixture.h"
#include "X11Window.h"

using namespace x11;

class InputMethodTest : public QObject, FormFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(qgetenv("QT_IM_MODULE"), QByteArray("ibus"));
    }

    void init()
    {
        openForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void anthyCommitsAKana()
    {
        // Hiragana, then "gi" shown as ぎ, committed with Return.
        QVERIFY(pressKeys({QStringLiteral("ctrl+j"), QStringLiteral("g"), QStringLiteral("i"),
                           QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(labelTexts(1, 5), QStringLiteral("ぎ||||"), 10000);
        QCOMPARE(form->PageControl1->tabIndex(), 0);
        const QImage shot = grab(form.get());
        QCOMPARE(keyColour(shot, cell(31)), QColor(Qt::yellow)); // き
        QCOMPARE(keyColour(shot, cell(24)), QColor(Qt::cyan));   // ゛
        QCOMPARE(keyColour(shot, cell(18)), form->palette().color(QPalette::Button));

        // On the romaji page the same kana is g, then i.
        pickTab(2);
        QVERIFY(pressKeys({QStringLiteral("g"), QStringLiteral("i"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(labelTexts(36, 40), QStringLiteral("ぎ||||"), 10000);
        const QImage romaji = grab(form.get());
        QCOMPARE(keyColour(romaji, cell(128)), QColor(Qt::yellow)); // g
        QCOMPARE(keyColour(romaji, cell(119)), QColor(Qt::cyan));   // i
    }
};

QTEST_MAIN(InputMethodTest)
#include "tst_im.moc"
