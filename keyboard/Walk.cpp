// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Walk.h"

#include "Spelling.h"
#include "Typing.h"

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

// The longest syllable starting at a character; a character that is no
// syllable stands alone with no letters.
Syllable syllableAt(const QStringList &forms, int at)
{
    for (int count = romaji::longestSyllable; count > 1; --count) {
        if (at + count > forms.size())
            continue;
        QString kana;
        for (int i = at; i < at + count; ++i)
            kana += forms[i];
        if (QString letters = romaji::syllableKeys(kana); !letters.isEmpty())
            return {count, letters};
    }
    return {1, at < forms.size() ? romaji::syllableKeys(forms[at]) : QString()};
}

} // namespace

Walk::Walk(KeyboardKind keyboard, QStringList characters, bool cut)
    : m_keyboard(keyboard)
    , m_characters(std::move(characters))
    , m_cut(cut)
{
    if (m_keyboard == KeyboardKind::Romaji) {
        QStringList forms;
        forms.reserve(m_characters.size());
        for (const QString &c : std::as_const(m_characters))
            forms << keyForm(c);
        walkRomaji(forms);
    } else {
        m_steps.reserve(std::size_t(m_characters.size()));
        for (int i = 0; i < size(); ++i)
            m_steps.push_back({i, 1, strokesFor(m_keyboard, m_characters[i]), {}});
    }
    m_stepOf.resize(std::size_t(size()));
    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        for (int i = 0; i < m_steps[s].count; ++i)
            m_stepOf[std::size_t(m_steps[s].first + i)] = int(s);
    }
}

void Walk::walkRomaji(const QStringList &forms)
{
    const auto add = [this](int first, int count, const QString &letters) {
        m_steps.push_back({first, count, lettersTyped(letters), letters});
    };
    for (int i = 0; i < forms.size();) {
        const QString &c = forms[i];
        if (c == smallTsu) {
            // Doubled with the consonant that follows it; alone where that
            // would make a step of four keys.
            const Syllable next = syllableAt(forms, i + 1);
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
            const Syllable next = syllableAt(forms, i + 1);
            const bool alone = !next.letters.isEmpty() && isLetter(next.letters.front())
                && !vowels.contains(next.letters.front()) && next.letters.front() != u'n'
                && next.letters.front() != u'y';
            add(i, 1, alone ? QStringLiteral("n") : QStringLiteral("nn"));
            ++i;
        } else {
            const Syllable here = syllableAt(forms, i);
            add(i, here.count, here.letters);
            i += here.count;
        }
    }
}

Walk Walk::ofText(QStringView text, std::optional<KeyboardKind> current)
{
    QStringList characters = typedCharacters(text, maxCharacters + 1);
    const bool cut = characters.size() > maxCharacters;
    if (cut)
        characters.resize(maxCharacters);
    if (characters.isEmpty())
        return {};
    const KeyboardKind keyboard = keyboardFor(characters.front(), current);
    return Walk(keyboard, std::move(characters), cut);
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

QString Walk::keys() const
{
    QStringList parts;
    QString letters;
    for (const Step &step : m_steps) {
        if (!step.strokes.typeable()) {
            (m_keyboard == KeyboardKind::Romaji ? letters : parts.emplace_back()) += textOf(step);
            continue;
        }
        if (m_keyboard == KeyboardKind::Romaji) {
            letters += step.letters;
            continue;
        }
        // The first key of each press: the two yen keys type the same.
        QStringList presses;
        int order = -1;
        for (const Stroke &stroke : step.strokes.keys) {
            if (stroke.order == order)
                continue;
            order = stroke.order;
            presses << keyCaption(m_keyboard, keyTable[stroke.key], false);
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
    return m_keyboard == KeyboardKind::Romaji ? keys() : m_characters.join(QString());
}

QString Walk::said(int step, const QString &words) const
{
    const Step &s = m_steps[std::size_t(step)];
    //: One step of a walk through a typed text: %1 is the place of its
    //: first character, %2 the number of characters, %3 the characters of
    //: the step, %4 the keys in words.
    return tr("%1 of %2: %3. %4").arg(s.first + 1).arg(size()).arg(textOf(s), words);
}

QString Walk::cutNote()
{
    static_assert(maxCharacters == 1000, "the sentence names the number");
    //: Said when a typed or pasted text was longer than the program keeps.
    return tr("Only the first 1,000 characters are kept.");
}
