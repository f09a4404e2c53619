// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// What reading kanji costs: the first text with kanji, the dictionary's
// opening included; a paragraph of 1,000 characters read again and walked;
// resident and private memory of the process before and after.

#include "Readings.h"
#include "Typing.h"
#include "Walk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rss and Private_Dirty of the whole process, in kB; the dictionary's
// mapped pages are clean, counted once as Private_Clean while no other
// process maps them, and given back to the page cache at need.
struct Memory
{
    long rss = -1, dirty = -1, clean = -1;
};

Memory memory()
{
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    Memory m;
    if (!file.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "Rss:")
            m.rss = parts[1].toLong();
        else if (parts[0] == "Private_Dirty:")
            m.dirty = parts[1].toLong();
        else if (parts[0] == "Private_Clean:")
            m.clean = parts[1].toLong();
    }
    return m;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString sentences = QStringLiteral(
        "今日は良い天気ですね。東京へ行く電車の中で、日本語のキーボードについて書かれた本を読みました。"
        "漢字の読み方は一人一人違うこともありますが、辞書を使えば大体わかります。"
        "明日は雨が降るそうなので、傘を持って出かけるつもりです。");
    QString paragraph;
    while (paragraph.size() < 1000)
        paragraph += sentences;
    paragraph.truncate(1000);
    const QStringList characters = typedCharacters(paragraph, 1000);

    const Memory m0 = memory();
    Readings &readings = Readings::shared();
    QElapsedTimer timer;
    timer.start();
    const auto first = readings.read({QStringLiteral("今"), QStringLiteral("日"), QStringLiteral("は")});
    const double opening = double(timer.nsecsElapsed()) / 1e6;
    if (!first) {
        std::printf("the dictionary could not be opened: %s\n", qPrintable(readings.error()));
        return 1;
    }
    const Memory m1 = memory();

    std::vector<double> reads, walks;
    for (int i = 0; i < 50; ++i) {
        timer.restart();
        readings.read(characters);
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const Walk walk = Walk::ofText(paragraph, KeyboardKind::Romaji, &readings);
        walks.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const Memory m2 = memory();

    std::printf("| what | figure |\n|---|---|\n");
    std::printf("| first text with kanji, the dictionary opened | %.2f ms |\n", opening);
    std::printf("| a paragraph of %lld characters read (median of 50) | %.2f ms |\n",
                static_cast<long long>(characters.size()), median(reads));
    std::printf("| the same walked on the romaji keyboard, read included | %.2f ms |\n", median(walks));
    std::printf("| resident: before, opened, after the paragraphs | %ld, %ld, %ld kB |\n", m0.rss, m1.rss, m2.rss);
    std::printf("| private dirty: before, opened, after | %ld, %ld, %ld kB |\n", m0.dirty, m1.dirty, m2.dirty);
    std::printf("| private clean (mapped dictionary pages among them): before, opened, after | %ld, %ld, %ld kB |\n",
                m0.clean, m1.clean, m2.clean);
    return 0;
}
