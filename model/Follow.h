// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// A walk followed key by key as the learner presses the keys, in whatever
// program they type in: the step they are at, the keys of it still to
// press, the one wrong key shown. On the romaji keyboard every spelling
// that Mozc, Anthy and libkkc all take is followed (し as si, shi or ci;
// っこ as kko or xtuko), and the marks follow the spelling the learner
// chose. Plain data, usable without a window.

#include "KeyPress.h"
#include "Strokes.h"
#include "Walk.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Follow
{
public:
    Follow() = default;
    // Follows a walk from one of its steps. The walk outlives the Follow;
    // a new walk takes a new Follow.
    explicit Follow(const Walk *walk, int step = 0);

    enum class Outcome {
        Ignored,  // a key that types nothing, or any key after the end but Backspace
        Taken,    // a key of the current step; the step goes on
        StepDone, // the key ended the step (and maybe counted for the next)
        Wrong,    // no spelling of the step takes it: shown until the next right key
        Back,     // Backspace took something back
        Finished, // the key ended the walk's last step
    };
    Outcome press(const KeyPress &key);

    // The current step of the walk; the last one once the walk is finished.
    int step() const;
    // The current step's keys still to press, in order (orders from 0),
    // as the spelling the learner has started takes them; none for a step
    // that marks no key and at the end.
    Strokes marks() const;
    // The wrong key shown, until the next right key or Backspace.
    std::optional<KeyPress> wrong() const;
    bool isFinished() const;
    // The keys that were wrong, over the walk.
    int wrongCount() const { return m_wrongCount; }
    // The current step's keys pressed so far: the letters on the romaji
    // keyboard, the keys' captions on the others.
    QString typed() const { return m_state.typed; }

    // What a step asks for: keys that type, or a key that marks none.
    enum class Ask {
        Type,     // the step's keys
        Convert,  // Space or 変換, one or more times, ended by the next key or Enter
        Katakana, // F7, ended by Enter or the next key
        FullWidth, // F9, ended by Enter or the next key
        Keep,     // Enter
        Switch,   // 半角/全角
        Space,    // the space key, with Shift where the step holds it, which types a space
        Untyped,  // no key types it: passed at the next key that types, or Enter
    };
    static Ask askOf(const Step &step);

private:
    // One spelling of the kana at a place of the text: its keys, how many
    // characters it types, and what the keys after it must start with.
    struct Spelt
    {
        QString keys;
        int count = 1;
        // 0: anything; consonant: a key that ends a lone n; else the one
        // key a doubled consonant must go on with.
        char16_t next = 0;
    };
    static constexpr char16_t consonant = 1;
    // Whether a key may come after a spelling that asks for next.
    static bool passes(char16_t next, QChar key);
    // One reading of the letters typed so far: a spelling begun at a
    // character, and how many of its keys are typed.
    struct Thread
    {
        int at = 0;
        int spelt = 0;
        int typed = 0;
        bool operator==(const Thread &o) const { return at == o.at && spelt == o.spelt && typed == o.typed; }
    };
    struct State
    {
        int step = 0;
        QString typed;
        int pressed = 0; // keys of the step pressed (the orders of its strokes, or Space and F7)
        std::vector<Thread> threads;
    };

    // What one letter makes of the spellings begun: those it goes on
    // with, the character before which everything is typed (-1: none
    // takes it), and whether it is a key of the step (not the second n of
    // an ん the marks have left).
    struct Typed
    {
        std::vector<Thread> threads;
        int to = -1;
        bool inStep = false;
    };
    Typed typeLetter(const std::vector<Thread> &threads, QChar c, int step) const;
    bool isRomaji(int step) const;
    const std::vector<Spelt> &speltAt(int at) const;
    bool goesOn(char16_t next, int at) const;
    void spawn(std::vector<Thread> &threads, int at, char16_t next) const;
    std::optional<QString> completion(int at, char16_t next, int end) const;
    State startOf(int step) const;
    int stepEnd(int step) const;

    Outcome pressKey(const KeyPress &key);
    Outcome typeRomaji(const KeyPress &key);
    Outcome typeStrokes(const KeyPress &key);
    Outcome moveOn(State next);
    Outcome wrongKey(const KeyPress &key);
    Outcome back();

    const Walk *m_walk = nullptr;
    State m_state;
    std::vector<State> m_history; // the states before, for Backspace
    std::vector<KeyPress> m_wrong; // wrong keys since the last right one
    int m_wrongCount = 0;
    QStringList m_forms; // on the romaji keyboard, each character as the input method types it
    std::vector<int> m_runEnd; // each step of romaji letters: the character where its run of them ends
    mutable std::vector<std::vector<Spelt>> m_spelt;
    mutable std::vector<bool> m_speltMade;
};
