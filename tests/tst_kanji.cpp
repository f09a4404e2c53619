// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Text with kanji in the window, read by the real dictionary: the labels
// of a reading, their tool tips and the line under them, the word beside
// the row, the step that converts, and what is said and copied.

#include "FormFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString labelHint = u"文字を選択する。"_s;

} // namespace

class KanjiTest : public QObject, FormFixture
{
    Q_OBJECT

    TLabel *label(int number) const { return control<TLabel>(QStringLiteral("Label%1").arg(number)); }

    void paste(const QString &text) const
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    }

    void press(Qt::Key key, int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
    }

    // The marks a piece of kana alone leaves on a page's keyboard.
    QString marksOf(int tab, const QString &kana)
    {
        pickTab(tab);
        paste(kana);
        return keyMarks(tab);
    }

    QString shownWord() const
    {
        const auto *caption = form->PageControl1->page(form->PageControl1->tabIndex())->findChild<QLabel *>(u"RowWord"_s);
        return caption && caption->isVisibleTo(form.get()) ? caption->text() : QString();
    }

    // The lines under the row, each as the labels it spans: "36-38 40".
    QString lines() const
    {
        QStringList spans;
        for (QWidget *line : form->PageControl1->page(form->PageControl1->tabIndex())->findChildren<QWidget *>()) {
            if (!line->objectName().startsWith(u"ReadingLine") || !line->isVisibleTo(form.get()))
                continue;
            int first = 0, last = 0;
            for (int n = 1; n <= 40; ++n) {
                const QRect g = label(n)->geometry();
                if (label(n)->parentWidget() != line->parentWidget())
                    continue;
                // Below the labels it spans, touching none above the next.
                if (g.left() == line->x())
                    first = n;
                if (g.right() == line->geometry().right())
                    last = n;
                if (g.left() == line->x()) {
                    const int below = line->y() - g.bottom();
                    if (below < 1 || below > 3)
                        return u"line %1 not just under its labels"_s.arg(line->objectName());
                }
            }
            spans << (first == last ? QString::number(first) : u"%1-%2"_s.arg(first).arg(last));
        }
        spans.sort();
        return spans.join(u' ');
    }

private Q_SLOTS:
    void init()
    {
        QGuiApplication::clipboard()->clear();
        openForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void readingLabels()
    {
        pickTab(2);
        paste(u"今日は良い天気ですね"_s);
        QCOMPARE(form->PageControl1->tabIndex(), 2);
        QCOMPARE(pageLabels(romajiTab), u"き|ょ|う|は|よ"_s);
        // Each label's tool tip is its step's keys, after the phrase: the
        // word and its particle, converted at once.
        for (int n : {36, 37})
            QCOMPARE(label(n)->toolTip(), u"今日は → きょうは\nk、y、o の順に押す"_s);
        QCOMPARE(label(38)->toolTip(), u"今日は → きょうは\nu を押す"_s);
        QCOMPARE(label(39)->toolTip(), u"今日は → きょうは\nh、a の順に押す"_s);
        QCOMPARE(label(40)->toolTip(), u"良い → よい\ny、o の順に押す"_s);
        QCOMPARE(shownWord(), u"今日は 良い"_s);
        QCOMPARE(lines(), u"36-39 40"_s);
        // The first step names the phrase it starts.
        QCOMPARE(label(36)->accessibleDescription(),
                 u"12 文字中 1 文字目：きょ。今日は は きょうは と入力する。k、y、o の順に押す"_s);
        QVERIFY(form->findChild<QWidget *>(groupsOf(romajiTab))->toolTip().contains(u"kyouhayoitenkidesune"));

        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"kyouhayoitenkidesune"_s);
    }

    // Ctrl+C copies the reading's keys where they are letters, else the
    // text as it was pasted, its kanji as written.
    void copied_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");

        QTest::newRow("romaji: the keys") << 2 << u"今日は"_s << u"kyouha"_s;
        QTest::newRow("kana: the text") << 0 << u"今日は良い天気"_s << u"今日は良い天気"_s;
        QTest::newRow("kana, kanji at the end") << 0 << u"きょうは天気"_s << u"きょうは天気"_s;
    }

    void copied()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        pickTab(tab);
        paste(text);
        QCOMPARE(form->PageControl1->tabIndex(), tab);
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // Walked by keys: the reading's steps mark its keys, then the step
    // that converts marks none and says so, on the reading's last label.
    void convertStep_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("convertAt");
        QTest::addColumn<QString>("word");

        QTest::newRow("romaji") << 2 << "今日はとても" << "きょ う は" << 39 << "今日は";
        QTest::newRow("kana") << 0 << "漢字をかく" << "か ん じ を" << 4 << "漢字を";
    }

    void convertStep()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(int, convertAt);
        QFETCH(QString, word);

        QStringList expected;
        for (const QString &kana : steps.split(u' '))
            expected << marksOf(tab, kana);
        pickTab(tab);
        paste(text);
        label(firstLabel(tab))->setFocus(Qt::TabFocusReason);
        for (qsizetype s = 0; s < expected.size(); ++s) {
            QCOMPARE(keyMarks(tab), expected[s]);
            press(Qt::Key_Right);
        }
        QCOMPARE(keyMarks(tab), QString());
        QCOMPARE(QApplication::focusWidget(), label(convertAt));
        const QString convert = u"続けて %1 が選ばれるまでスペースを押し、Enter で確定する。"_s.arg(word);
        QVERIFY2(label(convertAt)->accessibleDescription().endsWith(convert),
                 qPrintable(label(convertAt)->accessibleDescription()));
        // Broken between its words where it does not fit one line.
        QCOMPARE(shownWord().simplified(), u"スペース → %1"_s.arg(word));

        // On past it and back to it.
        press(Qt::Key_Right);
        QVERIFY(!keyMarks(tab).isEmpty());
        QCOMPARE(shownWord(), word);
        press(Qt::Key_Left);
        QCOMPARE(keyMarks(tab), QString());
        QCOMPARE(QApplication::focusWidget(), label(convertAt));
        QVERIFY2(label(convertAt)->accessibleDescription().endsWith(convert),
                 qPrintable(label(convertAt)->accessibleDescription()));
        // Left again: the reading's last typing step.
        press(Qt::Key_Left);
        QCOMPARE(keyMarks(tab), expected.back());
    }

    // The steps that keep kana as typed and that make katakana: on their
    // last label, marking nothing, said in words and named beside the row.
    void finishingSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("said");

        QTest::newRow("katakana") << "エラーが" << 3 << 38 << "F7 → エラー"
                                  << "続けて F7 を押して エラー にし、Enter で確定する。";
        QTest::newRow("the particle after it, kept") << "エラーが" << 5 << 39 << "Enter → が"
                                                     << "Enter を押して が を入力したまま確定する。";
        QTest::newRow("kana before a phrase, kept") << "この本" << 2 << 37 << "Enter → この"
                                                    << "Enter を押して この を入力したまま確定する。";
    }

    void finishingSteps()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(int, shownAt);
        QFETCH(QString, hint);
        QFETCH(QString, said);
        pickTab(2);
        paste(text);
        label(36)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Home);
        press(Qt::Key_Right, step);
        QCOMPARE(keyMarks(2), QString());
        QCOMPARE(QApplication::focusWidget(), label(shownAt));
        QVERIFY2(label(shownAt)->accessibleDescription().endsWith(said),
            qPrintable(label(shownAt)->accessibleDescription()));
        QCOMPARE(shownWord(), hint);
        // The step before it marks its keys again.
        press(Qt::Key_Left);
        QVERIFY(!keyMarks(2).isEmpty());
    }

    // A group ends the walk: no line, no word, the labels' own hints.
    void aGroupClearsTheReading()
    {
        pickTab(2);
        paste(u"漢字"_s);
        QCOMPARE(lines(), u"36-38"_s);
        control<TSpeedButton>(u"SpeedButton30"_s)->click();
        QCOMPARE(lines(), QString());
        QCOMPARE(shownWord(), QString());
        for (int n = 36; n <= 40; ++n)
            QCOMPARE(label(n)->toolTip(), labelHint);
    }

    // A word the dictionary cannot read keeps its kanji, which no key types.
    void anUnreadWordStays()
    {
        pickTab(2);
        paste(u"𠮷は"_s);
        QCOMPARE(labelTexts(36, 37), u"𠮷|は"_s);
        QVERIFY(label(36)->showsNoKey());
        QCOMPARE(lines(), QString());
        QVERIFY(!form->findChild<QWidget *>(groupsOf(romajiTab))->toolTip().contains(u"mecab"));
    }

    // A long text: the row follows the reading, and the word stays in view.
    // In a text longer than the row, the step that converts is said where
    // it stands, at its reading's last character: the places go on.
    void theConvertStepsPlace()
    {
        pickTab(romajiTab);
        paste(u"今日は良い天気ですね"_s);
        QVERIFY(label(36)->accessibleDescription().startsWith(u"12 文字中 1 文字目：きょ"_s));
        press(Qt::Key_Right);
        QVERIFY(label(38)->accessibleDescription().startsWith(u"12 文字中 3 文字目：う"_s));
        press(Qt::Key_Right);
        QVERIFY(label(39)->accessibleDescription().startsWith(u"12 文字中 4 文字目：は"_s));
        press(Qt::Key_Right);
        QVERIFY2(label(39)->accessibleDescription().startsWith(u"12 文字中 4 文字目：きょうは。続けて 今日は が"_s),
                 qPrintable(label(39)->accessibleDescription()));
        press(Qt::Key_Right);
        QVERIFY(label(40)->accessibleDescription().startsWith(u"12 文字中 5 文字目：よ"_s));
    }

    void aLongTextWalkedToItsEnd()
    {
        QString text;
        while (text.size() + 6 <= 1000)
            text += u"東京へ行く。"_s;
        pickTab(2);
        paste(text);
        label(36)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_End);
        // The text ends in 。, kept as typed; the last word 行く just
        // before it.
        QCOMPARE(focusedCaption(), u"。"_s);
        QCOMPARE(keyMarks(2), QString());
        QCOMPARE(shownWord(), u"Enter → 。"_s);
        press(Qt::Key_Left);
        QVERIFY(!keyMarks(2).isEmpty());
        press(Qt::Key_Left);
        QCOMPARE(keyMarks(2), QString());
        QCOMPARE(shownWord(), u"スペース → 行く"_s);
        QCOMPARE(focusedCaption(), u"く"_s);
        press(Qt::Key_Home);
        QCOMPARE(shownWord(), u"東京へ"_s);
    }

    // The word beside the row never wraps inside a word: words that do not
    // fit one line go on two, broken between them.
    void theWordStaysWhole()
    {
        paste(u"今日は待ち合わせをします"_s);
        QCOMPARE(shownWord().split(QRegularExpression(u"\\s"_s)), QStringList({u"今日は"_s, u"待ち合わせを"_s}));
        const auto *word = form->PageControl1->page(kanaTab)->findChild<QLabel *>(u"RowWord"_s);
        QVERIFY(!word->wordWrap());
        const QFontMetrics metrics(word->font());
        for (const QString &line : word->text().split(u'\n'))
            QVERIFY2(metrics.horizontalAdvance(line) <= word->width(), qPrintable(line));
        QVERIFY(word->text().count(u'\n') * metrics.height() + metrics.height() <= word->height());
    }

private:
    QString focusedCaption() const
    {
        const auto *focused = qobject_cast<TLabel *>(QApplication::focusWidget());
        return focused ? focused->caption() : QString();
    }
};

QTEST_MAIN(KanjiTest)
#include "tst_kanji.moc"
