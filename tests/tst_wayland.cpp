// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window as a native Wayland client of a compositor started for the
// test alone (weston, nested in the test's X server): what the title bar's
// buttons ask of the compositor must leave it running at its size.

#include "FormFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <sys/prctl.h>
#include <csignal>
#include <wayland-client.h>

class WaylandTest : public QObject, FormFixture
{
    Q_OBJECT
public:
    QString skipReason;

private:
    // Every request sent so far has reached the compositor and its answers
    // have come back; false once the compositor has closed the connection.
    static bool roundTrip()
    {
        auto *display = static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
        wl_event_queue *queue = wl_display_create_queue(display);
        const bool alive = wl_display_roundtrip_queue(display, queue) >= 0;
        wl_event_queue_destroy(queue);
        QCoreApplication::processEvents();
        return alive;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        QVERIFY(QGuiApplication::platformName().startsWith(QStringLiteral("wayland")));
    }

    void init() { openForm(); }
    void cleanup() { form.reset(); }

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
        QVERIFY(roundTrip());

        // What the decoration's maximize and minimize buttons do.
        form->windowHandle()->setWindowStates(state);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(roundTrip());
            form->repaint(); // a commit the compositor checks against its state
        }
        QVERIFY(roundTrip());
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(form->size(), size);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The lid still works.
        pickTab(folded ? 1 : 3);
        QTRY_COMPARE(form->height(), folded ? 288 : 20);
        form->repaint();
        QVERIFY(roundTrip());
    }
};

int main(int argc, char *argv[])
{
    // The compositor runs before the application connects to it.
    QTemporaryDir runtime;
    QProcess weston;
    QString skipReason;
    const QString westonPath = QStandardPaths::findExecutable(QStringLiteral("weston"));
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (westonPath.isEmpty())
        skipReason = QStringLiteral("weston is not installed");
    else if (!QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so")))
        skipReason = QStringLiteral("Qt's Wayland platform (qt6-wayland) is not installed");
    else if (qEnvironmentVariableIsEmpty("DISPLAY"))
        skipReason = QStringLiteral("no X server to nest the compositor in");
    if (skipReason.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString socket = QStringLiteral("sonamiru-test");
        weston.setStandardOutputFile(QProcess::nullDevice());
        weston.setStandardErrorFile(QProcess::nullDevice());
        // Ends with the test however the test ends: a protocol error ends
        // the client at once.
        weston.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        weston.start(westonPath, {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                                  QStringLiteral("--socket=") + socket, QStringLiteral("--width=1024"),
                                  QStringLiteral("--height=768"), QStringLiteral("--idle-time=0")});
        weston.waitForStarted();
        const QDeadlineTimer deadline(20000);
        while (weston.state() == QProcess::Running && !deadline.hasExpired()
               && !QFileInfo::exists(runtime.filePath(socket)))
            QThread::msleep(10);
        if (!QFileInfo::exists(runtime.filePath(socket)))
            skipReason = QStringLiteral("weston did not start");
        qputenv("WAYLAND_DISPLAY", socket.toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", skipReason.isEmpty() ? "wayland" : "offscreen");

    int result;
    {
        QApplication app(argc, argv);
        WaylandTest test;
        test.skipReason = skipReason;
        result = QTest::qExec(&test, argc, argv);
    }
    if (weston.state() != QProcess::NotRunning) {
        weston.terminate();
        if (!weston.waitForFinished(5000))
            weston.kill();
        weston.waitForFinished();
    }
    return result;
}

#include "tst_wayland.moc"
