// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window as a native Wayland client of a compositor started for the
// test alone (weston, nested in the test's X server): what the title bar's
// buttons ask of the compositor must leave it running at its size.

#include "FormFixture.h"
#include "Weston.h"

#include <QWindow>

class WaylandTest : public QObject, FormFixture
{
    Q_OBJECT
public:
    QString skipReason;

private Q_SLOTS:
    void initTestCase()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        QVERIFY(QGuiApplication::platformName().startsWith(QStringLiteral("wayland")));
    }

    void init() { openForm(); }
    // Closed before it goes, as the program's window is.
    void cleanup()
    {
        form->close();
        form.reset();
    }

    // The window opened, used and closed again, as the program is; each
    // close settles the window before it goes. SONAMIRU_CLOSES sets how
    // many (a few by default; hundreds to hunt the race of Qt's Wayland
    // client on closing).
    void opensAndClosesAgain()
    {
        const int closes = qEnvironmentVariableIsSet("SONAMIRU_CLOSES") ? qEnvironmentVariableIntValue("SONAMIRU_CLOSES") : 3;
        for (int i = 0; i < closes; ++i) {
            QVERIFY(Weston::roundTrip());
            pickTab(i % 3);
            form->repaint();
            form->close();
            form.reset();
            openForm();
        }
    }

    void stateRequestKeepsItsSize_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<bool>("folded");
        QTest::newRow("maximize") << Qt::WindowMaximized << false;
        QTest::newRow("maximize, folded") << Qt::WindowMaximized << true;
        QTest::newRow("full screen") << Qt::WindowFullScreen << false;
        QTest::newRow("minimize") << Qt::WindowMinimized << false;
    }

    void stateRequestKeepsItsSize()
    {
        QFETCH(Qt::WindowState, state);
        QFETCH(bool, folded);
        if (folded)
            pickTab(3);
        const QSize size(404, folded ? 20 : 288);
        QCOMPARE(form->size(), size);
        QVERIFY(Weston::roundTrip());

        // What the decoration's maximize and minimize buttons do.
        form->windowHandle()->setWindowStates(state);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(Weston::roundTrip());
            form->repaint(); // a commit the compositor checks against its state
        }
        QVERIFY(Weston::roundTrip());
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(form->size(), size);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The lid still works.
        pickTab(folded ? 1 : 3);
        QTRY_COMPARE(form->height(), folded ? 288 : 20);
        form->repaint();
        QVERIFY(Weston::roundTrip());
    }
};

int main(int argc, char *argv[])
{
    return execUnderWeston<WaylandTest>(argc, argv, {QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
}

#include "tst_wayland.moc"
