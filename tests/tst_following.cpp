// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Following the typing in the window: the switch and F2, the marks after
// each key read back from the keyboard's cells, a wrong key's own mark,
// Backspace, the end said once, a paste while following, and keys typed in
// the window that start no text while it follows.

#include "FormFixture.h"
#include "TypedRow.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

class FollowingTest : public QObject, FormFixture
{
    Q_OBJECT

    TSpeedButton *toggle() const { return control<TSpeedButton>(u"SpeedButton44"_s); }

    void paste(const QString &text) const
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target(), Qt::Key_V, Qt::ControlModifier);
    }

    QWidget *target() const { return QApplication::focusWidget() ? QApplication::focusWidget() : form.get(); }

    // Keys typed where the focus is, each a character as its key types it
    // ("き", "ゃ", "k", "A") or a key by its name ("BS", "Space", "F3");
    // "~き" is き repeated as it is held.
    void typeKeys(const QString &keys) const
    {
        static const std::map<QString, Qt::Key> named{
            {u"BS"_s, Qt::Key_Backspace}, {u"Space"_s, Qt::Key_Space}, {u"Enter"_s, Qt::Key_Return},
            {u"F2"_s, Qt::Key_F2},        {u"F3"_s, Qt::Key_F3},       {u"F7"_s, Qt::Key_F7},
        };
        for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts))
            typeKey(key, named);
    }
    void typeKey(const QString &key, const std::map<QString, Qt::Key> &named) const
    {
        if (const auto found = named.find(key); found != named.end()) {
            QTest::keyClick(target(), found->second);
            return;
        }
        if (key.startsWith(u'~')) {
            // The keyboard's repeat of a key held.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key(0), Qt::NoModifier, key.mid(1), true);
            QCoreApplication::sendEvent(target(), &repeat);
            return;
        }
        const QChar c = key.front();
        const bool letter = c.unicode() < 0x80 && c.isLetterOrNumber();
        const Qt::Key qtKey = letter ? Qt::Key(c.toUpper().unicode()) : Qt::Key(0);
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, target(), qtKey, key, shift);
    }

    // The marks as keyMarks gives them, a wrong key's as "X" before them.
    QString marksAndWrong(int tab) const
    {
        return keyMarks(tab, [](const TStaticText *cell) { return (cell->isWrong() ? u"X"_s : QString()) + markOf(cell); });
    }

    int tabOf(const QString &page) const
    {
        return page == u"kana" ? kanaTab : page == u"alnum" ? alnumTab : romajiTab;
    }

    bool checkedForScreenReader() const
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(toggle());
        return face && face->state().checkable && face->state().checked;
    }

private Q_SLOTS:
    void init()
    {
        QGuiApplication::clipboard()->clear();
        openForm();
        // F2 is the window's shortcut: it works in the active window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // Off at start; F2 and the switch turn it on and off, its state shown,
    // said and told as a toggle's. The switch shows only while a text is
    // walked; F2 works all the same.
    void theSwitch_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("on");
        QTest::newRow("F2") << u"F2"_s << true;
        QTest::newRow("click") << u"click"_s << true;
        QTest::newRow("F2 twice") << u"F2 F2"_s << false;
        QTest::newRow("click, then F2") << u"click F2"_s << false;
        QTest::newRow("F2 before the text") << u"before"_s << true;
    }
    void theSwitch()
    {
        QFETCH(QString, presses);
        QFETCH(bool, on);
        QVERIFY(!toggle()->isVisible());
        QVERIFY(!toggle()->isChecked());
        QStringList steps = presses.split(u' ');
        if (steps.front() == u"before") {
            steps.pop_front();
            typeKeys(u"F2"_s);
            QVERIFY(!toggle()->isVisible());
        }
        paste(u"きゃく"_s);
        QVERIFY(toggle()->isVisible());
        const QRect tabs = form->PageControl1->tabBar()->tabRect(lidTab);
        QVERIFY2(toggle()->geometry().left() > tabs.right(), "the switch stands clear of the tabs");
        for (const QString &step : steps) {
            if (step == u"click")
                QTest::mouseClick(toggle(), Qt::LeftButton);
            else
                typeKeys(step);
        }
        QCOMPARE(toggle()->isChecked(), on);
        QCOMPARE(checkedForScreenReader(), on);
        // Following or not, the first step is marked whole.
        QCOMPARE(keyMarks(kanaTab), u"き:Y"_s);
        // The key typed follows the walk, or starts a text.
        typeKeys(u"き"_s);
        QCOMPARE(keyMarks(kanaTab), on ? u"Shift ゃ:Y"_s : u"き:Y"_s);
        QCOMPARE(pageLabels(kanaTab), on ? labelRow(u"きゃく  "_s) : labelRow(u"き    "_s));
    }

    // The marks after each key typed: the keys pressed lose theirs, the
    // rest stay in order; a wrong key is marked until the next right one;
    // Backspace takes back; keys that type nothing change nothing.
    void marksFollowTheKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("kana, step by step")
            << u"kana"_s << u"きゃく"_s << u"き ゃ く"_s << QStringList{u"Shift ゃ:Y"_s, u"く:Y"_s, QString()};
        QTest::newRow("kana, a wrong key and the right one")
            << u"kana"_s << u"きゃく"_s << u"た き"_s << QStringList{u"た:X き:Y"_s, u"Shift ゃ:Y"_s};
        QTest::newRow("kana, a wrong key that is marked later")
            << u"kana"_s << u"がく"_s << u"゛"_s << QStringList{u"゛:XA か:Y"_s};
        QTest::newRow("kana, voiced in two keys")
            << u"kana"_s << u"がく"_s << u"か ゛"_s << QStringList{u"゛:Y"_s, u"く:Y"_s};
        // Back a step, the character typed is taken back whole, as an
        // input method takes it.
        QTest::newRow("kana, Backspace in a step and back a step")
            << u"kana"_s << u"がく"_s << u"か BS か ゛ BS"_s
            << QStringList{u"゛:Y"_s, u"か:Y ゛:A"_s, u"゛:Y"_s, u"く:Y"_s, u"か:Y ゛:A"_s};
        QTest::newRow("kana, Backspace takes the wrong mark")
            << u"kana"_s << u"きゃく"_s << u"た BS"_s << QStringList{u"た:X き:Y"_s, u"き:Y"_s};
        QTest::newRow("kana, keys that type nothing")
            << u"kana"_s << u"きゃく"_s << u"F3 き F3"_s << QStringList{u"き:Y"_s, u"Shift ゃ:Y"_s, u"Shift ゃ:Y"_s};
        QTest::newRow("kana, a key held counts once")
            << u"kana"_s << u"きき"_s << u"き ~き ~き"_s << QStringList{u"き:Y"_s, u"き:Y"_s, u"き:Y"_s};
        QTest::newRow("romaji, letters in order")
            << u"romaji"_s << u"きゃ"_s << u"k y a"_s << QStringList{u"y:Y a:A"_s, u"a:Y"_s, QString()};
        QTest::newRow("romaji, a wrong letter")
            << u"romaji"_s << u"きゃ"_s << u"k q y"_s << QStringList{u"y:Y a:A"_s, u"q:X y:Y a:A"_s, u"a:Y"_s};
        QTest::newRow("romaji, the spelling chosen")
            << u"romaji"_s << u"しか"_s << u"s h i"_s << QStringList{u"i:Y"_s, u"i:Y"_s, u"k:Y a:A"_s};
        QTest::newRow("alphanumeric, Shift counts")
            << u"alnum"_s << u"Ab"_s << u"a A"_s << QStringList{u"Shift A:XY"_s, u"b:Y"_s};
    }
    void marksFollowTheKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QStringList, marks);
        const int tab = tabOf(page);
        pickTab(tab);
        paste(text);
        QCOMPARE(form->PageControl1->tabIndex(), tab);
        typeKeys(u"F2"_s);
        const QStringList typed = keys.split(u' ');
        QCOMPARE(typed.size(), marks.size());
        for (qsizetype i = 0; i < typed.size(); ++i) {
            typeKeys(typed[i]);
            QVERIFY2(marksAndWrong(tab) == marks[i],
                     qPrintable(u"after %1: %2"_s.arg(typed.mid(0, i + 1).join(u' '), marksAndWrong(tab))));
        }
    }

    // The wrong key says so in its name, until the next right key.
    void aWrongKeysName()
    {
        paste(u"きゃく"_s);
        typeKeys(u"F2 た"_s);
        TStaticText *ta = nullptr;
        for (TStaticText *cell : keysOf(keyboardOf(kanaTab))) {
            if (cell->caption() == u"た")
                ta = cell;
        }
        QVERIFY(ta);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(ta);
        QCOMPARE(face->text(QAccessible::Name), u"た、間違えたキー"_s);
        typeKeys(u"き"_s);
        QCOMPARE(face->text(QAccessible::Name), u"た"_s);
    }

    // At the end no key is marked, Backspace takes the last key back and
    // the walk ends again; the wrong keys are counted over the walk.
    void theEnd()
    {
        paste(u"きゃく"_s);
        typeKeys(u"F2 た き ゃ た く"_s);
        QCOMPARE(marksAndWrong(kanaTab), QString());
        typeKeys(u"た"_s);
        QCOMPARE(marksAndWrong(kanaTab), QString());
        typeKeys(u"BS"_s);
        QCOMPARE(marksAndWrong(kanaTab), u"く:Y"_s);
        typeKeys(u"く"_s);
        QCOMPARE(marksAndWrong(kanaTab), QString());
    }

    // What the end says: the time, then the keys wrong.
    void theEndsWords_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("said");
        QTest::newRow("none wrong") << qint64(400) << 0 << u"テキストの終わり：0 秒、間違えたキーはありません。"_s;
        QTest::newRow("one wrong, rounded up") << qint64(59'500) << 1 << u"テキストの終わり：1 分 0 秒、間違えたキーは 1 個。"_s;
        QTest::newRow("several") << qint64(72'000) << 3 << u"テキストの終わり：1 分 12 秒、間違えたキーは 3 個。"_s;
    }
    void theEndsWords()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(int, wrong);
        QFETCH(QString, said);
        QCOMPARE(TypedRow::endNote(milliseconds, wrong), said);
    }

    // A paste while following starts a new text, followed from its start.
    void aPasteWhileFollowing()
    {
        paste(u"きゃく"_s);
        typeKeys(u"F2 き た"_s);
        paste(u"たこ"_s);
        QCOMPARE(pageLabels(kanaTab), labelRow(u"たこ   "_s));
        QVERIFY(toggle()->isChecked());
        QCOMPARE(marksAndWrong(kanaTab), u"た:Y"_s);
        typeKeys(u"た"_s);
        QCOMPARE(marksAndWrong(kanaTab), u"こ:Y"_s);
        // The lid closed, nothing is walked on screen: the switch goes, and
        // comes back with the page.
        pickTab(lidTab);
        QVERIFY(!toggle()->isVisible());
        pickTab(kanaTab);
        QVERIFY(toggle()->isVisible() && toggle()->isChecked());
        QCOMPARE(marksAndWrong(kanaTab), u"こ:Y"_s);
    }

    // While it follows, keys typed and an input method's text start no
    // text; with the walk ended by a group, keys start one again, followed
    // at once.
    void keysInTheWindowStartNoText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("keys") << u"keys"_s;
        QTest::newRow("input method") << u"commit"_s;
    }
    void keysInTheWindowStartNoText()
    {
        QFETCH(QString, how);
        paste(u"きゃく"_s);
        typeKeys(u"F2"_s);
        const auto type = [&](const QString &text) {
            if (how == u"keys") {
                typeKeys(text);
            } else {
                QInputMethodEvent event;
                event.setCommitString(text);
                QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
            }
        };
        type(u"そ"_s);
        QCOMPARE(pageLabels(kanaTab), labelRow(u"きゃく  "_s));
        click(u"SpeedButton2"_s);
        QVERIFY(!toggle()->isVisible());
        type(u"そ"_s);
        QCOMPARE(pageLabels(kanaTab), labelRow(u"そ    "_s));
        QVERIFY(toggle()->isVisible() && toggle()->isChecked());
        QCOMPARE(marksAndWrong(kanaTab), u"そ:Y"_s);
    }
};

QTEST_MAIN(FollowingTest)
#include "tst_following.moc"
