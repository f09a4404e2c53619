// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The JIS kana page: its eighteen groups and the lookup of one kana.

#include "FormFixture.h"
#include "KanaGuide.h"

class KanaTest : public QObject, FormFixture
{
    Q_OBJECT

    QString keyboardState() const
    {
        return captionsOf(keyboardOf(kanaTab)).join(u' ') + u'/' + pageLabels(kanaTab);
    }

private Q_SLOTS:
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void groups_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("marks");

        QTest::newRow("あ行") << 1 << "あ行" << false << "あ|い|う|え|お" << "あ:Y う:Y え:Y お:Y い:Y";
        QTest::newRow("か行") << 2 << "か行" << false << "か|き|く|け|こ" << "か:Y き:Y く:Y け:Y こ:Y";
        QTest::newRow("さ行") << 3 << "さ行" << false << "さ|し|す|せ|そ" << "す:Y せ:Y し:Y さ:Y そ:Y";
        QTest::newRow("た行") << 4 << "た行" << false << "た|ち|つ|て|と" << "た:Y て:Y ち:Y と:Y つ:Y";
        QTest::newRow("な行") << 5 << "な行" << false << "な|に|ぬ|ね|の" << "ぬ:Y な:Y に:Y の:Y ね:Y";
        QTest::newRow("は行") << 6 << "は行" << false << "は|ひ|ふ|へ|ほ" << "ふ:Y ほ:Y へ:Y は:Y ひ:Y";
        QTest::newRow("ま行") << 12 << "ま行" << false << "ま|み|む|め|も" << "ま:Y む:Y み:Y も:Y め:Y";
        QTest::newRow("や行, short") << 11 << "や行" << false << "や|ゆ|よ||" << "や:Y ゆ:Y よ:Y";
        QTest::newRow("ら行") << 10 << "ら行" << false << "ら|り|る|れ|ろ" << "ら:Y り:Y れ:Y る:Y ろ:Y";
        QTest::newRow("わ行, shortest") << 9 << "わ行" << false << "わ|ん|||" << "わ:Y ん:Y";
        QTest::newRow("ぁ行 with Shift") << 8 << "ぁ行" << true << "ぁ|ぃ|ぅ|ぇ|ぉ"
                                       << "Shift ぁ:Y ぅ:Y ぇ:Y ぉ:Y ぃ:Y";
        QTest::newRow("ゃ行 with Shift") << 7 << "ゃ行" << true << "ゃ|ゅ|ょ|っ|を"
                                       << "Shift ゃ:Y ゅ:Y ょ:Y を:Y っ:Y";
        QTest::newRow("が行 with ゛") << 13 << "が行" << false << "が|ぎ|ぐ|げ|ご"
                                   << "か:Y き:Y く:Y け:Y こ:Y ゛:A";
        QTest::newRow("ざ行 with ゛") << 14 << "ざ行" << false << "ざ|じ|ず|ぜ|ぞ"
                                   << "す:Y せ:Y し:Y さ:Y そ:Y ゛:A";
        QTest::newRow("だ行 with ゛") << 15 << "だ行" << false << "だ|ぢ|づ|で|ど"
                                   << "た:Y て:Y ち:Y と:Y つ:Y ゛:A";
        QTest::newRow("ば行 with ゛") << 16 << "ば行" << false << "ば|び|ぶ|べ|ぼ"
                                   << "ふ:Y ほ:Y へ:Y は:Y ひ:Y ゛:A";
        QTest::newRow("ぱ行 with ゜") << 17 << "ぱ行" << false << "ぱ|ぴ|ぷ|ぺ|ぽ"
                                   << "ふ:Y ほ:Y へ:Y は:Y ひ:Y ゜:A";
        QTest::newRow("記号 with Shift") << 22 << "記号" << true << "ー|、|。|\u30FB|\uFF62\uFF63"
                                       << "Shift ー:Y 「:Y 」:Y 、:Y 。:Y ・:Y";
    }

    void groups()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(bool, shifted);
        QFETCH(QString, labels);
        QFETCH(QString, marks);
        const QString name = QStringLiteral("SpeedButton%1").arg(button);

        auto *b = control<TSpeedButton>(name);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), QStringLiteral("文字グループを選択する。"));
        QCOMPARE(b->size(), QSize(55, 25));

        click(name);
        QCOMPARE(pageLabels(kanaTab), labels);
        QCOMPARE(keyMarks(kanaTab), marks);
        QCOMPARE(cell(3)->caption(), shifted ? QStringLiteral("ぁ") : QStringLiteral("あ"));

        // The same again from another group's marks, Shift and looked-up
        // key: a group click replaces the whole page.
        clickAll(QStringLiteral("SpeedButton22 Label5 SpeedButton17 Label2 SpeedButton7 Label4"));
        click(name);
        click(name);
        QCOMPARE(pageLabels(kanaTab), labels);
        QCOMPARE(keyMarks(kanaTab), marks);
        QCOMPARE(cell(3)->caption(), shifted ? QStringLiteral("ぁ") : QStringLiteral("あ"));
    }

    void buttonsStandInTheirGrid()
    {
        // Row by row, left to right.
        const int order[] = {1, 2, 3, 4, 5, 6, 12, 11, 10, 9, 8, 7, 13, 14, 15, 16, 17, 22};
        for (int i = 0; i < 18; ++i) {
            const auto *b = control(QStringLiteral("SpeedButton%1").arg(order[i]));
            QCOMPARE(b->pos(), QPoint(18 + 56 * (i % 6), 9 + 26 * (i / 6)));
            QCOMPARE(b->parentWidget(), form->Panel3);
        }
        for (int n = 1; n <= 5; ++n) {
            auto *label = control<TLabel>(QStringLiteral("Label%1").arg(n));
            QCOMPARE(label->geometry(), QRect(109 + 32 * (n - 1), 100, 21, 21));
            QCOMPARE(label->toolTip(), QStringLiteral("文字を選択する。"));
        }
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");

        QTest::newRow("plain kana") << "SpeedButton2 Label2" << "き:Y";
        QTest::newRow("ん") << "SpeedButton9 Label2" << "ん:Y";
        QTest::newRow("same label twice") << "SpeedButton2 Label2 Label2" << "き:Y";
        QTest::newRow("labels in any order") << "SpeedButton2 Label5 Label1 Label3 Label2" << "き:Y";
        QTest::newRow("small kana keeps Shift") << "SpeedButton8 Label2" << "Shift ぃ:Y";
        QTest::newRow("small っ") << "SpeedButton7 Label4" << "Shift っ:Y";
        QTest::newRow("を with Shift") << "SpeedButton7 Label5" << "Shift を:Y";
        QTest::newRow("voiced ぎ keeps ゛") << "SpeedButton13 Label2" << "き:Y ゛:A";
        QTest::newRow("voiced ぎ then ご") << "SpeedButton13 Label2 Label5" << "こ:Y ゛:A";
        QTest::newRow("voiced づ") << "SpeedButton15 Label3" << "つ:Y ゛:A";
        QTest::newRow("semi-voiced ぴ keeps ゜") << "SpeedButton17 Label2" << "ひ:Y ゜:A";
        QTest::newRow("ー") << "SpeedButton22 Label1" << "Shift ー:Y";
        QTest::newRow("full-width dot") << "SpeedButton22 Label4" << "Shift ・:Y";
        QTest::newRow("bracket pair") << "SpeedButton22 Label5" << "Shift 「:Y 」:Y";
        QTest::newRow("ー then brackets") << "SpeedButton22 Label1 Label5" << "Shift 「:Y 」:Y";
        QTest::newRow("brackets then ー") << "SpeedButton22 Label5 Label1" << "Shift ー:Y";
        QTest::newRow("empty label after や行") << "SpeedButton11 Label4" << "";
        QTest::newRow("empty label after わ行") << "SpeedButton9 Label5" << "";
        QTest::newRow("half-width dot before any group") << "Label1" << "";
        QTest::newRow("half-width dot, all five") << "Label1 Label2 Label3 Label4 Label5" << "";
    }

    void lookups()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        const QStringList steps = clicks.split(u' ');
        click(steps.first());
        const QString state = keyboardState();

        clickAll(clicks.section(u' ', 1));
        QCOMPARE(keyMarks(kanaTab), marks);
        // A lookup changes colours only.
        QCOMPARE(keyboardState(), state);
    }

    void lookupDependsOnlyOnTheGroupAndTheLabel()
    {
        for (int label = 1; label <= 5; ++label) {
            const QString name = QStringLiteral("Label%1").arg(label);
            clickAll(QStringLiteral("SpeedButton22 ") + name);
            const QString once = keyMarks(kanaTab);
            clickAll(QStringLiteral("Label1 Label2 Label3 Label4 Label5 ") + name);
            QCOMPARE(keyMarks(kanaTab), once);
        }
    }

    void baseKana_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("plain");
        QTest::newRow("が") << "が" << "か";
        QTest::newRow("ぢ") << "ぢ" << "ち";
        QTest::newRow("づ") << "づ" << "つ";
        QTest::newRow("ぼ") << "ぼ" << "ほ";
        QTest::newRow("ぱ") << "ぱ" << "は";
        QTest::newRow("ぽ") << "ぽ" << "ほ";
        QTest::newRow("plain kana") << "か" << "";
        QTest::newRow("katakana ガ") << "ガ" << "";
        QTest::newRow("ゔ") << "ゔ" << "";
        QTest::newRow("two kana") << "がぎ" << "";
        QTest::newRow("empty") << "" << "";
    }

    void baseKana()
    {
        QFETCH(QString, kana);
        QFETCH(QString, plain);
        QCOMPARE(BaseKana(kana), plain);
    }
};

QTEST_MAIN(KanaTest)
#include "tst_kana.moc"
