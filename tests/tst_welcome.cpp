// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The welcome typed onto the kana page at start.

#include "FormFixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <climits>

// What a run of the welcome on the real clock leaves seen: each caption the
// panel painted (once, however often it was painted), when each tick came
// and when the first group button showed, in milliseconds from the start.
class WelcomeLog : public QObject
{
public:
    WelcomeLog(TForm1 *form, QWidget *button)
        : m_form(form)
        , m_button(button)
    {
        m_clock.start();
        form->Panel3->installEventFilter(this);
        form->Timer1->installEventFilter(this);
        button->installEventFilter(this);
    }

    QStringList painted;
    QList<qint64> ticks;
    qint64 buttonShown = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form->Panel3 && event->type() == QEvent::Paint
            && (painted.isEmpty() || painted.last() != m_form->Panel3->caption()))
            painted << m_form->Panel3->caption();
        else if (watched == m_form->Timer1 && event->type() == QEvent::Timer)
            ticks << m_clock.elapsed();
        else if (watched == m_button && event->type() == QEvent::Show && buttonShown < 0)
            buttonShown = m_clock.elapsed();
        return false;
    }

private:
    TForm1 *m_form;
    QWidget *m_button;
    QElapsedTimer m_clock;
};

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
    // Each case drives the ticks by hand from the state at start, where
    // need be once the window is on screen; the last ones let the timer run
    // the whole welcome.
    void init() { openFormAtStart(); }
    void cleanup() { form.reset(); }

    void beforeTheFirstTick()
    {
        QVERIFY(form->Panel3->caption().isEmpty());
        QCOMPARE(form->Panel3->tag(), 0);
        // The first tick is started from the event loop, behind the
        // window's first picture, on every platform.
        QVERIFY(!form->Timer1->isActive());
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

    // However long the window takes to come up, as under a busy window
    // manager or on a loaded machine, the welcome waits for it: the first
    // letter comes a tick after the window is on screen.
    void waitsForTheWindowOnScreen()
    {
        form = std::make_unique<TForm1>();
        QTest::qWait(3 * 250);
        QVERIFY(form->Panel3->caption().isEmpty());
        QCOMPARE(form->Panel3->tag(), 0);
        QVERIFY(!form->Timer1->isActive());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 250);
        QCOMPARE(hiddenChildren(), 18);
        QTRY_COMPARE(form->Panel3->caption(), QStringLiteral("W"));
    }

    // A tick that comes late, however late, draws one letter more, never
    // two, and the next step still waits a whole tick after it: no letter
    // is skipped or cut short, and the buttons wait for the end.
    void lateTickTakesOneStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("late"); // milliseconds after it was due
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("next"); // milliseconds to the next tick, 0 for none
        QTest::newRow("first letter, half a tick late") << 0 << 125 << QStringLiteral("W") << 250;
        QTest::newRow("a letter, three ticks late") << 4 << 750 << QStringLiteral("Welco") << 250;
        QTest::newRow("last letter, a tick late") << 7 << 250 << QStringLiteral("Welcome!") << 250;
        QTest::newRow("greeting, two ticks late") << 8 << 500 << QStringLiteral("ようこそ。") << 750;
        QTest::newRow("end, two ticks late") << 9 << 500 << QString() << 0;
    }

    void lateTickTakesOneStep()
    {
        QFETCH(int, step);
        QFETCH(int, late);
        QFETCH(QString, caption);
        QFETCH(int, next);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->Timer1->isActive());
        for (int i = 0; i < step; ++i)
            form->Timer1Timer(form->Timer1);
        QCOMPARE(form->Panel3->tag(), step);
        // The event loop gets no turn while the machine is busy; then the
        // timer's tick comes as Qt delivers it, once.
        QThread::msleep(ulong(form->Timer1->remainingTime() + late));
        QTimerEvent tick(form->Timer1->timerId());
        QCoreApplication::sendEvent(form->Timer1, &tick);
        QCOMPARE(form->Panel3->caption(), caption);
        QCOMPARE(form->Panel3->tag(), qMin(step + 1, 9));
        QCOMPARE(hiddenChildren(), step < 9 ? 18 : 0);
        QCOMPARE(form->Timer1->isActive(), next > 0);
        if (next > 0)
            QVERIFY2(form->Timer1->remainingTime() > next - 50,
                     qPrintable(QString::number(form->Timer1->remainingTime())));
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

    // The whole welcome on the real clock, as the user sees it: every
    // caption painted in turn, each standing a whole tick (the greeting
    // three) after the one before however late its tick came, and the
    // buttons shown with the last step, three seconds after the window at
    // the earliest. On a busy machine a late tick used to leave the next
    // letter what remained of its period.
    void everyStepIsPaintedForItsWholeTime()
    {
        form = std::make_unique<TForm1>();
        WelcomeLog log(form.get(), kanaButtons().first());
        form->show();
        QTRY_VERIFY_WITH_TIMEOUT(form->Panel3->tag() == 9 && !form->Timer1->isActive(), 20000);
        const QStringList seen{QString(),
                               QStringLiteral("W"),
                               QStringLiteral("We"),
                               QStringLiteral("Wel"),
                               QStringLiteral("Welc"),
                               QStringLiteral("Welco"),
                               QStringLiteral("Welcom"),
                               QStringLiteral("Welcome"),
                               QStringLiteral("Welcome!"),
                               QStringLiteral("ようこそ。"),
                               QString()};
        QTRY_COMPARE(log.painted, seen);
        QCOMPARE(log.ticks.size(), 10);
        // The clocks of the timer and of the log may differ by a tick of
        // Windows' system clock.
        constexpr int slack = 16;
        qint64 due = 250;
        for (int i = 0; i < log.ticks.size(); ++i) {
            QVERIFY2(log.ticks[i] >= due - slack,
                     qPrintable(QStringLiteral("tick %1 at %2 ms, due at %3 at the earliest")
                                    .arg(i + 1)
                                    .arg(log.ticks[i])
                                    .arg(due)));
            due = log.ticks[i] + (i == 8 ? 750 : 250);
        }
        QVERIFY2(log.buttonShown >= log.ticks.last() && log.buttonShown >= 3000 - slack,
                 qPrintable(QString::number(log.buttonShown)));
    }
};

QTEST_MAIN(WelcomeTest)
#include "tst_welcome.moc"
