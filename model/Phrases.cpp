// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Phrases.h"

#include "Spelling.h"

#include <algorithm>

namespace {

// The kana a word is typed as: its reading where it has kanji, else its own
// kana; empty where no key types it (a symbol, a letter, a kanji the
// dictionary cannot read).
QString typedAs(const Morpheme &m)
{
    if (!m.reading.isEmpty())
        return m.reading;
    return isKanaWord(m.surface) ? hiragana(m.surface) : QString();
}

bool isPart(const Morpheme &m, const char16_t *partOfSpeech, const char16_t *subdivision = nullptr)
{
    return m.feature(0) == partOfSpeech && (!subdivision || m.feature(1) == subdivision);
}

// Whether a word leans on the word before it, in one phrase with it. The
// nouns of a compound are phrases of their own: the input methods cut a long
// reading into segments, and Space goes through the candidates of the first
// alone (標準入力 comes back more often cut).
bool leansOn(const Morpheme &before, const Morpheme &m)
{
    // Katakana and kanji apart, but for the particles and auxiliaries after
    // katakana: the katakana is made katakana, the kanji converted.
    if (isKatakanaWord(before.surface) != isKatakanaWord(m.surface) && !isPart(m, u"助詞") && !isPart(m, u"助動詞"))
        return false;
    // A prefix leans on what follows it.
    if (isPart(before, u"接頭詞"))
        return true;
    // Particles and auxiliaries: 読ん|だ, 関数|は, 待っ|て.
    if (isPart(m, u"助詞") || isPart(m, u"助動詞"))
        return true;
    // Verbs and adjectives that do not stand alone (並んで|い|ます, 読み|
    // 込む as a helper), and their suffixes (許可さ|れ|た).
    if ((isPart(m, u"動詞") || isPart(m, u"形容詞")) && (m.feature(1) == u"非自立" || m.feature(1) == u"接尾"))
        return true;
    // Katakana nouns of one compound, made katakana at once: タイム|スタンプ.
    if (isPart(before, u"名詞") && isPart(m, u"名詞") && isKatakanaWord(before.surface) && isKatakanaWord(m.surface))
        return true;
    // A noun's suffix: 範囲|外, 算術|式, 二|人.
    if (isPart(m, u"名詞", u"接尾"))
        return true;
    // する and できる after a noun of action: 実行|し|ます.
    return isPart(before, u"名詞", u"サ変接続") && isPart(m, u"動詞", u"自立")
        && (m.feature(6) == u"する" || m.feature(6) == u"できる");
}

} // namespace

std::vector<Phrase> phrasesOf(const std::vector<Morpheme> &morphemes, const QStringList &characters)
{
    std::vector<Phrase> phrases;
    const auto hasKanji = [&characters](int first, int count) {
        return std::any_of(characters.begin() + first, characters.begin() + first + count,
            [](const QString &c) { return Readings::hasKanji(c); });
    };
    // Each run of words of one phrase, from begin to end in morphemes.
    const auto close = [&](std::size_t begin, std::size_t end) {
        if (begin == end)
            return;
        const Morpheme &head = morphemes[begin];
        const Morpheme &last = morphemes[end - 1];
        const int first = head.first;
        const int count = last.first + last.count - first;
        if (hasKanji(first, count)) {
            QString reading;
            for (std::size_t i = begin; i < end; ++i)
                reading += typedAs(morphemes[i]);
            phrases.push_back({first, count, reading, Phrase::Kind::Kanji});
            return;
        }
        // Katakana, as far as it goes: タイムスタンプ|が.
        std::size_t katakana = begin;
        while (katakana < end && isKatakanaWord(morphemes[katakana].surface))
            ++katakana;
        if (katakana == begin)
            return;
        const Morpheme &tail = morphemes[katakana - 1];
        const int length = tail.first + tail.count - first;
        phrases.push_back({first, length, characters.mid(first, length).join(QString()), Phrase::Kind::Katakana});
    };
    std::size_t begin = 0;
    for (std::size_t i = 0; i < morphemes.size(); ++i) {
        const Morpheme &m = morphemes[i];
        if (typedAs(m).isEmpty()) {
            // Nothing types it: it stands alone, between phrases.
            close(begin, i);
            begin = i + 1;
            continue;
        }
        const Morpheme *before = i > begin ? &morphemes[i - 1] : nullptr;
        if (!before || before->first + before->count != m.first || !leansOn(*before, m)) {
            close(begin, i);
            begin = i;
        }
    }
    close(begin, morphemes.size());
    return phrases;
}
