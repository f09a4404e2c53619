// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The romaji keys of texts, for tst_engines to type through the input
// methods' own tables: one UTF-8 text a line on stdin, one answer a line on
// stdout, "<keys>\t<characters no step types>". The second field is empty
// when every step has keys; the characters a step has no keys for stand
// there, space-separated, and "<other page>" when the walk is not on the
// romaji keyboard at all.
//
// With --steps, each text is walked as the window walks it, its kanji read
// with the dictionary, and each answer is one JSON object a line: the
// keyboard and every step, with the characters it spans, the letters it
// types, what it asks beyond them ("type" for letters alone; "switch":
// 半角/全角, the input method off or on; "space" and "shift+space": the
// space bar, alone or with Shift; "choose":
// Space until the word is chosen, then Enter; "keep": Enter; "katakana":
// F7, then Enter), the word it makes, the text as it should stand after
// it, and what it says. tst_prose types
// those steps into an input method as a learner follows them. With --kana
// too, on the kana keyboard, each step's keys as --kana gives them.
//
// With --fields, "<characters no step types>\t<the walk's characters>" and
// then each step's letters, a field each: "<switch>" for a step that turns
// the input method off or on (半角/全角), "<convert>" for one that converts
// a reading, kept or made katakana, "<space>" and "<shift+space>" for the
// space bar. With --read, words with kanji are
// walked by their readings.
//
// With --kana, each text is walked on the kana keyboard: "<characters no
// step types>" and then each step's keys as the characters they print
// with the input method off (the ASCII a kana input method is sent for
// them, Shift's where it is held), "<fullwidth>" for F9 and the special
// steps as with --fields.
//
// With --follow, each line is "<text>\t<keys>": the text walked on the
// romaji keyboard and followed as a learner presses the keys, each
// character the key that shows it (Shift for a shifted caption); the
// answer is "<the key that finished the walk, from 0, or -1>\t<keys that
// were wrong>\t<the step at the end>".

#include "Follow.h"
#include "Readings.h"
#include "Walk.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

QString untypedOf(const Walk &walk, KeyboardKind keyboard = KeyboardKind::Romaji)
{
    QStringList untyped;
    if (!walk.isEmpty() && walk.keyboard() != keyboard)
        untyped << QStringLiteral("<other page>");
    for (const Step &step : walk.steps()) {
        if (step.finishes() || step.kind == Step::Kind::Switch || step.kind == Step::Kind::Space)
            continue;
        // Marks that show fewer letters than the step types are as bad
        // as none; the two yen keys are one press.
        // On the kana keyboard the keys are their own.
        const bool romaji = walk.keyboard() == KeyboardKind::Romaji;
        if (!step.strokes.typeable()
            || (romaji
                && (step.letters.isEmpty()
                    || qsizetype(step.strokes.presses.back().order + 1) != step.letters.size())))
            untyped << walk.textOf(step);
    }
    return untyped.join(u' ');
}

// The text as it came, up to a character of the walk: each reading as its
// word.
QString textUpTo(const Walk &walk, int end)
{
    QString text;
    for (int i = 0; i < end;) {
        if (const Reading *reading = walk.readingOf(i); reading && reading->first == i && i + reading->count <= end) {
            text += reading->word;
            i += reading->count;
        } else {
            text += walk.characters()[i++];
        }
    }
    return text;
}

// What each press of a step prints, once a press: the two yen keys are one
// press.
template<typename Print>
QString eachPress(const Strokes &strokes, Print print)
{
    QString printed;
    int order = -1;
    for (const Stroke &press : strokes.presses) {
        if (press.order == order)
            continue;
        order = press.order;
        printed += print(keyTable[press.key]);
    }
    return printed;
}

// What the keys of a step print with the input method off, in the order
// pressed: the characters a kana input method is sent for them, beside
// their kana.
QString printed(const Strokes &strokes)
{
    return eachPress(strokes, [&](const KeyDef &key) {
        // Shift and 0 prints nothing: the key's own 0 stands for it.
        const bool shifted = strokes.shift && key.alnumShifted && *key.alnumShifted;
        return QString::fromUtf16(shifted ? key.alnumShifted : key.alnum);
    });
}

// The kana each press of a step prints on the kana keyboard: what a
// client sends a kana input method with the key.
QString kanaOf(const Strokes &strokes)
{
    return eachPress(strokes, [&](const KeyDef &key) {
        return QString::fromUtf16(strokes.shift && key.kanaShifted ? key.kanaShifted : key.kana);
    });
}

QJsonObject stepsOf(const Walk &walk, KeyboardKind asked)
{
    QJsonArray steps;
    for (const Step &step : walk.steps()) {
        QJsonObject s{{QStringLiteral("text"), walk.textOf(step)}};
        if (step.finishes()) {
            s[QStringLiteral("asks")] = QLatin1String(step.kind == Step::Kind::Convert     ? "choose"
                                                      : step.kind == Step::Kind::Katakana  ? "katakana"
                                                      : step.kind == Step::Kind::FullWidth ? "fullwidth"
                                                                                           : "keep");
            if (const Reading *reading = walk.readingOf(step.first); reading && step.kind != Step::Kind::Keep)
                s[QStringLiteral("word")] = reading->word;
            s[QStringLiteral("says")] = walk.finishNote(step);
            s[QStringLiteral("upto")] = textUpTo(walk, step.first + step.count);
        } else if (step.kind == Step::Kind::Switch) {
            s[QStringLiteral("asks")] = QStringLiteral("switch");
            s[QStringLiteral("says")] = Walk::switchNote(walk.switchesOff(step));
        } else if (step.kind == Step::Kind::Space) {
            s[QStringLiteral("asks")] = step.strokes.shift ? QStringLiteral("shift+space") : QStringLiteral("space");
            s[QStringLiteral("says")] = Walk::spaceNote(step);
        } else {
            s[QStringLiteral("asks")] = QStringLiteral("type");
            // On the kana keyboard, what its keys print.
            s[QStringLiteral("keys")] = walk.keyboard() == KeyboardKind::Kana ? printed(step.strokes) : step.letters;
            if (walk.keyboard() == KeyboardKind::Kana)
                s[QStringLiteral("kana")] = kanaOf(step.strokes);
            s[QStringLiteral("says")] = walk.answerOf(step).words();
        }
        steps.append(s);
    }
    static const char *const keyboards[] = {"kana", "alphanumeric", "romaji"};
    return {{QStringLiteral("keyboard"), QLatin1String(keyboards[int(walk.keyboard())])},
            {QStringLiteral("untyped"), untypedOf(walk, asked)},
            {QStringLiteral("steps"), steps}};
}

// The key of the romaji keyboard that shows a character, with Shift where
// it is the key's shifted caption.
std::optional<KeyPress> keyTyping(QChar c)
{
    for (const bool shift : {false, true}) {
        for (std::size_t key = 0; key < keyTable.size(); ++key) {
            if (!isShiftKey(key) && keyCaption(KeyboardKind::Alphanumeric, keyTable[key], shift) == QString(c))
                return KeyPress{KeyPress::Kind::Key, key, shift};
        }
    }
    return std::nullopt;
}

QString followed(const QString &line)
{
    const QString text = line.section(u'\t', 0, 0);
    const QString keys = line.section(u'\t', 1);
    const Walk walk = Walk::ofText(text, KeyboardKind::Romaji);
    Follow follow(&walk);
    int finished = -1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto key = keyTyping(keys[i]);
        const auto outcome = follow.press(key.value_or(KeyPress{KeyPress::Kind::Other}));
        if (outcome == Follow::Outcome::Finished && finished < 0)
            finished = int(i);
    }
    return QStringLiteral("%1\t%2\t%3").arg(finished).arg(follow.wrongCount()).arg(follow.step());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool steps = app.arguments().contains(QStringLiteral("--steps"));
    const bool fields = app.arguments().contains(QStringLiteral("--fields"));
    const bool kana = app.arguments().contains(QStringLiteral("--kana"));
    const bool follow = app.arguments().contains(QStringLiteral("--follow"));
    Readings *readings = app.arguments().contains(QStringLiteral("--read")) ? &Readings::shared() : nullptr;
    QTextStream in(stdin);
    QTextStream out(stdout);
    in.setEncoding(QStringConverter::Utf8);
    out.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        if (follow) {
            out << followed(line) << u'\n';
        } else if (steps) {
            const KeyboardKind asked = kana ? KeyboardKind::Kana : KeyboardKind::Romaji;
            const Walk walk = Walk::ofText(line, asked, &Readings::shared());
            out << QString::fromUtf8(QJsonDocument(stepsOf(walk, asked)).toJson(QJsonDocument::Compact)) << u'\n';
        } else if (kana) {
            const Walk walk = Walk::ofText(line, KeyboardKind::Kana, readings);
            QStringList untyped;
            if (walk.keyboard() != KeyboardKind::Kana)
                untyped << QStringLiteral("<other page>");
            QStringList keys;
            for (const Step &step : walk.steps()) {
                if (step.kind == Step::Kind::Switch)
                    keys << QStringLiteral("<switch>");
                else if (step.kind == Step::Kind::FullWidth)
                    keys << QStringLiteral("<fullwidth>");
                else if (step.finishes())
                    keys << QStringLiteral("<convert>");
                else if (step.kind == Step::Kind::Space)
                    keys << (step.strokes.shift ? QStringLiteral("<shift+space>") : QStringLiteral("<space>"));
                else if (!step.strokes.typeable())
                    untyped << walk.textOf(step);
                else
                    keys << printed(step.strokes);
            }
            out << untyped.join(u' ') << u'\t' << keys.join(u'\t') << u'\n';
        } else if (fields) {
            const Walk walk = Walk::ofText(line, KeyboardKind::Romaji, readings);
            QStringList letters;
            for (const Step &step : walk.steps()) {
                if (step.kind == Step::Kind::Switch)
                    letters << QStringLiteral("<switch>");
                else if (step.finishes())
                    letters << QStringLiteral("<convert>");
                else if (step.kind == Step::Kind::Space)
                    letters << (step.strokes.shift ? QStringLiteral("<shift+space>") : QStringLiteral("<space>"));
                else
                    letters << step.letters;
            }
            out << untypedOf(walk) << u'\t' << walk.characters().join(QString()) << u'\t' << letters.join(u'\t')
                << u'\n';
        } else {
            const Walk walk = Walk::ofText(line, KeyboardKind::Romaji);
            out << walk.keyNamesOfText() << u'\t' << untypedOf(walk) << u'\n';
        }
        out.flush();
    }
    return 0;
}
