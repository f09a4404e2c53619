// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The romaji keys of texts, for tst_engines to type through the input
// methods' own tables: one UTF-8 text a line on stdin, one answer a line on
// stdout, "<keys>\t<characters no step types>". The second field is empty
// when every step has keys; the characters a step has no keys for stand
// there, space-separated, and "<other page>" when the walk is not on the
// romaji keyboard at all.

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
    QString line;
    while (in.readLineInto(&line)) {
        const Walk walk = Walk::ofText(line, KeyboardKind::Romaji);
        QStringList untyped;
        if (!walk.isEmpty() && walk.keyboard() != KeyboardKind::Romaji)
            untyped << QStringLiteral("<other page>");
        for (const Step &step : walk.steps()) {
            // Marks that show fewer letters than the step types are as bad
            // as none.
            if (!step.strokes.typeable() || step.letters.isEmpty()
                || qsizetype(step.strokes.presses.size()) != step.letters.size())
                untyped << walk.textOf(step);
        }
        out << walk.keyNamesOfText() << u'\t' << untyped.join(u' ') << u'\n';
        out.flush();
    }
    return 0;
}
