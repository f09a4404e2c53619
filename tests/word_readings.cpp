// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The words with kanji of texts and their readings, for tst_readings_mozc to
// type into an input method: one UTF-8 text a line on stdin, one answer a
// line on stdout, the text's characters joined by U+001F, a tab, then each
// word read as "<first> <count> <reading>", tab-separated, in order. A kanji
// no word covers is one the dictionary cannot read.

#include "Readings.h"
#include "Typing.h"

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
        const QStringList characters = typedCharacters(line, int(line.size()));
        const auto words = Readings::shared().read(characters);
        if (!words) {
            out << "<unread>\t" << Readings::shared().error().simplified() << u'\n';
            out.flush();
            continue;
        }
        out << characters.join(QChar(0x1F));
        for (const WordReading &w : *words)
            out << u'\t' << w.first << u' ' << w.count << u' ' << w.reading;
        out << u'\n';
        out.flush();
    }
    return 0;
}
