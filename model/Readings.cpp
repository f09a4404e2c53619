// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Readings.h"

#include "Spelling.h"

#ifdef SONAMIRU_HAVE_MECAB
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryFile>

#include <mecab.h>

#include <algorithm>
#include <string>
#include <type_traits>
#endif

namespace {

constexpr char16_t iterationMark = u'々';
constexpr char16_t closingMark = u'〆';

#ifdef SONAMIRU_HAVE_MECAB

#ifdef Q_OS_WIN
// MeCab for Windows takes and gives file names in UTF-8 and widens them for
// the system itself: a folder under a Japanese user name stays whole.
std::string mecabPath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}
QString fromMecab(const char *text)
{
    return QString::fromUtf8(text);
}
#else
std::string mecabPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}
QString fromMecab(const char *text)
{
    return QString::fromLocal8Bit(text);
}
#endif

// The dictionary's reading is katakana, ー for a long vowel.
bool isReading(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return isKatakana(c) || (c >= u'ぁ' && c <= u'ゖ') || c == u'ー';
    });
}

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

// MeCab's C interface, loaded with the first text that has kanji: linked
// at start, the library and the parts of the C++ runtime it touches cost
// every start half a megabyte of resident memory, for a reading that most
// runs never ask for. Windows has no MeCab of its own: the program's DLL
// is beside it, loaded by that path alone, never from wherever the DLL
// search path would find one of the same name.
struct Readings::Engine
{
#ifdef Q_OS_WIN
    QLibrary library{QCoreApplication::applicationDirPath() + QStringLiteral("/libmecab-2.dll")};
#else
    QLibrary library{QStringLiteral("mecab"), 2};
#endif
    decltype(&mecab_model_new) modelNew = nullptr;
    decltype(&mecab_model_destroy) modelDestroy = nullptr;
    decltype(&mecab_model_dictionary_info) dictionaryInfo = nullptr;
    decltype(&mecab_model_new_tagger) newTagger = nullptr;
    decltype(&mecab_destroy) taggerDestroy = nullptr;
    decltype(&mecab_model_new_lattice) newLattice = nullptr;
    decltype(&mecab_lattice_destroy) latticeDestroy = nullptr;
    decltype(&mecab_lattice_set_sentence2) setSentence = nullptr;
    decltype(&mecab_parse_lattice) parse = nullptr;
    decltype(&mecab_lattice_get_bos_node) bosNode = nullptr;
    decltype(&mecab_lattice_strerror) latticeError = nullptr;
    decltype(&mecab_strerror) error = nullptr;
    mecab_model_t *model = nullptr;
    mecab_t *tagger = nullptr;

    ~Engine()
    {
        if (tagger)
            taggerDestroy(tagger);
        if (model)
            modelDestroy(model);
    }

    // Every function, or false with why not.
    bool load(QString &why)
    {
        if (!library.load()) {
            why = library.errorString();
            return false;
        }
        const auto resolve = [this](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        if (resolve(modelNew, "mecab_model_new") && resolve(modelDestroy, "mecab_model_destroy")
            && resolve(dictionaryInfo, "mecab_model_dictionary_info") && resolve(newTagger, "mecab_model_new_tagger")
            && resolve(taggerDestroy, "mecab_destroy") && resolve(newLattice, "mecab_model_new_lattice")
            && resolve(latticeDestroy, "mecab_lattice_destroy")
            && resolve(setSentence, "mecab_lattice_set_sentence2") && resolve(parse, "mecab_parse_lattice")
            && resolve(bosNode, "mecab_lattice_get_bos_node") && resolve(latticeError, "mecab_lattice_strerror")
            && resolve(error, "mecab_strerror"))
            return true;
        why = library.errorString();
        return false;
    }

    // MeCab's own last word on what failed.
    QString lastError() const { return fromMecab(error(nullptr)); }
};

bool Readings::built()
{
    return true;
}

bool Readings::open()
{
    m_tried = true;
    auto engine = std::make_unique<Engine>();
    if (!engine->load(m_error))
        return false;
    // Handed to MeCab as an argument list: nothing goes through a shell,
    // and a folder with spaces stays one argument.
    std::vector<std::string> arguments{"sonamiru"};
    QTemporaryFile rc(QDir::tempPath() + QStringLiteral("/sonamiru-mecabrc-XXXXXX"));
    QString folder = m_folder;
#ifdef Q_OS_WIN
    // Nor has it a dictionary of its own: the program's is in ipadic/
    // beside it.
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/ipadic");
#endif
    if (!folder.isEmpty()) {
        // MeCab opens no dictionary without an rc file that exists and
        // says something, even with the folder named; the folder itself is
        // the argument.
        if (!rc.open() || rc.write("; the dictionary is named by --dicdir\n") < 0 || !rc.flush()) {
            m_error = rc.errorString();
            return false;
        }
        arguments.push_back("--rcfile=" + mecabPath(rc.fileName()));
        arguments.push_back("--dicdir=" + mecabPath(folder));
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    engine->model = engine->modelNew(int(argv.size()), argv.data());
    if (!engine->model) {
        m_error = engine->lastError();
        return false;
    }
    // The EUC-JP build of the same dictionary opens as well, and reads
    // UTF-8 text as nonsense.
    for (const mecab_dictionary_info_t *info = engine->dictionaryInfo(engine->model); info; info = info->next) {
        const QString charset = QString::fromLatin1(info->charset).remove(u'-').toLower();
        if (charset != u"utf8") {
            m_error = QStringLiteral("%1 is in %2, not UTF-8")
                          .arg(fromMecab(info->filename), QString::fromLatin1(info->charset));
            return false;
        }
    }
    engine->tagger = engine->newTagger(engine->model);
    if (!engine->tagger) {
        m_error = engine->lastError();
        return false;
    }
    m_engine = std::move(engine);
    return true;
}

std::optional<std::vector<WordReading>> Readings::read(const QStringList &characters)
{
    const auto cut = morphemes(characters);
    if (!cut)
        return std::nullopt;
    std::vector<WordReading> words;
    for (const Morpheme &m : *cut) {
        if (!m.reading.isEmpty())
            words.push_back({m.first, m.count, m.reading});
    }
    return words;
}

std::optional<std::vector<Morpheme>> Readings::morphemes(const QStringList &characters)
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

    // One sentence at a time, and only those with kanji or katakana: a lattice holds
    // every word the dictionary could see in its text, some ten kilobytes a
    // character. It is made for each text and let go after it.
    Engine &e = *m_engine;
    const std::unique_ptr<mecab_lattice_t, decltype(e.latticeDestroy)> lattice(e.newLattice(e.model),
                                                                                e.latticeDestroy);
    if (!lattice) {
        m_error = e.lastError();
        return std::nullopt;
    }
    std::vector<Morpheme> morphemes;
    for (int begin = 0; begin < int(characters.size());) {
        int end = begin;
        bool kanji = false;
        while (end < int(characters.size())) {
            const QString &c = characters[end++];
            // Katakana is cut too: a word of it is made katakana.
            kanji = kanji || hasKanji(c) || (!c.isEmpty() && isKatakana(c.front()));
            if (c == u"。" || c == u"！" || c == u"？" || c == u"!" || c == u"?")
                break;
        }
        const qsizetype from = starts[std::size_t(begin)];
        begin = end;
        if (!kanji)
            continue;
        e.setSentence(lattice.get(), text.constData() + from, std::size_t(starts[std::size_t(end)] - from));
        if (!e.parse(e.tagger, lattice.get())) {
            m_error = fromMecab(e.latticeError(lattice.get()));
            return std::nullopt;
        }
        for (const mecab_node_t *node = e.bosNode(lattice.get()); node; node = node->next) {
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
                QString::fromUtf8(node->feature).split(u','), {}});
        }
    }

    std::vector<Morpheme> words;
    for (std::size_t i = 0; i < morphemes.size(); ++i) {
        Morpheme m = morphemes[i];
        if (!std::any_of(characters.begin() + m.first, characters.begin() + m.first + m.count,
                [](const QString &c) { return hasKanji(c); })) {
            words.push_back(std::move(m));
            continue;
        }
        if (i + 1 < morphemes.size()) {
            const QString joined = joinedReading(i > 0 ? &morphemes[i - 1] : nullptr, m, morphemes[i + 1]);
            if (!joined.isEmpty()) {
                m.count += morphemes[i + 1].count;
                m.surface += morphemes[i + 1].surface;
                m.reading = joined;
                words.push_back(std::move(m));
                ++i;
                continue;
            }
        }
        // IPA: part of speech (4), conjugation (2), base form, reading,
        // pronunciation. Unknown words stop before the reading.
        if (m.features.size() > 7 && isReading(m.features[7]))
            m.reading = hiragana(m.features[7]);
        words.push_back(std::move(m));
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

std::optional<std::vector<Morpheme>> Readings::morphemes(const QStringList &)
{
    return std::vector<Morpheme>{};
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
    // read here alone; unset, MeCab finds the system's (on Windows the one
    // beside the program).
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
