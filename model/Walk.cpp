// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Walk.h"

#include "Readings.h"
#include "Spelling.h"
#include "Typing.h"

#include <algorithm>

namespace {

constexpr QChar smallTsu = u'っ';
constexpr QChar syllabicN = u'ん';
constexpr QStringView vowels = u"aiueo";

bool isLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// A consonant that a doubled letter makes into っ: every one but n, and
// x and l, which spell small kana themselves.
bool doubles(QChar c)
{
    return isLetter(c) && !vowels.contains(c) && c != u'n' && c != u'x' && c != u'l';
}

struct Syllable
{
    int count = 0;
    QString letters;
};

// The longest syllable starting at a character and ending by end; a
// character that is no syllable stands alone with no letters.
Syllable syllableAt(const QStringList &forms, int at, int end)
{
    for (int count = romaji::longestSyllable; count > 1; --count) {
        if (at + count > end)
            continue;
        QString kana;
        for (int i = at; i < at + count; ++i)
            kana += forms[i];
        if (QString letters = romaji::syllableKeys(kana); !letters.isEmpty())
            return {count, letters};
    }
    return {1, at < end ? romaji::syllableKeys(forms[at]) : QString()};
}

} // namespace

Walk::Walk(KeyboardKind keyboard, QStringList characters, bool cut, std::vector<Reading> readings)
    : m_keyboard(keyboard)
    , m_characters(std::move(characters))
    , m_cut(cut)
    , m_readings(std::move(readings))
{
    QStringList forms;
    if (m_keyboard == KeyboardKind::Romaji) {
        forms.reserve(m_characters.size());
        for (const QString &c : std::as_const(m_characters))
            forms << keyForm(c);
    }
    const auto walkPart = [&](int begin, int end) {
        if (m_keyboard == KeyboardKind::Romaji) {
            walkRomaji(forms, begin, end);
            return;
        }
        for (int i = begin; i < end; ++i)
            m_steps.push_back({i, 1, strokesFor(m_keyboard, m_characters[i]), {}});
    };
    m_steps.reserve(std::size_t(m_characters.size()));
    // A reading is typed on its own and then converted: nothing before or
    // after it joins its syllables, and its ん ends as nn.
    int at = 0;
    for (const Reading &reading : m_readings) {
        walkPart(at, reading.first);
        walkPart(reading.first, reading.first + reading.count);
        m_steps.push_back({reading.first, reading.count, {}, {}, true});
        at = reading.first + reading.count;
    }
    walkPart(at, size());
    m_stepOf.resize(std::size_t(size()));
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        if (m_steps[s].converts)
            continue;
        for (int i = 0; i < m_steps[s].count; ++i)
            m_stepOf[std::size_t(m_steps[s].first + i)] = int(s);
    }
}

void Walk::walkRomaji(const QStringList &forms, int begin, int end)
{
    const auto add = [this](int first, int count, const QString &letters) {
        m_steps.push_back({first, count, lettersTyped(letters), letters});
    };
    for (int i = begin; i < end;) {
        const QString &c = forms[i];
        if (c == smallTsu) {
            // Doubled with the consonant that follows it; alone where that
            // would make a step of four keys.
            const Syllable next = syllableAt(forms, i + 1, end);
            if (!next.letters.isEmpty() && doubles(next.letters.front())) {
                if (1 + next.letters.size() <= maxPresses) {
                    add(i, 1 + next.count, next.letters.front() + next.letters);
                    i += 1 + next.count;
                } else {
                    add(i, 1, next.letters.left(1));
                    ++i;
                }
            } else {
                add(i, 1, romaji::spelling(c));
                ++i;
            }
        } else if (c == syllabicN) {
            // A lone n takes the vowel or y after it, or stays pending at
            // the end: n n unless a consonant follows.
            const Syllable next = syllableAt(forms, i + 1, end);
            const bool alone = !next.letters.isEmpty() && isLetter(next.letters.front())
                && !vowels.contains(next.letters.front()) && next.letters.front() != u'n'
                && next.letters.front() != u'y';
            add(i, 1, alone ? QStringLiteral("n") : QStringLiteral("nn"));
            ++i;
        } else {
            const Syllable here = syllableAt(forms, i, end);
            add(i, here.count, here.letters);
            i += here.count;
        }
    }
}

Walk Walk::ofText(QStringView text, std::optional<KeyboardKind> current, Readings *readings)
{
    QStringList characters = typedCharacters(text, maxCharacters + 1);
    const bool cut = characters.size() > maxCharacters;
    if (cut)
        characters.resize(maxCharacters);
    if (characters.isEmpty())
        return {};
    const bool kanji = readings && std::any_of(characters.cbegin(), characters.cend(),
                                               [](const QString &c) { return Readings::hasKanji(c); });
    if (kanji) {
        // Each word read is replaced by the kana of its reading.
        if (const auto words = readings->read(characters)) {
            QStringList spelt;
            std::vector<Reading> read;
            int at = 0;
            for (const WordReading &word : *words) {
                spelt += characters.mid(at, word.first - at);
                read.push_back({int(spelt.size()), int(word.reading.size()),
                                characters.mid(word.first, word.count).join(QString())});
                for (const QChar c : word.reading)
                    spelt << QString(c);
                at = word.first + word.count;
            }
            spelt += characters.mid(at);
            // The alphanumeric keyboard types no reading: a text it takes
            // keeps its kanji.
            const KeyboardKind keyboard = keyboardFor(spelt.front(), current);
            if (keyboard != KeyboardKind::Alphanumeric)
                return Walk(keyboard, std::move(spelt), cut, std::move(read));
        } else {
            const KeyboardKind keyboard = keyboardFor(characters.front(), current);
            Walk walk(keyboard, std::move(characters), cut);
            walk.m_unread = true;
            return walk;
        }
    }
    const KeyboardKind keyboard = keyboardFor(characters.front(), current);
    return Walk(keyboard, std::move(characters), cut);
}

const Reading *Walk::readingOf(int character) const
{
    const auto found = std::upper_bound(m_readings.begin(), m_readings.end(), character,
                                        [](int c, const Reading &r) { return c < r.first; });
    if (found == m_readings.begin())
        return nullptr;
    const Reading &r = *std::prev(found);
    return character < r.first + r.count ? &r : nullptr;
}

int Walk::stepOf(int character) const
{
    if (character < 0 || character >= size())
        return -1;
    return m_stepOf[std::size_t(character)];
}

QString Walk::textOf(const Step &step) const
{
    return m_characters.mid(step.first, step.count).join(QString());
}

Answer Walk::answerOf(const Step &step) const
{
    Answer answer{m_keyboard, step.strokes, {}};
    if (!step.strokes.typeable())
        answer.noKeyFor = textOf(step);
    return answer;
}

QString Walk::keyNamesOfText() const
{
    QStringList parts;
    QString letters;
    for (const Step &step : m_steps) {
        if (step.converts)
            continue;
        if (!step.strokes.typeable()) {
            (m_keyboard == KeyboardKind::Romaji ? letters : parts.emplace_back()) += textOf(step);
            continue;
        }
        if (m_keyboard == KeyboardKind::Romaji) {
            letters += step.letters;
            continue;
        }
        // A step's press is one key, or the two yen keys, which type the same.
        QStringList presses;
        for (const QStringList &press : keyNamesOfPresses(m_keyboard, step.strokes)) {
            if (!press.isEmpty())
                presses << press.front();
        }
        QString part = presses.join(u' ');
        if (step.strokes.shift)
            part.prepend(QStringLiteral("Shift+"));
        parts << part;
    }
    return m_keyboard == KeyboardKind::Romaji ? letters : parts.join(QStringLiteral(", "));
}

QString Walk::copied() const
{
    if (m_keyboard == KeyboardKind::Romaji)
        return keyNamesOfText();
    // The text as it came: a word is copied as written, not as read.
    QString text;
    auto reading = m_readings.begin();
    for (int i = 0; i < size();) {
        if (reading != m_readings.end() && reading->first == i) {
            text += reading->word;
            i += reading->count;
            ++reading;
        } else {
            text += m_characters[i++];
        }
    }
    return text;
}

QString Walk::said(int step, const QString &words) const
{
    const Step &s = m_steps[std::size_t(step)];
    // A step that converts stands after its reading, at its last character.
    const int place = s.converts ? s.first + s.count : s.first + 1;
    //: One step of a walk through a typed text: %1 is the place of its
    //: first character, %2 the number of characters, %3 the characters of
    //: the step, %4 the keys in words.
    return tr("%1 of %2: %3. %4").arg(place).arg(size()).arg(textOf(s), words);
}

QString Walk::cutNote()
{
    static_assert(maxCharacters == 1000, "the sentence names the number");
    //: Said when a typed or pasted text was longer than the program keeps.
    return tr("Only the first 1,000 characters are kept.");
}

QString Walk::convertNote(const QString &word)
{
    //: The step after the reading of a word with kanji; %1 is the word.
    return tr("Then press Space to convert it to %1.").arg(word);
}

QString Walk::readingNote(const Reading &reading, const QString &words) const
{
    //: Said at the first step of a word with kanji: %1 is the word, %2
    //: the kana of its reading, %3 the step's keys in words.
    return tr("%1 is typed as %2. %3")
        .arg(reading.word, m_characters.mid(reading.first, reading.count).join(QString()), words);
}

QString Walk::readingHint(const Reading &reading) const
{
    return reading.word + QStringLiteral(" → ") + m_characters.mid(reading.first, reading.count).join(QString());
}
