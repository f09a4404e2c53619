// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Kanji by their readings, without a window: sentences read by the real
// MeCab and the system's IPA dictionary (on Windows the DLL and the
// dictionary beside the suite, as beside the program) against readings
// checked by hand, the walk of a reading and the step that converts it, and
// dictionaries that are missing, cut or of the wrong encoding, each made
// here in a folder of its own.

#include "Readings.h"
#include "Typing.h"
#include "Walk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What Readings reads with when given no folder, copied for the faults.
QString systemDictionary()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + u"/ipadic"_s;
#else
    return u"/var/lib/mecab/dic/debian"_s;
#endif
}
constexpr const char *eucDictionary = "/var/lib/mecab/dic/ipadic";
const QStringList dictionaryFiles{u"sys.dic"_s, u"matrix.bin"_s, u"char.bin"_s, u"unk.dic"_s, u"dicrc"_s};

// Katakana as hiragana, as the reading field is compared.
QString hiragana(QString text)
{
    for (QChar &c : text) {
        if (c >= u'ァ' && c <= u'ヶ')
            c = QChar(c.unicode() - 0x60);
    }
    return text;
}

// The steps' characters, a step that converts as "[word]".
QString stepTexts(const Walk &walk)
{
    QStringList texts;
    for (const Step &step : walk.steps()) {
        if (step.converts)
            texts << u'[' + walk.readingOf(step.first)->word + u']';
        else
            texts << (step.switches ? u"⇄"_s : walk.textOf(step));
    }
    return texts.join(u'|');
}

// A copy of the system's dictionary, each file cut to the given share of
// its bytes (1: whole), or left out where the share is 0.
bool copyDictionary(const QString &folder, const QHash<QString, double> &shares = {})
{
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &name : dictionaryFiles) {
        const double share = shares.value(name, 1.0);
        if (share <= 0)
            continue;
        QFile from(systemDictionary() + u'/' + name);
        QFile to(folder + u'/' + name);
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bytes = from.readAll();
        if (to.write(bytes.left(qsizetype(double(bytes.size()) * share))) < 0)
            return false;
    }
    return true;
}

} // namespace

class ReadingsTest : public QObject
{
    Q_OBJECT

    Readings m_system;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(systemDictionary() + u"/sys.dic"_s), "mecab-ipadic-utf8 is not installed");
        QVERIFY2(m_system.read({u"今"_s}).has_value(), qPrintable(m_system.error()));
    }

    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("words");

        QTest::newRow("a sentence") << "今日は良い天気ですね" << "きょうはよいてんきですね" << "今日 良い 天気";
        QTest::newRow("katakana stays") << "日本語のキーボード" << "にほんごのきーぼーど" << "日本語";
        QTest::newRow("へ as typed") << "東京へ行く" << "とうきょうへいく" << "東京 行く";
        QTest::newRow("one word") << "漢字" << "かんじ" << "漢字";
        QTest::newRow("一人, which the dictionary reads いちにん") << "一人" << "ひとり" << "一人";
        QTest::newRow("二人") << "二人で" << "ふたりで" << "二人";
        QTest::newRow("一人一人") << "一人一人" << "ひとりひとり" << "一人 一人";
        QTest::newRow("十一人 is one number, not ひとり") << "十一人" << "じゅういちにん" << "十一人";
        QTest::newRow("々") << "人々" << "ひとびと" << "人々";
        QTest::newRow("emoji and letters around") << "😀漢字abc" << "😀かんじabc" << "漢字";
        QTest::newRow("a kanji without a reading stays") << "𠮷は" << "𠮷は" << "";
        QTest::newRow("a mark cut from its kanji stays") << "漢\u20DD字" << "漢\u20DDじ" << "字";
        QTest::newRow("no kanji") << "ひらがなとカタカナ" << "ひらがなとかたかな" << "";

        // From real prose, each with the reading Mozc turns back into the
        // word. A number and its counter, a prefix and its noun, a noun and
        // its suffix are one word: the dictionary cuts them, and their
        // pieces alone (いち, ど) convert to other kanji first.
        QTest::newRow("一度, not いち + ど") << "一度だけ処理します。" << "いちどだけしょりします。" << "一度 処理";
        QTest::newRow("a prefix: 小括弧") << "小括弧は使用できません" << "しょうかっこはしようできません"
                                        << "小括弧 使用";
        QTest::newRow("a prefix: 各設定") << "各設定ファイル" << "かくせっていふぁいる" << "各設定";
        QTest::newRow("a suffix: 作成時") << "アーカイブ作成時に" << "あーかいぶさくせいじに" << "作成時";
        QTest::newRow("a suffix: 列数") << "無効な列数です" << "むこうなれつすうです" << "無効 列数";
        QTest::newRow("a suffix after katakana: フィールド値")
            << "パッケージフィールド値の抽出" << "ぱっけーじふぃーるどちのちゅうしゅつ" << "フィールド値 抽出";
        // 行 as a noun has two entries, ぎょう and くだり, whose costs in the
        // dictionary differ by 17: くだり came first and converts to 下り.
        QTest::newRow("行 is ぎょう") << "行の先頭文字が誤っています" << "ぎょうのせんとうもじがあやまっています"
                                   << "行 先頭 文字 誤っ";
        QTest::newRow("行数") << "無効な行数です" << "むこうなぎょうすうです" << "無効 行数";
        // The dictionary's path takes 行 for the place suffix ゆき (as in
        // 東京行き), which after a word that is no place is the noun.
        QTest::newRow("行 after a noun") << "開始行番号" << "かいしぎょうばんごう" << "開始 行 番号";
        QTest::newRow("行き after a place") << "東京行きの電車" << "とうきょういきのでんしゃ" << "東京行き 電車";
        // The dictionary has no entry for 置 alone: it is left unread, and
        // the prefix before it is read by itself.
        QTest::newRow("前置: 置 is not guessed") << "前置インクリメント" << "ぜん置いんくりめんと" << "前";
    }

    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QFETCH(QString, words);

        const Walk walk = Walk::ofText(text, KeyboardKind::Kana, &m_system);
        QVERIFY(!walk.isUnread());
        QCOMPARE(hiragana(walk.characters().join(QString())), reading);
        QStringList read;
        for (const Reading &r : walk.readings()) {
            read << r.word;
            // The reading's own characters are kana the keyboard types.
            for (int i = r.first; i < r.first + r.count; ++i)
                QVERIFY2(strokesFor(KeyboardKind::Kana, walk.characters()[i]).typeable(),
                         qPrintable(walk.characters()[i]));
        }
        QCOMPARE(read.join(u' '), words);
    }

    // Each reading is walked on its own and then converted: its last ん is
    // nn though a consonant follows, and the convert step marks nothing.
    void walks_data()
    {
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");

        QTest::newRow("今日は on the romaji keyboard")
            << int(KeyboardKind::Romaji) << "今日は" << "きょ|う|[今日]|は" << "kyouha";
        QTest::newRow("ん before a consonant, at a reading's end")
            << int(KeyboardKind::Romaji) << "本を読んだ" << "ほ|ん|[本]|を|よ|ん|[読ん]|だ" << "honnwoyonnda";
        QTest::newRow("っ within a reading") << int(KeyboardKind::Romaji) << "学校" << "が|っこ|う|[学校]" << "gakkou";
        QTest::newRow("on the kana keyboard")
            << int(KeyboardKind::Kana) << "漢字" << "か|ん|じ|[漢字]" << "か, ん, し ゛";
        QTest::newRow("ASCII before kanji, with the input method off")
            << int(KeyboardKind::Kana) << "a漢字" << "⇄|a|⇄|か|ん|じ|[漢字]" << "a, か, ん, し ゛";
    }

    void walks()
    {
        QFETCH(int, keyboard);
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QString, keys);

        const Walk walk = Walk::ofText(text, KeyboardKind(keyboard), &m_system);
        QCOMPARE(walk.keyboard(), KeyboardKind(keyboard));
        QCOMPARE(stepTexts(walk), steps);
        QCOMPARE(walk.keyNamesOfText(), keys);
        for (std::size_t s = 0; s < walk.steps().size(); ++s) {
            const Step &step = walk.steps()[s];
            if (step.converts) {
                QVERIFY(!step.strokes.typeable());
                QVERIFY(!step.strokes.shift);
                // It follows the reading's last step and stands for none of
                // its characters.
                QCOMPARE(walk.stepOf(step.first + step.count - 1), int(s) - 1);
            }
        }
    }

    void convertWords()
    {
        const Walk walk = Walk::ofText(u"今日は"_s, KeyboardKind::Romaji, &m_system);
        QCOMPARE(walk.readings().size(), std::size_t(1));
        const Reading &reading = walk.readings().front();
        QCOMPARE(walk.readingHint(reading), u"今日 → きょう"_s);
        QCOMPARE(Walk::convertNote(reading.word), u"Then press Space to convert it to 今日."_s);
        QCOMPARE(walk.readingNote(reading, u"Press k."_s), u"今日 is typed as きょう. Press k."_s);
        QCOMPARE(walk.copied(), u"kyouha"_s);
    }

    // Long and mixed texts come back at once and whole: every reading
    // within the text, in order, of kana alone.
    void longAndMixedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QString kanji;
        for (char32_t c = 0x4E00; kanji.size() < 1000; c += 7)
            kanji += QChar(char16_t(c));
        QTest::newRow("1,000 kanji") << kanji;
        QString mixed;
        const QString parts[] = {u"漢字"_s, u"😀"_s, u"abc"_s, u"👍🏽"_s, u"東京"_s, u"e\u0301"_s, u"𠮷"_s, u"々"_s};
        for (int i = 0; mixed.size() < 1500; ++i)
            mixed += parts[i % std::size(parts)];
        QTest::newRow("kanji, emoji and ASCII") << mixed;
        QTest::newRow("the same kanji 1,000 times") << QString(1000, u'字');
    }

    void longAndMixedTexts()
    {
        QFETCH(QString, text);
        const Walk walk = Walk::ofText(text, KeyboardKind::Romaji, &m_system);
        QVERIFY(!walk.isUnread());
        QVERIFY(!walk.readings().empty());
        int end = 0;
        for (const Reading &r : walk.readings()) {
            QVERIFY(r.first >= end);
            QVERIFY(r.count > 0);
            end = r.first + r.count;
            QVERIFY(end <= walk.size());
            for (int i = r.first; i < end; ++i)
                QVERIFY(!keyForm(walk.characters()[i]).isEmpty() && !Readings::hasKanji(walk.characters()[i]));
        }
    }

    // A dictionary at fault reads nothing, says why, and is not tried again;
    // the walk keeps the kanji and says so.
    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty folder") << "empty";
        QTest::newRow("cut sys.dic") << "cut sys.dic";
        QTest::newRow("sys.dic of no bytes") << "empty sys.dic";
        QTest::newRow("cut matrix.bin") << "cut matrix.bin";
        QTest::newRow("no dicrc") << "no dicrc";
        QTest::newRow("EUC-JP") << "EUC-JP";
    }

    void faults()
    {
        QFETCH(QString, fault);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QString folder = scratch.filePath(u"a dictionary"_s);
        if (fault == u"missing")
            folder = scratch.filePath(u"nothing here"_s);
        else if (fault == u"empty")
            QVERIFY(QDir().mkpath(folder));
        else if (fault == u"cut sys.dic")
            QVERIFY(copyDictionary(folder, {{u"sys.dic"_s, 0.5}}));
        else if (fault == u"empty sys.dic")
            QVERIFY(copyDictionary(folder, {{u"sys.dic"_s, 1e-12}}));
        else if (fault == u"cut matrix.bin")
            QVERIFY(copyDictionary(folder, {{u"matrix.bin"_s, 0.9}}));
        else if (fault == u"no dicrc")
            QVERIFY(copyDictionary(folder, {{u"dicrc"_s, 0}}));
        else if (fault == u"EUC-JP") {
            if (!QFile::exists(QString::fromLatin1(eucDictionary) + u"/sys.dic"_s))
                QSKIP("mecab-ipadic is not installed");
            folder = QString::fromLatin1(eucDictionary);
        }

        Readings readings(folder);
        QVERIFY(!readings.read({u"今"_s, u"日"_s}).has_value());
        QVERIFY(!readings.error().isEmpty());
        QVERIFY(!readings.read({u"漢"_s}).has_value());

        const Walk walk = Walk::ofText(u"今日は😀a"_s, KeyboardKind::Romaji, &readings);
        QVERIFY(walk.isUnread());
        QVERIFY(walk.readings().empty());
        QCOMPARE(walk.characters().join(u'|'), u"今|日|は|😀|a"_s);
        QVERIFY(!walk.steps().front().strokes.typeable());
        // A text without kanji never asks.
        QVERIFY(!Walk::ofText(u"きょう"_s, KeyboardKind::Romaji, &readings).isUnread());
    }

    // The same dictionary through a folder named by the caller, spaces,
    // kanji and all, reads as the system's does.
    void aFolderOfItsOwn()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString folder = scratch.filePath(u"辞書 a dictionary; -d elsewhere"_s);
#ifdef Q_OS_WIN
        // A link there is a shortcut, which MeCab does not follow.
        QVERIFY(copyDictionary(folder));
#else
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : dictionaryFiles)
            QVERIFY(QFile::link(systemDictionary() + u'/' + name, folder + u'/' + name));
#endif
        Readings readings(folder);
        const auto words = readings.read({u"今"_s, u"日"_s});
        QVERIFY2(words.has_value(), qPrintable(readings.error()));
        QCOMPARE(words->size(), std::size_t(1));
        QCOMPARE(words->front().reading, u"きょう"_s);
    }

    void kanji_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("kanji");
        QTest::newRow("漢") << "漢" << true;
        QTest::newRow("々") << "々" << true;
        QTest::newRow("〆") << "〆" << true;
        QTest::newRow("𠮷, beyond the BMP") << "𠮷" << true;
        QTest::newRow("か") << "か" << false;
        QTest::newRow("ヶ") << "ヶ" << false;
        QTest::newRow("、") << "、" << false;
        QTest::newRow("emoji") << "😀" << false;
    }

    void kanji()
    {
        QFETCH(QString, character);
        QFETCH(bool, kanji);
        QCOMPARE(Readings::hasKanji(character), kanji);
    }
};

QTEST_GUILESS_MAIN(ReadingsTest)
#include "tst_readings.moc"
