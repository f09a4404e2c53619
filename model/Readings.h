// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT
#pragma once

// Readings of kanji: MeCab with the IPA dictionary cuts a text into words,
// and each word with kanji is typed as its reading in hiragana, then
// converted. Plain data, usable without a window. Without MeCab in the
// build nothing is read and kanji stay as they are.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

// A word with kanji among the characters of a text, and its reading.
struct WordReading
{
    int first = 0; // its first character
    int count = 0; // how many characters it has
    QString reading; // in hiragana
};

// One word as the dictionary cut the text, in characters of the text: its
// part of speech and the rest of the dictionary's features (IPA: part of
// speech and three subdivisions, conjugation type and form, base form,
// reading, pronunciation), and the reading chosen for it in hiragana,
// empty where it has no kanji or the dictionary has no reading for it.
struct Morpheme
{
    int first = 0;
    int count = 0;
    QString surface;
    QStringList features;
    QString reading;

    // The feature at a place, empty past the last.
    QString feature(int index) const { return index < features.size() ? features[index] : QString(); }
};

class Readings
{
    Q_DECLARE_TR_FUNCTIONS(Readings)

public:
    // The dictionary the program reads with: where the system's mecabrc
    // says (on Debian /var/lib/mecab/dic/debian; on Windows ipadic/ beside
    // the program, with MeCab's DLL beside it too), or the folder named by
    // the environment variable SONAMIRU_MECAB_DICDIR, which the tests point
    // at their own dictionaries. Opened by the first text with kanji, never
    // at start, and kept open.
    static Readings &shared();

    // Reads with the dictionary in a folder, or the system's if empty (on
    // Windows the program's own).
    explicit Readings(QString folder = {});
    ~Readings();
    Readings(const Readings &) = delete;
    Readings &operator=(const Readings &) = delete;

    // Whether this build reads kanji at all.
    static bool built();
    // Whether a character holds a kanji (々 and 〆 count), which only its
    // reading types.
    static bool hasKanji(QStringView character);

    // The words with kanji among the characters, in order, each with its
    // reading; a word the dictionary has no reading for is left out. None
    // where the dictionary cannot be opened or is of the wrong kind, which
    // error() then tells. A build without MeCab reads no word.
    std::optional<std::vector<WordReading>> read(const QStringList &characters);
    // Every word of the sentences with kanji, in order, each with its
    // reading where it has kanji; none where the dictionary cannot be
    // opened. Sentences without kanji or katakana are not cut.
    std::optional<std::vector<Morpheme>> morphemes(const QStringList &characters);
    // Why the dictionary could not be opened, in MeCab's words.
    QString error() const { return m_error; }

    // Said where kanji arrive and the dictionary is at fault.
    static QString missingNote();

private:
    bool open();

    struct Engine;
    QString m_folder;
    std::unique_ptr<Engine> m_engine;
    bool m_tried = false;
    bool m_told = false; // why kanji are not read, logged
    QString m_error;
};
