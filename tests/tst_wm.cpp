// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window under a real window manager, started by the test: where the
// frame sits, how the lid opens at a screen edge, what the window manager
// may impose, and what the screen shows the moment the lid opens.

#include "FormFixture.h"
#include "X11Window.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

using namespace x11;

class WindowManagerTest : public QObject, FormFixture
{
    Q_OBJECT

    Openbox m_wm;

    QRect available() const { return form->screen()->availableGeometry(); }

    // The frame as the window manager has put it: the client's place on
    // the server grown by the extents the window manager publishes.
    QRect serverFrame() const
    {
        const QList<quint32> e = values(xcb_window_t(form->winId()), "_NET_FRAME_EXTENTS");
        if (e.size() != 4)
            return {};
        return serverGeometry(form.get()).marginsAdded(QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])));
    }

    // A user's click comes after the window manager's news of the window
    // has reached the program; a synthetic click could overtake it.
    void waitUntilSettled() const
    {
        QTRY_COMPARE(form->geometry().marginsAdded(form->windowHandle()->frameMargins()), serverFrame());
    }

    void fold()
    {
        waitUntilSettled();
        pickTab(3);
        QTRY_COMPARE(serverGeometry(form.get()).height(), 20);
    }

    // The user drags the folded lid somewhere.
    void moveLidTo(const QPoint &frameTopLeft)
    {
        waitUntilSettled();
        const QMargins frame = form->windowHandle()->frameMargins();
        form->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), form->size()));
        QTRY_COMPARE(serverFrame().topLeft(), frameTopLeft);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("openbox is not installed");
        QVERIFY(m_wm.start(openbox));
        QTRY_VERIFY_WITH_TIMEOUT(!values(rootWindow(), "_NET_SUPPORTING_WM_CHECK").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(answersFrameRequests(), 10000);
    }

    void cleanupTestCase() { m_wm.stop(); }

    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void opensCentredWithItsFrame_data()
    {
        QTest::addColumn<bool>("busy"); // the window manager answers only after the window is shown
        QTest::newRow("answered at once") << false;
        QTest::newRow("answered late") << true;
    }

    void opensCentredWithItsFrame()
    {
        QFETCH(bool, busy);
        if (busy) {
            form.reset();
            m_wm.pause();
            openFormAtStart();
            m_wm.goOn();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        QTRY_VERIFY(serverFrame().isValid());
        QVERIFY(serverFrame().height() > 288); // a title bar was put on it
        const auto offCentre = [this] { return QRectF(serverFrame()).center() - QRectF(available()).center(); };
        QTRY_VERIFY2(qAbs(offCentre().x()) <= 1 && qAbs(offCentre().y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(offCentre().x()).arg(offCentre().y())));
        QVERIFY(hintsFixedAt(form.get(), QSize(404, 288)));
    }

    void opensOnScreenAtAnEdge_data()
    {
        QTest::addColumn<QPoint>("lidFromBottomRight"); // the lid's frame corner, from the area's
        QTest::newRow("bottom edge") << QPoint(-700, -30);
        QTest::newRow("bottom right corner") << QPoint(-420, -26);
        QTest::newRow("half off the right edge") << QPoint(-200, -300);
    }

    void opensOnScreenAtAnEdge()
    {
        QFETCH(QPoint, lidFromBottomRight);
        fold();
        const QPoint lid = available().bottomRight() + lidFromBottomRight;
        moveLidTo(lid);

        waitUntilSettled();
        pickTab(1);
        QTRY_COMPARE(serverGeometry(form.get()).size(), QSize(404, 288));
        QTRY_VERIFY2(available().contains(serverFrame()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(serverFrame().x())
                                    .arg(serverFrame().y())
                                    .arg(serverFrame().width())
                                    .arg(serverFrame().height())));

        fold();
        QTRY_COMPARE(serverFrame().topLeft(), lid);
    }

    void foldsInPlaceAfterTheUserMovedIt()
    {
        fold();
        moveLidTo(available().bottomLeft() + QPoint(50, -30));
        waitUntilSettled();
        pickTab(0);
        QTRY_COMPARE(serverGeometry(form.get()).height(), 288);
        const QPoint moved = available().topLeft() + QPoint(60, 40);
        moveLidTo(moved); // the open window, as the user drags it
        fold();
        QTRY_COMPARE(serverFrame().topLeft(), moved);
    }

    void imposedStateIsUndone_data()
    {
        QTest::addColumn<QByteArrayList>("states");
        QTest::addColumn<int>("tab");
        QTest::newRow("full screen") << QByteArrayList{"_NET_WM_STATE_FULLSCREEN"} << 0;
        QTest::newRow("full screen, folded") << QByteArrayList{"_NET_WM_STATE_FULLSCREEN"} << 3;
        QTest::newRow("maximized")
            << QByteArrayList{"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"} << 0;
    }

    void imposedStateIsUndone()
    {
        QFETCH(QByteArrayList, states);
        QFETCH(int, tab);
        if (tab == 3)
            fold();
        const QPoint place = available().topLeft() + QPoint(100, 120);
        moveLidTo(place);
        const QSize size = serverGeometry(form.get()).size();

        const quint32 add = 1, pager = 2;
        sendToWindowManager(form.get(), "_NET_WM_STATE",
                            {add, atom(states.value(0)), states.size() > 1 ? atom(states.value(1)) : 0, pager});
        waitForWindowManager(form.get());

        QTRY_COMPARE(serverGeometry(form.get()).size(), size);
        QTRY_COMPARE(serverFrame().topLeft(), place);
        QTRY_VERIFY(staysOnTop(form.get()));
        for (const QByteArray &state : states)
            QVERIFY(!atoms(form.get(), "_NET_WM_STATE").contains(atom(state)));
        QVERIFY(hintsFixedAt(form.get(), size));

        // The lid still works from there.
        waitUntilSettled();
        pickTab(tab == 3 ? 1 : 3);
        QTRY_COMPARE(serverGeometry(form.get()).height(), tab == 3 ? 288 : 20);
        QCOMPARE(serverFrame().topLeft(), place);
    }

    void staysAboveAWindowRaisedLater()
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(form->geometry().adjusted(-20, -20, 20, 20));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.raise();
        other.activateWindow();
        QTRY_VERIFY(values(rootWindow(), "_NET_ACTIVE_WINDOW").contains(quint32(other.winId())));

        const QList<quint32> stacking = values(rootWindow(), "_NET_CLIENT_LIST_STACKING"); // bottom first
        QVERIFY(stacking.contains(quint32(other.winId())));
        QVERIFY(stacking.indexOf(quint32(form->winId())) > stacking.indexOf(quint32(other.winId())));
        QVERIFY(staysOnTop(form.get()));
    }

    void firstFrameAfterOpeningShowsThePage()
    {
        fold();
        waitUntilSettled();
        pickTab(1);
        // From here the program's event loop does not run, so nothing it
        // paints later can reach the screen: what shows is what the server
        // put there when the window grew.
        const QDeadlineTimer deadline(10000);
        while (serverGeometry(form.get()).height() != 288 && !deadline.hasExpired())
            QThread::msleep(1);
        const QRect client = serverGeometry(form.get());
        QCOMPARE(client.height(), 288);

        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            connection(),
            xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow(), qint16(client.x()),
                          qint16(client.y()), quint16(client.width()), quint16(client.height()), ~0u),
            nullptr);
        QVERIFY(reply);
        const QImage shot =
            QImage(xcb_get_image_data(reply), client.width(), client.height(), QImage::Format_RGB32).copy();
        std::free(reply);

        QWidget *panel = control(groupsOf(alnumTab));
        for (const QPoint &p : {QPoint(5, 5), QPoint(panel->width() - 6, panel->height() - 6)})
            QCOMPARE(shot.pixelColor(panel->mapTo(form.get(), p)), QColor(166, 202, 240));
    }
};

QTEST_MAIN(WindowManagerTest)
#include "tst_wm.moc"
