// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// A walk followed key by key, without a window: the step, the marks still
// to press, the wrong key, Backspace, the steps that mark no key and the
// end, on the three keyboards; every word of romaji-words.txt followed by
// its own letters; a long mash of keys that never leaves the text. The
// input methods' own tables check every romaji spelling in
// tst_follow_engines.

#include "Follow.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives Follow, which tracks a Walk one key press at a time, with KeyPress lists built from a
// short text notation by keysOf. Each test compares what Follow reports afterwards with the
// tables: the current step, the marks still to press (turned back into captions by named), the
// letters typed, the wrong count and the wrong key shown, and whether the walk is finished. keys
// covers single words on all three keyboards. unmarked records each press's outcome as one letter.
// words replays every line of a word list resource. mash presses 20000 seeded random keys, checks
// invariants after each, then follows the marks to the end. Q_DECLARE_METATYPE lets a Walk be a
// data column.
Q_DECLARE_METATYPE(Walk)

namespace {

using Kind = KeyPress::Kind;

// Searches keyTable in index order and returns the first key whose caption is the character, so of
// two keys with the same caption the lower index wins. Shift keys are skipped because Shift
// travels as Kind::Shift, not as a key. The unshifted caption is tried before the shifted one.
std::optional<KeyPress> keyShowing(KeyboardKind keyboard, QChar c)
{
    for (std::size_t key = 0; key < keyTable.size(); ++key) {
        if (isShiftKey(key))
            continue;
        for (const bool shift : {false, true}) {
            // Shift is tried only where shiftsCaption holds, so a key whose caption Shift leaves
            // unchanged is never returned with shift set.
            if ((!shift || shiftsCaption(keyboard, keyTable[key]))
                && keyCaption(keyboard, keyTable[key], shift) == QString(c))
                return KeyPress{Kind::Key, key, shift};
        }
    }
    // No key shows the character, for example one outside this keyboard's captions.
    return std::nullopt;
}

// Keys as a row writes them: each character the key that shows it on the
// keyboard (with Shift where it is the shifted caption), and in braces
// {sp} Space, {ret} Enter, {bs} Backspace, {cv} 変換, {sw} 半角/全角,
// {f7} F7, {f9} F9, {shift} Shift alone, {other} a key that types nothing.
std::vector<KeyPress> keysOf(KeyboardKind keyboard, const QString &text)
{
    // The Shift entry carries leftShiftKey with shift set, so it is a real Shift press that must
    // be neither typed nor wrong.
    static const std::pair<QStringView, KeyPress> named[] = {
        {u"sp", {Kind::Space}}, {u"ret", {Kind::Enter}}, {u"bs", {Kind::Backspace}},
        {u"cv", {Kind::Convert}}, {u"sw", {Kind::Switch}}, {u"f7", {Kind::Katakana}},
        {u"f9", {Kind::FullWidth}},
        {u"shift", {Kind::Shift, leftShiftKey, true}}, {u"other", {Kind::Other}},
    };
    // The romaji keys are the alphanumeric keys.
    if (keyboard == KeyboardKind::Romaji)
        keyboard = KeyboardKind::Alphanumeric;
    std::vector<KeyPress> keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'{') {
            // For "{sp}" at i = 0, close is 3 and mid(1, 2) is "sp".
            const qsizetype close = text.indexOf(u'}', i);
            const QStringView name = QStringView(text).mid(i + 1, close - i - 1);
            const auto found = std::find_if(std::begin(named), std::end(named),
                                            [&](const auto &n) { return n.first == name; });
            Q_ASSERT(found != std::end(named));
            keys.push_back(found->second);
            // The loop's ++i then steps past the closing brace.
            i = close;
            continue;
        }
        // A kana keyboard's key is looked up there, ASCII on the
        // alphanumeric keys.
        auto key = keyShowing(keyboard, text[i]);
        // A character the keyboard's own captions lack is tried among the alphanumeric captions,
        // so kana rows can write ASCII such as "3" or "!".
        if (!key)
            key = keyShowing(KeyboardKind::Alphanumeric, text[i]);
        // An unknown brace name or character stops a debug build at once instead of silently
        // dropping a key.
        Q_ASSERT(key);
        keys.push_back(*key);
    }
    return keys;
}

// The marks as the keys' captions in order, one for each order.
QString named(KeyboardKind keyboard, const Strokes &marks)
{
    // Captions come from the alphanumeric keyboard for romaji, matching how keysOf reads romaji
    // rows.
    if (keyboard == KeyboardKind::Romaji)
        keyboard = KeyboardKind::Alphanumeric;
    QString text;
    int order = -1;
    // Presses sharing an order are alternatives, such as the two yen keys, and give one caption.
    // The marks k (order 0) and a (order 1) give "ka".
    for (const Stroke &press : marks.presses) {
        if (press.order == order)
            continue;
        order = press.order;
        // The shifted caption is used only when the marks ask for Shift and Shift changes this
        // key's caption.
        text += keyCaption(keyboard, keyTable[press.key], marks.shift && shiftsCaption(keyboard, keyTable[press.key]));
    }
    return text;
}

// The data column holds the keyboard as an int, so it is cast back here.
Walk walkOf(int keyboard, const QString &text)
{
    return Walk::ofText(text, KeyboardKind(keyboard));
}

// A text of kana with readings: 今日 read as きょう, エラー made katakana.
Walk readWalk(const QString &kana, std::vector<Reading> readings)
{
    // Each QChar becomes its own string element in the list the Walk is built from.
    QStringList characters;
    for (const QChar c : kana)
        characters << QString(c);
    return Walk(KeyboardKind::Romaji, characters, false, std::move(readings));
}

} // namespace

// Table-driven tests of Follow: each _data function feeds the test of the same name.
class FollowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keys pressed from the start of a walk: the step then, the marks
    // still to press (their captions), the letters typed, the keys that
    // were wrong, the wrong key shown.
    void keys_data()
    {
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("wrongs");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<bool>("finished");

        // The keyboard column is an int, so the enum values are taken once here.
        const int romaji = int(KeyboardKind::Romaji);
        const int kana = int(KeyboardKind::Kana);
        const int alnum = int(KeyboardKind::Alphanumeric);
        // romaji: each spelling, the marks following it
        QTest::newRow("し as si") << romaji << "しか" << "si" << 1 << "ka" << "" << 0 << "" << false;
        QTest::newRow("し as shi") << romaji << "しか" << "shi" << 1 << "ka" << "" << 0 << "" << false;
        // Mid-step, typed holds "s" and the marks show only what is left, "i".
        QTest::newRow("after s: i") << romaji << "しか" << "s" << 0 << "i" << "s" << 0 << "" << false;
        QTest::newRow("after s, h: i") << romaji << "しか" << "sh" << 0 << "i" << "sh" << 0 << "" << false;
        // Typing the whole text leaves step at the last index, 3, with finished true. The step
        // never moves past the last one.
        QTest::newRow("ち as chi, つ as tsu, ふ as fu, じ as ji") << romaji << "ちつふじ" << "chitsufuji" << 3 << ""
                                                              << "" << 0 << "" << true;
        QTest::newRow("ち as ti, つ as tu, ふ as hu, じ as zi") << romaji << "ちつふじ" << "titsuhuzi" << 3 << ""
                                                            << "" << 0 << "" << true;
        QTest::newRow("after c: hi") << romaji << "ち" << "c" << 0 << "hi" << "c" << 0 << "" << false;
        QTest::newRow("しゃ as sha") << romaji << "しゃか" << "sha" << 1 << "ka" << "" << 0 << "" << false;
        QTest::newRow("しゃ as sya") << romaji << "しゃか" << "sya" << 1 << "ka" << "" << 0 << "" << false;
        QTest::newRow("きゃ as kixya") << romaji << "きゃか" << "kixya" << 1 << "ka" << "" << 0 << "" << false;
        QTest::newRow("きゃ: after ki, xya") << romaji << "きゃか" << "ki" << 0 << "xya" << "ki" << 0 << "" << false;
        // In がっこう, っこ is one step. "gakko" ends it at step 2, and after "gak" the marks still show
        // "ko" with k typed.
        QTest::newRow("っこ doubled") << romaji << "がっこう" << "gakko" << 2 << "u" << "" << 0 << "" << false;
        QTest::newRow("っこ: after k, ko") << romaji << "がっこう" << "gak" << 1 << "ko" << "k" << 0 << "" << false;
        QTest::newRow("っこ as xtuko") << romaji << "がっこう" << "gaxtuko" << 2 << "u" << "" << 0 << "" << false;
        QTest::newRow("っこ as xtsuko") << romaji << "がっこう" << "gaxtsuko" << 2 << "u" << "" << 0 << "" << false;
        QTest::newRow("っこ: after xt, u") << romaji << "がっこう" << "gaxt" << 1 << "uko" << "xt" << 0 << ""
                                         << false;
        // In まっちゃ, っ is its own step: the doubled t ends it, and step 2 then marks "tya".
        QTest::newRow("っ alone: doubled t, then tya") << romaji << "まっちゃ" << "mat" << 2 << "tya" << "" << 0
                                                    << "" << false;
        QTest::newRow("っ alone: doubled c, then ha") << romaji << "まっちゃ" << "macc" << 2 << "ha" << "c" << 0 << ""
                                                   << false;
        // Once っ is ended by t, a following c is wrong because the marks are now "tya". It counts
        // 1 and is shown as c.
        QTest::newRow("っ alone: t does not go on with cha") << romaji << "まっちゃ" << "matc" << 2 << "tya" << ""
                                                         << 1 << "c" << false;
        // A lone n before a consonant ends ん, and a second n is taken without becoming a new step
        // or a wrong key.
        QTest::newRow("ん as a lone n before a consonant") << romaji << "きんか" << "kin" << 2 << "ka" << "" << 0
                                                        << "" << false;
        QTest::newRow("ん as nn before a consonant") << romaji << "きんか" << "kinnka" << 2 << "" << "" << 0 << ""
                                                   << true;
        QTest::newRow("ん as n' before a consonant") << romaji << "きんか" << "kin'ka" << 2 << "" << "" << 0 << ""
                                                   << true;
        QTest::newRow("ん: the second n after the marks moved on") << romaji << "きんか" << "kinn" << 2 << "ka" << ""
                                                              << 0 << "" << false;
        // Before a vowel a lone n does not end ん. Step 1 stays with "n" typed and one more n
        // marked, and a vowel then is wrong.
        QTest::newRow("ん before a vowel: n, n") << romaji << "きんい" << "kin" << 1 << "n" << "n" << 0 << ""
                                               << false;
        QTest::newRow("ん before a vowel: a lone n is に") << romaji << "きんい" << "kini" << 1 << "n" << "n" << 1
                                                      << "i" << false;
        // Before 。, "hon" stays at step 1 with one n still marked, yet "." after it ends both ん
        // and 。.
        QTest::newRow("ん before 。: n holds the step the walk shows nn for") << romaji << "ほん。" << "hon" << 1
                                                                      << "n" << "n" << 0 << "" << false;
        QTest::newRow("ん before 。: a lone n, then 。") << romaji << "ほん。" << "hon." << 2 << "" << "" << 0 << ""
                                                     << true;
        QTest::newRow("ん at the end: n, n") << romaji << "ほん" << "honn" << 1 << "" << "" << 0 << "" << true;
        QTest::newRow("ー and punctuation") << romaji << "ら、ー。？" << "ra,-.?" << 4 << "" << "" << 0 << ""
                                          << true;
        // "ci" counts two wrongs and shows only the last, i. Typed stays empty, so neither key was
        // taken.
        QTest::newRow("no engine's spelling: ci") << romaji << "し" << "ci" << 0 << "si" << "" << 2 << "i"
                                                << false;
        QTest::newRow("っ doubled x: xxa, as all three take it") << romaji << "っぁ" << "xxa" << 1 << "" << "" << 0
                                                             << "" << true;
        // The x counts as wrong, and the right n that follows clears the shown wrong key though
        // the count stays 1.
        QTest::newRow("no engine's spelling: xn, which libkkc lacks") << romaji << "ん" << "xn" << 0 << "n"
                                                                  << "n" << 1 << "" << false;
        QTest::newRow("Shift makes a capital: wrong") << romaji << "か" << "kA" << 0 << "a" << "k" << 1 << "A"
                                                  << false;
        QTest::newRow("a wrong key shown until the next right one") << romaji << "か" << "kq" << 0 << "a" << "k"
                                                                << 1 << "q" << false;
        QTest::newRow("the next right key clears it") << romaji << "かき" << "kqa" << 1 << "ki" << "" << 1 << ""
                                                  << false;
        QTest::newRow("the last of several wrong keys") << romaji << "か" << "qzj" << 0 << "ka" << "" << 3 << "j"
                                                    << false;
        // Keys that type nothing, and Shift alone, are neither typed nor wrong.
        QTest::newRow("keys that type nothing") << romaji << "か" << "{other}k{shift}{other}" << 0 << "a" << "k"
                                            << 0 << "" << false;
        // A wrong key that is not a letter key is shown by its Kind number in braces, here 1 for
        // Space.
        QTest::newRow("Space at a step of letters") << romaji << "か" << "{sp}" << 0 << "ka" << "" << 1 << "{1}"
                                                << false;
        // Backspace
        QTest::newRow("Backspace: the last key") << romaji << "しか" << "sh{bs}" << 0 << "i" << "s" << 0 << ""
                                             << false;
        QTest::newRow("Backspace: the step's keys one by one") << romaji << "しか" << "sh{bs}{bs}" << 0 << "si"
                                                           << "" << 0 << "" << false;
        QTest::newRow("Backspace at a step's start: the step before") << romaji << "しか" << "shi{bs}" << 0
                                                                  << "si" << "" << 0 << "" << false;
        QTest::newRow("Backspace at the start of the text") << romaji << "しか" << "{bs}" << 0 << "si" << "" << 0
                                                        << "" << false;
        // Backspace takes the wrong key off the screen but not off the count, which stays 1.
        QTest::newRow("Backspace takes back a wrong key first") << romaji << "しか" << "sq{bs}" << 0 << "i" << "s"
                                                            << 1 << "" << false;
        // Three Backspaces remove q, z and then s. wrongCount never goes down.
        QTest::newRow("Backspace: each wrong key, then the right one") << romaji << "しか" << "sqz{bs}{bs}{bs}" << 0
                                                                   << "si" << "" << 2 << "" << false;
        // After a lone n or nn ended ん, Backspace goes back to step 1 with ん's last n marked
        // again.
        QTest::newRow("Backspace after a lone n: ん again") << romaji << "きんか" << "kin{bs}" << 1 << "n" << ""
                                                       << 0 << "" << false;
        QTest::newRow("Backspace after nn: ん again") << romaji << "きんか" << "kinn{bs}" << 1 << "n" << "" << 0
                                                  << "" << false;
        QTest::newRow("Backspace after a doubled consonant") << romaji << "がっこう" << "gak{bs}" << 1 << "kko"
                                                         << "" << 0 << "" << false;
        QTest::newRow("Backspace, then another spelling") << romaji << "がっこう" << "gak{bs}xtuko" << 2 << "u"
                                                      << "" << 0 << "" << false;
        // the end
        QTest::newRow("the end") << romaji << "しか" << "shika" << 1 << "" << "" << 0 << "" << true;
        QTest::newRow("keys after the end change nothing") << romaji << "しか" << "shikaq{sp}" << 1 << "" << ""
                                                       << 0 << "" << true;
        // Backspace after the end reopens the last step with all its marks.
        QTest::newRow("Backspace after the end: the last step") << romaji << "しか" << "shika{bs}" << 1 << "ka"
                                                            << "" << 0 << "" << false;
        // the kana keyboard
        QTest::newRow("kana: ゛ after the kana") << kana << "がき" << "か゛" << 1 << "き" << "" << 0 << "" << false;
        // On the kana keyboard ゛ is a press of its own after the kana, and the step waits at 0
        // with the kana typed.
        QTest::newRow("kana: the kana, then ゛") << kana << "がき" << "か" << 0 << "゛" << "か" << 0 << ""
                                               << false;
        QTest::newRow("kana: ゛ first is wrong") << kana << "がき" << "゛" << 0 << "か゛" << "" << 1 << "゛"
                                              << false;
        QTest::newRow("kana: ゜") << kana << "ぱ" << "は゜" << 0 << "" << "" << 0 << "" << true;
        // keysOf gives the small kana with Shift, since that is its shifted caption.
        QTest::newRow("kana: Shift for a small kana") << kana << "ゃ" << "ゃ" << 0 << "" << "" << 0 << "" << true;
        // The same key without Shift types the large kana, which is wrong.
        QTest::newRow("kana: a small kana without Shift") << kana << "ゃ" << "や" << 0 << "ゃ" << "" << 1 << "や"
                                                      << false;
        QTest::newRow("kana: Backspace at ゛") << kana << "がき" << "か{bs}" << 0 << "か゛" << "" << 0 << ""
                                              << false;
        // the alphanumeric keyboard
        QTest::newRow("letters, Shift included") << alnum << "Ab1" << "Ab1" << 2 << "" << "" << 0 << "" << true;
        // Case matters on the alphanumeric keyboard. The wrong key is shown by the caption
        // actually pressed.
        QTest::newRow("a capital without Shift") << alnum << "Ab" << "a" << 0 << "A" << "" << 1 << "a" << false;
        QTest::newRow("a small letter with Shift") << alnum << "Ab" << "AB" << 1 << "b" << "" << 1 << "B" << false;
        // Each backslash is looked up through keyShowing, and either yen key must be accepted for
        // it.
        QTest::newRow("either yen key") << alnum << "\\\\" << "\\\\" << 1 << "" << "" << 0 << "" << true;
    }

    void keys()
    {
        QFETCH(int, keyboard);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(int, step);
        QFETCH(QString, marks);
        QFETCH(QString, typed);
        QFETCH(int, wrongs);
        QFETCH(QString, wrong);
        QFETCH(bool, finished);
        // The walk's keyboard is compared too, so Walk::ofText must keep the keyboard it was
        // given.
        const Walk walk = walkOf(keyboard, text);
        QCOMPARE(int(walk.keyboard()), keyboard);
        Follow follow(&walk);
        // The KeyPress list comes from the walk's keyboard, which for romaji means the
        // alphanumeric captions.
        for (const KeyPress &key : keysOf(walk.keyboard(), keys))
            follow.press(key);
        QCOMPARE(follow.step(), step);
        QCOMPARE(named(walk.keyboard(), follow.marks()), marks);
        QCOMPARE(follow.typed(), typed);
        QCOMPARE(follow.wrongCount(), wrongs);
        const auto shown = follow.wrong();
        // A wrong key is named on the kana keyboard only for kana walks. Romaji and alphanumeric
        // walks use alphanumeric captions.
        const KeyboardKind keyboardOfWrong =
            walk.keyboard() == KeyboardKind::Kana ? KeyboardKind::Kana : KeyboardKind::Alphanumeric;
        QString wrongName;
        // Non-key wrong presses have no caption, so they are written as their Kind number in
        // braces.
        if (shown && shown->kind == Kind::Key)
            wrongName = keyCaption(keyboardOfWrong, keyTable[shown->key], shown->shift);
        else if (shown)
            wrongName = u"{%1}"_s.arg(int(shown->kind));
        QCOMPARE(wrongName, wrong);
        QCOMPARE(follow.isFinished(), finished);
    }

    // Steps that mark no key: Space or 変換 converts, F7 makes katakana,
    // F9 full-width, Enter keeps the kana, 半角/全角 switches, Space types
    // a space; each key's outcome.
    void unmarked_data()
    {
        QTest::addColumn<Walk>("walk");
        QTest::addColumn<QString>("keys");
        // Outcomes hold one letter per key press, in the order of the legend, so each row fixes
        // every press's outcome and not just the final state.
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("finished");

        // きょ|う|(Space) |は|(Enter)
        const Walk kyouha = readWalk(u"きょうは"_s, {{0, 3, u"今日"_s, false}});
        // え|ら|ー|(F7)
        const Walk error = readWalk(u"えらー"_s, {{0, 3, u"エラー"_s, true}});
        // あ|(半角/全角)|A
        const Walk ascii = Walk::ofText(u"あA"_s, KeyboardKind::Romaji);
        // あ|(Enter)|(Space)|い, the full-width space with the input method on
        const Walk wideSpace = Walk::ofText(u"あ　い"_s, KeyboardKind::Kana);
        // a|(Space)|b
        const Walk space = Walk::ofText(u"a b"_s, KeyboardKind::Alphanumeric);
        // あ|(Enter)|Shift+ぬ|(F9)
        const Walk wide = Walk::ofText(u"あ！"_s, KeyboardKind::Kana);
        // T = Taken, S = StepDone, W = Wrong, B = Back, F = Finished, I = Ignored
        QTest::newRow("Space, then the next key") << kyouha << "kyou{sp}ha{ret}" << "TTSSTSSF" << 4 << true;
        // The row above traces as: k T, y T, o S (きょ done), u S (う), Space T (converted, waiting),
        // h S (the conversion ends and h starts は), a S, Enter F. In this row a second Space is
        // also Taken, and Enter ends the conversion, leaving step 3 unfinished.
        QTest::newRow("Space twice, then Enter") << kyouha << "kyou{sp}{sp}{ret}" << "TTSSTTS" << 3 << false;
        QTest::newRow("変換, then the next key") << kyouha << "kyou{cv}h" << "TTSSTS" << 3 << false;
        // A conversion step needs Space or 変換 first, so Enter or a letter there is wrong.
        QTest::newRow("Enter before Space") << kyouha << "kyou{ret}" << "TTSSW" << 2 << false;
        QTest::newRow("a key before Space") << kyouha << "kyouh" << "TTSSW" << 2 << false;
        QTest::newRow("the next key wrong after Space") << kyouha << "kyou{sp}q" << "TTSSTW" << 3 << false;
        QTest::newRow("Backspace after Space") << kyouha << "kyou{sp}{bs}{ret}" << "TTSSTBW" << 2 << false;
        QTest::newRow("Backspace after the key that ended it") << kyouha << "kyou{sp}h{bs}{bs}" << "TTSSTSBB" << 2
                                                           << false;
        QTest::newRow("Enter keeps the kana") << kyouha << "kyou{sp}ha{sp}" << "TTSSTSSW" << 4 << false;
        // F7 is Taken and Enter finishes. A second F7 is also Taken, while Space where katakana is
        // asked is wrong.
        QTest::newRow("F7, then Enter") << error << "era-{f7}{ret}" << "STSSTF" << 3 << true;
        QTest::newRow("F7 twice, then Enter") << error << "era-{f7}{f7}{ret}" << "STSSTTF" << 3 << true;
        QTest::newRow("Space for katakana") << error << "era-{sp}" << "STSSW" << 3 << false;
        QTest::newRow("半角/全角 before ASCII") << ascii << "a{sw}A" << "SSF" << 2 << true;
        QTest::newRow("ASCII without 半角/全角") << ascii << "aA" << "SW" << 1 << false;
        QTest::newRow("ASCII without Shift") << ascii << "a{sw}a" << "SSW" << 2 << false;
        // Two Backspaces go back across the switch step to step 0.
        QTest::newRow("Backspace at the switch") << ascii << "a{sw}{bs}{bs}" << "SSBB" << 0 << false;
        QTest::newRow("Enter, then Space") << wideSpace << "3{ret}{sp}e" << "SSSF" << 3 << true;
        QTest::newRow("Space before Enter") << wideSpace << "3{sp}" << "SW" << 1 << false;
        QTest::newRow("Space on 英 数") << space << "a{sp}b" << "SSF" << 2 << true;
        QTest::newRow("no Space on 英 数") << space << "ab" << "SW" << 1 << false;
        QTest::newRow("F9, then Enter") << wide << "3{ret}!{f9}{ret}" << "SSSTF" << 3 << true;
        QTest::newRow("F7 for full-width") << wide << "3{ret}!{f7}" << "SSSW" << 3 << false;
    }

    void unmarked()
    {
        QFETCH(Walk, walk);
        QFETCH(QString, keys);
        QFETCH(QString, outcomes);
        QFETCH(int, step);
        QFETCH(bool, finished);
        Follow follow(&walk);
        QString got;
        for (const KeyPress &key : keysOf(walk.keyboard(), keys))
            got += QStringView(u"ITSWBF")[int(follow.press(key))];
        QCOMPARE(got, outcomes);
        QCOMPARE(follow.step(), step);
        // Next, marks are typeable exactly when the walk is unfinished and the current step asks
        // for keys to be typed.
        QCOMPARE(follow.isFinished(), finished);
        // Marks only at a step of keys.
        QCOMPARE(follow.marks().typeable(),
                 !finished && Follow::askOf(walk.steps()[std::size_t(step)]) == Follow::Ask::Type);
    }

    // A Follow made at a step starts there; Backspace goes back from it.
    void fromAStep()
    {
        // A Follow made at step 1 shows that step's marks, "ka", at once.
        const Walk walk = Walk::ofText(u"しかく"_s, KeyboardKind::Romaji);
        Follow follow(&walk, 1);
        QCOMPARE(named(walk.keyboard(), follow.marks()), u"ka"_s);
        // Backspace at the start of a step goes to the step before, here 0, and says Back.
        QCOMPARE(follow.press(keysOf(walk.keyboard(), u"{bs}"_s).front()), Follow::Outcome::Back);
        QCOMPARE(follow.step(), 0);
        // A default Follow has no walk. It ignores keys and never reports finished.
        Follow none;
        QCOMPARE(none.press(KeyPress{Kind::Space}), Follow::Outcome::Ignored);
        QVERIFY(!none.isFinished());
    }

    // Every word of romaji-words.txt followed by its own letters: each
    // step starts with the walk's marks and ends at its last letter.
    void words()
    {
        // The word list is a compiled-in resource.
        QFile file(QStringLiteral(":/romaji-words.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int words = 0;
        // Lines starting with # are skipped. Only the first tab-separated field of a line is the
        // text.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QString text = line.section(u'\t', 0, 0);
            const Walk walk = Walk::ofText(text, KeyboardKind::Romaji);
            Follow follow(&walk);
            for (std::size_t s = 0; s < walk.steps().size(); ++s) {
                const Step &step = walk.steps()[s];
                QVERIFY2(follow.step() == int(s), qPrintable(text));
                // A step that asks for no typing is passed with one key: 半角/全角 for a switch,
                // otherwise Enter.
                if (Follow::askOf(step) != Follow::Ask::Type) {
                    // ASCII between two switches; 字, which no key types, passed by Enter.
                    const bool switches = Follow::askOf(step) == Follow::Ask::Switch;
                    // Every such key must end the step at once.
                    QCOMPARE(follow.press(KeyPress{switches ? Kind::Switch : Kind::Enter}), Follow::Outcome::StepDone);
                    continue;
                }
                // At each step's start Follow's marks must be the walk's own marks for that step.
                QCOMPARE(named(walk.keyboard(), follow.marks()), named(walk.keyboard(), step.strokes));
                const auto keys = keysOf(walk.keyboard(), step.letters);
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    const auto outcome = follow.press(keys[k]);
                    // Every key but the step's last must be Taken without ending the step, and the
                    // last must end it or finish the walk.
                    if (k + 1 < keys.size())
                        QVERIFY2(outcome == Follow::Outcome::Taken, qPrintable(text));
                    else
                        QVERIFY2(outcome == Follow::Outcome::StepDone || outcome == Follow::Outcome::Finished,
                                 qPrintable(text + u' ' + step.letters));
                }
            }
            // A word typed by its own letters ends finished with no wrong key at all.
            QVERIFY2(follow.isFinished(), qPrintable(text));
            QCOMPARE(follow.wrongCount(), 0);
            ++words;
        }
        // More than 30 words must be read, so an empty or cut resource fails rather than passing
        // with nothing checked.
        QVERIFY(words > 30);
    }

    // Keys mashed at random, the right ones half of the time: the step
    // stays in the text, a step of keys always has marks, which pressed in
    // turn are right and end the step, the marks on the kana and
    // alphanumeric keyboards are keys of the step, the wrong key shown is
    // the last wrong one; then the marks followed to the end.
    void mash_data()
    {
        QTest::addColumn<Walk>("walk");
        // Each walk mixes the hard cases: っ, ん, ASCII between switches, punctuation and small
        // kana.
        QTest::newRow("romaji") << Walk::ofText(u"がっこうでしんぶんをよんだ、ちゃんとLinuxでっ！ふぁいる"_s,
                                                KeyboardKind::Romaji);
        QTest::newRow("romaji with readings")
            << readWalk(u"きょうはえらーがでたんです"_s, {{0, 3, u"今日"_s, false}, {4, 3, u"エラー"_s, true},
                                                       {8, 1, u"出"_s, false}});
        QTest::newRow("kana") << Walk::ofText(u"がっこうでぱんをかった。ゃ"_s, KeyboardKind::Kana);
        QTest::newRow("alphanumeric") << Walk::ofText(u"Hello, World! 1+1=2 \\~"_s, KeyboardKind::Alphanumeric);
    }

    void mash()
    {
        QFETCH(Walk, walk);
        // A fixed seed makes every run press the same keys, so a failure at press i can be
        // replayed.
        QRandomGenerator random(1988);
        // The named kinds a random press may pick. Shift is given leftShiftKey below.
        static const Kind kinds[] = {Kind::Space, Kind::Enter, Kind::Backspace, Kind::Convert,
                                     Kind::Switch, Kind::Katakana, Kind::Shift, Kind::Other};
        Follow follow(&walk);
        const int steps = int(walk.steps().size());
        int ends = 0;
        // The key that goes on with a step that marks none.
        const auto goOn = [&](const Step &step) {
            switch (Follow::askOf(step)) {
            case Follow::Ask::Convert:
                // Space is picked only while nothing is typed, and then half the time. Otherwise
                // Enter is used.
                return KeyPress{follow.typed().isEmpty() && random.bounded(2) ? Kind::Space : Kind::Enter};
            case Follow::Ask::Katakana:
                return KeyPress{random.bounded(2) ? Kind::Katakana : Kind::Enter};
            case Follow::Ask::Switch:
                return KeyPress{Kind::Switch};
            default:
                return KeyPress{Kind::Enter};
            }
        };
        // Each press is chosen by chained random tests: half the time the first mark when there is
        // one. Otherwise, half the time the key that goes on with the current step. Otherwise a
        // quarter of the time a named kind. Otherwise a random key, shifted one time in three.
        for (int i = 0; i < 20000; ++i) {
            KeyPress key;
            const Strokes marks = follow.marks();
            if (random.bounded(2) && marks.typeable()) {
                key = {Kind::Key, marks.presses.front().key, marks.shift};
            } else if (random.bounded(2) && !follow.isFinished()) {
                // The current step is indexed from follow.step(), which the check below keeps in
                // range.
                key = goOn(walk.steps()[std::size_t(follow.step())]);
            } else if (random.bounded(4) == 0) {
                key = {kinds[random.bounded(int(std::size(kinds)))]};
                if (key.kind == Kind::Shift)
                    key.key = leftShiftKey;
            } else {
                // A random Shift key is swapped for key 0, since Shift must arrive as Kind::Shift.
                std::size_t k = random.bounded(keyCount);
                if (isShiftKey(k))
                    k = 0;
                key = {Kind::Key, k, random.bounded(3) == 0};
            }
            // The count before the press, so the change it makes can be checked.
            const int wrongs = follow.wrongCount();
            const auto outcome = follow.press(key);
            QVERIFY(follow.step() >= 0 && follow.step() < steps);
            // Pressing the first mark with the marks' Shift is never Wrong while the walk is
            // unfinished.
            if (marks.typeable() && key.kind == Kind::Key && key.key == marks.presses.front().key
                && key.shift == marks.shift && !follow.isFinished())
                QVERIFY2(outcome != Follow::Outcome::Wrong, qPrintable(QString::number(i)));
            // A Wrong outcome adds exactly one to the count; every other outcome leaves it
            // unchanged.
            QCOMPARE(follow.wrongCount(), wrongs + (outcome == Follow::Outcome::Wrong));
            // The wrong key shown is the key just pressed, by kind and key.
            if (outcome == Follow::Outcome::Wrong) {
                QVERIFY(follow.wrong());
                QCOMPARE(int(follow.wrong()->kind), int(key.kind));
                QCOMPARE(follow.wrong()->key, key.key);
            } else if (outcome != Follow::Outcome::Back && outcome != Follow::Outcome::Ignored) {
                // A Taken, StepDone or Finished press must clear the shown wrong key. No rule is
                // checked after Back or Ignored.
                QVERIFY(!follow.wrong());
            }
            const Step &step = walk.steps()[std::size_t(follow.step())];
            const Strokes now = follow.marks();
            // Marks are typeable exactly at an unfinished step that asks for typing. The message
            // gives the step's text and what is typed.
            if (!follow.isFinished() && Follow::askOf(step) == Follow::Ask::Type)
                QVERIFY2(now.typeable(), qPrintable(walk.textOf(step) + u' ' + follow.typed()));
            else
                QVERIFY(!now.typeable());
            // The marks pressed in turn from here are all right, and end
            // the step where they show all that is left of it.
            if (now.typeable()) {
                // The lookahead works on a copy, so the mash itself is not moved on.
                Follow ahead = follow;
                Follow::Outcome last = Follow::Outcome::Ignored;
                int order = -1;
                for (const Stroke &press : now.presses) {
                    // One key of each order: the two yen keys are one press.
                    if (press.order == order)
                        continue;
                    // One key of each order is pressed, so alternatives sharing an order count
                    // once.
                    order = press.order;
                    last = ahead.press({Kind::Key, press.key, now.shift});
                    QVERIFY2(last == Follow::Outcome::Taken || last == Follow::Outcome::StepDone
                                 || last == Follow::Outcome::Finished,
                             qPrintable(walk.textOf(step) + u' ' + follow.typed()));
                }
                // order + 1 is the number of presses made. Below maxPresses the marks showed all
                // that was left, so the last press must have ended the step.
                if (order + 1 < maxPresses)
                    QVERIFY2(last != Follow::Outcome::Taken, qPrintable(walk.textOf(step) + u' ' + follow.typed()));
            }
            // On the kana and alphanumeric keyboards every mark must be one of the step's own
            // keys.
            if (walk.keyboard() != KeyboardKind::Romaji) {
                for (const Stroke &press : now.presses)
                    QVERIFY(std::any_of(step.strokes.presses.begin(), step.strokes.presses.end(),
                                        [&](const Stroke &s) { return s.key == press.key; }));
            }
            // Finished outcomes are counted. After finishing, a Backspace one time in three
            // reopens the walk so the mash can reach the end again.
            ends += outcome == Follow::Outcome::Finished;
            if (follow.isFinished() && random.bounded(3) == 0)
                follow.press(KeyPress{Kind::Backspace});
        }
        // The mash went through to the end, and back, more than once.
        QVERIFY(ends > 1);
        // The marks lead to the end.
        while (follow.wrong())
            follow.press(KeyPress{Kind::Backspace});
        // The bound of 4 × size + 10 makes a Follow that stops moving fail instead of looping.
        // Each round presses the first mark, or the keys that pass a step that asks for no typing.
        for (int i = 0; i < 4 * walk.size() + 10 && !follow.isFinished(); ++i) {
            const Strokes marks = follow.marks();
            std::vector<KeyPress> keys;
            if (marks.typeable()) {
                keys = {{Kind::Key, marks.presses.front().key, marks.shift}};
            } else {
                // Conversion is passed with Space and then Enter, katakana with F7 and then Enter,
                // a switch with 半角/全角, and anything else with Enter.
                switch (Follow::askOf(walk.steps()[std::size_t(follow.step())])) {
                case Follow::Ask::Convert:
                    keys = {{Kind::Space}, {Kind::Enter}};
                    break;
                case Follow::Ask::Katakana:
                    keys = {{Kind::Katakana}, {Kind::Enter}};
                    break;
                case Follow::Ask::Switch:
                    keys = {{Kind::Switch}};
                    break;
                default:
                    keys = {{Kind::Enter}};
                }
            }
            for (const KeyPress &key : keys)
                QVERIFY(follow.press(key) != Follow::Outcome::Wrong);
        }
        QVERIFY(follow.isFinished());
    }
};

// No widgets are used, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(FollowTest)
#include "tst_follow.moc"
