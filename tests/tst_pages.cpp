// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The three guide pages' groups and the lookup of one character in them:
// each group's labels and marks, from a fresh page and from another
// group's, and a label's marks, which change no caption and no label.

#include "FormFixture.h"

#include <vector>

namespace {

// Keys whose captions tell the shift state, marked or not.
struct ShiftProbe
{
    // Number handed to cell() in checkGroup to fetch the key whose caption is compared.
    int cell;
    // Expected caption without and with Shift; the empty string for cell 58 means its caption must
    // be empty while Shift is marked.
    const char16_t *plain, *shifted;
};
// Indexed by tab, as otherGroup is, so the kana, alphanumeric and romaji tab constants must be
// valid indices 0 to 2 in the order of these entries; the romaji entry is empty, so checkGroup
// checks no captions there.
const std::vector<ShiftProbe> shiftProbes[3] = {
    {{3, u"あ", u"ぁ"}},
    {{74, u"a", u"A"}, {58, u"0", u""}},
    {},
};

// Clicks that leave another group's marks, a looked-up key and Shift on
// each page.
const char *const otherGroup[3] = {
    "SpeedButton22 Label5 SpeedButton17 Label2 SpeedButton7 Label4",
    "SpeedButton19 Label26 SpeedButton21 Label11",
    "SpeedButton30 Label37 StaticText136",
};

} // namespace

// Inherits FormFixture privately, so its helpers (openForm, click, clickAll, pickTab, keyMarks,
// pageLabels and the rest) are used directly, with no fixture object.
class PagesTest : public QObject, FormFixture
{
    Q_OBJECT

    // The page as a group leaves it: its labels, marks and shift state.
    void checkGroup(int tab, const QString &labels, const QString &marks) const
    {
        // The labels are compared as one string; groups_data writes them as five entries joined by
        // "|" or, on the alphanumeric page, through labelRow.
        QCOMPARE(pageLabels(tab), labels);
        QCOMPARE(keyMarks(tab), marks);
        // The shift state is read from the expected marks, not from the form: a marks string that
        // begins with "Shift" (for example "Shift ぁ:Y ...") makes every probe expect its shifted
        // caption, and an empty marks string counts as unshifted.
        const bool shifted = marks.startsWith(u"Shift");
        // QCOMPARE returns from this helper only, so a failed probe stops the remaining probes but
        // not the caller; groups checks QTest::currentTestFailed() for that reason.
        for (const ShiftProbe &probe : shiftProbes[tab])
            QCOMPARE(cell(probe.cell)->caption(), QString::fromUtf16(shifted ? probe.shifted : probe.plain));
    }

    // Snapshot of everything a lookup must leave alone: the captions of the tab's keyboard joined
    // by spaces, a slash, then the page labels; lookups compares it before and after the label
    // clicks.
    QString keyboardState(int tab) const { return captionsOf(keyboardOf(tab)).join(u' ') + u'/' + pageLabels(tab); }

private Q_SLOTS:
    // QtTest runs init before every row of a data-driven test, so each row starts from whatever
    // openForm builds and no marks carry over from an earlier row.
    void init() { openForm(); }
    // Releases the form after each row so the next init opens a new one.
    void cleanup() { form.reset(); }

    // One row per group button on each page: what the button shows before it is clicked and what
    // the page shows after.
    void groups_data()
    {
        QTest::addColumn<int>("tab");
        // Only the number; groups turns it into the object name "SpeedButton<n>".
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("labels");
        // Marks are compared as one exact string, so the order here (for example "あ:Y う:Y え:Y お:Y
        // い:Y" against labels あ|い|う|え|お) must be the order keyMarks yields, not the label order.
        QTest::addColumn<QString>("marks");
        // Expected pixel size of the group button; every row is 55x25 except っ and ん on the romaji
        // page, which are 27x25.
        QTest::addColumn<QSize>("size");

        QTest::newRow("kana: あ行") << int(kanaTab) << 1 << QStringLiteral("あ行") << QStringLiteral("あ|い|う|え|お") << QStringLiteral("あ:Y う:Y え:Y お:Y い:Y") << QSize(55, 25);
        QTest::newRow("kana: か行") << int(kanaTab) << 2 << QStringLiteral("か行") << QStringLiteral("か|き|く|け|こ") << QStringLiteral("か:Y き:Y く:Y け:Y こ:Y") << QSize(55, 25);
        QTest::newRow("kana: さ行") << int(kanaTab) << 3 << QStringLiteral("さ行") << QStringLiteral("さ|し|す|せ|そ") << QStringLiteral("す:Y せ:Y し:Y さ:Y そ:Y") << QSize(55, 25);
        QTest::newRow("kana: た行") << int(kanaTab) << 4 << QStringLiteral("た行") << QStringLiteral("た|ち|つ|て|と") << QStringLiteral("た:Y て:Y ち:Y と:Y つ:Y") << QSize(55, 25);
        QTest::newRow("kana: な行") << int(kanaTab) << 5 << QStringLiteral("な行") << QStringLiteral("な|に|ぬ|ね|の") << QStringLiteral("ぬ:Y な:Y に:Y の:Y ね:Y") << QSize(55, 25);
        QTest::newRow("kana: は行") << int(kanaTab) << 6 << QStringLiteral("は行") << QStringLiteral("は|ひ|ふ|へ|ほ") << QStringLiteral("ふ:Y ほ:Y へ:Y は:Y ひ:Y") << QSize(55, 25);
        QTest::newRow("kana: ま行") << int(kanaTab) << 12 << QStringLiteral("ま行") << QStringLiteral("ま|み|む|め|も") << QStringLiteral("ま:Y む:Y み:Y も:Y め:Y") << QSize(55, 25);
        // Short groups keep five label slots and leave the unused ones empty: や行 fills three and
        // ends with two empty entries.
        QTest::newRow("kana: や行, short") << int(kanaTab) << 11 << QStringLiteral("や行") << QStringLiteral("や|ゆ|よ||") << QStringLiteral("や:Y ゆ:Y よ:Y") << QSize(55, 25);
        QTest::newRow("kana: ら行") << int(kanaTab) << 10 << QStringLiteral("ら行") << QStringLiteral("ら|り|る|れ|ろ") << QStringLiteral("ら:Y り:Y れ:Y る:Y ろ:Y") << QSize(55, 25);
        // わ行 fills two slots and leaves three empty.
        QTest::newRow("kana: わ行, shortest") << int(kanaTab) << 9 << QStringLiteral("わ行") << QStringLiteral("わ|ん|||") << QStringLiteral("わ:Y ん:Y") << QSize(55, 25);
        // Small-kana groups put "Shift" first in the marks, which makes checkGroup expect cell 3
        // to read ぁ instead of あ.
        QTest::newRow("kana: ぁ行 with Shift") << int(kanaTab) << 8 << QStringLiteral("ぁ行") << QStringLiteral("ぁ|ぃ|ぅ|ぇ|ぉ") << QStringLiteral("Shift ぁ:Y ぅ:Y ぇ:Y ぉ:Y ぃ:Y") << QSize(55, 25);
        QTest::newRow("kana: ゃ行 with Shift") << int(kanaTab) << 7 << QStringLiteral("ゃ行") << QStringLiteral("ゃ|ゅ|ょ|っ|を") << QStringLiteral("Shift ゃ:Y ゅ:Y ょ:Y を:Y っ:Y") << QSize(55, 25);
        // Voiced groups mark the unvoiced keys (か, き, く, け, こ) with Y and add ゛ marked A, rather
        // than marking keys for the voiced kana themselves.
        QTest::newRow("kana: が行 with ゛") << int(kanaTab) << 13 << QStringLiteral("が行") << QStringLiteral("が|ぎ|ぐ|げ|ご") << QStringLiteral("か:Y き:Y く:Y け:Y こ:Y ゛:A") << QSize(55, 25);
        QTest::newRow("kana: ざ行 with ゛") << int(kanaTab) << 14 << QStringLiteral("ざ行") << QStringLiteral("ざ|じ|ず|ぜ|ぞ") << QStringLiteral("す:Y せ:Y し:Y さ:Y そ:Y ゛:A") << QSize(55, 25);
        QTest::newRow("kana: だ行 with ゛") << int(kanaTab) << 15 << QStringLiteral("だ行") << QStringLiteral("だ|ぢ|づ|で|ど") << QStringLiteral("た:Y て:Y ち:Y と:Y つ:Y ゛:A") << QSize(55, 25);
        QTest::newRow("kana: ば行 with ゛") << int(kanaTab) << 16 << QStringLiteral("ば行") << QStringLiteral("ば|び|ぶ|べ|ぼ") << QStringLiteral("ふ:Y ほ:Y へ:Y は:Y ひ:Y ゛:A") << QSize(55, 25);
        QTest::newRow("kana: ぱ行 with ゜") << int(kanaTab) << 17 << QStringLiteral("ぱ行") << QStringLiteral("ぱ|ぴ|ぷ|ぺ|ぽ") << QStringLiteral("ふ:Y ほ:Y へ:Y は:Y ひ:Y ゜:A") << QSize(55, 25);
        // The fifth label holds the bracket pair 「」 as two characters, and the marks carry six
        // keys for five labels because both brackets get marked.
        QTest::newRow("kana: 記号 with Shift") << int(kanaTab) << 22 << QStringLiteral("記号") << QStringLiteral("ー|、|。|\u30FB|\uFF62\uFF63") << QStringLiteral("Shift ー:Y 「:Y 」:Y 、:Y 。:Y ・:Y") << QSize(55, 25);
        // labelRow takes a 30-character string in three runs of ten, one character per label with
        // a space for a blank one; here only the first ten are digits.
        QTest::newRow("alphanumeric: digits") << int(alnumTab) << 18 << QStringLiteral("数字") << labelRow(QStringLiteral("1234567890" "          " "          ")) << QStringLiteral("1:Y 2:Y 3:Y 4:Y 5:Y 6:Y 7:Y 8:Y 9:Y 0:Y") << QSize(55, 25);
        // Capitals read UVWXYZ, KLMNOPQRST, ABCDEFGHIJ in the three runs; with Shift leading the
        // marks, checkGroup expects cell 74 to read A and cell 58 to be empty.
        QTest::newRow("alphanumeric: capitals") << int(alnumTab) << 19 << QStringLiteral("ABC") << labelRow(QStringLiteral("UVWXYZ    " "KLMNOPQRST" "ABCDEFGHIJ")) << QStringLiteral("Shift Q:Y W:Y E:Y R:Y T:Y Y:Y U:Y I:Y O:Y P:Y A:Y S:Y D:Y F:Y G:Y H:Y J:Y K:Y L:Y Z:Y X:Y C:Y V:Y B:Y N:Y M:Y") << QSize(55, 25);
        QTest::newRow("alphanumeric: small letters") << int(alnumTab) << 20 << QStringLiteral("abc") << labelRow(QStringLiteral("uvwxyz    " "klmnopqrst" "abcdefghij")) << QStringLiteral("q:Y w:Y e:Y r:Y t:Y y:Y u:Y i:Y o:Y p:Y a:Y s:Y d:Y f:Y g:Y h:Y j:Y k:Y l:Y z:Y x:Y c:Y v:Y b:Y n:Y m:Y") << QSize(55, 25);
        QTest::newRow("alphanumeric: Shift symbols") << int(alnumTab) << 21 << QStringLiteral("記号") << labelRow(QStringLiteral("!\"#$%&'()=" "~|`{+*}<>?" "_         ")) << QStringLiteral("Shift !:Y \":Y #:Y $:Y %:Y &:Y ':Y (:Y ):Y =:Y ~:Y |:Y `:Y {:Y +:Y *:Y }:Y <:Y >:Y ?:Y _:Y") << QSize(55, 25);
        // The two backslash labels each stand for a different key, so the marks hold both \| and
        // \_.
        QTest::newRow("alphanumeric: plain symbols") << int(alnumTab) << 23 << QStringLiteral("記号") << labelRow(QStringLiteral("-^\\@[;:],." "/\\        " "          ")) << QStringLiteral("-:Y ^:Y \\|:Y @:Y [:Y ;:Y ::Y ]:Y ,:Y .:Y /:Y \\_:Y") << QSize(55, 25);
        // On the romaji page the vowel keys alone make the あ row, each marked Y.
        QTest::newRow("romaji: あ行, vowels alone") << int(romajiTab) << 24 << QStringLiteral("あ行") << QStringLiteral("あ|い|う|え|お") << QStringLiteral("e:Y u:Y i:Y o:Y a:Y") << QSize(55, 25);
        // Consonant groups mark the consonant key Y and all five vowel keys A, the same vowels for
        // every consonant row.
        QTest::newRow("romaji: か行") << int(romajiTab) << 25 << QStringLiteral("か行") << QStringLiteral("か|き|く|け|こ") << QStringLiteral("k:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: さ行") << int(romajiTab) << 26 << QStringLiteral("さ行") << QStringLiteral("さ|し|す|せ|そ") << QStringLiteral("s:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: た行") << int(romajiTab) << 27 << QStringLiteral("た行") << QStringLiteral("た|ち|つ|て|と") << QStringLiteral("t:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: な行") << int(romajiTab) << 28 << QStringLiteral("な行") << QStringLiteral("な|に|ぬ|ね|の") << QStringLiteral("n:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: は行") << int(romajiTab) << 29 << QStringLiteral("は行") << QStringLiteral("は|ひ|ふ|へ|ほ") << QStringLiteral("h:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ま行") << int(romajiTab) << 35 << QStringLiteral("ま行") << QStringLiteral("ま|み|む|め|も") << QStringLiteral("m:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        // や行 marks only three vowels, u, o and a, in line with its three labels.
        QTest::newRow("romaji: や行, three vowels") << int(romajiTab) << 34 << QStringLiteral("や行") << QStringLiteral("や|ゆ|よ||") << QStringLiteral("y:Y u:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ら行") << int(romajiTab) << 33 << QStringLiteral("ら行") << QStringLiteral("ら|り|る|れ|ろ") << QStringLiteral("r:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        // わ行 marks o and a only, matching わ and を.
        QTest::newRow("romaji: わ行, two vowels") << int(romajiTab) << 32 << QStringLiteral("わ行") << QStringLiteral("わ|を|||") << QStringLiteral("w:Y o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ぁ行 with x") << int(romajiTab) << 31 << QStringLiteral("ぁ行") << QStringLiteral("ぁ|ぃ|ぅ|ぇ|ぉ") << QStringLiteral("x:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        // ゃ行 is the one group with three kinds of mark: x Y, y A, and the vowels u, o, a W.
        QTest::newRow("romaji: ゃ行 with x and y") << int(romajiTab) << 30 << QStringLiteral("ゃ行") << QStringLiteral("ゃ|ゅ|ょ||") << QStringLiteral("x:Y y:A u:W o:W a:W") << QSize(55, 25);
        QTest::newRow("romaji: が行") << int(romajiTab) << 36 << QStringLiteral("が行") << QStringLiteral("が|ぎ|ぐ|げ|ご") << QStringLiteral("g:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ざ行") << int(romajiTab) << 37 << QStringLiteral("ざ行") << QStringLiteral("ざ|じ|ず|ぜ|ぞ") << QStringLiteral("z:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: だ行") << int(romajiTab) << 38 << QStringLiteral("だ行") << QStringLiteral("だ|ぢ|づ|で|ど") << QStringLiteral("d:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ば行") << int(romajiTab) << 39 << QStringLiteral("ば行") << QStringLiteral("ば|び|ぶ|べ|ぼ") << QStringLiteral("b:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        QTest::newRow("romaji: ぱ行") << int(romajiTab) << 40 << QStringLiteral("ぱ行") << QStringLiteral("ぱ|ぴ|ぷ|ぺ|ぽ") << QStringLiteral("p:Y e:A u:A i:A o:A a:A") << QSize(55, 25);
        // っ is built like ゃ: x Y, t A, u W, and its button is the narrower 27x25 one.
        QTest::newRow("romaji: っ, xtu") << int(romajiTab) << 42 << QStringLiteral("っ") << QStringLiteral("っ||||") << QStringLiteral("x:Y t:A u:W") << QSize(27, 25);
        QTest::newRow("romaji: ん, n once") << int(romajiTab) << 43 << QStringLiteral("ん") << QStringLiteral("ん||||") << QStringLiteral("n:Y") << QSize(27, 25);
    }

    // Checks each group button's caption, tooltip and size, then that clicking it gives the
    // expected page, once from a fresh form and again after other marks, Shift and a lookup.
    void groups()
    {
        QFETCH(int, tab);
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, labels);
        QFETCH(QString, marks);
        QFETCH(QSize, size);
        // For example, button 13 becomes "SpeedButton13".
        const QString name = QStringLiteral("SpeedButton%1").arg(button);
        // The tab has to be picked before buttons are looked up and clicked, since the lookup and
        // click go by object name on that tab.
        pickTab(tab);

        auto *b = control<TSpeedButton>(name);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), QStringLiteral("文字グループを選択する。"));
        // Sizes are compared exactly, so a layout change to any group button shows up here.
        QCOMPARE(b->size(), size);

        // First click starts from the fresh form opened in init.
        click(name);
        checkGroup(tab, labels, marks);
        // Stops the row once checkGroup has failed, so a wrong first result is not reported again
        // by the later rounds.
        if (QTest::currentTestFailed())
            return;

        // The same again from another group's marks, Shift and looked-up
        // key, and clicked twice: a group click replaces the whole page.
        clickAll(QString::fromLatin1(otherGroup[tab]));
        // otherGroup has just left another group, a looked-up key and Shift on the page; after
        // this click the page must match the fresh-form result exactly.
        click(name);
        checkGroup(tab, labels, marks);
        if (QTest::currentTestFailed())
            return;
        // A second click on the same button must leave the page unchanged instead of toggling or
        // stacking marks.
        click(name);
        checkGroup(tab, labels, marks);
    }

    // Each row is a space-separated list of object names: usually a group button first and then
    // labels, and the marks expected after the last click.
    void lookups_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");

        // Kana labels Label1 to Label5 are the five slots, so Label2 under か行 (SpeedButton2) gives
        // き.
        QTest::newRow("kana: plain kana") << int(kanaTab) << QStringLiteral("SpeedButton2 Label2") << QStringLiteral("き:Y");
        QTest::newRow("kana: ん") << int(kanaTab) << QStringLiteral("SpeedButton9 Label2") << QStringLiteral("ん:Y");
        // Clicking the same label twice must leave its mark, not toggle it off.
        QTest::newRow("kana: same label twice") << int(kanaTab) << QStringLiteral("SpeedButton2 Label2 Label2") << QStringLiteral("き:Y");
        // Only the last label clicked counts; earlier ones leave no marks behind.
        QTest::newRow("kana: labels in any order") << int(kanaTab) << QStringLiteral("SpeedButton2 Label5 Label1 Label3 Label2") << QStringLiteral("き:Y");
        // A lookup keeps the group's Shift mark: ぃ under ぁ行 still starts with "Shift".
        QTest::newRow("kana: small kana keeps Shift") << int(kanaTab) << QStringLiteral("SpeedButton8 Label2") << QStringLiteral("Shift ぃ:Y");
        QTest::newRow("kana: small っ") << int(kanaTab) << QStringLiteral("SpeedButton7 Label4") << QStringLiteral("Shift っ:Y");
        QTest::newRow("kana: を with Shift") << int(kanaTab) << QStringLiteral("SpeedButton7 Label5") << QStringLiteral("Shift を:Y");
        // A voiced lookup marks the unvoiced key and keeps ゛, so ぎ gives き:Y ゛:A.
        QTest::newRow("kana: voiced ぎ keeps ゛") << int(kanaTab) << QStringLiteral("SpeedButton13 Label2") << QStringLiteral("き:Y ゛:A");
        // Moving from ぎ to ご moves the key mark and keeps ゛.
        QTest::newRow("kana: voiced ぎ then ご") << int(kanaTab) << QStringLiteral("SpeedButton13 Label2 Label5") << QStringLiteral("こ:Y ゛:A");
        QTest::newRow("kana: voiced づ") << int(kanaTab) << QStringLiteral("SpeedButton15 Label3") << QStringLiteral("つ:Y ゛:A");
        QTest::newRow("kana: semi-voiced ぴ keeps ゜") << int(kanaTab) << QStringLiteral("SpeedButton17 Label2") << QStringLiteral("ひ:Y ゜:A");
        QTest::newRow("kana: ー") << int(kanaTab) << QStringLiteral("SpeedButton22 Label1") << QStringLiteral("Shift ー:Y");
        QTest::newRow("kana: full-width dot") << int(kanaTab) << QStringLiteral("SpeedButton22 Label4") << QStringLiteral("Shift ・:Y");
        // The fifth 記号 label marks both bracket keys.
        QTest::newRow("kana: bracket pair") << int(kanaTab) << QStringLiteral("SpeedButton22 Label5") << QStringLiteral("Shift 「:Y 」:Y");
        // Going from ー to the brackets, and back in the next row, leaves only the last label's
        // keys marked.
        QTest::newRow("kana: ー then brackets") << int(kanaTab) << QStringLiteral("SpeedButton22 Label1 Label5") << QStringLiteral("Shift 「:Y 」:Y");
        QTest::newRow("kana: brackets then ー") << int(kanaTab) << QStringLiteral("SpeedButton22 Label5 Label1") << QStringLiteral("Shift ー:Y");
        // An empty slot of a short kana group clears all marks, Shift included.
        QTest::newRow("kana: empty label after や行") << int(kanaTab) << QStringLiteral("SpeedButton11 Label4") << QStringLiteral("");
        QTest::newRow("kana: empty label after わ行") << int(kanaTab) << QStringLiteral("SpeedButton9 Label5") << QStringLiteral("");
        // A label clicked before any group leaves no marks; for this one-name row, keyboardState
        // is taken after the label click and clickAll gets an empty list.
        QTest::newRow("kana: half-width dot before any group") << int(kanaTab) << QStringLiteral("Label1") << QStringLiteral("");
        QTest::newRow("kana: half-width dot, all five") << int(kanaTab) << QStringLiteral("Label1 Label2 Label3 Label4 Label5") << QStringLiteral("");
        // Alphanumeric labels run Label6 to Label35 over the 30 labelRow characters, so Label8 is
        // index 2 ("3") and Label15 is index 9 ("0").
        QTest::newRow("alphanumeric: digit 3") << int(alnumTab) << QStringLiteral("SpeedButton18 Label8") << QStringLiteral("3:Y");
        QTest::newRow("alphanumeric: digit 0") << int(alnumTab) << QStringLiteral("SpeedButton18 Label15") << QStringLiteral("0:Y");
        // Label26 is index 20, the first letter of the third run, A; Label11 is index 5, Z.
        QTest::newRow("alphanumeric: capital A under Shift") << int(alnumTab) << QStringLiteral("SpeedButton19 Label26") << QStringLiteral("Shift A:Y");
        QTest::newRow("alphanumeric: capital Z under Shift") << int(alnumTab) << QStringLiteral("SpeedButton19 Label11") << QStringLiteral("Shift Z:Y");
        QTest::newRow("alphanumeric: small a") << int(alnumTab) << QStringLiteral("SpeedButton20 Label26") << QStringLiteral("a:Y");
        // Both backslash labels (indices 2 and 11) mark the same two keys.
        QTest::newRow("alphanumeric: upper backslash label") << int(alnumTab) << QStringLiteral("SpeedButton23 Label8") << QStringLiteral("\\|:Y \\_:Y");
        QTest::newRow("alphanumeric: lower backslash label") << int(alnumTab) << QStringLiteral("SpeedButton23 Label17") << QStringLiteral("\\|:Y \\_:Y");
        QTest::newRow("alphanumeric: same label twice") << int(alnumTab) << QStringLiteral("SpeedButton23 Label8 Label8") << QStringLiteral("\\|:Y \\_:Y");
        QTest::newRow("alphanumeric: ampersand") << int(alnumTab) << QStringLiteral("SpeedButton21 Label11") << QStringLiteral("Shift &:Y");
        QTest::newRow("alphanumeric: quote") << int(alnumTab) << QStringLiteral("SpeedButton21 Label7") << QStringLiteral("Shift \":Y");
        QTest::newRow("alphanumeric: vertical bar") << int(alnumTab) << QStringLiteral("SpeedButton21 Label17") << QStringLiteral("Shift |:Y");
        QTest::newRow("alphanumeric: underscore") << int(alnumTab) << QStringLiteral("SpeedButton21 Label26") << QStringLiteral("Shift _:Y");
        QTest::newRow("alphanumeric: slash") << int(alnumTab) << QStringLiteral("SpeedButton23 Label16") << QStringLiteral("/:Y");
        // A blank label of an unshifted group clears all marks.
        QTest::newRow("alphanumeric: blank label, normal group") << int(alnumTab) << QStringLiteral("SpeedButton18 Label20") << QStringLiteral("");
        // A blank label of a shifted group keeps "Shift" alone, unlike the kana page, where an
        // empty slot clears it.
        QTest::newRow("alphanumeric: blank label, capitals") << int(alnumTab) << QStringLiteral("SpeedButton19 Label12") << QStringLiteral("Shift");
        QTest::newRow("alphanumeric: blank label, Shift symbols") << int(alnumTab) << QStringLiteral("SpeedButton21 Label30") << QStringLiteral("Shift");
        QTest::newRow("alphanumeric: before any group") << int(alnumTab) << QStringLiteral("Label6") << QStringLiteral("");
        // Of several labels, only the last counts: Label6 is index 0 of "uvwxyz...", so u.
        QTest::newRow("alphanumeric: one label after another") << int(alnumTab) << QStringLiteral("SpeedButton20 Label26 Label27 Label6") << QStringLiteral("u:Y");
        // Romaji labels run Label36 to Label40 over the five slots; Label37, the second, gives し
        // as s:Y i:A.
        QTest::newRow("romaji: さ行 then し") << int(romajiTab) << QStringLiteral("SpeedButton26 Label37") << QStringLiteral("s:Y i:A");
        // Moving from き to こ keeps the consonant mark and swaps the vowel.
        QTest::newRow("romaji: か行, き, こ") << int(romajiTab) << QStringLiteral("SpeedButton25 Label37 Label40") << QStringLiteral("k:Y o:A");
        QTest::newRow("romaji: same label twice") << int(romajiTab) << QStringLiteral("SpeedButton26 Label37 Label37") << QStringLiteral("s:Y i:A");
        // In あ行 the vowel alone is marked Y, not A.
        QTest::newRow("romaji: あ行 then い") << int(romajiTab) << QStringLiteral("SpeedButton24 Label37") << QStringLiteral("i:Y");
        QTest::newRow("romaji: ぁ行 then ぇ") << int(romajiTab) << QStringLiteral("SpeedButton31 Label39") << QStringLiteral("x:Y e:A");
        QTest::newRow("romaji: ゃ行 then ゅ") << int(romajiTab) << QStringLiteral("SpeedButton30 Label37") << QStringLiteral("x:Y y:A u:W");
        QTest::newRow("romaji: っ then っ") << int(romajiTab) << QStringLiteral("SpeedButton42 Label36") << QStringLiteral("x:Y t:A u:W");
        QTest::newRow("romaji: ん then ん") << int(romajiTab) << QStringLiteral("SpeedButton43 Label36") << QStringLiteral("n:Y");
        // Unlike the kana page, an empty romaji slot keeps the group's consonant mark: y:Y
        // remains.
        QTest::newRow("romaji: empty label after や行") << int(romajiTab) << QStringLiteral("SpeedButton34 Label39") << QStringLiteral("y:Y");
        QTest::newRow("romaji: empty label after ん") << int(romajiTab) << QStringLiteral("SpeedButton43 Label37") << QStringLiteral("n:Y");
        QTest::newRow("romaji: half-width dot before any group") << int(romajiTab) << QStringLiteral("Label36") << QStringLiteral("");
        // Clicking StaticText136 between the group and the label leaves Shift and the vowel, with
        // the consonant mark gone.
        QTest::newRow("romaji: after the Shift key") << int(romajiTab) << QStringLiteral("SpeedButton25 StaticText136 Label37") << QStringLiteral("Shift i:A");
        // After Shift, ゃ leaves a:W marked and drops both x and y.
        QTest::newRow("romaji: Shift key, then ゃ") << int(romajiTab) << QStringLiteral("SpeedButton30 StaticText136 Label36") << QStringLiteral("Shift a:W");
    }

    // Clicks a group (or a first label), snapshots captions and labels, clicks the remaining
    // names, then checks the marks and that nothing but the marks changed.
    void lookups()
    {
        QFETCH(int, tab);
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        pickTab(tab);
        // Only the first name is clicked before the snapshot, so the group click's own caption and
        // label changes are not counted as the lookup's.
        click(clicks.section(u' ', 0, 0));
        const QString state = keyboardState(tab);

        // section(u' ', 1) is every name after the first; for rows with a single name it is empty.
        clickAll(clicks.section(u' ', 1));
        // Marks are checked before the snapshot, so a wrong mark is reported as a mark failure
        // rather than as a state change.
        QCOMPARE(keyMarks(tab), marks);
        // A lookup changes colours only.
        QCOMPARE(keyboardState(tab), state);
    }
};

// QTEST_MAIN supplies main() for this test object, and the moc include below is needed because
// PagesTest declares Q_OBJECT in a .cpp file.
QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
