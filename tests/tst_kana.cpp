// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The JIS kana page: where its group buttons and labels stand, and the
// plain kana under a voiced one. Its groups and lookups are in tst_pages.

#include "FormFixture.h"
#include "KanaGuide.h"

// Checks the JIS kana page on a fresh form each time: init opens it and cleanup drops it, so no
// slot sees another's clicks. One slot compares where the group buttons and labels stand, one
// checks that a lookup's key marks depend only on the last group and label, and a data-driven pair
// feeds plainKanaOf single voiced kana and other input.
class KanaTest : public QObject, FormFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void buttonsStandInTheirGrid()
    {
        // Row by row, left to right.
        const int order[] = {1, 2, 3, 4, 5, 6, 12, 11, 10, 9, 8, 7, 13, 14, 15, 16, 17, 22};
        // Button order[i] stands at column i % 6 and row i / 6, 56 by 26 pixels apart: i = 7 is
        // SpeedButton11 at (74, 35).
        for (int i = 0; i < 18; ++i) {
            const auto *b = control(QStringLiteral("SpeedButton%1").arg(order[i]));
            QCOMPARE(b->pos(), QPoint(18 + 56 * (i % 6), 9 + 26 * (i / 6)));
            QCOMPARE(b->parentWidget(), form->Panel3);
        }
        for (int n = 1; n <= 5; ++n) {
            auto *label = control<TLabel>(QStringLiteral("Label%1").arg(n));
            // Labels stand 32 pixels apart, so Label3 is at x = 109 + 64 = 173.
            QCOMPARE(label->geometry(), QRect(109 + 32 * (n - 1), 100, 21, 21));
            QCOMPARE(label->toolTip(), QStringLiteral("文字を選択する。"));
        }
    }

    void lookupDependsOnlyOnTheGroupAndTheLabel()
    {
        for (int label = 1; label <= 5; ++label) {
            const QString name = QStringLiteral("Label%1").arg(label);
            clickAll(QStringLiteral("SpeedButton22 ") + name);
            const QString once = keyMarks(kanaTab);
            // Clicking every label before the chosen one must leave the same marks as the single
            // click above.
            clickAll(QStringLiteral("Label1 Label2 Label3 Label4 Label5 ") + name);
            QCOMPARE(keyMarks(kanaTab), once);
        }
    }

    void baseKana_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("plain");
        QTest::newRow("が") << "が" << "か";
        QTest::newRow("ぢ") << "ぢ" << "ち";
        QTest::newRow("づ") << "づ" << "つ";
        QTest::newRow("ぼ") << "ぼ" << "ほ";
        QTest::newRow("ぱ") << "ぱ" << "は";
        QTest::newRow("ぽ") << "ぽ" << "ほ";
        // Rows from here expect an empty result: plain kana, katakana, ゔ, two kana and empty
        // input.
        QTest::newRow("plain kana") << "か" << "";
        QTest::newRow("katakana ガ") << "ガ" << "";
        QTest::newRow("ゔ") << "ゔ" << "";
        QTest::newRow("two kana") << "がぎ" << "";
        QTest::newRow("empty") << "" << "";
    }

    void baseKana()
    {
        QFETCH(QString, kana);
        QFETCH(QString, plain);
        QCOMPARE(plainKanaOf(kana), plain);
    }
};

QTEST_MAIN(KanaTest)
#include "tst_kana.moc"
