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
// 半角/全角, the input method off or on; "choose":
// Space until the word is chosen, then Enter; "keep": Enter; "katakana":
// F7, then Enter), the word it makes, the text as it should stand after
// it, and what it says. tst_prose types
// those steps into an input method as a learner follows them.
//
// With --fields, "<characters no step types>\t<the walk's characters>" and
// then each step's letters, a field each: "<switch>" for a step that turns
// the input method off or on (半角/全角), "<convert>" for one that converts
// a reading, kept or made katakana. With --read, words with kanji are
// walked by their readings.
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

QString untypedOf(const Walk &walk)
{
    QStringList untyped;
    if (!walk.isEmpty() && walk.keyboard() != KeyboardKind::Romaji)
        untyped << QStringLiteral("<other page>");
    for (const Step &step : walk.steps()) {
        if (step.converts || step.switches)
            continue;
        // Marks that show fewer letters than the step types are as bad
        // as none; the two yen keys are one press.
        if (!step.strokes.typeable() || step.letters.isEmpty()
            || qsizetype(step.strokes.presses.back().order + 1) != step.letters.size())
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

QJsonObject stepsOf(const Walk &walk)
{
    QJsonArray steps;
    for (const Step &step : walk.steps()) {
        QJsonObject s{{QStringLiteral("text"), walk.textOf(step)}};
        if (step.converts) {
            static const char *const finishes[] = {"choose", "katakana", "keep"};
            s[QStringLiteral("asks")] = QLatin1String(finishes[int(step.finish)]);
            if (const Reading *reading = walk.readingOf(step.first); reading && step.finish != Step::Finish::Keep)
                s[QStringLiteral("word")] = reading->word;
            s[QStringLiteral("says")] = walk.finishNote(step);
            s[QStringLiteral("upto")] = textUpTo(walk, step.first + step.count);
        } else if (step.switches) {
            s[QStringLiteral("asks")] = QStringLiteral("switch");
            s[QStringLiteral("says")] = Walk::switchNote(walk.switchesOff(step));
        } else {
            s[QStringLiteral("asks")] = QStringLiteral("type");
            s[QStringLiteral("keys")] = step.letters;
            s[QStringLiteral("says")] = walk.answerOf(step).words();
        }
        steps.append(s);
    }
    static const char *const keyboards[] = {"kana", "alphanumeric", "romaji"};
    return {{QStringLiteral("keyboard"), QLatin1String(keyboards[int(walk.keyboard())])},
            {QStringLiteral("untyped"), untypedOf(walk)},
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
            const Walk walk = Walk::ofText(line, KeyboardKind::Romaji, &Readings::shared());
            out << QString::fromUtf8(QJsonDocument(stepsOf(walk)).toJson(QJsonDocument::Compact)) << u'\n';
        } else if (fields) {
            const Walk walk = Walk::ofText(line, KeyboardKind::Romaji, readings);
            QStringList letters;
            for (const Step &step : walk.steps()) {
                if (step.switches || step.converts)
                    letters << (step.switches ? QStringLiteral("<switch>") : QStringLiteral("<convert>"));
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
