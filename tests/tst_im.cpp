// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// A real input method on a real X server, through its framework's own Qt
// plugin: the engine turns the keys g, i and Return into ぎ, which the
// window looks up; the romaji keys the guide shows for a word, pressed on
// the keyboard, make the engine commit that word; and the same keys typed
// in another window while the guide follows them. Run through
// im-session.sh, which starts the bus, the framework SONAMIRU_IM names
// (ibus, fcitx5) and the engine SONAMIRU_IM_ENGINE names (Anthy, Mozc).

#include "FormFixture.h"
#include "KeySource.h"
#include "Walk.h"
#include "X11Window.h"

#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>

using namespace x11;

namespace {

QString engine()
{
    return qEnvironmentVariable("SONAMIRU_IM_ENGINE", QStringLiteral("anthy"));
}

bool isMozc()
{
    return engine().startsWith(u"mozc");
}

// The X key names of the letters and marks a walk types.
QStringList keyNames(const QString &letters)
{
    static const std::map<QChar, QString> names{
        {u'-', QStringLiteral("minus")},        {u',', QStringLiteral("comma")},
        {u'.', QStringLiteral("period")},       {u'/', QStringLiteral("slash")},
        {u'[', QStringLiteral("bracketleft")}, {u']', QStringLiteral("bracketright")},
    };
    QStringList keys;
    for (QChar c : letters) {
        const auto name = names.find(c);
        keys << (name != names.end() ? name->second : QString(c));
    }
    return keys;
}

} // namespace

class InputMethodTest : public QObject, FormFixture
{
    Q_OBJECT

public:
    // What the input method commits to the window and shows as preedit, as
    // the window is sent it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            committed += input->commitString();
            preedit = input->preeditString();
        }
        return QObject::eventFilter(watched, event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The framework's own plugin, not one Qt fell back to: with none,
        // the keys would reach the window as they are.
        static const std::map<QString, QByteArray> plugins{
            {QStringLiteral("ibus"), "QIBusPlatformInputContext"},
            {QStringLiteral("fcitx5"), "fcitx::QFcitxPlatformInputContext"},
        };
        const auto plugin = plugins.find(qEnvironmentVariable("SONAMIRU_IM", QStringLiteral("ibus")));
        QVERIFY(plugin != plugins.end());
        const QPlatformInputContext *context = QGuiApplicationPrivate::platformIntegration()->inputContext();
        QVERIFY(context);
        QCOMPARE(QByteArray(context->metaObject()->className()), plugin->second);
        qApp->installEventFilter(this);
    }

    void init()
    {
        openForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void theEngineCommitsAKana()
    {
        // In hiragana, "gi" shown as ぎ, committed with Return.
        QVERIFY(toHiragana());
        pickTab(0);
        QVERIFY(pressKeys({QStringLiteral("g"), QStringLiteral("i"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(pageLabels(kanaTab), QStringLiteral("ぎ||||"), 10000);
        QCOMPARE(form->PageControl1->tabIndex(), 0);
        const QImage shot = grab(form.get());
        QCOMPARE(keyColour(shot, cell(31)), QColor(Qt::yellow)); // き
        QCOMPARE(keyColour(shot, cell(24)), QColor(Qt::cyan));   // ゛
        QCOMPARE(keyColour(shot, cell(18)), form->palette().color(QPalette::Button));

        // On the romaji page the same kana is g, then i.
        pickTab(2);
        QVERIFY(pressKeys({QStringLiteral("g"), QStringLiteral("i"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(pageLabels(romajiTab), QStringLiteral("ぎ||||"), 10000);
        const QImage romaji = grab(form.get());
        QCOMPARE(keyColour(romaji, cell(128)), QColor(Qt::yellow)); // g
        QCOMPARE(keyColour(romaji, cell(119)), QColor(Qt::cyan));   // i
    }

    // While the typing is followed, the input method is off in the window:
    // the keys follow the walk rather than compose; off again, they compose
    // and commit as before.
    void followingTurnsTheInputMethodOff()
    {
        QVERIFY(toHiragana());
        form->typeText(QStringLiteral("きゃく"));
        QCOMPARE(form->PageControl1->tabIndex(), int(romajiTab));
        QVERIFY(pressKeys({QStringLiteral("F2")}));
        QTRY_VERIFY(control<TSpeedButton>(QStringLiteral("SpeedButton44"))->isChecked());
        committed.clear();
        preedit.clear();
        QVERIFY(pressKeys({QStringLiteral("k"), QStringLiteral("y")}));
        QTRY_COMPARE_WITH_TIMEOUT(keyMarks(romajiTab), QStringLiteral("a:Y"), 10000);
        QCOMPARE(preedit, QString());
        QCOMPARE(committed, QString());
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("き|ゃ|く||"));

        QVERIFY(pressKeys({QStringLiteral("F2")}));
        QTRY_VERIFY(!control<TSpeedButton>(QStringLiteral("SpeedButton44"))->isChecked());
        QVERIFY(toHiragana());
        QVERIFY(pressKeys({QStringLiteral("g"), QStringLiteral("i"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(pageLabels(romajiTab), QStringLiteral("ぎ||||"), 10000);
    }

    // The guide's keys for each word, pressed and committed with Return,
    // give the word back.
    void theGuidesKeysTypeTheWord()
    {
        struct Word
        {
            const char16_t *text;
            const char16_t *committed; // the engines give hiragana
        };
        static const Word words[] = {
            {u"きょう", u"きょう"},         // youon in one syllable
            {u"がっこう", u"がっこう"},     // っ by doubling
            {u"きんゆう", u"きんゆう"},     // ん before y
            {u"ほん", u"ほん"},             // ん at the end: Mozc makes a lone n ｎ
            {u"こんにちは", u"こんにちは"}, // ん before n
            {u"コーヒー", u"こーひー"},     // ー
            {u"ゐゑゎ", u"ゐゑゎ"},         // kana no group spells
        };
        QVERIFY(toHiragana());
        for (const Word &word : words) {
            const QString text = QString::fromUtf16(word.text);
            const QString letters = Walk::ofText(text, KeyboardKind::Romaji).keyNamesOfText();
            committed.clear();
            QVERIFY(pressKeys(keyNames(letters) << QStringLiteral("Return")));
            QTRY_COMPARE_WITH_TIMEOUT(committed, QString::fromUtf16(word.committed), 10000);
            // The window takes it as typed text, on the romaji page.
            QCOMPARE(form->PageControl1->tabIndex(), 2);
            QCOMPARE(labelTexts(firstLabel(romajiTab), firstLabel(romajiTab) + int(committed.size()) - 1).remove(u'|'), committed);
        }
    }

    // Another window with an input context of its own, in hiragana, has
    // the focus while the guide follows: each key marked first is pressed
    // there, the engine composes it, and at the end Return commits the text
    // walked. The guide's window itself keeps the input method off.
    void followedThroughTheInputMethodElsewhere()
    {
        const QString text = QStringLiteral("きょうはがっこう");
        pickTab(romajiTab);
        form->typeText(text);
        QCOMPARE(form->PageControl1->tabIndex(), int(romajiTab));
        auto *source = form->findChild<KeySource *>();
        QVERIFY(source);
        if (source->reach() != KeySource::Reach::Everywhere)
            QSKIP("this X server gives no raw key events");

        QLineEdit other;
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(10, 10, 300, 40);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.setFocus(Qt::OtherFocusReason);
        QVERIFY(other.hasFocus());
        QVERIFY(lineToHiragana(other));

        // On by the switch: the focus stays where the learner types.
        QTest::mouseClick(control<TSpeedButton>(QStringLiteral("SpeedButton44")), Qt::LeftButton);
        QTRY_VERIFY(source->isActive());
        QVERIFY(other.isActiveWindow());
        QSignalSpy presses(source, &KeySource::pressed);
        const QList<TStaticText *> keys = keysOf(keyboardOf(romajiTab));
        for (int left = 40;; --left) {
            QVERIFY2(left > 0, "the walk does not end");
            qsizetype marked = -1;
            for (qsizetype i = 0; i < keys.size() && marked < 0; ++i) {
                if (markOf(keys[i]).startsWith(u'Y'))
                    marked = i;
            }
            if (marked < 0)
                break;
            const int count = presses.count();
            QVERIFY(pressKeys({QString::number(x11KeyCode(std::size_t(marked)))}));
            QTRY_COMPARE_WITH_TIMEOUT(presses.count(), count + 1, 5000);
        }
        QCOMPARE(keyMarks(romajiTab), QString());
        QTRY_COMPARE_WITH_TIMEOUT(preedit, text, 10000);
        QVERIFY(pressKeys({QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(other.text(), text, 10000);
        // Nothing reached the guide's window as text.
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("は|が|っ|こ|う"));
    }

private:
    // The same switch in a line edit of the test's own: a kana composed
    // there, or the a as it is, taken away before the next try.
    bool lineToHiragana(QLineEdit &line)
    {
        const QString key = isMozc() ? QStringLiteral("Hiragana_Katakana") : QStringLiteral("ctrl+j");
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired();) {
            line.clear();
            preedit.clear();
            if (!pressKeys({key}) || !pressKeys({QStringLiteral("a")}))
                return false;
            if (!QTest::qWaitFor([&] { return preedit == u"あ" || line.text() == u"a"; }, 10000))
                return said("no あ in the line's preedit");
            if (preedit == u"あ") {
                if (!pressKeys({QStringLiteral("Return")})
                    || !QTest::qWaitFor([&] { return line.text() == u"あ"; }, 10000))
                    return said("the あ not committed to the line");
                line.clear();
                return true;
            }
        }
        return said("the line never in hiragana");
    }

private:
    // Switches the engine to hiragana and makes sure it took, by an あ in
    // the preedit: Anthy's switch toggles, and its mode outlives a window;
    // fcitx5's plugin makes the window's input context after the window
    // shows, and lets keys through as they are until then. Where the a was
    // typed as it is, it has only moved the page, which tells either from a
    // slow engine. On the romaji page, the あ committed stays there: a
    // commit that moved the page has been seen to reach the window twice.
    bool toHiragana()
    {
        const QString key = isMozc() ? QStringLiteral("Hiragana_Katakana") : QStringLiteral("ctrl+j");
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired();) {
            pickTab(2);
            preedit.clear();
            if (!pressKeys({key}) || !pressKeys({QStringLiteral("a")}))
                return false;
            if (!QTest::qWaitFor([this] { return preedit == u"あ" || form->PageControl1->tabIndex() != 2; },
                                 10000))
                return said("no あ in the preedit");
            if (preedit == u"あ") {
                committed.clear();
                if (!pressKeys({QStringLiteral("Return")})
                    || !QTest::qWaitFor([this] { return committed == u"あ"; }, 10000))
                    return said("the あ not committed");
                return true;
            }
        }
        return said("never in hiragana");
    }

    // What the window was sent, for a switch that failed.
    bool said(const char *what) const
    {
        qWarning("%s: preedit \"%s\", committed \"%s\", page %d", what, qUtf8Printable(preedit),
                 qUtf8Printable(committed), form->PageControl1->tabIndex());
        return false;
    }

    QString committed;
    QString preedit;
};

QTEST_MAIN(InputMethodTest)
#include "tst_im.moc"
