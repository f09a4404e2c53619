// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Typed, committed, pasted and dropped text: the page it picks, what its
// labels show, the keys marked for its first character, and input that no
// key types or that is no text at all.

#include "FormFixture.h"
#include "Fonts.h"
#include "KanaGuide.h"
#include "Readings.h"
#include "Typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QToolButton>
#include <QWheelEvent>

#include <map>

using namespace Qt::StringLiterals;

namespace {

const QString labelHint = QStringLiteral("文字を選択する。");

} // namespace

class TypingTest : public QObject, FormFixture
{
    Q_OBJECT

    // Labels and marks of all three pages.
    QString everything() const
    {
        QString all;
        for (int page = 0; page < 3; ++page)
            all += rowLabels(page) + u'/' + keyMarks(page) + u'\n';
        return all;
    }

    TLabel *label(int number) const { return control<TLabel>(QStringLiteral("Label%1").arg(number)); }

    // A page's labels as a typed text reads them, row by row from the top:
    // the alphanumeric page numbers its rows upwards.
    QString rowLabels(int tab) const
    {
        if (tab != alnumTab)
            return pageLabels(tab);
        return QStringList{labelTexts(26, 35), labelTexts(16, 25), labelTexts(6, 15)}.join(u'|');
    }

    void commit(const QString &text) const
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
    }

    // One key press a character, with the text the key carries, as a kana
    // keysym or a letter does.
    void pressKeys(const QString &text) const
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(0), QString(c), Qt::NoModifier);
    }

    void paste(const QString &text, bool shiftInsert = false) const
    {
        QGuiApplication::clipboard()->setText(text);
        if (shiftInsert)
            QTest::keyClick(form.get(), Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    }

    // A drag that enters the window and is let go there; Qt delivers the
    // drop only where the drag was accepted.
    void drop(QMimeData *data) const
    {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &event);
    }

    void type(const QString &how, const QString &text) const
    {
        if (how == u"commit") {
            commit(text);
        } else if (how == u"keys") {
            pressKeys(text);
        } else if (how == u"paste") {
            paste(text);
        } else if (how == u"Shift+Insert") {
            paste(text, true);
        } else {
            auto *data = new QMimeData;
            data->setText(text);
            drop(data);
            delete data;
        }
    }

    QString place() const
    {
        const QWidget *page = form->PageControl1->page(form->PageControl1->tabIndex());
        const auto *label = page->findChild<QLabel *>(QStringLiteral("RowPlace"));
        return label && label->isVisibleTo(form.get()) ? label->text() : QString();
    }

    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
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

    void characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("characters");

        QTest::newRow("composed to NFC") << u"か\u3099"_s << QStringList{u"が"_s};
        QTest::newRow("accent composed") << u"e\u0301"_s << QStringList{u"é"_s};
        QTest::newRow("accent with no composed form") << u"x\u0301y"_s << QStringList{u"x\u0301"_s, u"y"_s};
        QTest::newRow("half-width voiced kana is one") << u"ｶﾞｷ"_s << QStringList{u"ｶﾞ"_s, u"ｷ"_s};
        QTest::newRow("mark alone") << u"\u0301"_s << QStringList{u"\u0301"_s};
        QTest::newRow("emoji, a surrogate pair") << u"😀か"_s << QStringList{u"😀"_s, u"か"_s};
        QTest::newRow("unpaired surrogates dropped") << u"\xD800か\xDC00き\xD800"_s
                                                     << QStringList{u"か"_s, u"き"_s};
        QTest::newRow("controls, formats, spaces at the ends dropped")
            << u" \tか\n\u200Bき\r\u00A0\uFEFF\u3000"_s << QStringList{u"か"_s, u"き"_s};
        QTest::newRow("spaces between kept, the full-width one as it is")
            << u"か \u3000き  く"_s << QStringList{u"か"_s, u" "_s, u"\u3000"_s, u"き"_s, u" "_s, u" "_s, u"く"_s};
        QTest::newRow("other spaces as the space bar's, tabs dropped")
            << u"a\u00A0b\u2003c\td"_s << QStringList{u"a"_s, u" "_s, u"b"_s, u" "_s, u"c"_s, u"d"_s};
        QTest::newRow("nothing left") << u" \t\n\u3000\xDFFF"_s << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("at most the limit") << QString(40, u'a') << QStringList(30, u"a"_s);
    }

    void characters()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, characters);
        QCOMPARE(typedCharacters(text, 30), characters);
    }

    void longTextIsCutFirst()
    {
        // Megabytes of text: only the start is read, whatever it holds.
        QCOMPARE(typedCharacters(QString(1 << 21, u'か'), 5), QStringList(5, u"か"_s));
        const QStringList marks = typedCharacters(QString(1 << 21, u'\u0301'), 5);
        QCOMPARE(marks.size(), 1);
        QVERIFY(marks.front().size() < 100);
        QCOMPARE(typedCharacters(QString(1 << 21, u' ') + u'か', 5), QStringList{u"か"_s});
        QString every(0x10000, Qt::Uninitialized);
        for (int i = 0; i < every.size(); ++i)
            every[i] = QChar(char16_t(i));
        QCOMPARE(typedCharacters(every, 30).size(), 30);
    }

    void lookups_data()
    {
        QTest::addColumn<int>("startTab");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("marks");

        // Kana page.
        QTest::newRow("が is か then ゛") << 0 << "commit" << "が" << 0 << "が||||" << "か:Y ゛:A";
        QTest::newRow("か + combining ゛ is が") << 0 << "commit" << u"か\u3099"_s << 0 << "が||||" << "か:Y ゛:A";
        QTest::newRow("ぱ is は then ゜") << 0 << "commit" << "ぱ" << 0 << "ぱ||||" << "は:Y ゜:A";
        QTest::newRow("ゃ is Shift with や") << 0 << "commit" << "ゃ" << 0 << "ゃ||||" << "Shift ゃ:Y";
        QTest::newRow("っ") << 0 << "paste" << "っ" << 0 << "っ||||" << "Shift っ:Y";
        QTest::newRow("ー needs no Shift") << 0 << "commit" << "ー" << 0 << "ー||||" << "ー:Y";
        QTest::newRow("、 with Shift") << 0 << "commit" << "、" << 0 << "、||||" << "Shift 、:Y";
        QTest::newRow("「 with Shift") << 0 << "commit" << "「" << 0 << "「||||" << "Shift 「:Y";
        QTest::newRow("half-width ｢ as 「") << 0 << "keys" << "｢" << 0 << "｢||||" << "Shift 「:Y";
        QTest::newRow("half-width ･ as ・") << 0 << "keys" << "･" << 0 << "･||||" << "Shift ・:Y";
        QTest::newRow("゛ alone") << 0 << "keys" << "゛" << 0 << "゛||||" << "゛:Y";
        QTest::newRow("combining ゛ alone") << 0 << "commit" << u"\u3099"_s << 0 << u"\u3099||||"_s << "゛:Y";
        QTest::newRow("katakana ガ") << 0 << "commit" << "ガ" << 0 << "ガ||||" << "か:Y ゛:A";
        QTest::newRow("katakana ヴ is う then ゛") << 0 << "commit" << "ヴ" << 0 << "ヴ||||" << "う:Y ゛:A";
        QTest::newRow("half-width ｶﾞ, one label") << 0 << "paste" << "ｶﾞｷ" << 0 << "ｶﾞ|ｷ|||" << "か:Y ゛:A";
        QTest::newRow("kana key ﾁ") << 0 << "keys" << "ﾁ" << 0 << "ﾁ||||" << "ち:Y";
        QTest::newRow("a word, its space kept, tab and line break dropped")
            << 0 << "drop" << "ぎ ゅ\tう\nに" << 0 << "ぎ| |ゅ|う|に" << "き:Y ゛:A";
        QTest::newRow("five labels, the rest ignored") << 0 << "paste" << "あいうえおかき" << 0 << "あ|い|う|え|お"
                                                     << "あ:Y";
        QTest::newRow("Shift+Insert") << 0 << "Shift+Insert" << "ぽ" << 0 << "ぽ||||" << "ほ:Y ゜:A";

        // Alphanumeric page, also from the others.
        QTest::newRow("a from the kana page") << 0 << "keys" << "a" << 1 << "a" + QString(29, u'|') << "a:Y";
        QTest::newRow("A is Shift with a") << 1 << "keys" << "A" << 1 << "A" + QString(29, u'|') << "Shift A:Y";
        QTest::newRow("full-width Ａ") << 2 << "commit" << "Ａ" << 1 << "Ａ" + QString(29, u'|') << "Shift A:Y";
        QTest::newRow("full-width １") << 0 << "commit" << "１" << 1 << "１" + QString(29, u'|') << "1:Y";
        QTest::newRow("both backslash keys") << 1 << "keys" << "\\" << 1 << "\\" + QString(29, u'|') << "\\|:Y \\_:Y";
        QTest::newRow("yen sign on the backslash keys") << 1 << "commit" << "¥" << 1 << "¥" + QString(29, u'|')
                                                      << "\\|:Y \\_:Y";
        QTest::newRow("_ with Shift") << 1 << "keys" << "_" << 1 << "_" + QString(29, u'|') << "Shift _:Y";
        QTest::newRow("ampersand") << 1 << "drop" << "&x" << 1 << "&|x" + QString(28, u'|') << "Shift &:Y";
        QTest::newRow("thirty labels") << 1 << "paste" << QString(31, u'1') << 1 << QStringList(30, u"1"_s).join(u'|')
                                       << "1:Y";

        // Romaji page.
        QTest::newRow("ゅ is x, y, u") << 2 << "commit" << "ゅ" << 2 << "ゅ||||" << "x:Y y:A u:W";
        QTest::newRow("きゃ is one syllable, k, y, a") << 2 << "commit" << "きゃ" << 2 << "き|ゃ|||" << "k:Y y:A a:W";
        QTest::newRow("っ is x, t, u") << 2 << "commit" << "っ" << 2 << "っ||||" << "x:Y t:A u:W";
        QTest::newRow("ん at the end is n twice") << 2 << "commit" << "ん" << 2 << "ん||||" << "n:YA";
        QTest::newRow("ん before a consonant is n") << 2 << "commit" << "んか" << 2 << "ん|か|||" << "n:Y";
        QTest::newRow("katakana キ") << 2 << "keys" << "ｷ" << 2 << "ｷ||||" << "k:Y i:A";
        QTest::newRow("ゔ is v, u") << 2 << "commit" << "ゔ" << 2 << "ゔ||||" << "v:Y u:A";
        QTest::newRow("ゔ from the kana page") << 0 << "commit" << "ゔ" << 0 << "ゔ||||" << "う:Y ゛:A";
        QTest::newRow("letters go to alphanumeric") << 2 << "keys" << "k" << 1 << "k" + QString(29, u'|') << "k:Y";
        QTest::newRow("ゎ is x, w, a") << 2 << "commit" << "ゎ" << 2 << "ゎ||||" << "x:Y w:A a:W";
        QTest::newRow("ゕ is on no page") << 2 << "commit" << "ゕ" << 2 << "ゕ||||" << "";

        // No key types it: the current page, nothing marked.
        QTest::newRow("漢") << 0 << "commit" << "漢字" << 0 << "漢|字|||" << "";
        QTest::newRow("ゐ") << 0 << "commit" << "ゐ" << 0 << "ゐ||||" << "";
        QTest::newRow("emoji") << 1 << "paste" << "😀a" << 1 << "😀|a" + QString(28, u'|') << "";
        QTest::newRow("a lone mark") << 0 << "drop" << u"\u0301"_s << 0 << u"\u0301||||"_s << "";
        QTest::newRow("unpaired surrogate dropped") << 0 << "commit" << u"\xDC00か"_s << 0 << "か||||" << "か:Y";
    }

    void lookups()
    {
        QFETCH(int, startTab);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(int, tab);
        QFETCH(QString, labels);
        QFETCH(QString, marks);

        // Marks and Shift from a group on every page first: a typed
        // character starts afresh.
        form->SpeedButton22Click(nullptr);
        form->Label1Click(label(1));
        form->SpeedButton19Click(nullptr);
        form->Label26Click(label(26));
        form->SpeedButton30Click(nullptr);
        form->Label36Click(label(37));
        pickTab(startTab);
        type(how, text);

        QCOMPARE(form->PageControl1->tabIndex(), tab);
        QCOMPARE(rowLabels(tab), labels);
        QCOMPARE(keyMarks(tab), marks);
        // Shift shows as the shifted captions, as after a Shift group.
        if (tab == 0)
            QCOMPARE(cell(3)->caption(), shiftCell(kanaTab)->color() == clYellow ? u"ぁ"_s : u"あ"_s);
        else if (tab == 1)
            QCOMPARE(cell(26)->caption(), shiftCell(alnumTab)->color() == clYellow ? u"!"_s : u"1"_s);
    }

    void untypeableLabelsSaySo()
    {
        commit(QStringLiteral("漢か😀"));
        QCOMPARE(label(1)->toolTip(), noKeyHint(u"漢"));
        QCOMPARE(label(1)->accessibleDescription(), noKeyHint(u"漢"));
        QVERIFY(label(1)->toolTip().contains(u"キーがない"));
        // A label of a typed text gives its step's keys as its tool tip.
        QCOMPARE(label(2)->toolTip(), QStringLiteral("か を押す"));
        QCOMPARE(label(2)->accessibleDescription(), QString());
        QCOMPARE(label(3)->toolTip(), noKeyHint(u"😀"));
        QCOMPARE(label(4)->toolTip(), labelHint);

        // A group gives the labels their usual hint back.
        click(QStringLiteral("SpeedButton2"));
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(label(n)->toolTip(), labelHint);
            QCOMPARE(label(n)->accessibleDescription(), QString());
        }
    }

    // An emoji is drawn from the desktop's faces that have it, as the tool
    // tip draws it: not the Japanese face's box, which a character no face
    // has still shows. The kana keep the Japanese face.
    void charactersOutsideTheFaceAreDrawn()
    {
        commit(u"😀\U0010FFFDか"_s);
        QCOMPARE(rowLabels(kanaTab), u"😀|\U0010FFFD|か||"_s);
        const QImage emoji = label(1)->grab().toImage();
        const QImage box = label(2)->grab().toImage();
        QVERIFY(emoji != box);
        QCOMPARE(QFontInfo(label(3)->font()).family(), QFontInfo(layoutFont(Face::PGothic, 21, true)).family());
        QVERIFY(label(3)->font().styleStrategy() & QFont::NoFontMerging);
    }

    // The first character's label says its answer, as a picked one does; a
    // picked label that no key types keeps saying so.
    void typedAnswersAreSaid()
    {
        commit(QStringLiteral("ぎ漢"));
        QCOMPARE(label(1)->accessibleDescription(), QStringLiteral("き、゛ の順に押す"));
        click(QStringLiteral("Label2"));
        QCOMPARE(label(2)->accessibleDescription(), noKeyHint(u"漢"));
        click(QStringLiteral("Label1"));
        QCOMPARE(label(1)->accessibleDescription(), QStringLiteral("き、゛ の順に押す"));

        pickTab(2);
        commit(QStringLiteral("ゅ"));
        QCOMPARE(label(36)->accessibleDescription(), QStringLiteral("x、y、u の順に押す"));
    }

    void typedLabelsAreLookedUpAsTyped()
    {
        commit(QStringLiteral("がぱゃ漢"));
        click(QStringLiteral("Label2"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("は:Y ゜:A"));
        click(QStringLiteral("Label3"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("Shift ゃ:Y"));
        QCOMPARE(cell(9)->caption(), QStringLiteral("ゃ"));
        click(QStringLiteral("Label1"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("か:Y ゛:A"));
        QCOMPARE(cell(9)->caption(), QStringLiteral("や"));
        click(QStringLiteral("Label4"));
        QCOMPARE(keyMarks(kanaTab), QString());
        click(QStringLiteral("Label5"));
        QCOMPARE(keyMarks(kanaTab), QString());
        QCOMPARE(rowLabels(0), QStringLiteral("が|ぱ|ゃ|漢|"));

        // Then a group and its labels as ever.
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("き:Y ゛:A"));

        // Both labels of a syllable show its keys.
        pickTab(2);
        commit(QStringLiteral("しゃ"));
        click(QStringLiteral("Label37"));
        QCOMPARE(keyMarks(romajiTab), QStringLiteral("s:Y y:A a:W"));
        click(QStringLiteral("Label36"));
        QCOMPARE(keyMarks(romajiTab), QStringLiteral("s:Y y:A a:W"));
    }

    void aTypedGroupGivesTheGroupsMarks()
    {
        // Typed text that is a whole group makes its labels a group again:
        // the group's own lookups then give what the typed ones would.
        const struct { int tab; const char *text; int lastLabel; } rows[] = {
            {0, "がぎぐげご", 5}, {0, "ゃゅょっを", 5}, {1, "1234567890", 35}, {2, "わを", 37},
        };
        for (const auto &row : rows) {
            pickTab(row.tab);
            commit(QString::fromUtf8(row.text));
            click(QStringLiteral("Label%1").arg(row.lastLabel));
            const QString viaGroup = keyMarks(row.tab);
            commit(QString::fromUtf8(row.text).right(1));
            QCOMPARE(keyMarks(row.tab), viaGroup);
        }
    }

    void aClosedLidOpens()
    {
        pickTab(1);
        pickTab(3);
        QTRY_COMPARE(form->size(), QSize(404, 20));
        // Nothing types it: the kana page, since none is current.
        commit(QStringLiteral("漢"));
        QCOMPARE(form->PageControl1->tabIndex(), 0);
        QTRY_COMPARE(form->size(), QSize(404, 288));
        QCOMPARE(rowLabels(0), QStringLiteral("漢||||"));

        pickTab(3);
        QTRY_COMPARE(form->size(), QSize(404, 20));
        pressKeys(QStringLiteral("Q"));
        QCOMPARE(form->PageControl1->tabIndex(), 1);
        QTRY_COMPARE(form->size(), QSize(404, 288));
        QCOMPARE(keyMarks(alnumTab), QStringLiteral("Shift Q:Y"));
    }

    void keysThatAreNoText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        const int none = Qt::NoModifier;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "";
        QTest::newRow("Space") << int(Qt::Key_Space) << none << " ";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << "";
        QTest::newRow("Home") << int(Qt::Key_Home) << none << "";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01";
        QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << "1";
        QTest::newRow("Meta+a") << int(Qt::Key_A) << int(Qt::MetaModifier) << "a";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "\t";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b";
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "";
    }

    void keysThatAreNoText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        clickAll(QStringLiteral("SpeedButton2 Label3"));
        const QString before = everything();
        QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(everything(), before);
    }

    void textReachesTheWindowThroughAnyControl()
    {
        // The tab row can hold the focus; what it does not use is text.
        QTabBar *tabs = form->PageControl1->tabBar();
        tabs->setFocus();
        QTRY_COMPARE(QGuiApplication::focusObject(), tabs);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(tabs, &query);
        QVERIFY(query.value(Qt::ImEnabled).toBool());

        commit(QStringLiteral("ぎ"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("き:Y ゛:A"));
        QTest::keyClicks(tabs, QStringLiteral("z"));
        QCOMPARE(form->PageControl1->tabIndex(), 1);
        QCOMPARE(keyMarks(alnumTab), QStringLiteral("z:Y"));
        QTest::keyClick(tabs, Qt::Key_V, Qt::ControlModifier); // the clipboard is empty
        QCOMPARE(rowLabels(1), "z" + QString(29, u'|'));

        // With nothing focused the window itself takes the text. (The text
        // took the focus to its first step.)
        QCOMPARE(focused(), QStringLiteral("Label26"));
        QApplication::focusWidget()->clearFocus();
        QTRY_COMPARE(QGuiApplication::focusObject(), form.get());
        commit(QStringLiteral("ゅ"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("Shift ゅ:Y"));
    }

    void inputThatIsNoText()
    {
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        const QString before = everything();

        // An input method's text still being composed is not looked up.
        QInputMethodEvent preedit(QStringLiteral("g"), {});
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &preedit);
        QCOMPARE(everything(), before);

        for (const QString &text : {QString(), QStringLiteral(" \t\n\u3000"), u"\xD800\xD800"_s}) {
            commit(text);
            paste(text);
            QCOMPARE(everything(), before);
        }
        // A clipboard and a drop holding no text.
        auto *image = new QMimeData;
        image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6));
        QGuiApplication::clipboard()->setMimeData(image);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QMimeData urls;
        urls.setData(QStringLiteral("text/uri-list"), QByteArray("file:///tmp/x\r\n"));
        drop(&urls);
        QCOMPARE(everything(), before);
    }

    void megabytesOfPaste()
    {
        paste(QString(1 << 21, u'ぎ'));
        QCOMPARE(rowLabels(0), QStringLiteral("ぎ|ぎ|ぎ|ぎ|ぎ"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("き:Y ゛:A"));
        paste(QString(1 << 21, u'\u0301'));
        QCOMPARE(keyMarks(kanaTab), QString());
        QGuiApplication::clipboard()->clear();
    }

    // A text longer than the row, walked by keyboard from its first label:
    // each press one step, its keys marked at once, the row following.
    void walkByKeys_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("focus");

        const QString thanks = QStringLiteral("ありがとうございます");
        QTest::newRow("kana: the start") << 0 << thanks << "" << "あ|り|が|と|う" << "あ:Y" << "1–5 / 10" << "Label1";
        QTest::newRow("kana: along the row") << 0 << thanks << "Right Right" << "あ|り|が|と|う" << "か:Y ゛:A"
                                             << "1–5 / 10" << "Label3";
        QTest::newRow("kana: past the row's end") << 0 << thanks << "Right Right Right Right Right"
                                                  << "り|が|と|う|ご" << "こ:Y ゛:A" << "2–6 / 10" << "Label5";
        QTest::newRow("kana: back to the row's start") << 0 << thanks << "End Left Left Left Left Left"
                                                       << "う|ご|ざ|い|ま" << "う:Y" << "5–9 / 10" << "Label1";
        QTest::newRow("kana: End") << 0 << thanks << "End" << "ご|ざ|い|ま|す" << "す:Y" << "6–10 / 10" << "Label5";
        QTest::newRow("kana: End, Home") << 0 << thanks << "End Home" << "あ|り|が|と|う" << "あ:Y" << "1–5 / 10"
                                         << "Label1";
        QTest::newRow("kana: Page Down, a whole row") << 0 << thanks << "PgDown" << "ご|ざ|い|ま|す" << "こ:Y ゛:A"
                                                      << "6–10 / 10" << "Label1";
        QTest::newRow("kana: Page Down, Page Up") << 0 << thanks << "Right PgDown PgUp" << "あ|り|が|と|う"
                                                  << "り:Y" << "1–5 / 10" << "Label2";
        QTest::newRow("kana: Page Down at the end") << 0 << u"ありがとうございました"_s << "PgDown PgDown"
                                                    << "ざ|い|ま|し|た" << "た:Y" << "7–11 / 11" << "Label5";
        QTest::newRow("kana: the ends hold") << 0 << thanks << "Left PgUp" << "あ|り|が|と|う" << "あ:Y"
                                             << "1–5 / 10" << "Label1";
        QTest::newRow("kana: small kana with Shift") << 0 << u"きょうはいいてんき"_s << "Right"
                                                    << "き|ょ|う|は|い" << "Shift ょ:Y" << "1–5 / 9" << "Label2";
        QTest::newRow("romaji: a syllable is one step") << 2 << u"きょうはがっこうへ"_s << "Right"
                                                        << "き|ょ|う|は|が" << "u:Y" << "1–5 / 9" << "Label38";
        QTest::newRow("romaji: っこ, k twice, both in view") << 2 << u"きょうはがっこうへ"_s
                                                            << "Right Right Right Right" << "う|は|が|っ|こ"
                                                            << "k:YA o:W" << "3–7 / 9" << "Label39";
        QTest::newRow("romaji: the end") << 2 << u"きょうはがっこうへ"_s << "End" << "が|っ|こ|う|へ"
                                         << "h:Y e:A" << "5–9 / 9" << "Label40";
        const QString linux = QStringLiteral("ほんLiです");
        QTest::newRow("romaji: 半角/全角 marks no key") << 2 << linux << "Right Right" << "ほ|ん|L|i|で" << ""
                                                   << "1–5 / 6" << "Label38";
        QTest::newRow("romaji: then L, with Shift") << 2 << linux << "Right Right Right" << "ほ|ん|L|i|で"
                                                   << "Shift l:Y" << "1–5 / 6" << "Label38";
        QTest::newRow("romaji: 半角/全角 again, before で") << 2 << linux << "Right Right Right Right Right"
                                                       << "ほ|ん|L|i|で" << "" << "1–5 / 6" << "Label40";
        QTest::newRow("kana: a text that starts with %") << 0 << QStringLiteral("%sは") << "Right" << "%|s|は||"
                                                       << "Shift ぇ:Y" << "" << "Label1";
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
        QTest::newRow("letters: thirty a row") << 1 << letters << "PgDown" << "" << "4:Y" << "7–36 / 36" << "Label10";
        // The rows of 英 数 read from the top; Up and Down go between them.
        const QString short25 = letters.left(25);
        QTest::newRow("letters: the top row first") << 1 << short25 << "" << "" << "a:Y" << "" << "Label26";
        QTest::newRow("letters: Down") << 1 << short25 << "Right Down" << "" << "l:Y" << "" << "Label17";
        QTest::newRow("letters: Down to a shorter row") << 1 << short25 << "Down Right Right Right Right Right Down"
                                                        << "" << "y:Y" << "" << "Label10";
        QTest::newRow("letters: Down on the last row") << 1 << short25 << "Down Down Down" << "" << "u:Y" << ""
                                                       << "Label6";
        QTest::newRow("letters: Up") << 1 << short25 << "End Up" << "" << "o:Y" << "" << "Label20";
        QTest::newRow("letters: Up on the top row") << 1 << short25 << "Right Up" << "" << "b:Y" << ""
                                                    << "Label27";
    }

    void walkByKeys()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QString, presses);
        QFETCH(QString, labels);
        QFETCH(QString, marks);
        QFETCH(QString, place);
        QFETCH(QString, focus);
        // The keys walk right after the paste, wherever the focus was.
        pickTab(tab);
        control(QStringLiteral("SpeedButton%1").arg(tab == kanaTab ? 1 : tab == alnumTab ? 18 : 24))
            ->setFocus(Qt::TabFocusReason);
        paste(text);
        press(presses);
        if (!labels.isEmpty())
            QCOMPARE(rowLabels(tab), labels);
        QCOMPARE(keyMarks(tab), marks);
        QCOMPARE(this->place(), place);
        QCOMPARE(focused(), focus);
    }

    // A label of a typed text picked with the mouse takes the focus: the
    // keys walk on from its step, not from the group buttons.
    void aClickedStepWalksOn()
    {
        pickTab(alnumTab);
        paste(QStringLiteral("abc"));
        control(QStringLiteral("SpeedButton19"))->setFocus(Qt::TabFocusReason);
        click(QStringLiteral("Label27"));
        QCOMPARE(focused(), QStringLiteral("Label27"));
        QCOMPARE(keyMarks(alnumTab), QStringLiteral("b:Y"));
        press(QStringLiteral("End"));
        QCOMPARE(focused(), QStringLiteral("Label28"));
        QCOMPARE(keyMarks(alnumTab), QStringLiteral("c:Y"));
    }

    // Each new text takes the focus to its first step, and every label of
    // the step shows the focus ring, no other label.
    void theStepShowsOnAllItsLabels()
    {
        // As after a Tab: the window shows focus rings.
        form->setAttribute(Qt::WA_KeyboardFocusChange);
        const auto corner = [this](int n) { return label(n)->grab().toImage().pixel(0, 0); };
        paste(QStringLiteral("あいうち"));
        press(QStringLiteral("End"));
        QCOMPARE(focused(), QStringLiteral("Label4"));
        const QRgb ring = corner(4);
        QVERIFY(ring != corner(3));
        paste(QStringLiteral("こんにちは"));
        QCOMPARE(focused(), QStringLiteral("Label1"));
        QCOMPARE(corner(1), ring);
        QVERIFY(corner(4) != ring);

        pickTab(romajiTab);
        paste(QStringLiteral("きょうはがっこう"));
        QCOMPARE(focused(), QStringLiteral("Label36"));
        QCOMPARE(corner(36), ring);
        QCOMPARE(corner(37), ring);
        QVERIFY(corner(38) != ring);
        // っこ: both labels.
        press(QStringLiteral("Right Right Right Right"));
        QCOMPARE(rowLabels(romajiTab), QStringLiteral("う|は|が|っ|こ"));
        QCOMPARE(focused(), QStringLiteral("Label39"));
        QCOMPARE(corner(39), ring);
        QCOMPARE(corner(40), ring);
        QVERIFY(corner(38) != ring);
        // The ring goes with the focus out of the row.
        press(QStringLiteral("S+Tab"));
        QVERIFY(corner(39) != ring);
        QVERIFY(corner(40) != ring);
    }

    // The screen reader hears each step with its place in a long text, and
    // a short text as before.
    void stepsAreSaid()
    {
        paste(QStringLiteral("ありがとうございます"));
        label(1)->setFocus(Qt::TabFocusReason);
        press(QStringLiteral("End Left Left Left Left"));
        QCOMPARE(label(1)->accessibleDescription(), QStringLiteral("10 文字中 6 文字目：ご。こ、゛ の順に押す"));

        pickTab(2);
        paste(QStringLiteral("がっこう"));
        click(QStringLiteral("Label37"));
        QCOMPARE(label(37)->accessibleDescription(), QStringLiteral("k を2回、o の順に押す"));
        paste(QStringLiteral("ほん"));
        click(QStringLiteral("Label37"));
        QCOMPARE(label(37)->accessibleDescription(), QStringLiteral("n を2回押す"));
    }

    // The steps that turn the input method off and on say which key does.
    void theInputMethodSwitchIsSaid()
    {
        pickTab(2);
        paste(QStringLiteral("ほんLiです"));
        label(36)->setFocus(Qt::TabFocusReason);
        press(QStringLiteral("Right Right"));
        QCOMPARE(label(38)->accessibleDescription(),
                 QStringLiteral("6 文字中 3 文字目：L。半角/全角 を押して、この先をそのまま入力する。"));
        press(QStringLiteral("Right Right Right"));
        QCOMPARE(label(40)->accessibleDescription(),
                 QStringLiteral("6 文字中 5 文字目：で。半角/全角 を押して、かな入力に戻る。"));
    }

    // A space is a step of its own: its label shows it, no key of the
    // keyboard is marked but Shift for the narrow space with the input
    // method on, and the space bar is said and named beside the row; so
    // are the steps that keep kana before it and that make keys typed
    // full-width on the kana page, without the dictionary too.
    void stepsThatMarkNoKey_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("hint");
        QTest::newRow("full-width, after the kana kept") << int(romajiTab) << "はい　いえ" << 3 << 38 << "　" << ""
                                                         << "スペースを押す。" << "スペース";
        QTest::newRow("narrow between kana: Shift") << int(romajiTab) << "はい いえ" << 3 << 38 << " " << "Shift"
                                                    << "Shift を押しながらスペースを押す。" << "Shift+スペース";
        QTest::newRow("beside ASCII, with it") << int(romajiTab) << "は Li" << 2 << 37 << " " << ""
                                               << "スペースを押す。" << "スペース";
        QTest::newRow("between English words") << int(alnumTab) << "Hi you" << 2 << 28 << " " << ""
                                               << "スペースを押す。" << "スペース";
        QTest::newRow("on the kana page") << int(kanaTab) << "あ　い" << 2 << 2 << "　" << ""
                                          << "スペースを押す。" << "スペース";
        QTest::newRow("the kana before a space kept") << int(romajiTab) << "はい　いえ" << 2 << 37 << "い" << ""
                                                      << "Enter を押して はい を入力したまま確定する。"
                                                      << "Enter → はい";
        QTest::newRow("F9 after the key of ！ on the kana page")
            << int(kanaTab) << "あ！い" << 3 << 2 << "！" << ""
            << "続けて F9 を押して ！ にし、Enter で確定する。" << "F9 → ！";
    }

    void stepsThatMarkNoKey()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(int, shownAt);
        QFETCH(QString, caption);
        QFETCH(QString, marks);
        QFETCH(QString, said);
        QFETCH(QString, hint);
        pickTab(tab);
        paste(text);
        QCOMPARE(form->PageControl1->tabIndex(), tab);
        label(firstLabel(tab))->setFocus(Qt::TabFocusReason);
        press(QStringLiteral("Home"));
        for (int i = 0; i < steps; ++i)
            press(QStringLiteral("Right"));
        QCOMPARE(QApplication::focusWidget(), label(shownAt));
        QCOMPARE(label(shownAt)->caption(), caption);
        QCOMPARE(keyMarks(tab), marks);
        QVERIFY2(label(shownAt)->accessibleDescription().endsWith(said),
                 qPrintable(label(shownAt)->accessibleDescription()));
        const auto *word = form->PageControl1->page(tab)->findChild<QLabel *>(u"RowWord"_s);
        QVERIFY(word && word->isVisibleTo(form.get()));
        QCOMPARE(word->text(), hint);
        // On to the next character's keys: no word beside the row.
        press(QStringLiteral("Right"));
        for (int i = 0; i < 2 && keyMarks(tab).isEmpty(); ++i)
            press(QStringLiteral("Right"));
        QVERIFY(!keyMarks(tab).isEmpty());
        QVERIFY(!word->isVisibleTo(form.get()));
    }

    // The mouse: the wheel over the row and the arrows at its ends, which
    // show only while there is more to see.
    void walkByMouse()
    {
        pickTab(2);
        paste(QStringLiteral("きょうはがっこうへいきました"));
        const QWidget *page = form->PageControl1->page(2);
        auto *back = page->findChild<QToolButton *>(QStringLiteral("RowBack"));
        auto *on = page->findChild<QToolButton *>(QStringLiteral("RowOn"));
        QVERIFY(back && on);
        QVERIFY(!back->isVisibleTo(form.get()));
        QVERIFY(on->isVisibleTo(form.get()));

        // Back shows once the row has moved on: at 1–5 there is nothing
        // before it to see.
        QTest::mouseClick(on, Qt::LeftButton);
        QCOMPARE(keyMarks(2), QStringLiteral("u:Y"));
        QVERIFY(!back->isVisibleTo(form.get()));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(on, Qt::LeftButton);
        QCOMPARE(keyMarks(2), QStringLiteral("k:YA o:W"));
        QCOMPARE(rowLabels(2), QStringLiteral("う|は|が|っ|こ"));
        QVERIFY(back->isVisibleTo(form.get()));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(keyMarks(2), QStringLiteral("g:Y a:A"));

        // One notch of the wheel a step, down for on.
        const auto wheel = [this](int notches) {
            QWidget *over = label(38);
            QWheelEvent event(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(over, &event);
        };
        wheel(2);
        QCOMPARE(keyMarks(2), QStringLiteral("u:Y"));
        wheel(-1);
        QCOMPARE(keyMarks(2), QStringLiteral("k:YA o:W"));
        // Tab from the groups enters the row at that step and keeps it.
        control(QStringLiteral("SpeedButton24"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(rowLabels(2), QStringLiteral("は|が|っ|こ|う"));
        QCOMPARE(focused(), QStringLiteral("Label38"));
        QCOMPARE(keyMarks(2), QStringLiteral("k:YA o:W"));
        // Walked to the end, the arrow on is gone.
        wheel(20);
        QCOMPARE(keyMarks(2), QStringLiteral("t:Y a:A"));
        QVERIFY(!on->isVisibleTo(form.get()));
        QCOMPARE(place(), QStringLiteral("10–14 / 14"));

        // A group ends the walk: no arrows, no place, the labels its own.
        click(QStringLiteral("SpeedButton25"));
        QVERIFY(!back->isVisibleTo(form.get()));
        QCOMPARE(place(), QString());
        QCOMPARE(rowLabels(2), QStringLiteral("か|き|く|け|こ"));
    }

    void aShortTextShowsNoArrows()
    {
        paste(QStringLiteral("きょう"));
        QCOMPARE(place(), QString());
        for (QToolButton *arrow : form->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^Row"))))
            QVERIFY(!arrow->isVisibleTo(form.get()));
    }

    // The keys of the whole text, in the panel's tool tip and description;
    // a text cut to its cap says so.
    void theWholeTextsKeys_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("romaji") << 2 << "きょうはがっこう" << "kyouhagakkou";
        QTest::newRow("kana") << 0 << "きょうは" << "き, Shift+よ, う, は";
    }

    void theWholeTextsKeys()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        pickTab(tab);
        paste(text);
        const QWidget *panel = control(groupsOf(tab));
        QVERIFY2(panel->toolTip().contains(keys), qPrintable(panel->toolTip()));
        QVERIFY(panel->toolTip().contains(u"貼り付け"));
        QVERIFY(panel->accessibleDescription().contains(keys));

        // Ctrl+C copies the letters on the romaji page, the text elsewhere.
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), tab == 2 ? keys : text);
    }

    void aLongTextIsCutAndSaysSo()
    {
        // The place beside the row says the cut as well, and no line of it
        // wraps, at the widest place either.
        const auto unwrapped = [this] {
            const QWidget *page = form->PageControl1->page(form->PageControl1->tabIndex());
            const auto *label = page->findChild<QLabel *>(QStringLiteral("RowPlace"));
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(u'\n');
            return !label->wordWrap() && lines.size() * metrics.height() <= label->height()
                && std::all_of(lines.begin(), lines.end(),
                               [&](const QString &line) { return metrics.horizontalAdvance(line) <= label->width(); });
        };
        QString text = QString(999, u'あ') + u"かきく"_s;
        paste(text);
        QCOMPARE(place(), QStringLiteral("1,000 字まで\n1–5 / 1000"));
        QVERIFY(unwrapped());
        const QWidget *panel = control(groupsOf(kanaTab));
        QVERIFY(panel->toolTip().contains(u"最初の 1,000 文字だけを残した"));
        QVERIFY(panel->accessibleDescription().contains(u"最初の 1,000 文字だけを残した"));
        // After the keys, which end in no full stop of their own, the note
        // is a sentence of its own.
        QVERIFY(panel->accessibleDescription().contains(u"か。最初の 1,000 文字"));
        press(QStringLiteral("End"));
        QCOMPARE(rowLabels(0), QStringLiteral("あ|あ|あ|あ|か"));
        QCOMPARE(keyMarks(0), QStringLiteral("か:Y"));
        QCOMPARE(place(), QStringLiteral("1,000 字まで\n996–1000 / 1000"));
        QVERIFY(unwrapped());
        // In the narrow corner of 英 数, the cut below the place, both
        // without their spaces rather than cut.
        paste(QString(1200, u'a'));
        press(QStringLiteral("End"));
        QCOMPARE(place(), QStringLiteral("971–1000/1000\n1,000字まで"));
        QVERIFY(unwrapped());
        pickTab(kanaTab);

        // A text that fits says nothing of a cut.
        paste(QStringLiteral("かな"));
        QVERIFY(!panel->toolTip().contains(u"最初の"));
    }

    // This suite runs without the dictionary of readings: kanji stay
    // characters no key types, and the panel names the package that reads
    // them while they show.
    void kanjiWithoutTheDictionary()
    {
        if (!Readings::built())
            QSKIP("This build reads no kanji");
        const QWidget *panel = control(groupsOf(kanaTab));
        const QString note = QStringLiteral("漢字を読みで示すには mecab-ipadic-utf8 パッケージが必要。");
        // Katakana alone has no kanji to read: it says nothing of them.
        paste(QStringLiteral("エラー"));
        QCOMPARE(rowLabels(0), QStringLiteral("エ|ラ|ー||"));
        QVERIFY(!panel->toolTip().contains(note));
        paste(QStringLiteral("今日は"));
        QCOMPARE(rowLabels(0), QStringLiteral("今|日|は||"));
        QVERIFY(label(1)->showsNoKey());
        QVERIFY2(panel->toolTip().contains(note), qPrintable(panel->toolTip()));
        QVERIFY(panel->accessibleDescription().contains(note));
        paste(QStringLiteral("今"));
        QVERIFY(panel->toolTip().contains(note));
        paste(QStringLiteral("かな"));
        QVERIFY(!panel->toolTip().contains(note));
        QVERIFY(!panel->accessibleDescription().contains(note));
    }

    // Ctrl+C with a group's labels copies nothing.
    void copiesOnlyATypedText()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        click(QStringLiteral("SpeedButton2"));
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QGuiApplication::clipboard()->clear();
    }

    void panelsSayTheyTakeText()
    {
        for (int tab : {kanaTab, alnumTab, romajiTab})
            QVERIFY(control(groupsOf(tab))->toolTip().contains(u"貼り付け"));
    }
};

QTEST_MAIN(TypingTest)
#include "tst_typing.moc"
