// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The romaji keys of texts, for tst_engines to type through the input
// methods' own tables: one UTF-8 text a line on stdin, one answer a line on
// stdout, "<keys>\t<characters no step types>". The second field is empty
// when every step has keys; the characters a step has no keys for stand
// there, space-separated, and "<other page>" when the walk is not on the
// romaji keyboard at all.
//
// With --steps, "<characters no step types>\t<the walk's characters>" and
// then each step's letters, a field each: "<switch>" for a step that turns
// the input method off or on (半角/全角), "<convert>" for one that converts
// a reading. With --read, words with kanji are walked by their readings.

#include "Readings.h"
#include "Walk.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    in.setEncoding(QStringConverter::Utf8);
    out.setEncoding(QStringConverter::Utf8);
    const bool steps = app.arguments().contains(QStringLiteral("--steps"));
    Readings *readings = app.arguments().contains(QStringLiteral("--read")) ? &Readings::shared() : nullptr;
    QString line;
    while (in.readLineInto(&line)) {
        const Walk walk = Walk::ofText(line, KeyboardKind::Romaji, readings);
        QStringList untyped;
        if (!walk.isEmpty() && walk.keyboard() != KeyboardKind::Romaji)
            untyped << QStringLiteral("<other page>");
        QStringList fields;
        for (const Step &step : walk.steps()) {
            if (step.switches || step.converts) {
                fields << (step.switches ? QStringLiteral("<switch>") : QStringLiteral("<convert>"));
                continue;
            }
            fields << step.letters;
            // Marks that show fewer letters than the step types are as bad
            // as none; the two yen keys are one press.
            if (!step.strokes.typeable() || step.letters.isEmpty()
                || qsizetype(step.strokes.presses.back().order + 1) != step.letters.size())
                untyped << walk.textOf(step);
        }
        if (steps)
            out << untyped.join(u' ') << u'\t' << walk.characters().join(QString()) << u'\t' << fields.join(u'\t')
                << u'\n';
        else
            out << walk.keyNamesOfText() << u'\t' << untyped.join(u' ') << u'\n';
        out.flush();
    }
    return 0;
}
