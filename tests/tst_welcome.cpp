// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The welcome typed onto the kana page at start.

#include "FormFixture.h"

#include <QTimer>

#include <climits>

class WelcomeTest : public QObject, FormFixture
{
    Q_OBJECT

    QList<TSpeedButton *> kanaButtons() const
    {
        return form->Panel3->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly);
    }

    int hiddenChildren() const
    {
        int hidden = 0;
        for (QWidget *child : form->Panel3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            hidden += child->isHidden();
        return hidden;
    }

private Q_SLOTS:
    // Each case drives the ticks by hand from the state at start; only the
    // last one lets the event loop run.
    void init() { openFormAtStart(); }
    void cleanup() { form.reset(); }

    void beforeTheFirstTick()
    {
        QVERIFY(form->Panel3->caption().isEmpty());
        QCOMPARE(form->Panel3->tag(), 0);
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 250);
        QCOMPARE(kanaButtons().size(), 18);
        QCOMPARE(hiddenChildren(), 18);
        QCOMPARE(pageLabels(kanaTab), QStringLiteral("･|･|･|･|･"));

        // The labels answer all through the welcome, and find no key.
        clickAll(QStringLiteral("Label1 Label5"));
        QCOMPARE(keyMarks(kanaTab), QString());
    }

    void typesTheWelcomeThenShowsTheButtons()
    {
        const QStringList captions{
            QStringLiteral("W"),       QStringLiteral("We"),         QStringLiteral("Wel"),
            QStringLiteral("Welc"),    QStringLiteral("Welco"),      QStringLiteral("Welcom"),
            QStringLiteral("Welcome"), QStringLiteral("Welcome!"),   QStringLiteral("ようこそ。"),
            QString()};
        for (int step = 0; step < captions.size(); ++step) {
            form->Timer1Timer(form->Timer1);
            QCOMPARE(form->Panel3->caption(), captions[step]);
            QCOMPARE(form->Panel3->tag(), qMin(step + 1, 9));
            QCOMPARE(hiddenChildren(), step < 9 ? 18 : 0);
            QCOMPARE(form->Timer1->isActive(), step < 9);
        }
        QCOMPARE(pageLabels(kanaTab), QStringLiteral("･|･|･|･|･"));

        // Done for good: another tick changes nothing.
        form->Timer1Timer(form->Timer1);
        QVERIFY(form->Panel3->caption().isEmpty());
        QCOMPARE(form->Panel3->tag(), 9);
        QCOMPARE(hiddenChildren(), 0);
        QVERIFY(!form->Timer1->isActive());
    }

    void greetingIsHeldLongerThanATick()
    {
        form->Panel3->setTag(8);
        form->Timer1Timer(form->Timer1);
        QCOMPARE(form->Panel3->caption(), QStringLiteral("ようこそ。"));
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 750);
    }

    void stepOutsideTheTableDoesNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("-1") << -1;
        QTest::newRow("most negative") << INT_MIN;
        QTest::newRow("10") << 10;
        QTest::newRow("largest") << INT_MAX;
    }

    void stepOutsideTheTableDoesNothing()
    {
        QFETCH(int, step);
        form->Timer1Timer(form->Timer1); // "W"
        form->Panel3->setTag(step);
        form->Timer1Timer(form->Timer1);
        QCOMPARE(form->Panel3->caption(), QStringLiteral("W"));
        QCOMPARE(form->Panel3->tag(), step);
        QCOMPARE(hiddenChildren(), 18);
        QVERIFY(form->Timer1->isActive());
    }

    void lastStepLeavesVisibleChildrenAlone()
    {
        TSpeedButton *shown = kanaButtons().first();
        shown->show();
        const QRect where = shown->geometry();
        form->Panel3->setTag(9);
        form->Timer1Timer(form->Timer1);
        QCOMPARE(hiddenChildren(), 0);
        QCOMPARE(shown->geometry(), where);
        QCOMPARE(pageLabels(kanaTab), QStringLiteral("･|･|･|･|･"));
        form->Timer1Timer(form->Timer1);
        QCOMPARE(hiddenChildren(), 0);
    }

    // The one run on the real clock: about three seconds, with the lid
    // closed all the while.
    void runsToTheEndWithTheLidClosed()
    {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        pickTab(3);
        QCOMPARE(form->height(), 20);
        QTRY_COMPARE_WITH_TIMEOUT(form->Panel3->caption(), QStringLiteral("ようこそ。"), 10000);
        QCOMPARE(hiddenChildren(), 18);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->isActive(), 10000);
        QVERIFY(form->Panel3->caption().isEmpty());
        QCOMPARE(hiddenChildren(), 0);
        pickTab(0);
        clickAll(QStringLiteral("SpeedButton2"));
        QCOMPARE(pageLabels(kanaTab), QStringLiteral("か|き|く|け|こ"));
    }
};

QTEST_MAIN(WelcomeTest)
#include "tst_welcome.moc"
