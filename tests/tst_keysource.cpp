// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The keys pressed in another program, as the X server gives them: typed
// by xdotool and through the test extension into a window of another
// client that has the focus, read by a KeySource of the test's window.

#include "KeyPressNames.h"
#include "KeySource.h"
#include "OtherProgram.h"
#include "KeyTable.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#ifdef SONAMIRU_TEST_WESTON
#include "Weston.h"
#endif

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// The sockets the process holds open: an X connection is one.
int openSockets()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        struct stat info;
        if (::stat(fds.filePath(fd).toLocal8Bit().constData(), &info) == 0 && S_ISSOCK(info.st_mode))
            ++count;
    }
    return count;
}


bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A raw event as the server sends it.
xcb_ge_generic_event_t rawEvent(quint8 opcode, bool press, quint16 device, quint32 keyCode)
{
    xcb_input_raw_key_press_event_t raw{};
    raw.response_type = XCB_GE_GENERIC;
    raw.extension = opcode;
    raw.event_type = press ? XCB_INPUT_RAW_KEY_PRESS : XCB_INPUT_RAW_KEY_RELEASE;
    raw.deviceid = device;
    raw.sourceid = device + 2;
    raw.detail = keyCode;
    xcb_ge_generic_event_t event;
    static_assert(sizeof event == sizeof raw);
    std::memcpy(&event, &raw, sizeof event);
    return event;
}

quint8 xinputOpcode()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_query_extension_reply_t *reply = xcb_get_extension_data(x11->connection(), &xcb_input_id);
    return reply && reply->present ? reply->major_opcode : 0;
}

} // namespace

class KeySourceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    std::unique_ptr<KeySource> source;
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<OtherProgram> other;

    // Waits until the source has read everything the server has sent it,
    // `count` presses in all.
    bool arrived(int count, int timeout = 5000)
    {
        other->sync();
        return QTest::qWaitFor([&] { return spy->count() >= count; }, timeout) && spy->count() == count;
    }

    // Gives the source time to read what it might have been sent: a round
    // trip of its own server's, then the events Qt has.
    void settle()
    {
        other->sync();
        QTest::qWait(200);
    }

private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != u"xcb")
            return;
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        other = std::make_unique<OtherProgram>();
        QVERIFY(other->hasFocus());
        source = std::make_unique<KeySource>(window.get());
        spy = std::make_unique<QSignalSpy>(source.get(), &KeySource::pressed);
    }

    void cleanup()
    {
        spy.reset();
        source.reset();
        other.reset();
        window.reset();
    }

    // Each key as the server's us key map has it, typed by name with
    // xdotool into the other program, and the keys a JIS keyboard has
    // beyond it by their key codes.
    void keysTypedElsewhere_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("letters") << QStringList{"q", "a", "z", "p", "m"} << "q a z p m";
        QTest::newRow("digits and marks")
            << QStringList{"1", "0", "minus", "bracketleft", "semicolon", "slash", "period"}
            << "1 0 - @ ; / .";
        QTest::newRow("Shift held") << QStringList{"shift+a", "b", "shift+1"} << "Shift S+a b Shift S+1";
        QTest::newRow("Space Enter Backspace")
            << QStringList{"space", "Return", "BackSpace", "KP_Enter"} << "Space Enter Backspace Enter";
        // 変換 and 半角/全角 by their key codes: a us key map binds other
        // symbols there, or none, and the key is the same.
        QTest::newRow("変換 and 半角/全角") << QStringList{"100", "49", "100"} << "Convert Switch Convert";
        QTest::newRow("F7 and keys that type nothing")
            << QStringList{"F7", "Left", "F2", "Escape", "Tab"} << "F7 Other Other Other Other";
        QTest::newRow("with Ctrl or Alt: nothing typed")
            << QStringList{"ctrl+c", "alt+f", "c"} << "Other Other Other Other c";
    }

    void keysTypedElsewhere()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, pressed);
        QVERIFY(source->start());
        QVERIFY(source->isActive());
        QVERIFY(xdotool(QStringList{QStringLiteral("key")} + keys));
        QTRY_COMPARE(names(*spy), pressed);
        // The keys went to the other program, not to the window.
        QTRY_COMPARE(other->keysReceived(), int(pressed.count(u' ') + 1));
        settle();
        QCOMPARE(names(*spy), pressed);
    }

    // Nothing is read while the source is stopped: no connection is open,
    // and keys typed before the start or after the stop never arrive.
    void nothingReadWhileStopped()
    {
        const int sockets = openSockets();
        QCOMPARE(source->reach(), KeySource::Reach::Everywhere);
        QVERIFY(!source->isActive());
        other->tap(38);
        settle();
        QCOMPARE(spy->count(), 0);

        QVERIFY(source->start());
        QCOMPARE(openSockets(), sockets + 1);
        other->tap(38);
        QVERIFY(arrived(1));

        source->stop();
        QVERIFY(!source->isActive());
        QCOMPARE(openSockets(), sockets);
        other->tap(38);
        other->tap(39);
        settle();
        QCOMPARE(spy->count(), 1);

        // Started again, it reads again; destroyed, it closes.
        QVERIFY(source->start());
        other->tap(39);
        QVERIFY(arrived(2));
        QCOMPARE(names(*spy), QStringLiteral("a s"));
        spy.reset();
        source.reset();
        QCOMPARE(openSockets(), sockets);
    }

    // As many keys as the server takes, sent at once through the test
    // extension: every one arrives, in order.
    void tenThousandKeys()
    {
        QVERIFY(source->start());
        constexpr int count = 10000;
        const quint8 codes[] = {38, 39, 40, 41};
        for (int i = 0; i < count; ++i)
            other->tap(codes[i % 4]);
        xcb_flush(other->connection());
        QVERIFY(arrived(count, 60000));
        for (int i = 0; i < count; ++i) {
            const KeyPress key = spy->at(i).at(0).value<KeyPress>();
            QCOMPARE(key.kind, KeyPress::Kind::Key);
            QCOMPARE(x11KeyCode(key.key), unsigned(codes[i % 4]));
        }
    }

    // A key held with the server's autorepeat on counts once, and so does
    // a key the server repeats for a slow release.
    void heldKeyCountsOnce()
    {
        QProcess::execute(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")});
        QVERIFY(source->start());
        QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("b")}));
        // Well past the server's delay: the other program sees the repeats.
        QTRY_VERIFY_WITH_TIMEOUT(other->keysReceived() > 3, 5000);
        QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("b")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("b")}));
        QVERIFY(arrived(2));
        QCOMPARE(names(*spy), QStringLiteral("b b"));
    }

    // A second keyboard, a master of its own with its own test device: its
    // keys arrive too, and its Shift is its own.
    void secondKeyboard()
    {
        QVERIFY(QProcess::execute(QStringLiteral("xinput"),
                                  {QStringLiteral("create-master"), QStringLiteral("second")})
                == 0);
        const auto removeMaster = qScopeGuard([] {
            QProcess::execute(QStringLiteral("xinput"),
                              {QStringLiteral("remove-master"), QStringLiteral("second pointer")});
        });
        // Its test device's id, through the input extension's device list.
        QProcess list;
        list.start(QStringLiteral("xinput"), {QStringLiteral("list"), QStringLiteral("--id-only"),
                                              QStringLiteral("second XTEST keyboard")});
        QVERIFY(list.waitForFinished());
        bool ok = false;
        const int device = list.readAllStandardOutput().trimmed().toInt(&ok);
        QVERIFY(ok);
        const xcb_query_extension_reply_t *xinput1 =
            xcb_get_extension_data(other->connection(), &xcb_input_id);
        QVERIFY(xinput1 && xinput1->present);
        // XInput 1's DeviceKeyPress and DeviceKeyRelease, which the test
        // extension takes for a device of its own choosing.
        const quint8 press = xinput1->first_event + 1, release = xinput1->first_event + 2;

        QVERIFY(source->start());
        other->fake(XCB_KEY_PRESS, 50); // Shift on the first keyboard
        other->fake(press, 38, quint8(device));
        other->fake(release, 38, quint8(device));
        other->fake(XCB_KEY_PRESS, 38);
        // The same key down on both at once is no repeat.
        other->fake(press, 39, quint8(device));
        other->fake(XCB_KEY_PRESS, 39);
        other->fake(XCB_KEY_RELEASE, 39);
        other->fake(release, 39, quint8(device));
        other->fake(XCB_KEY_RELEASE, 38);
        other->fake(XCB_KEY_RELEASE, 50);
        QVERIFY(arrived(5));
        QCOMPARE(names(*spy), QStringLiteral("Shift a S+a s S+s"));
    }

    // A keyboard that goes away while a key is down, and one that comes
    // in its place (with the same device id, the lowest free): the new
    // one's press of that key is a press.
    void keyboardGoneWhileAKeyIsHeld()
    {
        const auto master = [](const char *verb, const char *name) {
            return QProcess::execute(QStringLiteral("xinput"), {QString::fromLatin1(verb), QString::fromLatin1(name)})
                == 0;
        };
        const auto testDevice = [] {
            QProcess list;
            list.start(QStringLiteral("xinput"), {QStringLiteral("list"), QStringLiteral("--id-only"),
                                                  QStringLiteral("second XTEST keyboard")});
            list.waitForFinished();
            return quint8(list.readAllStandardOutput().trimmed().toInt());
        };
        const xcb_query_extension_reply_t *xinput1 = xcb_get_extension_data(other->connection(), &xcb_input_id);
        const quint8 press = xinput1->first_event + 1, release = xinput1->first_event + 2;

        QVERIFY(source->start());
        QVERIFY(master("create-master", "second"));
        const quint8 first = testDevice();
        QVERIFY(first != 0);
        other->fake(press, 38, first);
        QVERIFY(arrived(1));
        QVERIFY(master("remove-master", "second pointer"));
        QVERIFY(master("create-master", "second"));
        const auto removeMaster = qScopeGuard([&] { master("remove-master", "second pointer"); });
        const quint8 again = testDevice();
        QCOMPARE(again, first);
        other->fake(press, 38, again);
        other->fake(release, 38, again);
        QVERIFY(arrived(2));
        QCOMPARE(names(*spy), QStringLiteral("a a"));
    }

    // The source ended while a key is down: nothing breaks, and the next
    // source takes that key's next press as a press.
    void destroyedWhileAKeyIsHeld()
    {
        QVERIFY(source->start());
        other->fake(XCB_KEY_PRESS, 50);
        other->fake(XCB_KEY_PRESS, 38);
        QVERIFY(arrived(2));
        spy.reset();
        source.reset();
        other->fake(XCB_KEY_RELEASE, 38);
        other->fake(XCB_KEY_RELEASE, 50);
        settle();

        source = std::make_unique<KeySource>(window.get());
        spy = std::make_unique<QSignalSpy>(source.get(), &KeySource::pressed);
        QVERIFY(source->start());
        other->tap(38);
        QVERIFY(arrived(1));
        QCOMPARE(names(*spy), QStringLiteral("a"));

        // Stopped and started while Shift is down: the Shift not seen going
        // down is not taken as held.
        other->fake(XCB_KEY_PRESS, 50);
        QVERIFY(arrived(2));
        source->stop();
        QVERIFY(source->start());
        other->tap(38);
        other->fake(XCB_KEY_RELEASE, 50);
        QVERIFY(arrived(3));
        QCOMPARE(names(*spy), QStringLiteral("a Shift a"));
    }

    // A receiver that stops the source on a press: the events read with it
    // are dropped, nothing after is read.
    void stoppedByAReceiver()
    {
        QVERIFY(source->start());
        connect(source.get(), &KeySource::pressed, source.get(), [this] { source->stop(); });
        for (int i = 0; i < 50; ++i)
            other->tap(38);
        xcb_flush(other->connection());
        settle();
        QCOMPARE(spy->count(), 1);
        QVERIFY(!source->isActive());
    }

    // The handler alone, fed the raw events a server sends: what each
    // press gives after the keys before it, on one keyboard (3) or two.
    void rawEvents_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("press and release") << "3+38 3-38 3+38 3-38" << "a a";
        QTest::newRow("repeat without release") << "3+38 3+38 3+38 3-38 3+38" << "a a";
        QTest::newRow("release never pressed") << "3-38 3-50 3+38" << "a";
        QTest::newRow("Shift, left and right")
            << "3+50 3+38 3-38 3-50 3+38 3-38 3+62 3+39 3-39 3-62 3+39" << "Shift S+a a RShift S+s s";
        QTest::newRow("both Shifts, one let go") << "3+50 3+62 3-50 3+38 3-38 3-62 3+38" << "Shift RShift S+a a";
        QTest::newRow("Shift of another keyboard") << "3+50 9+38 3+38" << "Shift a S+a";
        QTest::newRow("Ctrl, Alt, logo") << "3+37 3+38 3-38 3-37 3+64 3+39 3-39 3-64 3+133 3+40 3-40 3-133 3+40"
                                         << "Other Other Other Other Other Other d";
        QTest::newRow("Shift under Ctrl") << "3+37 3+50" << "Other Shift";
        QTest::newRow("right Ctrl, right Alt") << "3+105 3+38 3-38 3-105 3+108 3+38 3-38 3-108 3+38"
                                               << "Other Other Other Other a";
        QTest::newRow("JIS keys") << "3+132 3+97 3+100 3+49 3+93 3+73 3+104"
                                  << "\\ \\ Convert Switch Switch F7 Enter";
        QTest::newRow("codes out of range") << "3+0 3+7 3+255 3+600 3-600" << "Other Other Other Other";
    }

    void rawEvents()
    {
        QFETCH(QString, events);
        QFETCH(QString, pressed);
        const quint8 opcode = 131;
        for (const QString &event : events.split(u' ')) {
            const qsizetype sign = event.indexOf(QRegularExpression(QStringLiteral("[+-]")));
            const quint16 device = event.left(sign).toUShort();
            const quint32 code = event.mid(sign + 1).toUInt();
            const xcb_ge_generic_event_t raw = rawEvent(opcode, event[sign] == u'+', device, code);
            source->handle(&raw, opcode);
        }
        QCOMPARE(names(*spy), pressed);
        // Events of another extension are not ours.
        const xcb_ge_generic_event_t other = rawEvent(opcode + 1, true, 3, 52);
        source->handle(&other, opcode);
        QCOMPARE(names(*spy), pressed);
    }

    // Where Qt runs on no X server: the window's keys alone, and start()
    // says so. Run on the offscreen platform, and on Wayland.
    void windowOnlyElsewhere()
    {
        if (QGuiApplication::platformName() == u"xcb")
            QSKIP("the X server reads keys everywhere: run on the offscreen platform");
        if (qEnvironmentVariableIsSet("SONAMIRU_WESTON"))
            QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QWidget window;
        KeySource source(&window);
        QCOMPARE(source.reach(), KeySource::Reach::WindowOnly);
        QVERIFY(!source.start());
        QVERIFY(!source.isActive());
        QCOMPARE(source.reach(), KeySource::Reach::WindowOnly);
    }

    // An X server without XInput, as tests/hide_xinput.py shows it: Missing,
    // known before the start, and the start fails without harm.
    void withoutXInput()
    {
        if (QGuiApplication::platformName() != u"xcb" || xinputOpcode() != 0)
            QSKIP("the server has XInput: run through tests/hide_xinput.py");
        QCOMPARE(source->reach(), KeySource::Reach::Missing);
        const int sockets = openSockets();
        QVERIFY(!source->start());
        QVERIFY(!source->isActive());
        QCOMPARE(openSockets(), sockets);
        QCOMPARE(source->reach(), KeySource::Reach::Missing);
        other->tap(38);
        settle();
        QCOMPARE(spy->count(), 0);
    }
};

// With SONAMIRU_WESTON set, on a weston of the suite's own (tests/Weston.h),
// nested in the X server: the native Wayland platform.
int main(int argc, char *argv[])
{
#ifdef SONAMIRU_TEST_WESTON
    std::unique_ptr<Weston> weston;
    if (qEnvironmentVariableIsSet("SONAMIRU_WESTON"))
        weston = std::make_unique<Weston>(QStringList{});
#endif
    QApplication app(argc, argv);
    KeySourceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysource.moc"
