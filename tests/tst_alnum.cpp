// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The alphanumeric page: its buttons and labels at the start, and the
// ampersand drawn once. Its groups and lookups are in tst_pages.

#include "FormFixture.h"

class AlnumTest : public QObject, FormFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        openForm();
        pickTab(1);
    }
    void cleanup() { form.reset(); }

    void startState()
    {
        const QString dots = labelRow(QStringLiteral("・・・・・・・・・・"));
        QCOMPARE(labelTexts(6, 15), dots);
        QCOMPARE(labelTexts(26, 35), dots);
        const int lefts[] = {26, 82, 138, 194, 250};
        const int buttons[] = {18, 19, 20, 21, 23};
        for (int i = 0; i < 5; ++i) {
            auto *b = control<TSpeedButton>(QStringLiteral("SpeedButton%1").arg(buttons[i]));
            QVERIFY(b->isVisible());
            QCOMPARE(b->geometry(), QRect(lefts[i], 9, 55, 25));
        }
        // Numbered from the bottom row up, ten to a row.
        QCOMPARE(control(QStringLiteral("Label6"))->pos(), QPoint(31, 100));
        QCOMPARE(control(QStringLiteral("Label15"))->pos(), QPoint(319, 100));
        QCOMPARE(control(QStringLiteral("Label16"))->pos(), QPoint(31, 71));
        QCOMPARE(control(QStringLiteral("Label26"))->pos(), QPoint(31, 43));
        QCOMPARE(control(QStringLiteral("Label35"))->pos(), QPoint(319, 43));
    }

    void ampersandShowsOnce()
    {
        clickAll(QStringLiteral("SpeedButton21"));
        QCOMPARE(control<TLabel>(QStringLiteral("Label11"))->text(), QStringLiteral("&"));
        QCOMPARE(cell(54)->text(), QStringLiteral("&"));
    }
};

QTEST_MAIN(AlnumTest)
#include "tst_alnum.moc"
