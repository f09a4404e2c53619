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
#include <QRegularExpression>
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

// The steps' characters; a step that converts as "[phrase]", one that makes
// katakana as "<katakana>", one that keeps kana as typed as "{kana}", one
// that switches as ⇄, Space as ␣ and Shift+Space as ⇧␣.
QString stepTexts(const Walk &walk)
{
    QStringList texts;
    for (const Step &step : walk.steps()) {
        switch (step.kind) {
        case Step::Kind::Type:
            texts << walk.textOf(step);
            break;
        case Step::Kind::Space:
            texts << (step.strokes.shift ? u"⇧␣"_s : u"␣"_s);
            break;
        case Step::Kind::Switch:
            texts << u"⇄"_s;
            break;
        case Step::Kind::Convert:
            texts << u'[' + walk.readingOf(step.first)->word + u']';
            break;
        case Step::Kind::Katakana:
            texts << u'<' + walk.readingOf(step.first)->word + u'>';
            break;
        case Step::Kind::Keep:
            texts << u'{' + walk.textOf(step) + u'}';
            break;
        case Step::Kind::FullWidth:
            texts << u"F9:"_s + walk.textOf(step);
            break;
        }
    }
    return texts.join(u'|');
}

// The phrases of a walk as "[phrase]" and "<katakana>", the kana between
// them as they are.
QString phraseTexts(const Walk &walk)
{
    QString text;
    for (int i = 0; i < walk.size();) {
        if (const Reading *r = walk.readingOf(i)) {
            text += (r->katakana ? u'<' + r->word + u'>' : u'[' + r->word + u']');
            i = r->first + r->count;
        } else {
            text += walk.characters()[i++];
        }
    }
    return text;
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
        QTest::newRow("katakana apart from the suffix after it: フィールド値")
            << "パッケージフィールド値の抽出" << "ぱっけーじふぃーるどちのちゅうしゅつ" << "値 抽出";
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
        for (const Reading &r : walk.readings()) {
            // The reading's own characters are kana the keyboard types.
            for (int i = r.first; i < r.first + r.count; ++i)
                QVERIFY2(strokesFor(KeyboardKind::Kana, walk.characters()[i]).typeable(),
                         qPrintable(walk.characters()[i]));
        }
        const QStringList characters = typedCharacters(text, Walk::maxCharacters);
        const auto found = m_system.read(characters);
        QVERIFY(found.has_value());
        QStringList read;
        for (const WordReading &word : *found)
            read << characters.mid(word.first, word.count).join(QString());
        QCOMPARE(read.join(u' '), words);
    }

    // Each phrase is walked on its own and then converted: its last ん is
    // nn though a consonant follows, and the convert step marks nothing.
    void walks_data()
    {
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("keys");

        QTest::newRow("今日は on the romaji keyboard") << int(KeyboardKind::Romaji) << "今日は"
                                                       << "きょ|う|は|[今日は]"
                                                       << "kyouha";
        QTest::newRow("ん before a consonant within a phrase, nn at its end") << int(KeyboardKind::Romaji) << "本を読ん"
                                                                              << "ほ|ん|を|[本を]|よ|ん|[読ん]"
                                                                              << "honwoyonn";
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
            if (step.finishes()) {
                QVERIFY(!step.strokes.typeable());
                QVERIFY(!step.strokes.shift);
                // It follows the reading's last step and stands for none of
                // its characters.
                QCOMPARE(walk.stepOf(step.first + step.count - 1), int(s) - 1);
            }
        }
    }

    // The phrases Space converts, cut by the dictionary's parts of speech:
    // a word that stands alone with what leans on it. Each row names the
    // parts of speech the dictionary gives that make the cut.
    void phrases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phrases");

        QTest::newRow("verb, then the auxiliary た") << "本を読んだ"
                                                     << "[本を][読んだ]";
        QTest::newRow("verb, then the conjunctive particle て") << "待ってください"
                                                                << "[待ってください]";
        QTest::newRow("a compound verb") << "箱から取り出した"
                                         << "[箱から][取り出した]";
        QTest::newRow("a noun of action, する, its suffix れる, ます, た") << "設定が変更されました"
                                                                           << "[設定が][変更されました]";
        QTest::newRow("て, then the verb いる that does not stand alone") << "順番で並んでいます"
                                                                          << "[順番で][並んでいます]";
        QTest::newRow("a noun's suffix") << "範囲外です" << "[範囲外です]";
        QTest::newRow("katakana apart from the kanji after it")
            << "アーカイブ内のファイル" << "<アーカイブ>[内の]<ファイル>";
        QTest::newRow("a prefix before its noun") << "お茶を飲む"
                                                  << "[お茶を][飲む]";
        QTest::newRow("the nouns of a compound apart") << "標準入力から" << "[標準][入力から]";
        QTest::newRow("katakana nouns of a compound together")
            << "タイムスタンプ" << "<タイムスタンプ>";
        QTest::newRow("a noun that does not stand alone starts a phrase") << "空白を加えることを提案します"
                                                                          << "[空白を][加える]ことを[提案します]";
        QTest::newRow("an adjective's stem and な") << "静かな部屋"
                                                    << "[静かな][部屋]";
        QTest::newRow("katakana, made katakana, its particle typed") << "タイムスタンプが許可された"
                                                                     << "<タイムスタンプ>が[許可された]";
        QTest::newRow("katakana without kanji") << "フォーマットのエラー"
                                                << "<フォーマット>の<エラー>";
        QTest::newRow("kana before a phrase stay out of it") << "これにより変更します"
                                                             << "これにより[変更します]";
        QTest::newRow("a symbol ends the phrase") << "実行します。終了"
                                                  << "[実行します]。[終了]";
        QTest::newRow("a kanji without a reading ends the phrase") << "𠮷野家で食べた"
                                                                   << "𠮷[野家で][食べた]";
        QTest::newRow("no kanji, no katakana") << "ひらがなだけ"
                                               << "ひらがなだけ";
    }

    void phrases()
    {
        QFETCH(QString, text);
        QFETCH(QString, phrases);
        const Walk walk = Walk::ofText(text, KeyboardKind::Romaji, &m_system);
        QCOMPARE(phraseTexts(walk), phrases);
    }

    // Nothing but the phrase is in the composition when it is converted:
    // the kana typed before it are kept first, and so are those at the
    // end; katakana is made katakana, never left in hiragana.
    void finishes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");

        QTest::newRow("kana kept before a phrase") << "これにより変更"
                                                   << "こ|れ|に|よ|り|{これにより}|へ|ん|こ|う|[変更]";
        QTest::newRow("a particle after katakana kept before a phrase")
            << "エラーが発生"
            << "エ|ラ|ー|<エラー>|が|{が}|は|っせ|い|[発生]";
        QTest::newRow("nothing to keep right after a conversion") << "本を読む"
                                                                  << "ほ|ん|を|[本を]|よ|む|[読む]";
        QTest::newRow("kana at the end kept") << "実行します。"
                                              << "じ|っこ|う|し|ま|す|[実行します]|。|{。}";
        QTest::newRow("no key types it: nothing to keep") << "変更𠮷"
                                                          << "へ|ん|こ|う|[変更]|𠮷";
        // Space converts the composition: before a space typed with the
        // input method on, nothing is left in it.
        QTest::newRow("a space after a phrase: nothing to keep") << "変更 する"
                                                                 << "へ|ん|こ|う|[変更]|⇧␣|す|る|{する}";
        QTest::newRow("kana kept before a full-width space") << "これは　変更"
                                                             << "こ|れ|は|{これは}|␣|へ|ん|こ|う|[変更]";
        QTest::newRow("a space beside ASCII is typed with it") << "%s を変更"
                                                               << "⇄|%|s|␣|⇄|を|{を}|へ|ん|こ|う|[変更]";
    }

    void finishes()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        const Walk walk = Walk::ofText(text, KeyboardKind::Romaji, &m_system);
        QCOMPARE(stepTexts(walk), steps);
        // What each says, and the key it names beside the row.
        for (const Step &step : walk.steps()) {
            if (!step.finishes())
                continue;
            QVERIFY(!step.strokes.typeable());
            const QString hint = walk.finishHint(step);
            switch (step.kind) {
            case Step::Kind::Type:
            case Step::Kind::Switch:
            case Step::Kind::Space:
                QFAIL("not a step that finishes");
            case Step::Kind::Convert:
                QVERIFY(hint.startsWith(u"Space → "));
                break;
            case Step::Kind::Katakana:
                QCOMPARE(walk.finishNote(step), u"Then press F7 to make it %1, then Enter."_s.arg(walk.textOf(step)));
                QVERIFY(hint.startsWith(u"F7 → "));
                break;
            case Step::Kind::Keep:
                QCOMPARE(walk.finishNote(step), u"Press Enter to keep %1 as typed."_s.arg(walk.textOf(step)));
                QVERIFY(hint.startsWith(u"Enter → "));
                break;
            case Step::Kind::FullWidth:
                QFAIL("no full-width step on the romaji keyboard");
            }
        }
    }

    void convertWords()
    {
        const Walk walk = Walk::ofText(u"今日は"_s, KeyboardKind::Romaji, &m_system);
        QCOMPARE(walk.readings().size(), std::size_t(1));
        const Reading &reading = walk.readings().front();
        QCOMPARE(walk.readingHint(reading), u"今日は → きょうは"_s);
        const Step &converts = walk.steps().back();
        QCOMPARE(converts.kind, Step::Kind::Convert);
        QCOMPARE(walk.finishNote(converts), u"Then press Space until 今日は is chosen, then Enter."_s);
        QCOMPARE(walk.finishHint(converts), u"Space → 今日は"_s);
        QCOMPARE(walk.readingNote(reading, u"Press k."_s), u"今日は is typed as きょうは. Press k."_s);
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
        // Katakana alone first: typed as written, no kanji unread, and
        // nothing logged of them.
        QTest::failOnWarning(QRegularExpression(u"Kanji"_s));
        const Walk katakana = Walk::ofText(u"エラー"_s, KeyboardKind::Romaji, &readings);
        QVERIFY(!katakana.isUnread());
        QCOMPARE(katakana.keyNamesOfText(), u"era-"_s);
        // The first kanji log why, once.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Kanji are not read: ."_s));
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
