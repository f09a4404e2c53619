// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// A text walked key by key, without a window: where each step starts and
// ends, the keys of each, and the keys of the whole text, on the three
// keyboards. The romaji rows are words as a learner types them and as the
// input methods take them, in romaji-words.txt; the input methods' own
// tables check the same answers in tst_engines.

#include "Typing.h"
#include "Walk.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The steps' characters, "が|っこ|う"; ⇄ a step that turns the input
// method off or on, ␣ one that presses Space, ⇧␣ Shift+Space, {かな} one
// that keeps kana as typed, F9:（ one that makes keys typed full-width.
QString stepTexts(const Walk &walk)
{
    QStringList texts;
    for (const Step &step : walk.steps()) {
        if (step.kind == Step::Kind::Switch)
            texts << u"⇄"_s;
        else if (step.kind == Step::Kind::Space)
            texts << (step.strokes.shift ? u"⇧␣"_s : u"␣"_s);
        else if (step.kind == Step::Kind::Keep)
            texts << u'{' + walk.textOf(step) + u'}';
        else if (step.kind == Step::Kind::FullWidth)
            texts << u"F9:"_s + walk.textOf(step);
        else
            texts << walk.textOf(step);
    }
    return texts.join(u'|');
}

Walk romajiWalk(const QString &text)
{
    return Walk::ofText(text, KeyboardKind::Romaji);
}

} // namespace

class WalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The words of romaji-words.txt, which tst_engines types through the
    // input methods' own tables.
    void romaji_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");

        QFile file(QStringLiteral(":/romaji-words.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int words = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 4);
            QTest::newRow(qPrintable(fields[3])) << fields[0] << fields[1] << fields[2];
            ++words;
        }
        QVERIFY(words > 30);
    }

    void romaji()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QString, keys);
        const Walk walk = romajiWalk(text);
        QCOMPARE(walk.keyboard(), KeyboardKind::Romaji);
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        QCOMPARE(walk.copied(), keys);
        // Each step's marks are its letters in turn, three at most.
        for (const Step &step : walk.steps()) {
            QVERIFY(step.strokes.presses.size() <= std::size_t(maxPresses));
            QCOMPARE(step.strokes.typeable(), !step.letters.isEmpty());
            for (std::size_t i = 0; i < step.strokes.presses.size(); ++i) {
                QCOMPARE(step.strokes.presses[i].order, int(i));
                QCOMPARE(QString::fromUtf16(keyTable[step.strokes.presses[i].key].alnum), step.letters.mid(qsizetype(i), 1));
            }
        }
    }

    // Every character belongs to exactly one step, in order.
    void stepsCoverTheText()
    {
        const Walk walk = romajiWalk(u"きゃっきゃっとしんぶんをよんだ"_s);
        int next = 0;
        for (std::size_t s = 0; s < walk.steps().size(); ++s) {
            const Step &step = walk.steps()[s];
            QCOMPARE(step.first, next);
            for (int i = 0; i < step.count; ++i)
                QCOMPARE(walk.stepOf(step.first + i), int(s));
            next += step.count;
        }
        QCOMPARE(next, walk.size());
        QCOMPARE(walk.stepOf(-1), -1);
        QCOMPARE(walk.stepOf(walk.size()), -1);
    }

    void otherKeyboards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("copied");

        QTest::newRow("kana: a kana a step") << "きょうは" << int(KeyboardKind::Kana) << "き|ょ|う|は"
                                              << "き, Shift+よ, う, は" << "きょうは";
        QTest::newRow("kana: voiced, then ゛") << "ぎゃ" << int(KeyboardKind::Kana) << "ぎ|ゃ" << "き ゛, Shift+や"
                                             << "ぎゃ";
        QTest::newRow("kana: ー on its key") << "ゲーム" << int(KeyboardKind::Kana) << "ゲ|ー|ム" << "け ゛, ー, む"
                                           << "ゲーム";
        QTest::newRow("kana: no key for 漢") << "漢か" << int(KeyboardKind::Kana) << "漢|か" << "漢, か" << "漢か";
        QTest::newRow("letters") << "Ab1" << int(KeyboardKind::Alphanumeric) << "A|b|1" << "Shift+a, b, 1" << "Ab1";
        QTest::newRow("the two yen keys named once") << "a\\" << int(KeyboardKind::Alphanumeric) << "a|\\"
                                                     << "a, \\" << "a\\";
    }

    void otherKeyboards()
    {
        QFETCH(QString, text);
        QFETCH(int, keyboard);
        QFETCH(QString, steps);
        QFETCH(QString, keys);
        QFETCH(QString, copied);
        const Walk walk = Walk::ofText(text, KeyboardKind(keyboard));
        QCOMPARE(int(walk.keyboard()), keyboard);
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        QCOMPARE(walk.copied(), copied);
    }

    // Japanese texts with punctuation and ASCII: walked on the kana
    // keyboard shown, or the kana keyboard, whatever they start with; the
    // full-width punctuation typed by its ASCII key (with Shift where the
    // key shows it shifted) or after z, ASCII with the input method off.
    // tst_symbols types the same keys through the input methods.
    void japaneseTexts_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");

        const int kana = int(KeyboardKind::Kana);
        const int alnum = int(KeyboardKind::Alphanumeric);
        const int romaji = int(KeyboardKind::Romaji);
        QTest::newRow("（ first, on the romaji page") << romaji << "（ちゅうい）" << romaji << "（|ちゅ|う|い|）"
                                                      << "(tyuui)";
        QTest::newRow("（ first, from 英 数: the romaji keys type it") << alnum << "（ちゅうい）" << romaji
                                                                       << "（|ちゅ|う|い|）"
                                                                       << "(tyuui)";
        QTest::newRow("（ first, on the kana page: its key, then F9") << kana << "（ちゅうい）" << kana
                                                                      << "（|F9:（|ち|ゅ|う|い|{ちゅうい}|）|F9:）"
                                                                      << "Shift+ゆ, ち, Shift+ゆ, う, い, Shift+よ";
        QTest::newRow("% first, from 英 数: は on the kana page") << alnum << "%は" << kana << "⇄|%|⇄|は"
                                                                  << "Shift+5, は";
        QTest::newRow("「 first, from 英 数") << alnum << "「は」" << kana << "「|は|」"
                                              << "Shift+゜, は, Shift+む";
        QTest::newRow("っ before ！ stands alone") << romaji << "えっ！？" << romaji << "え|っ|！|？"
                                                   << "extu!?";
        QTest::newRow("： ； ＝ unshifted or shifted") << romaji << "あ：；＝" << romaji << "あ|：|；|＝"
                                                       << "a:;=";
        QTest::newRow("『 』 … after z") << romaji << "『ほん』…" << romaji << "『|ほ|ん|』|…"
                                         << "z[honz]z.";
        QTest::newRow("っ doubles the z of 『") << romaji << "あっ『" << romaji << "あ|っ『"
                                                << "azz[";
        QTest::newRow("wave dash and full-width tilde") << romaji << "あ〜い～" << romaji << "あ|〜|い|～"
                                                        << "a~i~";
        QTest::newRow("full-width digits") << romaji << "１ばん" << romaji << "１|ば|ん"
                                           << "1bann";
        QTest::newRow("ASCII with the input method off")
            << romaji << "ほんLinuxです" << romaji << "ほ|ん|⇄|L|i|n|u|x|⇄|で|す"
            << "honnLinuxdesu";
        QTest::newRow("ASCII at the end: no switch back") << romaji << "ばんq" << romaji << "ば|ん|⇄|q"
                                                          << "bannq";
        QTest::newRow("%s first, from 英 数") << alnum << "%sは" << kana << "⇄|%|s|⇄|は"
                                              << "Shift+5, s, は";
        QTest::newRow("%s first, on the romaji page") << romaji << "%s:は" << romaji << "⇄|%|s|:|⇄|は"
                                                      << "%s:ha";
        QTest::newRow("ASCII alone stays on 英 数") << romaji << "Linux" << alnum << "L|i|n|u|x"
                                                    << "Shift+l, i, n, u, x";
        QTest::newRow("full-width letters alone go to 英 数") << romaji << "ＯＳ" << alnum << "Ｏ|Ｓ"
                                                              << "Shift+o, Shift+s";
    }

    void japaneseTexts()
    {
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, keyboard);
        QFETCH(QString, steps);
        QFETCH(QString, keys);
        const Walk walk = Walk::ofText(text, KeyboardKind(current));
        QCOMPARE(int(walk.keyboard()), keyboard);
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        for (const Step &step : walk.steps()) {
            if (step.kind == Step::Kind::Switch) {
                // It marks nothing, stands at the character typed next
                // and is no character's step.
                QVERIFY(!step.strokes.typeable());
                QVERIFY(walk.stepOf(step.first) != int(&step - walk.steps().data()));
                QCOMPARE(walk.answerOf(step).noKeyFor, QString());
                continue;
            }
            // Every character has keys.
            if (!step.finishes())
                QVERIFY2(step.strokes.typeable(), qPrintable(walk.textOf(step)));
        }
        // The first switch turns the input method off, the next on again.
        bool off = false;
        for (const Step &step : walk.steps()) {
            if (step.kind == Step::Kind::Switch) {
                off = !off;
                QCOMPARE(walk.switchesOff(step), off);
            }
        }
    }

    // A space is a step of its own that marks no key: typed with the
    // input method off beside ASCII, else with it on and nothing in the
    // composition (Space the full-width space, Shift+Space the narrow
    // one), the kana before it kept first.
    void spaces_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");
        const int kana = int(KeyboardKind::Kana);
        const int alnum = int(KeyboardKind::Alphanumeric);
        const int romaji = int(KeyboardKind::Romaji);
        QTest::newRow("between English words") << alnum << "Hello world" << alnum << "H|e|l|l|o|␣|w|o|r|l|d"
                                               << "Shift+h, e, l, l, o, Space, w, o, r, l, d";
        QTest::newRow("beside ASCII, typed with it")
            << romaji << "ほん Linux です" << romaji << "ほ|ん|⇄|␣|L|i|n|u|x|␣|⇄|で|す"
            << "honn Linux desu";
        QTest::newRow("after a format at the start") << romaji << "%s を" << romaji << "⇄|%|s|␣|⇄|を"
                                                     << "%s wo";
        QTest::newRow("after full-width punctuation") << romaji << "し、 ls を" << romaji
                                                      << "し|、|⇄|␣|l|s|␣|⇄|を"
                                                      << "si, ls wo";
        QTest::newRow("full-width between kana: Space") << romaji << "はい　いいえ" << romaji
                                                        << "は|い|{はい}|␣|い|い|え"
                                                        << "hai iie";
        QTest::newRow("narrow between kana: Shift+Space") << romaji << "はい いいえ" << romaji
                                                          << "は|い|{はい}|⇧␣|い|い|え"
                                                          << "hai iie";
        QTest::newRow("ん before a space is nn") << romaji << "ほん　や" << romaji << "ほ|ん|{ほん}|␣|や"
                                                 << "honn ya";
        QTest::newRow("two spaces, one kept") << romaji << "あ  い" << romaji << "あ|{あ}|⇧␣|⇧␣|い"
                                              << "a  i";
        QTest::newRow("on the kana page") << kana << "はい　いいえ" << kana << "は|い|{はい}|␣|い|い|え"
                                          << "は, い, Space, い, い, え";
        QTest::newRow("at the ends, dropped") << romaji << "  かな \u3000" << romaji << "か|な"
                                              << "kana";
    }

    void spaces()
    {
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, keyboard);
        QFETCH(QString, steps);
        QFETCH(QString, keys);
        const Walk walk = Walk::ofText(text, KeyboardKind(current));
        QCOMPARE(int(walk.keyboard()), keyboard);
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        bool off = false;
        for (std::size_t s = 0; s < walk.steps().size(); ++s) {
            const Step &step = walk.steps()[s];
            if (step.kind == Step::Kind::Switch)
                off = walk.switchesOff(step);
            if (step.kind != Step::Kind::Space)
                continue;
            // It marks no key (Shift alone for the narrow space with the
            // input method on), is its space's step and says its key.
            QVERIFY(!step.strokes.typeable());
            QCOMPARE(step.strokes.shift, !off && walk.keyboard() != KeyboardKind::Alphanumeric
                                             && walk.textOf(step) == u" ");
            QCOMPARE(walk.stepOf(step.first), int(s));
            QCOMPARE(walk.answerOf(step).noKeyFor, QString());
            QCOMPARE(walk.wordsOf(step), step.strokes.shift ? u"Hold Shift and press Space."_s : u"Press Space."_s);
            QCOMPARE(Walk::spaceHint(step), step.strokes.shift ? u"Shift+Space"_s : u"Space"_s);
            // With the input method on, nothing is composed before it:
            // Space would convert it.
            if (s > 0 && !off) {
                const Step &before = walk.steps()[s - 1];
                QVERIFY2(before.kind != Step::Kind::Type || walk.keyboard() == KeyboardKind::Alphanumeric,
                         qPrintable(walk.textOf(before)));
            }
        }
    }

    // On the kana page, full-width letters, digits and symbols: the key
    // that prints each typed as kana, then F9 for the run, which makes
    // what the keys print full-width; the kana before it kept first, as
    // F9 takes all of the composition. Those F9 makes another character
    // of have no key (tst_symbols types them all through Mozc and Anthy).
    void fullWidthOnTheKanaPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("said");
        QTest::newRow("letters, one run") << "ＯＳのテスト" << "Ｏ|Ｓ|F9:ＯＳ|の|テ|ス|ト"
                                          << "Shift+ら, Shift+と, の, て, す, と" << 0 << "Hold Shift and press ら.";
        QTest::newRow("after kana, kept") << "あ！い" << "あ|{あ}|！|F9:！|い" << "あ, Shift+ぬ, い"
                                          << 2 << "Hold Shift and press ぬ.";
        QTest::newRow("at the end") << "え？" << "え|{え}|？|F9:？" << "え, Shift+め" << 2 << "Hold Shift and press め.";
        QTest::newRow("brackets on the kana keys") << "［ちゅうい］" << "［|F9:［|ち|ゅ|う|い|{ちゅうい}|］|F9:］"
                                                   << "゜, ち, Shift+ゆ, う, い, む" << 0 << "Press ゜.";
        QTest::newRow("digits and a colon") << "１：２" << "１|：|２|F9:１：２" << "ぬ, け, ふ" << 0 << "Press ぬ.";
        QTest::newRow("F9 makes ” of the key: no key") << "あ＂" << "あ|＂" << "あ, ＂"
                                                       << 1 << "No key on this keyboard types “＂”.";
        QTest::newRow("the closing quotes by their keys") << "”あ’" << "”|F9:”|あ|{あ}|’|F9:’"
                                                          << "Shift+ふ, あ, Shift+や" << 0 << "Hold Shift and press ふ.";
    }

    void fullWidthOnTheKanaPage()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QString, keys);
        QFETCH(int, at);
        QFETCH(QString, said);
        const Walk walk = Walk::ofText(text, KeyboardKind::Kana);
        QCOMPARE(walk.keyboard(), KeyboardKind::Kana);
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        // The first full-width character's step, and the step after its run.
        QCOMPARE(walk.wordsOf(walk.steps()[std::size_t(at)]), said);
        for (const Step &step : walk.steps()) {
            if (step.kind != Step::Kind::FullWidth)
                continue;
            QVERIFY(!step.strokes.typeable());
            QCOMPARE(walk.finishNote(step), u"Then press F9 to make it %1, then Enter."_s.arg(walk.textOf(step)));
            QCOMPARE(walk.finishHint(step), u"F9 → "_s + walk.textOf(step));
            QCOMPARE(walk.stepOf(step.first + step.count - 1), int(&step - walk.steps().data()) - 1);
        }
    }

    // A key pressed twice in one step is said so.
    void twiceInWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("words");
        QTest::newRow("kko") << "がっこう" << 1 << "Press k twice, then o.";
        QTest::newRow("nn") << "ほん" << 1 << "Press n twice.";
        QTest::newRow("three keys") << "きゃ" << 0 << "Press k, y, a in turn.";
        QTest::newRow("no key") << "漢" << 0 << "No key on this keyboard types “漢”.";
    }

    void twiceInWords()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, words);
        const Walk walk = romajiWalk(text);
        QCOMPARE(walk.answerOf(walk.steps()[std::size_t(step)]).words(), words);
    }

    void saidWithItsPlace()
    {
        const Walk walk = Walk::ofText(u"ありがとうございます"_s, KeyboardKind::Kana);
        QCOMPARE(walk.said(5, walk.answerOf(walk.steps()[5]).words()), u"6 of 10: ご. Press こ, then ゛."_s);
    }

    void theTextIsKeptToItsCap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("cut");
        QTest::newRow("1,000 characters") << QString(1000, u'あ') << 1000 << false;
        QTest::newRow("1,001 characters") << QString(1001, u'あ') << 1000 << true;
        QTest::newRow("2 Mi characters") << QString(1 << 21, u'か') << 1000 << true;
        QTest::newRow("blanks before the text") << QString(5000, u' ') + u"かな"_s << 2 << false;
        QTest::newRow("cut after a space") << QString(999, u'あ') + u" あ"_s << 999 << true;
        QTest::newRow("blanks and controls only") << u" \t\n\u0007\u200B"_s << 0 << false;
    }

    void theTextIsKeptToItsCap()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(bool, cut);
        const Walk walk = romajiWalk(text);
        QCOMPARE(walk.size(), size);
        QCOMPARE(walk.isCut(), cut);
        QCOMPARE(walk.isEmpty(), size == 0);
    }
};

QTEST_GUILESS_MAIN(WalkTest)
#include "tst_walk.moc"
