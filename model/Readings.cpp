// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Readings.h"

#include "Spelling.h"

#ifdef SONAMIRU_HAVE_MECAB
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QTemporaryFile>

#include <mecab.h>

#include <algorithm>
#include <cstdlib>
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

// IPA: part of speech (4), conjugation (2), base form, reading,
// pronunciation. Unknown words stop before the reading.
bool is(const Morpheme &m, QStringView pos, QStringView detail = {}, QStringView more = {})
{
    return m.features.size() > 2 && m.features[0] == pos && (detail.isEmpty() || m.features[1] == detail)
        && (more.isEmpty() || m.features[2] == more);
}

bool isNumber(const Morpheme &m)
{
    return is(m, u"名詞", u"数");
}

// A noun that can take a prefix or a suffix: not a pronoun (これ), not one
// that stands only after another word (こと, ため).
bool isFreeNoun(const Morpheme &m)
{
    return is(m, u"名詞") && !is(m, u"名詞", u"代名詞") && !is(m, u"名詞", u"非自立");
}

// The reading of a word as the dictionary gives it (katakana, ー for a
// long vowel), or of a katakana word it does not know, which is its own
// reading, read as written.
QString readingOf(const QString &surface, const QStringList &features)
{
    if (features.size() > 7 && isKanaWord(features[7]))
        return hiragana(features[7]);
    if (isKatakanaWord(surface))
        return hiragana(surface);
    return {};
}

// The dictionary cuts 一人 and 二人 into a number and the counter 人 and
// reads them いちにん, ににん; a typist types ひとり and ふたり.
QString joinedReading(const Morpheme *before, const Morpheme &number, const Morpheme &counter)
{
    if (before && isNumber(*before) && before->first + before->count == number.first)
        return {};
    if (!isNumber(number) || counter.surface != u"人" || !is(counter, u"名詞", u"接尾", u"助数詞")
        || number.first + number.count != counter.first)
        return {};
    if (number.surface == u"一")
        return QStringLiteral("ひとり");
    if (number.surface == u"二")
        return QStringLiteral("ふたり");
    return {};
}

// Whether the dictionary's next word makes one word with this one, as an
// input method converts it: a noun and the suffix after it (設定値, 作成時,
// 所有者), a prefix and its noun (小括弧, 各設定), a number and its digits
// and counter (一度, 十一人). Cut apart, each piece is a word of one kanji
// that an input method seldom gives first for its reading (ち is 地, ど is
// 度 only later); together they are the compound it knows. Pieces without
// a reading stay apart, so that the rest is still read.
bool joins(const Morpheme &m, const Morpheme &next)
{
    if (m.first + m.count != next.first || m.reading.isEmpty() || next.reading.isEmpty())
        return false;
    // Katakana stays apart from the kanji after it: the katakana is made
    // katakana, the kanji converted (a reading of フィールド値 as one word
    // comes back ふぃーるど知 in Anthy).
    if (isKatakanaWord(m.surface) != isKatakanaWord(next.surface))
        return false;
    if (is(m, u"接頭詞", u"名詞接続"))
        return isFreeNoun(next);
    if (is(m, u"接頭詞", u"数接続"))
        return isNumber(next);
    if (isNumber(m))
        return isNumber(next) || is(next, u"名詞", u"接尾");
    return isFreeNoun(m) && is(next, u"名詞", u"接尾");
}

// The morphemes with the compounds among them made one: the first piece's
// start, the pieces' surfaces and readings run together, and the features
// of its head, the first piece that is no prefix (of 作成時 those of 作成,
// of 各設定 those of 設定): what the compound leans on and what leans on
// it are the head's, as for the word alone.
std::vector<Morpheme> compounds(const std::vector<Morpheme> &morphemes)
{
    std::vector<Morpheme> joined;
    for (std::size_t i = 0; i < morphemes.size(); ++i) {
        // 一人 and 二人 have readings of their own.
        if (i + 1 < morphemes.size()) {
            const QString special =
                joinedReading(i > 0 ? &morphemes[i - 1] : nullptr, morphemes[i], morphemes[i + 1]);
            if (!special.isEmpty()) {
                Morpheme m = morphemes[i];
                m.count += morphemes[i + 1].count;
                m.surface += morphemes[i + 1].surface;
                m.reading = special;
                joined.push_back(std::move(m));
                ++i;
                continue;
            }
        }
        if (!joined.empty() && joins(joined.back(), morphemes[i])) {
            Morpheme &m = joined.back();
            if (is(m, u"接頭詞"))
                m.features = morphemes[i].features;
            m.count += morphemes[i].count;
            m.surface += morphemes[i].surface;
            m.reading += morphemes[i].reading;
            continue;
        }
        joined.push_back(morphemes[i]);
    }
    return joined;
}

// How far apart the dictionary's costs of two readings of one word in one
// part of speech may be and still say nothing: its costs were learnt from
// written text, where 行 is 行 whether read ぎょう or くだり, and such pairs
// differ by a few points (8,219 and 8,202) where a reading the text showed
// more often is cheaper by hundreds or thousands.
constexpr int undecidedCost = 50;

// The reading of a word on the dictionary's path. Where its entry has a
// twin of the same part of speech, the same connections and a cost within
// undecidedCost of its own, no context can choose between them; the
// reading that more of the word's other entries have (the counter 行 is
// ぎょう too, never くだり) is taken then. The alternatives are the nodes
// that start where it does, as the lattice holds them.
QString chosenReading(const mecab_node_t *node, const mecab_node_t *alternatives, const QString &surface,
                      const QStringList &features)
{
    const QString reading = readingOf(surface, features);
    if (reading.isEmpty() || features.size() < 6)
        return reading;
    const auto sameWord = [node](const mecab_node_t *other) {
        return other->length == node->length && other->stat == MECAB_NOR_NODE;
    };
    // The twins first, by numbers alone: most words have none, and their
    // other entries' features are never read.
    std::vector<const mecab_node_t *> twins;
    for (const mecab_node_t *other = alternatives; other; other = other->bnext) {
        if (other != node && sameWord(other) && other->lcAttr == node->lcAttr && other->rcAttr == node->rcAttr
            && std::abs(int(other->wcost) - int(node->wcost)) <= undecidedCost)
            twins.push_back(other);
    }
    if (twins.empty())
        return reading;
    const auto readingField = [](const mecab_node_t *entry) {
        const QStringList its = QString::fromUtf8(entry->feature).split(u',');
        return its.size() > 7 && isKanaWord(its[7]) ? hiragana(its[7]) : QString();
    };
    QHash<QString, int> shares;
    for (const mecab_node_t *other = alternatives; other; other = other->bnext) {
        if (sameWord(other)) {
            const QString read = readingField(other);
            if (!read.isEmpty())
                ++shares[read];
        }
    }
    QString chosen = reading;
    for (const mecab_node_t *twin : twins) {
        const QStringList its = QString::fromUtf8(twin->feature).split(u',');
        if (its.size() <= 7 || !isKanaWord(its[7]) || !std::equal(its.begin(), its.begin() + 6, features.begin()))
            continue;
        const QString read = hiragana(its[7]);
        if (shares.value(read) > shares.value(chosen))
            chosen = read;
    }
    return chosen;
}

// The entry a word on the path is read by. A suffix of places (東京行き,
// 横浜市) after a word that is no place is the dictionary's path going
// astray: 行 in 開始行 is no ゆき. The word is then the plain noun of the
// same surface, the cheapest such entry that starts where it does.
const mecab_node_t *entryOf(const mecab_node_t *node, const QStringList &features, const mecab_node_t *alternatives,
                            const Morpheme *before)
{
    if (features.size() < 3 || features[0] != u"名詞" || features[1] != u"接尾" || features[2] != u"地域" || !before
        || is(*before, u"名詞", u"固有名詞"))
        return node;
    const mecab_node_t *plain = nullptr;
    for (const mecab_node_t *other = alternatives; other; other = other->bnext) {
        if (other->length != node->length || other->stat != MECAB_NOR_NODE
            || !QString::fromUtf8(other->feature).startsWith(u"名詞,一般,"))
            continue;
        if (!plain || other->wcost < plain->wcost)
            plain = other;
    }
    return plain ? plain : node;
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
    decltype(&mecab_lattice_get_begin_nodes) beginNodes = nullptr;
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
            && resolve(bosNode, "mecab_lattice_get_bos_node") && resolve(beginNodes, "mecab_lattice_get_begin_nodes")
            && resolve(latticeError, "mecab_lattice_strerror")
            && resolve(error, "mecab_strerror"))
            return true;
        why = library.errorString();
        return false;
    }

    // MeCab's own last word on what failed.
    QString lastError() const { return fromMecab(error(nullptr)); }

    // The words of one sentence (its bytes from to to in the text) as the
    // dictionary's path through the lattice cuts them, each with the
    // reading chosen for it (chosenReading, entryOf), after those of the
    // sentences before; characterAt gives the character a byte starts, or
    // -1 within one. False where MeCab fails, the lattice telling why.
    template<typename CharacterAt>
    bool path(mecab_lattice_t *lattice, const QByteArray &text, qsizetype from, qsizetype to,
              const CharacterAt &characterAt, std::vector<Morpheme> &morphemes) const
    {
        setSentence(lattice, text.constData() + from, std::size_t(to - from));
        if (!parse(tagger, lattice))
            return false;
        for (const mecab_node_t *node = bosNode(lattice); node; node = node->next) {
            if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
                continue;
            const qsizetype byte = node->surface - text.constData();
            // A word that starts or ends within a character (a letter and
            // its mark cut apart) is left as it is.
            const int first = characterAt(byte);
            const int last = characterAt(byte + node->length);
            if (first < 0 || last <= first)
                continue;
            const QString surface = QString::fromUtf8(node->surface, node->length);
            // The other entries that start where this one does.
            const mecab_node_t *others = beginNodes(lattice, std::size_t(byte - from));
            const Morpheme *before = morphemes.empty() || morphemes.back().first + morphemes.back().count != first
                ? nullptr
                : &morphemes.back();
            QStringList features = QString::fromUtf8(node->feature).split(u',');
            const mecab_node_t *entry = entryOf(node, features, others, before);
            if (entry != node)
                features = QString::fromUtf8(entry->feature).split(u',');
            morphemes.push_back(
                {first, last - first, surface, features, chosenReading(entry, others, surface, features)});
        }
        return true;
    }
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
    if (!m_engine && (m_tried || !open())) {
        // The dictionary is tried once. Why it failed is logged at the
        // first text with kanji, once: katakana alone is typed as it is
        // written without it, and no kanji went unread.
        const bool kanji =
            std::any_of(characters.begin(), characters.end(), [](const QString &c) { return hasKanji(c); });
        if (kanji && !m_told) {
            m_told = true;
            qWarning("Kanji are not read: %s", qPrintable(m_error.trimmed()));
        }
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
        if (!e.path(lattice.get(), text, from, starts[std::size_t(end)], characterAt, morphemes)) {
            m_error = fromMecab(e.latticeError(lattice.get()));
            return std::nullopt;
        }
    }

    // A reading is kept where the word has kanji: other words are typed
    // as they are written.
    std::vector<Morpheme> words = compounds(morphemes);
    for (Morpheme &m : words) {
        if (!std::any_of(characters.begin() + m.first, characters.begin() + m.first + m.count,
                         [](const QString &c) { return hasKanji(c); }))
            m.reading.clear();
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
