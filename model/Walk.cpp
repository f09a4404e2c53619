// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Walk.h"

#include "Phrases.h"
#include "Readings.h"
#include "Spelling.h"
#include "Typing.h"

#include <algorithm>

namespace {

constexpr QChar smallTsu = u'っ';
constexpr QChar syllabicN = u'ん';
constexpr QStringView vowels = u"aiueo";

// The ASCII key whose character the kana input of Mozc and Anthy makes a
// character of: that key pressed as kana, then F9, which makes what the
// keys print full-width (" and ' the quotes ” and ’). Empty for a
// character a kana key types, or one F9 makes otherwise: - \ ` ~ are −,
// ￥, ‘ or 〜 in one of them, and ￥ is ＼ in Anthy.
QString fullWidthKey(QStringView c)
{
    constexpr QStringView otherForms = u"＂＇－＼｀～￥";
    if (otherForms.contains(c) || strokesFor(KeyboardKind::Kana, c).typeable())
        return {};
    QString key = c == u"”" ? QStringLiteral("\"") : c == u"’" ? QStringLiteral("'") : keyForm(c);
    if (key == c || !typedDirect(key) || !strokesFor(KeyboardKind::Alphanumeric, key).typeable())
        return {};
    return key;
}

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
            forms << inputForm(c);
    }
    // On a kana keyboard the ASCII of a text is typed with the input method
    // off: a step that switches before it, and after it where more follows;
    // the spaces beside it are typed with it, as the space bar's own.
    const bool direct = m_keyboard != KeyboardKind::Alphanumeric;
    // The first character of the kana in the input method's composition,
    // or -1 while it holds none: a conversion, F9 and Enter after it, a
    // switch and a space typed with the input method on each leave it
    // empty.
    int composing = -1;
    // The kana typed since the composition was last emptied, kept as
    // typed: the input method converts all of its composition at Space (and
    // at F9), so that it holds nothing but a reading when Space converts
    // it, nothing at all when Space types a space, and only the keys F9 is
    // for. Nothing to keep where the composition holds nothing (there Enter
    // would go to the program as a new line).
    const auto keepKana = [&](int end) {
        if (composing >= 0)
            m_steps.push_back({composing, end - composing, {}, {}, Step::Kind::Keep});
        composing = -1;
    };
    const auto walkKana = [&](int begin, int end) {
        if (m_keyboard == KeyboardKind::Romaji) {
            const std::size_t from = m_steps.size();
            walkRomaji(forms, begin, end);
            for (std::size_t s = from; composing < 0 && s < m_steps.size(); ++s) {
                if (m_steps[s].strokes.typeable())
                    composing = m_steps[s].first;
            }
        } else {
            for (int i = begin; i < end;) {
                if (m_keyboard != KeyboardKind::Kana || fullWidthKey(m_characters[i]).isEmpty()) {
                    m_steps.push_back({i, 1, strokesFor(m_keyboard, m_characters[i]), {}});
                    if (direct && composing < 0 && m_steps.back().strokes.typeable())
                        composing = i;
                    ++i;
                    continue;
                }
                // Full-width letters, digits and symbols, which no kana
                // key types: their keys typed as kana, then F9 makes what
                // the keys print full-width, all of the composition.
                keepKana(i);
                const int run = i;
                for (QString key; i < end && !(key = fullWidthKey(m_characters[i])).isEmpty(); ++i)
                    m_steps.push_back({i, 1, strokesFor(KeyboardKind::Alphanumeric, key), {}});
                m_steps.push_back({run, i - run, {}, {}, Step::Kind::FullWidth});
            }
        }
    };
    const auto walkPart = [&](int begin, int end) {
        for (int i = begin; i < end;) {
            int run = i;
            bool ascii = false;
            while (direct && run < end && (typedDirect(m_characters[run]) || m_characters[run] == u" ")) {
                ascii = ascii || typedDirect(m_characters[run]);
                ++run;
            }
            if (ascii) {
                m_steps.push_back({i, 1, {}, {}, Step::Kind::Switch});
                for (; i < run; ++i) {
                    const QString &c = m_characters[i];
                    if (c == u" ")
                        m_steps.push_back({i, 1, {}, c, Step::Kind::Space});
                    else
                        m_steps.push_back({i, 1, strokesFor(KeyboardKind::Alphanumeric, c), c});
                }
                if (run < size())
                    m_steps.push_back({run, 1, {}, {}, Step::Kind::Switch});
                composing = -1;
                continue;
            }
            // A space with the input method on, the composition empty:
            // Space types the full-width space, Shift+Space the space
            // bar's own, in Mozc and Anthy alike. Off, Space types it.
            if (isSpace(m_characters[i])) {
                keepKana(i);
                Strokes strokes;
                strokes.shift = direct && m_characters[i] == u" ";
                m_steps.push_back({i, 1, strokes, QStringLiteral(" "), Step::Kind::Space});
                ++i;
                continue;
            }
            run = i + 1;
            while (run < end && !isSpace(m_characters[run]) && !(direct && typedDirect(m_characters[run])))
                ++run;
            walkKana(i, run);
            i = run;
        }
    };
    m_steps.reserve(std::size_t(m_characters.size()));
    // A reading is typed on its own and then converted: nothing before or
    // after it joins its syllables, and its ん ends as nn. The kana before
    // it, since the last, are kept by a step of their own.
    int at = 0;
    for (const Reading &reading : m_readings) {
        walkPart(at, reading.first);
        keepKana(reading.first);
        walkPart(reading.first, reading.first + reading.count);
        m_steps.push_back(
            {reading.first, reading.count, {}, {}, reading.katakana ? Step::Kind::Katakana : Step::Kind::Convert});
        composing = -1;
        at = reading.first + reading.count;
    }
    walkPart(at, size());
    if (!m_readings.empty())
        keepKana(size());
    m_stepOf.resize(std::size_t(size()));
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        if (m_steps[s].finishes() || m_steps[s].kind == Step::Kind::Switch)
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
    if (cut) {
        characters.resize(maxCharacters);
        while (isSpace(characters.back()))
            characters.removeLast();
    }
    if (characters.isEmpty())
        return {};
    const bool kanji = readings && std::any_of(characters.cbegin(), characters.cend(),
                                               [](const QString &c) { return Readings::hasKanji(c); });
    // Katakana is typed as its kana and then made katakana, which the
    // dictionary tells apart from the words around it.
    const bool hasKatakana = readings && !kanji
        && std::any_of(characters.cbegin(), characters.cend(),
            [](const QString &c) { return !c.isEmpty() && isKatakana(c.front()); });
    if (kanji || hasKatakana) {
        // Each phrase with kanji is replaced by the kana of its reading;
        // katakana stays as it is, typed as its kana.
        if (const auto words = readings->morphemes(characters)) {
            QStringList spelt;
            std::vector<Reading> read;
            int at = 0;
            for (const Phrase &phrase : phrasesOf(*words, characters)) {
                spelt += characters.mid(at, phrase.first - at);
                const bool katakana = phrase.kind == Phrase::Kind::Katakana;
                read.push_back({int(spelt.size()), int(katakana ? phrase.count : phrase.reading.size()),
                    characters.mid(phrase.first, phrase.count).join(QString()), katakana});
                if (katakana) {
                    spelt += characters.mid(phrase.first, phrase.count);
                } else {
                    for (const QChar c : phrase.reading)
                        spelt << QString(c);
                }
                at = phrase.first + phrase.count;
            }
            spelt += characters.mid(at);
            // The alphanumeric keyboard types no reading: a text it takes
            // keeps its kanji.
            const KeyboardKind keyboard = keyboardForText(spelt, current);
            if (keyboard != KeyboardKind::Alphanumeric)
                return Walk(keyboard, std::move(spelt), cut, std::move(read));
        } else if (kanji) {
            const KeyboardKind keyboard = keyboardForText(characters, current);
            Walk walk(keyboard, std::move(characters), cut);
            walk.m_unread = true;
            return walk;
        }
    }
    const KeyboardKind keyboard = keyboardForText(characters, current);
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
    if (!step.strokes.typeable() && step.kind != Step::Kind::Switch && step.kind != Step::Kind::Space)
        answer.noKeyFor = textOf(step);
    return answer;
}

QString Walk::wordsOf(const Step &step) const
{
    return step.kind == Step::Kind::Space ? spaceNote(step) : answerOf(step).words();
}

QString Walk::keyNamesOfText() const
{
    QStringList parts;
    QString letters;
    for (const Step &step : m_steps) {
        if (step.finishes() || step.kind == Step::Kind::Switch)
            continue;
        if (step.kind == Step::Kind::Space) {
            if (m_keyboard == KeyboardKind::Romaji)
                letters += step.letters;
            else
                parts << spaceHint(step);
            continue;
        }
        if (!step.strokes.typeable()) {
            (m_keyboard == KeyboardKind::Romaji ? letters : parts.emplace_back()) += textOf(step);
            continue;
        }
        if (m_keyboard == KeyboardKind::Romaji) {
            letters += step.letters;
            continue;
        }
        // A step's press is one key, or the two yen keys, which type the same.
        // ASCII typed with the input method off is named as the
        // alphanumeric keys show it.
        const KeyboardKind named = step.letters.isEmpty() ? m_keyboard : KeyboardKind::Alphanumeric;
        QStringList presses;
        for (const QStringList &press : keyNamesOfPresses(named, step.strokes)) {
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
    const int place = s.finishes() ? s.first + s.count : s.first + 1;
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
    //: The step after the reading of a phrase with kanji; %1 is the
    //: phrase. Space goes through the input method's candidates.
    return tr("Then press Space until %1 is chosen, then Enter.").arg(word);
}

QString Walk::finishNote(const Step &step) const
{
    if (step.kind == Step::Kind::Katakana)
        //: The step after katakana typed as kana; %1 is the katakana.
        return tr("Then press F7 to make it %1, then Enter.").arg(textOf(step));
    if (step.kind == Step::Kind::Keep)
        //: The step that keeps kana as typed before a phrase is converted;
        //: %1 is the kana.
        return tr("Press Enter to keep %1 as typed.").arg(textOf(step));
    if (step.kind == Step::Kind::FullWidth)
        //: The step after the keys of full-width letters, digits or
        //: symbols typed as kana on the kana keyboard; %1 is what they make.
        return tr("Then press F9 to make it %1, then Enter.").arg(textOf(step));
    return convertNote(readingOf(step.first)->word);
}

QString Walk::finishHint(const Step &step) const
{
    if (step.kind == Step::Kind::Katakana)
        //: Beside the row while katakana waits to be made katakana: %1 is
        //: the katakana.
        return tr("F7 → %1").arg(textOf(step));
    if (step.kind == Step::Kind::Keep)
        //: Beside the row while kana wait to be kept as typed: %1 is the
        //: kana.
        return tr("Enter → %1").arg(textOf(step));
    if (step.kind == Step::Kind::FullWidth)
        //: Beside the row while keys typed as kana wait to be made
        //: full-width: %1 is what they make.
        return tr("F9 → %1").arg(textOf(step));
    //: Beside the row while a phrase's reading waits to be converted: %1
    //: is the phrase.
    return tr("Space → %1").arg(readingOf(step.first)->word);
}

QString Walk::spaceNote(const Step &step)
{
    if (step.strokes.shift)
        //: The step for a space between Japanese words, typed with the
        //: input method on: Shift+Space types the narrow space.
        return tr("Hold Shift and press Space.");
    //: The step for a space; the space bar is not on the keyboard shown.
    return tr("Press Space.");
}

QString Walk::spaceHint(const Step &step)
{
    if (step.strokes.shift)
        //: Beside the row while a narrow space is to be typed with the
        //: input method on: the keys, in short.
        return tr("Shift+Space");
    //: Beside the row while a space is to be typed: the key, in short.
    return tr("Space");
}

QString Walk::switchNote(bool direct)
{
    if (direct)
        //: The step before ASCII letters, digits or symbols in a Japanese
        //: text: the key that turns the input method off.
        return tr("Press 半角/全角 to type what follows as it is.");
    //: The step after ASCII in a Japanese text: the key that turns the
    //: input method on again.
    return tr("Press 半角/全角 to type kana again.");
}

bool Walk::switchesOff(const Step &step) const
{
    // The switch off stands at the ASCII, or at the space before it; the
    // switch on again at what follows, never a narrow space, which the
    // ASCII before it takes.
    return step.kind == Step::Kind::Switch && step.first < size()
        && (typedDirect(m_characters[step.first]) || m_characters[step.first] == u" ");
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
