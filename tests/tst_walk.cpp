// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// A text walked key by key, without a window: where each step starts and
// ends, the keys of each, and the keys of the whole text, on the three
// keyboards. The romaji rows are words as a learner types them and as the
// input methods take them; the input methods' own tables check the same
// answers in tst_engines.

#include "Walk.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The steps' characters, "が|っこ|う".
QString stepTexts(const Walk &walk)
{
    QStringList texts;
    for (const Step &step : walk.steps())
        texts << walk.textOf(step);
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
    void romaji_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");

        QTest::newRow("youon, one syllable") << "きょう" << "きょ|う" << "kyou";
        QTest::newRow("じゃ in two keys") << "じゃま" << "じゃ|ま" << "jama";
        QTest::newRow("し, ち, つ, ふ, じ as the groups spell them") << "しちつふじ" << "し|ち|つ|ふ|じ" << "sitituhuzi";
        QTest::newRow("っ doubles the consonant") << "がっこう" << "が|っこ|う" << "gakkou";
        QTest::newRow("っ before ち") << "ちょっと" << "ちょ|っと" << "tyotto";
        QTest::newRow("っ alone before a syllable of three") << "まっちゃ" << "ま|っ|ちゃ" << "mattya";
        QTest::newRow("っ before a vowel") << "っあ" << "っ|あ" << "xtua";
        QTest::newRow("っ before な") << "っな" << "っ|な" << "xtuna";
        QTest::newRow("っ at the end") << "あっ" << "あ|っ" << "axtu";
        QTest::newRow("っ before ん") << "っん" << "っ|ん" << "xtunn";
        QTest::newRow("ん before a consonant") << "さんぽ" << "さ|ん|ぽ" << "sanpo";
        QTest::newRow("ん before w") << "でんわ" << "で|ん|わ" << "denwa";
        QTest::newRow("ん before y") << "きんゆう" << "き|ん|ゆ|う" << "kinnyuu";
        QTest::newRow("ん before n") << "こんにちは" << "こ|ん|に|ち|は" << "konnnitiha";
        QTest::newRow("ん before にゅ") << "しんにゅう" << "し|ん|にゅ|う" << "sinnnyuu";
        QTest::newRow("ん before a vowel") << "きんえん" << "き|ん|え|ん" << "kinnenn";
        QTest::newRow("ん at the end") << "ほん" << "ほ|ん" << "honn";
        QTest::newRow("ん before punctuation") << "ほん。" << "ほ|ん|。" << "honn.";
        QTest::newRow("ふぁ") << "ふぁいる" << "ふぁ|い|る" << "fairu";
        QTest::newRow("katakana and ー") << "コーヒー" << "コ|ー|ヒ|ー" << "ko-hi-";
        QTest::newRow("ゔぁ") << "ゔぁいおりん" << "ゔぁ|い|お|り|ん" << "vaiorinn";
        QTest::newRow("てぃ") << "ぱーてぃー" << "ぱ|ー|てぃ|ー" << "pa-thi-";
        QTest::newRow("うぃ, ちぇ") << "うぃちぇ" << "うぃ|ちぇ" << "witye";
        QTest::newRow("っ before ふぁ, three keys") << "っふぁ" << "っふぁ" << "ffa";
        QTest::newRow("っ before きゃ, four keys") << "っきゃ" << "っ|きゃ" << "kkya";
        QTest::newRow("punctuation") << "「あ、い。う・え」" << "「|あ|、|い|。|う|・|え|」" << "[a,i.u/e]";
        QTest::newRow("small kana alone") << "ぁゃ" << "ぁ|ゃ" << "xaxya";
        QTest::newRow("ゎ, ゐ, ゑ") << "ゎゐゑ" << "ゎ|ゐ|ゑ" << "xwawyiwye";
        QTest::newRow("half-width katakana") << "ｷｬｯﾄ" << "ｷｬ|ｯﾄ" << "kyatto";
        QTest::newRow("kanji in the middle") << "かん字です" << "か|ん|字|で|す" << "kann字desu";
        QTest::newRow("a long word") << "ありがとうございます" << "あ|り|が|と|う|ご|ざ|い|ま|す"
                                    << "arigatougozaimasu";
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
