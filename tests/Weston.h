// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

// A compositor started for the test alone: weston, nested in the test's X
// server, running before the application connects to it.

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <qpa/qplatformnativeinterface.h>
#include <sys/prctl.h>
#include <csignal>
#include <wayland-client.h>

class Weston
{
public:
    // Starts weston with `arguments` (its outputs) and points the
    // application at it, or at offscreen with skipReason() saying why not.
    // Construct it before the application.
    explicit Weston(const QStringList &arguments)
    {
        const QString westonPath = QStandardPaths::findExecutable(QStringLiteral("weston"));
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
        if (westonPath.isEmpty())
            m_skipReason = QStringLiteral("weston is not installed");
        else if (!QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so")))
            m_skipReason = QStringLiteral("Qt's Wayland platform (qt6-wayland) is not installed");
        else if (qEnvironmentVariableIsEmpty("DISPLAY"))
            m_skipReason = QStringLiteral("no X server to nest the compositor in");
        if (m_skipReason.isEmpty()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
            const QString socket = QStringLiteral("sonamiru-test");
            m_process.setStandardOutputFile(QProcess::nullDevice());
            m_process.setStandardErrorFile(QProcess::nullDevice());
            // Ends with the test however the test ends: a protocol error ends
            // the client at once.
            m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
            m_process.start(westonPath, QStringList{QStringLiteral("--backend=x11-backend.so"),
                                                    QStringLiteral("--use-pixman"),
                                                    QStringLiteral("--socket=") + socket,
                                                    QStringLiteral("--idle-time=0")}
                                            + arguments);
            m_process.waitForStarted();
            const QDeadlineTimer deadline(20000);
            while (m_process.state() == QProcess::Running && !deadline.hasExpired()
                   && !QFileInfo::exists(m_runtime.filePath(socket)))
                QThread::msleep(10);
            if (!QFileInfo::exists(m_runtime.filePath(socket)))
                m_skipReason = QStringLiteral("weston did not start");
            qputenv("WAYLAND_DISPLAY", socket.toUtf8());
        }
        qputenv("QT_QPA_PLATFORM", m_skipReason.isEmpty() ? "wayland" : "offscreen");
    }

    // Ended once the application is gone.
    ~Weston()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;

    QString skipReason() const { return m_skipReason; }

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

private:
    QTemporaryDir m_runtime; // the socket's; removed after weston has ended
    QProcess m_process;
    QString m_skipReason;
};

// Runs the suite against a weston started with `arguments`; the suite reads
// from skipReason why it must skip, where weston is not there to test on.
template <class Test>
int execUnderWeston(int argc, char *argv[], const QStringList &arguments)
{
    const Weston weston(arguments);
    QApplication app(argc, argv);
    Test test;
    test.skipReason = weston.skipReason();
    return QTest::qExec(&test, argc, argv);
}
