// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Readings.h"

#ifdef SONAMIRU_HAVE_MECAB
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <mecab.h>

#include <algorithm>
#include <string>
#endif

namespace {

constexpr char16_t iterationMark = u'々';
constexpr char16_t closingMark = u'〆';

#ifdef SONAMIRU_HAVE_MECAB

// The dictionary's reading is katakana, ー for a long vowel.
bool isReading(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'ァ' && c <= u'ヶ') || (c >= u'ぁ' && c <= u'ゖ') || c == u'ー';
    });
}

QString hiragana(QStringView katakana)
{
    QString kana = katakana.toString();
    for (QChar &c : kana) {
        if (c >= u'ァ' && c <= u'ヶ')
            c = QChar(c.unicode() - 0x60);
    }
    return kana;
}

// One word as the dictionary cut it, in characters of the text.
struct Morpheme
{
    int first;
    int count;
    QString surface;
    QStringList features;
};

bool isNumber(const Morpheme &m)
{
    return m.features.size() > 1 && m.features[0] == u"名詞" && m.features[1] == u"数";
}

// The dictionary cuts 一人 and 二人 into a number and the counter 人 and
// reads them いちにん, ににん; a typist types ひとり and ふたり.
QString joinedReading(const Morpheme *before, const Morpheme &number, const Morpheme &counter)
{
    if (before && isNumber(*before) && before->first + before->count == number.first)
        return {};
    if (!isNumber(number) || counter.surface != u"人" || counter.features.size() < 3
        || counter.features[1] != u"接尾" || counter.features[2] != u"助数詞"
        || number.first + number.count != counter.first)
        return {};
    if (number.surface == u"一")
        return QStringLiteral("ひとり");
    if (number.surface == u"二")
        return QStringLiteral("ふたり");
    return {};
}

#endif

} // namespace

#ifdef SONAMIRU_HAVE_MECAB

struct Readings::Engine
{
    std::unique_ptr<MeCab::Model> model;
    std::unique_ptr<MeCab::Tagger> tagger;
};

bool Readings::built()
{
    return true;
}

bool Readings::open()
{
    m_tried = true;
    // Handed to MeCab as an argument list: nothing goes through a shell,
    // and a folder with spaces stays one argument.
    std::vector<std::string> arguments{"sonamiru"};
    QTemporaryFile rc(QDir::tempPath() + QStringLiteral("/sonamiru-mecabrc-XXXXXX"));
    if (!m_folder.isEmpty()) {
        // MeCab opens no dictionary without an rc file that exists and
        // says something, even with the folder named; the folder itself is
        // the argument.
        if (!rc.open() || rc.write("; the dictionary is named by --dicdir\n") < 0 || !rc.flush()) {
            m_error = rc.errorString();
            return false;
        }
        arguments.push_back("--rcfile=" + QFile::encodeName(rc.fileName()).toStdString());
        arguments.push_back("--dicdir=" + QFile::encodeName(m_folder).toStdString());
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    auto engine = std::make_unique<Engine>();
    engine->model.reset(MeCab::createModel(int(argv.size()), argv.data()));
    if (!engine->model) {
        m_error = QString::fromLocal8Bit(MeCab::getLastError());
        return false;
    }
    // The EUC-JP build of the same dictionary opens as well, and reads
    // UTF-8 text as nonsense.
    for (const MeCab::DictionaryInfo *info = engine->model->dictionary_info(); info; info = info->next) {
        const QString charset = QString::fromLatin1(info->charset).remove(u'-').toLower();
        if (charset != u"utf8") {
            m_error = QStringLiteral("%1 is in %2, not UTF-8")
                          .arg(QFile::decodeName(info->filename), QString::fromLatin1(info->charset));
            return false;
        }
    }
    engine->tagger.reset(engine->model->createTagger());
    if (!engine->tagger) {
        m_error = QString::fromLocal8Bit(MeCab::getLastError());
        return false;
    }
    m_engine = std::move(engine);
    return true;
}

std::optional<std::vector<WordReading>> Readings::read(const QStringList &characters)
{
    if (!m_engine && m_tried)
        return std::nullopt;
    if (!m_engine && !open()) {
        // Once: the dictionary is not tried again.
        qWarning("Kanji are not read: %s", qPrintable(m_error.trimmed()));
        return std::nullopt;
    }

    // The text in UTF-8, and where each character starts in it.
    QByteArray text;
    std::vector<qsizetype> starts;
    starts.reserve(std::size_t(characters.size()) + 1);
    for (const QString &c : characters) {
        starts.push_back(text.size());
        text += c.toUtf8();
    }
    starts.push_back(text.size());
    const auto characterAt = [&starts](qsizetype byte) {
        const auto found = std::lower_bound(starts.begin(), starts.end(), byte);
        return found != starts.end() && *found == byte ? int(found - starts.begin()) : -1;
    };

    // One sentence at a time, and only those with kanji: a lattice holds
    // every word the dictionary could see in its text, some ten kilobytes a
    // character. It is made for each text and let go after it.
    const std::unique_ptr<MeCab::Lattice> lattice(m_engine->model->createLattice());
    if (!lattice) {
        m_error = QString::fromLocal8Bit(MeCab::getLastError());
        return std::nullopt;
    }
    std::vector<Morpheme> morphemes;
    for (int begin = 0; begin < int(characters.size());) {
        int end = begin;
        bool kanji = false;
        while (end < int(characters.size())) {
            const QString &c = characters[end++];
            kanji = kanji || hasKanji(c);
            if (c == u"。" || c == u"！" || c == u"？" || c == u"!" || c == u"?")
                break;
        }
        const qsizetype from = starts[std::size_t(begin)];
        begin = end;
        if (!kanji)
            continue;
        lattice->set_sentence(text.constData() + from, std::size_t(starts[std::size_t(end)] - from));
        if (!m_engine->tagger->parse(lattice.get())) {
            m_error = QString::fromLocal8Bit(lattice->what());
            return std::nullopt;
        }
        for (const MeCab::Node *node = lattice->bos_node(); node; node = node->next) {
            if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
                continue;
            const qsizetype byte = node->surface - text.constData();
            // A word that starts or ends within a character (a letter and
            // its mark cut apart) is left as it is.
            const int first = characterAt(byte);
            const int last = characterAt(byte + node->length);
            if (first < 0 || last <= first)
                continue;
            morphemes.push_back({first, last - first, QString::fromUtf8(node->surface, node->length),
                                 QString::fromUtf8(node->feature).split(u',')});
        }
    }

    std::vector<WordReading> words;
    for (std::size_t i = 0; i < morphemes.size(); ++i) {
        const Morpheme &m = morphemes[i];
        if (!std::any_of(characters.begin() + m.first, characters.begin() + m.first + m.count,
                         [](const QString &c) { return hasKanji(c); }))
            continue;
        if (i + 1 < morphemes.size()) {
            const QString joined = joinedReading(i > 0 ? &morphemes[i - 1] : nullptr, m, morphemes[i + 1]);
            if (!joined.isEmpty()) {
                words.push_back({m.first, m.count + morphemes[i + 1].count, joined});
                ++i;
                continue;
            }
        }
        // IPA: part of speech (4), conjugation (2), base form, reading,
        // pronunciation. Unknown words stop before the reading.
        if (m.features.size() > 7 && isReading(m.features[7]))
            words.push_back({m.first, m.count, hiragana(m.features[7])});
    }
    return words;
}

#else

struct Readings::Engine
{
};

bool Readings::built()
{
    return false;
}

bool Readings::open()
{
    m_tried = true;
    return false;
}

std::optional<std::vector<WordReading>> Readings::read(const QStringList &)
{
    return std::vector<WordReading>{};
}

#endif

Readings::Readings(QString folder)
    : m_folder(std::move(folder))
{
}

Readings::~Readings() = default;

Readings &Readings::shared()
{
    // SONAMIRU_MECAB_DICDIR: a dictionary folder for the tests' fixtures,
    // read here alone; unset, MeCab finds the system's.
    static Readings readings(qEnvironmentVariable("SONAMIRU_MECAB_DICDIR"));
    return readings;
}

bool Readings::hasKanji(QStringView character)
{
    for (const char32_t code : character.toUcs4()) {
        if (code == iterationMark || code == closingMark || QChar::script(code) == QChar::Script_Han)
            return true;
    }
    return false;
}

QString Readings::missingNote()
{
    //: Said where a text has kanji and the dictionary of their readings
    //: cannot be read; the package's name stays as it is.
    return tr("Readings of kanji need the package mecab-ipadic-utf8.");
}
