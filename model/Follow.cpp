// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Follow.h"

#include "KeyTable.h"
#include "Spelling.h"
#include "Typing.h"

#include <algorithm>

namespace {

constexpr QStringView vowels = u"aiueo";

bool isLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// A consonant that a doubled letter makes into っ: as the walk doubles
// them, and x too (xxa っぁ), which the walk spells small kana with.
bool doubles(QChar c)
{
    return isLetter(c) && !vowels.contains(c) && c != u'n' && c != u'l';
}

struct Alternatives
{
    const char16_t *kana;
    const char16_t *keys; // space-separated
};

// The spellings Mozc, Anthy and libkkc all take besides the one the walk
// shows (romaji::syllableKeys): tst_follow_engines types every spelling
// of their tables through all three and finds these and no others.
// clang-format off
constexpr Alternatives alternatives[] = {
    {u"し", u"shi"}, {u"ち", u"chi"}, {u"つ", u"tsu"}, {u"ふ", u"fu"}, {u"じ", u"ji"}, {u"う", u"wu"},
    {u"ぁ", u"la"}, {u"ぃ", u"li lyi"}, {u"ぅ", u"lu"}, {u"ぇ", u"le lye"}, {u"ぉ", u"lo"},
    {u"ゃ", u"lya"}, {u"ゅ", u"lyu"}, {u"ょ", u"lyo"}, {u"っ", u"xtsu"},
    {u"しゃ", u"sha"}, {u"しゅ", u"shu"}, {u"しぇ", u"she"}, {u"しょ", u"sho"},
    {u"ちゃ", u"cha cya"}, {u"ちぃ", u"cyi"}, {u"ちゅ", u"chu cyu"}, {u"ちぇ", u"che cye"}, {u"ちょ", u"cho cyo"},
    {u"じゃ", u"zya jya"}, {u"じぃ", u"jyi"}, {u"じゅ", u"zyu jyu"}, {u"じぇ", u"zye jye"}, {u"じょ", u"zyo jyo"},
};
// clang-format on

// Every spelling of one or two kana: the walk's first.
QStringList spellingsOf(const QString &kana)
{
    QStringList keys;
    if (QString own = romaji::syllableKeys(kana); !own.isEmpty())
        keys << own;
    for (const Alternatives &a : alternatives) {
        if (kana == QStringView(a.kana)) {
            for (const QStringView k : QStringView(a.keys).split(u' '))
                keys << k.toString();
        }
    }
    return keys;
}

// What a key types with the input method off, or as romaji: the
// alphanumeric keyboard's caption.
QString keyText(const KeyPress &key)
{
    return keyCaption(KeyboardKind::Alphanumeric, keyTable[key.key], key.shift);
}

bool atStart(const QString &typed, int pressed)
{
    return typed.isEmpty() && pressed == 0;
}

} // namespace

Follow::Follow(const Walk *walk, int step)
    : m_walk(walk)
{
    if (!m_walk)
        return;
    const auto &steps = m_walk->steps();
    const int count = int(steps.size());
    if (m_walk->keyboard() == KeyboardKind::Romaji) {
        m_forms.reserve(m_walk->size());
        for (const QString &c : m_walk->characters())
            m_forms << inputForm(c);
        m_spelt.resize(std::size_t(m_walk->size()));
        m_speltMade.resize(std::size_t(m_walk->size()));
    }
    // Romaji letters run on from step to step until a step that types no
    // kana: a spelling may join two steps' kana (a lone n, a doubled
    // consonant), never across such a step.
    m_runEnd.assign(std::size_t(count), -1);
    for (int s = count - 1; s >= 0; --s) {
        const Step &st = steps[std::size_t(s)];
        if (m_walk->keyboard() != KeyboardKind::Romaji || askOf(st) != Ask::Type
            || typedDirect(m_walk->characters()[st.first]))
            continue;
        const bool joins = s + 1 < count && m_runEnd[std::size_t(s + 1)] >= 0;
        m_runEnd[std::size_t(s)] = joins ? m_runEnd[std::size_t(s + 1)] : st.first + st.count;
    }
    m_state = startOf(std::clamp(step, 0, count));
}

bool Follow::passes(char16_t next, QChar key)
{
    if (next == 0)
        return true;
    // A lone n is ん before any key that spells nothing after n: all but
    // a vowel, n, y and the apostrophe of n'.
    if (next == consonant)
        return !vowels.contains(key) && key != u'n' && key != u'y' && key != u'\'';
    return key == next;
}

Follow::Ask Follow::askOf(const Step &step)
{
    switch (step.kind) {
    case Step::Kind::Type:
        break;
    case Step::Kind::Convert:
        return Ask::Convert;
    case Step::Kind::Katakana:
        return Ask::Katakana;
    case Step::Kind::FullWidth:
        return Ask::FullWidth;
    case Step::Kind::Keep:
        return Ask::Keep;
    case Step::Kind::Switch:
        return Ask::Switch;
    case Step::Kind::Space:
        return Ask::Space;
    }
    return step.strokes.typeable() ? Ask::Type : Ask::Untyped;
}

int Follow::step() const
{
    if (!m_walk || m_walk->steps().empty())
        return 0;
    return std::min(m_state.step, int(m_walk->steps().size()) - 1);
}

bool Follow::isFinished() const
{
    return m_walk && m_state.step >= int(m_walk->steps().size());
}

std::optional<KeyPress> Follow::wrong() const
{
    if (m_wrong.empty())
        return std::nullopt;
    return m_wrong.back();
}

bool Follow::isRomaji(int step) const
{
    return step >= 0 && step < int(m_runEnd.size()) && m_runEnd[std::size_t(step)] >= 0;
}

int Follow::stepEnd(int step) const
{
    const Step &st = m_walk->steps()[std::size_t(step)];
    return st.first + st.count;
}

const std::vector<Follow::Spelt> &Follow::speltAt(int at) const
{
    auto &spelt = m_spelt[std::size_t(at)];
    if (m_speltMade[std::size_t(at)])
        return spelt;
    m_speltMade[std::size_t(at)] = true;
    const int end = m_runEnd[std::size_t(m_walk->stepOf(at))];
    const QString &form = m_forms[at];
    if (form == u"っ") {
        // Doubled: the first key of a spelling of what follows, which must
        // go on with it.
        if (at + 1 < end) {
            for (const Spelt &next : speltAt(at + 1)) {
                const QChar c = next.keys.front();
                if (doubles(c) && std::none_of(spelt.begin(), spelt.end(),
                                               [&](const Spelt &s) { return s.keys.front() == c; }))
                    spelt.push_back({QString(c), 1, c.unicode()});
            }
        }
        for (const QString &keys : spellingsOf(form))
            spelt.push_back({keys, 1, 0});
    } else if (form == u"ん") {
        // A lone n before a key that spells nothing after n (held where the
        // walk shows nn); nn or n' anywhere.
        if (at + 1 < end)
            spelt.push_back({QStringLiteral("n"), 1, consonant});
        spelt.push_back({QStringLiteral("nn"), 1, 0});
        spelt.push_back({QStringLiteral("n'"), 1, 0});
    } else {
        for (int count = romaji::longestSyllable; count > 0; --count) {
            if (at + count > end)
                continue;
            QString kana;
            for (int i = at; i < at + count; ++i)
                kana += m_forms[i];
            for (const QString &keys : spellingsOf(kana))
                spelt.push_back({keys, count, 0});
        }
    }
    return spelt;
}

bool Follow::goesOn(char16_t next, int at) const
{
    if (next == 0)
        return true;
    if (at >= int(m_forms.size()) || !isRomaji(m_walk->stepOf(at)))
        return false;
    const auto &spelt = speltAt(at);
    return std::any_of(spelt.begin(), spelt.end(), [&](const Spelt &s) { return passes(next, s.keys.front()); });
}

void Follow::spawn(std::vector<Thread> &threads, int at, char16_t next) const
{
    const auto &spelt = speltAt(at);
    for (int i = 0; i < int(spelt.size()); ++i) {
        const Thread thread{at, i, 0};
        if (passes(next, spelt[std::size_t(i)].keys.front())
            && std::find(threads.begin(), threads.end(), thread) == threads.end())
            threads.push_back(thread);
    }
}

std::optional<QString> Follow::completion(int at, char16_t next, int end) const
{
    if (at == end)
        return goesOn(next, at) ? std::optional<QString>(QString()) : std::nullopt;
    std::optional<QString> best;
    const auto &spelt = speltAt(at);
    for (const Spelt &s : spelt) {
        if (!passes(next, s.keys.front()) || at + s.count > end)
            continue;
        if (const auto rest = completion(at + s.count, s.next, end)) {
            if (!best || s.keys.size() + rest->size() < best->size())
                best = s.keys + *rest;
        }
    }
    return best;
}

Follow::State Follow::startOf(int step) const
{
    State state;
    state.step = step;
    if (isRomaji(step))
        spawn(state.threads, m_walk->steps()[std::size_t(step)].first, 0);
    return state;
}

Strokes Follow::marks() const
{
    if (!m_walk || isFinished())
        return {};
    const Step &st = m_walk->steps()[std::size_t(m_state.step)];
    if (askOf(st) != Ask::Type)
        return {};
    if (!isRomaji(m_state.step)) {
        Strokes rest{st.strokes.shift, {}};
        for (const Stroke &press : st.strokes.presses) {
            if (press.order >= m_state.pressed)
                rest.presses.push_back({press.key, press.order - m_state.pressed});
        }
        return rest;
    }
    // The walk's own spelling while the learner keeps to it.
    const int end = stepEnd(m_state.step);
    if (st.letters.startsWith(m_state.typed)) {
        const QString rest = st.letters.mid(m_state.typed.size());
        Typed typed{m_state.threads, -1, false};
        for (const QChar c : rest) {
            typed = typeLetter(typed.threads, c, m_state.step);
            if (typed.threads.empty() && typed.to < 0)
                break;
        }
        if (typed.to >= end)
            return lettersTyped(rest);
    }
    // Else the shortest way on from what they have typed.
    std::optional<QString> best;
    for (const Thread &t : m_state.threads) {
        if (t.at < st.first || t.at >= end)
            continue;
        const Spelt &s = speltAt(t.at)[std::size_t(t.spelt)];
        if (t.at + s.count > end)
            continue;
        if (const auto rest = completion(t.at + s.count, s.next, end)) {
            const QString keys = s.keys.mid(t.typed) + *rest;
            if (!best || keys.size() < best->size())
                best = keys;
        }
    }
    return best ? lettersTyped(*best) : Strokes{};
}

Follow::Outcome Follow::press(const KeyPress &key)
{
    const Outcome outcome = pressKey(key);
    if (outcome == Outcome::Taken || outcome == Outcome::StepDone || outcome == Outcome::Finished)
        m_wrong.clear();
    return outcome;
}

Follow::Outcome Follow::pressKey(const KeyPress &key)
{
    if (!m_walk)
        return Outcome::Ignored;
    if (key.kind == KeyPress::Kind::Backspace)
        return back();
    if (key.kind == KeyPress::Kind::Other || key.kind == KeyPress::Kind::Shift || isFinished())
        return Outcome::Ignored;
    using Kind = KeyPress::Kind;
    const Step &st = m_walk->steps()[std::size_t(m_state.step)];
    // A step that marks no key, ended by the next key that types: that key
    // counts for the next step.
    const auto carry = [&] {
        const Outcome moved = moveOn(startOf(m_state.step + 1));
        if (moved == Outcome::Finished)
            return moved;
        const Outcome next = pressKey(key);
        return next == Outcome::Wrong || next == Outcome::Finished ? next : Outcome::StepDone;
    };
    const auto pressAgain = [&] {
        m_history.push_back(m_state);
        ++m_state.pressed;
        return Outcome::Taken;
    };
    const Ask ask = askOf(st);
    switch (ask) {
    case Ask::Type:
        if (key.kind != Kind::Key)
            return wrongKey(key);
        return isRomaji(m_state.step) ? typeRomaji(key) : typeStrokes(key);
    case Ask::Convert:
    case Ask::Katakana:
    case Ask::FullWidth: {
        // Its own key, once or more: Space or 変換, F7, F9.
        const bool own = ask == Ask::Convert ? key.kind == Kind::Space || key.kind == Kind::Convert
                                             : key.kind == (ask == Ask::Katakana ? Kind::Katakana : Kind::FullWidth);
        if (own)
            return pressAgain();
        if (m_state.pressed > 0 && key.kind == Kind::Enter)
            return moveOn(startOf(m_state.step + 1));
        if (m_state.pressed > 0 && key.kind == Kind::Key)
            return carry();
        return wrongKey(key);
    }
    case Ask::Keep:
        if (key.kind == Kind::Enter)
            return moveOn(startOf(m_state.step + 1));
        return wrongKey(key);
    case Ask::Switch:
        if (key.kind == Kind::Switch)
            return moveOn(startOf(m_state.step + 1));
        return wrongKey(key);
    case Ask::Space:
        // Shift+Space where the step asks for the narrow space.
        if (key.kind == Kind::Space && key.shift == st.strokes.shift)
            return moveOn(startOf(m_state.step + 1));
        return wrongKey(key);
    case Ask::Untyped:
        if (key.kind == Kind::Enter || key.kind == Kind::Space)
            return moveOn(startOf(m_state.step + 1));
        if (key.kind == Kind::Key)
            return carry();
        return wrongKey(key);
    }
    return Outcome::Ignored;
}

Follow::Outcome Follow::typeStrokes(const KeyPress &key)
{
    const Step &st = m_walk->steps()[std::size_t(m_state.step)];
    // ASCII typed with the input method off goes by the alphanumeric keys.
    const KeyboardKind keyboard = m_walk->keyboard() != KeyboardKind::Alphanumeric
            && typedDirect(m_walk->characters()[st.first])
        ? KeyboardKind::Alphanumeric
        : m_walk->keyboard();
    const KeyDef &def = keyTable[key.key];
    // Shift counts where it changes what the key types.
    const bool shiftRight = key.shift == st.strokes.shift || !shiftsCaption(keyboard, def);
    const auto &presses = st.strokes.presses;
    const bool right = shiftRight && std::any_of(presses.begin(), presses.end(), [&](const Stroke &p) {
        return p.order == m_state.pressed && p.key == key.key;
    });
    if (!right)
        return wrongKey(key);
    const int last = st.strokes.presses.back().order;
    if (m_state.pressed == last)
        return moveOn(startOf(m_state.step + 1));
    m_history.push_back(m_state);
    ++m_state.pressed;
    m_state.typed += keyCaption(keyboard, def, key.shift && shiftsCaption(keyboard, def));
    return Outcome::Taken;
}

Follow::Typed Follow::typeLetter(const std::vector<Thread> &threads, QChar c, int step) const
{
    const int end = m_runEnd[std::size_t(step)];
    const int first = m_walk->steps()[std::size_t(step)].first;
    // Every spelling begun so far that the key goes on with: the
    // characters typed are those before the furthest of them.
    Typed typed;
    for (const Thread &t : threads) {
        const Spelt &s = speltAt(t.at)[std::size_t(t.spelt)];
        if (s.keys[t.typed] != c)
            continue;
        if (t.typed + 1 < s.keys.size()) {
            const Thread on{t.at, t.spelt, t.typed + 1};
            if (std::find(typed.threads.begin(), typed.threads.end(), on) == typed.threads.end())
                typed.threads.push_back(on);
            typed.to = std::max(typed.to, t.at);
            typed.inStep |= t.at >= first;
            continue;
        }
        const int after = t.at + s.count;
        if (after >= end) {
            if (s.next == 0) {
                typed.to = end;
                typed.inStep = true;
            }
        } else if (goesOn(s.next, after)) {
            spawn(typed.threads, after, s.next);
            typed.inStep |= t.at >= first;
            // A lone n where the walk shows nn holds its step until the
            // next key: the marks asked for a second n.
            const bool held = s.next == consonant
                && m_walk->steps()[std::size_t(m_walk->stepOf(t.at))].letters != u"n";
            if (!held)
                typed.to = std::max(typed.to, after);
        }
    }
    return typed;
}

Follow::Outcome Follow::typeRomaji(const KeyPress &key)
{
    const QString text = keyText(key);
    if (text.size() != 1)
        return wrongKey(key);
    Typed typed = typeLetter(m_state.threads, text.front(), m_state.step);
    if (typed.threads.empty() && typed.to < 0)
        return wrongKey(key);
    m_history.push_back(m_state);
    const int end = m_runEnd[std::size_t(m_state.step)];
    int step = m_state.step;
    while (step < int(m_runEnd.size()) && m_runEnd[std::size_t(step)] == end && stepEnd(step) <= typed.to)
        ++step;
    if (step == m_state.step) {
        m_state.threads = std::move(typed.threads);
        if (typed.inStep)
            m_state.typed += text;
        return Outcome::Taken;
    }
    if (typed.to >= end)
        m_state = startOf(step);
    else
        m_state = State{step, {}, 0, std::move(typed.threads)};
    return isFinished() ? Outcome::Finished : Outcome::StepDone;
}

Follow::Outcome Follow::moveOn(State next)
{
    m_history.push_back(std::move(m_state));
    m_state = std::move(next);
    return isFinished() ? Outcome::Finished : Outcome::StepDone;
}

Follow::Outcome Follow::wrongKey(const KeyPress &key)
{
    ++m_wrongCount;
    // The ones a learner would take back one by one; a long mash is not
    // kept whole.
    constexpr std::size_t kept = 64;
    if (m_wrong.size() == kept)
        m_wrong.erase(m_wrong.begin());
    m_wrong.push_back(key);
    return Outcome::Wrong;
}

Follow::Outcome Follow::back()
{
    // A wrong key first: the learner takes back what it typed.
    if (!m_wrong.empty()) {
        m_wrong.pop_back();
        return Outcome::Back;
    }
    if (!atStart(m_state.typed, m_state.pressed)) {
        m_state = std::move(m_history.back());
        m_history.pop_back();
        return Outcome::Back;
    }
    // At a step's start: back to the start of the step before.
    const int step = m_state.step;
    while (!m_history.empty()) {
        State before = std::move(m_history.back());
        m_history.pop_back();
        if (before.step < step && atStart(before.typed, before.pressed)) {
            m_state = std::move(before);
            return Outcome::Back;
        }
    }
    if (step == 0)
        return Outcome::Ignored;
    m_state = startOf(step - 1);
    return Outcome::Back;
}
