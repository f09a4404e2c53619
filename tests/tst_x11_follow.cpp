// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Following the typing in another program on a real X server: the window
// walks a text, following goes on by F2 in the window, then a window of
// another client takes the focus and the keys are typed there, by xdotool
// and through the test extension. The window reads them from the server
// and its marks follow: read back from the keyboard's cells and the screen.

#include "FormFixture.h"
#include "KeyPress.h"
#include "KeySource.h"
#include "OtherProgram.h"
#include "TypedRow.h"
#include "Walk.h"
#include "X11Window.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QSignalSpy>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 backspaceCode = 22;

} // namespace

class X11FollowTest : public QObject, FormFixture
{
    Q_OBJECT

    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<QSignalSpy> presses;
    int expected = 0;

    // As while a screen reader listens: what the window says reaches its
    // announcer.
    static void listening(bool on)
    {
        if (QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility())
            accessibility->setActive(on);
    }

    KeySource *source() const { return form->findChild<KeySource *>(); }

    // The marks as keyMarks gives them, a wrong key's as "X" before them.
    QString marksAndWrong(int tab) const
    {
        return keyMarks(tab, [](const TStaticText *c) { return (c->isWrong() ? u"X"_s : QString()) + markOf(c); });
    }

    // A key by what it types on the page ("き", "s", "A" with Shift), or
    // "BS"; its X key code and whether Shift is held.
    static std::pair<quint8, bool> keyOf(int tab, const QString &name)
    {
        if (name == u"BS")
            return {backspaceCode, false};
        for (std::size_t i = 0; i < keyTable.size(); ++i) {
            if (isShiftKey(i))
                continue;
            const KeyDef &def = keyTable[i];
            const char16_t *plain = tab == kanaTab ? def.kana : def.alnum;
            const char16_t *shifted = tab == kanaTab ? def.kanaShifted : def.alnumShifted;
            if (plain && QStringView(plain) == name)
                return {quint8(x11KeyCode(i)), false};
            if (shifted && QStringView(shifted) == name)
                return {quint8(x11KeyCode(i)), true};
        }
        qFatal("no key types %s", qPrintable(name));
    }

    // Types a key in the other program with xdotool, by its key code, and
    // waits until the window has read it (and the Shift pressed with it).
    bool type(quint8 code, bool shift)
    {
        const QString key = QString::number(code);
        if (!x11::pressKeys({shift ? u"shift+"_s + key : key}))
            return false;
        expected += shift ? 2 : 1;
        other->sync();
        return QTest::qWaitFor([&] { return presses->count() >= expected; }, 5000) && presses->count() == expected;
    }

    // The cell marked first, the key to press next, and whether both Shift
    // keys are marked with it; -1 where none is.
    int firstMarked(int tab, bool *shift) const
    {
        const QList<TStaticText *> keys = keysOf(keyboardOf(tab));
        *shift = markOf(shiftCell(tab)) == u"Y" && markOf(shiftCell(tab, true)) == u"Y";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!isShiftKey(std::size_t(i)) && markOf(keys[i]).startsWith(u'Y'))
                return int(i);
        }
        return -1;
    }

    // The window walks the text on the page, following on by F2 pressed in
    // the window; then the other program takes the focus.
    void followElsewhere(int tab, const QString &text)
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        pickTab(tab);
        form->typeText(text);
        QCOMPARE(form->PageControl1->tabIndex(), tab);
        QVERIFY(source());
        if (source()->reach() != KeySource::Reach::Everywhere)
            QSKIP("this X server gives no raw key events");
        QVERIFY(x11::pressKeys({u"F2"_s}));
        QTRY_VERIFY(source()->isActive());
        other = std::make_unique<OtherProgram>(10, 10);
        QVERIFY(other->hasFocus());
        presses = std::make_unique<QSignalSpy>(source(), &KeySource::pressed);
        expected = 0;
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), u"xcb"_s); }
    void init() { openForm(); }
    void cleanup()
    {
        presses.reset();
        other.reset();
        form.reset();
        listening(false);
    }

    // The keys of the table typed first, each followed by the marks shown;
    // then the rest of the text typed by the marks themselves, the key
    // marked first each time, its face yellow on the screen, to the end:
    // no key marked, none shown on the screen.
    void followedInAnotherProgram_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("kana: a wrong key, a voiced kana, Backspace")
            << int(kanaTab) << u"がっこう"_s << QStringList{u"た"_s, u"か"_s, u"BS"_s, u"か"_s, u"゛"_s}
            << QStringList{u"た:X か:Y ゛:A"_s, u"゛:Y"_s, u"か:Y ゛:A"_s, u"゛:Y"_s, u"Shift っ:Y"_s};
        QTest::newRow("romaji: し as shi, a wrong letter, back a step")
            << int(romajiTab) << u"しかく"_s
            << QStringList{u"s"_s, u"h"_s, u"x"_s, u"i"_s, u"BS"_s, u"s"_s, u"h"_s, u"i"_s}
            << QStringList{u"i:Y"_s, u"i:Y"_s, u"x:X i:Y"_s, u"k:Y a:A"_s, u"s:Y i:A"_s, u"i:Y"_s, u"i:Y"_s,
                           u"k:Y a:A"_s};
        QTest::newRow("英 数: Shift counts")
            << int(alnumTab) << u"Ab1!"_s << QStringList{u"a"_s, u"A"_s, u"b"_s}
            << QStringList{u"Shift A:XY"_s, u"b:Y"_s, u"1:Y"_s};
    }
    void followedInAnotherProgram()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, marks);
        QCOMPARE(keys.size(), marks.size());
        followElsewhere(tab, text);
        if (QTest::currentTestFailed() || !other)
            return;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const auto [code, shift] = keyOf(tab, keys[i]);
            QVERIFY(type(code, shift));
            QVERIFY2(marksAndWrong(tab) == marks[i],
                     qPrintable(u"after %1: %2"_s.arg(keys.mid(0, i + 1).join(u' '), marksAndWrong(tab))));
        }
        int left = 20;
        bool shift = false;
        for (int key = firstMarked(tab, &shift); key >= 0; key = firstMarked(tab, &shift)) {
            QVERIFY2(--left > 0, "the walk does not end");
            QCOMPARE(x11::keyColour(x11::grab(form.get()), keysOf(keyboardOf(tab))[key]), QColor(Qt::yellow));
            QVERIFY(type(quint8(x11KeyCode(std::size_t(key))), shift));
        }
        QCOMPARE(marksAndWrong(tab), QString());
        const QImage shot = x11::grab(form.get());
        const QColor idle = form->palette().color(QPalette::Button);
        for (const TStaticText *c : keysOf(keyboardOf(tab)))
            QCOMPARE(x11::keyColour(shot, c), idle);
        // Still on, still reading.
        QVERIFY(source()->isActive());
    }

    // Ten thousand keys sent at once through the test extension into the
    // other program: each kana of a thousand typed and taken back by
    // Backspace at the next step's start, four times, then a wrong key and
    // the kana for good. None is lost: one key short of the end the last
    // kana is marked and the wrong key with it; the last key ends the walk.
    void tenThousandKeys()
    {
        const QString kana = u"かきくけこさし"_s;
        QString text;
        for (int i = 0; i < Walk::maxCharacters; ++i)
            text += kana[(i * 3 + i / 7) % kana.size()];
        listening(true);
        QVERIFY(QAccessible::isActive());
        followElsewhere(kanaTab, text);
        if (QTest::currentTestFailed() || !other)
            return;
        const quint8 wrong = keyOf(kanaTab, u"た"_s).first;
        int sent = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const quint8 code = keyOf(kanaTab, text.mid(i, 1)).first;
            for (int again = 0; again < 4; ++again) {
                other->tap(code);
                other->tap(backspaceCode);
            }
            other->tap(wrong);
            if (i + 1 < text.size())
                other->tap(code);
            sent += i + 1 < text.size() ? 10 : 9;
        }
        other->flush();
        other->sync();
        QTRY_COMPARE_WITH_TIMEOUT(presses->count(), sent, 60000);
        QCOMPARE(sent, 9999);
        QCOMPARE(marksAndWrong(kanaTab), u"た:X "_s + text.back() + u":Y"_s);
        other->tap(keyOf(kanaTab, text.right(1)).first);
        other->flush();
        QTRY_COMPARE(presses->count(), sent + 1);
        QCOMPARE(marksAndWrong(kanaTab), QString());
        // The end, said once, when the last kana was first typed: a wrong
        // key for each kana before it. A key lost that the later keys make
        // good again (a Backspace) still shows in the count.
        const auto *announcer = form->findChild<QWidget *>(u"Announcer"_s);
        QVERIFY(announcer);
        const QString wrongKeys = QString::number(text.size() - 1);
        const QString note = TypedRow::endNote(0, int(text.size() - 1));
        const QString count = note.mid(note.indexOf(wrongKeys));
        QVERIFY2(announcer->accessibleName().endsWith(count), qPrintable(announcer->accessibleName().right(200)));
    }
};

QTEST_MAIN(X11FollowTest)
#include "tst_x11_follow.moc"
