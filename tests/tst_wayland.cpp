// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window as a native Wayland client of a compositor started for the
// test alone (weston, nested in the test's X server): what the title bar's
// buttons ask of the compositor must leave it running at its size; the
// typing followed in the window alone, by the key codes the compositor
// gives.

#include "FormFixture.h"
#include "KeyPress.h"
#include "Weston.h"

#include <QKeyEvent>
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

    // No client may read another's keys: the switch says following works
    // in this window alone, and there the keys follow by their codes.
    void followsInTheWindowAlone_data()
    {
        QTest::addColumn<QString>("keys"); // kana, each typed by its key's code
        QTest::addColumn<QString>("marks");
        QTest::newRow("the first step") << QStringLiteral("き") << QStringLiteral("Shift ゃ:Y");
        QTest::newRow("two steps") << QStringLiteral("きゃ") << QStringLiteral("く:Y");
        QTest::newRow("a wrong key") << QStringLiteral("た") << QStringLiteral("き:Y");
    }
    void followsInTheWindowAlone()
    {
        QFETCH(QString, keys);
        QFETCH(QString, marks);
        form->typeText(QStringLiteral("きゃく"));
        auto *toggle = control<TSpeedButton>(QStringLiteral("SpeedButton44"));
        QVERIFY(toggle->isVisible());
        QCOMPARE(toggle->accessibleDescription(),
                 QCoreApplication::translate("Following", "Here following works inside this window only: the desktop "
                                                          "lets no program read the keys typed in another."));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        for (QChar c : keys) {
            std::size_t key = 0;
            bool shift = false;
            for (std::size_t i = 0; i < keyTable.size(); ++i) {
                if (QStringView(keyTable[i].kana) == QString(c) || (keyTable[i].kanaShifted && QStringView(keyTable[i].kanaShifted) == QString(c))) {
                    key = i;
                    shift = QStringView(keyTable[i].kana) != QString(c);
                }
            }
            const auto modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, x11KeyCode(key), 0, 0, QString(c));
            QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), &press);
        }
        QCOMPARE(keyMarks(kanaTab), marks);
        // Typed into the window while it follows, the keys start no text.
        QCOMPARE(pageLabels(kanaTab), labelRow(QStringLiteral("きゃく  ")));
    }
};

int main(int argc, char *argv[])
{
    return execUnderWeston<WaylandTest>(argc, argv, {QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
}

#include "tst_wayland.moc"
