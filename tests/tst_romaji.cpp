// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The romaji page: its buttons and labels, and the key sequence of one
// kana. Its groups and lookups are in tst_pages.

#include "FormFixture.h"

class RomajiTest : public QObject, FormFixture
{
    Q_OBJECT

    // The keys the marks spell: first, then second, then third.
    QString spelled() const
    {
        QString keys;
        for (TColor mark : {clYellow, clAqua, clWhite}) {
            for (const TStaticText *c : keysOf(keyboardOf(romajiTab))) {
                // Each mark is collected in turn, in key order within a mark, so the result reads
                // yellow keys first, then aqua, then white; a key with none of these colours adds
                // nothing.
                if (c->color() == mark)
                    keys += c->caption();
            }
        }
        return keys;
    }

private Q_SLOTS:
    void init()
    {
        openForm();
        // Each test starts on a fresh form with the romaji page picked; cleanup drops the form so
        // no marks carry over between tests.
        pickTab(2);
    }
    void cleanup() { form.reset(); }

    void buttonsAndLabels()
    {
        // Buttons are listed in the order they fill the grid, left to right and six to a row, so
        // the middle row runs 35 down to 30.
        const int order[] = {24, 25, 26, 27, 28, 29, 35, 34, 33, 32, 31, 30, 36, 37, 38, 39, 40};
        for (int i = 0; i < 17; ++i) {
            auto *b = control<TSpeedButton>(QStringLiteral("SpeedButton%1").arg(order[i]));
            QVERIFY(b->isVisible());
            // Slot i sits in column i % 6 and row i / 6. For example, i = 13 puts button 37 in
            // column 1 of row 2, at (74, 61).
            QCOMPARE(b->geometry(), QRect(18 + 56 * (i % 6), 9 + 26 * (i / 6), 55, 25));
        }
        // Two half-width buttons share the last place.
        QCOMPARE(control(QStringLiteral("SpeedButton42"))->geometry(), QRect(298, 61, 27, 25));
        // The two half buttons split column 5 of row 2: 298 is 18 + 56 * 5, and 326 is 298 + 27 +
        // 1.
        QCOMPARE(control(QStringLiteral("SpeedButton43"))->geometry(), QRect(326, 61, 27, 25));
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("･|･|･|･|･"));
        QCOMPARE(control(QStringLiteral("Label%1").arg(firstLabel(romajiTab)))->pos(), QPoint(109, 100));
        // The five labels are 32 pixels apart: Label40 at x 237 is 128 past the first at 109,
        // which is four steps.
        QCOMPARE(control(QStringLiteral("Label40"))->pos(), QPoint(237, 100));
    }

    // Each kana spelt as a romaji input method takes it.
    void spellings_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("keys");

        // Each row holds the group button, the label picked in it, and the keys read yellow, aqua,
        // white. For example, ゃ gives x, y, a across all three marks.
        QTest::newRow("あ") << 24 << 36 << "a";
        QTest::newRow("お") << 24 << 40 << "o";
        QTest::newRow("か") << 25 << 36 << "ka";
        QTest::newRow("し") << 26 << 37 << "si";
        QTest::newRow("ち") << 27 << 37 << "ti";
        QTest::newRow("つ") << 27 << 38 << "tu";
        QTest::newRow("ぬ") << 28 << 38 << "nu";
        QTest::newRow("ふ") << 29 << 38 << "hu";
        QTest::newRow("め") << 35 << 39 << "me";
        QTest::newRow("よ") << 34 << 38 << "yo";
        QTest::newRow("れ") << 33 << 39 << "re";
        QTest::newRow("を") << 32 << 37 << "wo";
        QTest::newRow("ぅ") << 31 << 38 << "xu";
        QTest::newRow("ゃ") << 30 << 36 << "xya";
        QTest::newRow("ょ") << 30 << 38 << "xyo";
        QTest::newRow("ご") << 36 << 40 << "go";
        QTest::newRow("じ") << 37 << 37 << "zi";
        QTest::newRow("ぢ") << 38 << 37 << "di";
        QTest::newRow("づ") << 38 << 38 << "du";
        QTest::newRow("べ") << 39 << 39 << "be";
        QTest::newRow("ぽ") << 40 << 40 << "po";
        QTest::newRow("っ") << 42 << 36 << "xtu";
        QTest::newRow("ん") << 43 << 36 << "n";
    }

    void spellings()
    {
        QFETCH(int, button);
        QFETCH(int, label);
        QFETCH(QString, keys);
        // The group button is clicked first so that the label shows a kana of that group before it
        // is picked.
        clickAll(QStringLiteral("SpeedButton%1 Label%2").arg(button).arg(label));
        QCOMPARE(spelled(), keys);
    }
};

QTEST_MAIN(RomajiTest)
#include "tst_romaji.moc"
