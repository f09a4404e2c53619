// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The JIS kana page: its eighteen groups and the lookup of one kana.

#include "FormFixture.h"
#include "KanaGuide.h"

namespace {
const QString shiftMarks = QStringLiteral("2161Y 2162Y");
}

class KanaTest : public QObject, FormFixture
{
    Q_OBJECT

    QString keyboardState() const
    {
        return captionsOf(QStringLiteral("Panel1")).join(u' ') + u'/' + labelTexts(1, 5);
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

        QTest::newRow("あ行") << 1 << "あ行" << false << "あ|い|う|え|お" << "3Y 4Y 5Y 10Y 16Y";
        QTest::newRow("か行") << 2 << "か行" << false << "か|き|く|け|こ" << "18Y 31Y 32Y 37Y 44Y";
        QTest::newRow("さ行") << 3 << "さ行" << false << "さ|し|す|せ|そ" << "17Y 23Y 29Y 41Y 42Y";
        QTest::newRow("た行") << 4 << "た行" << false << "た|ち|つ|て|と" << "11Y 12Y 27Y 28Y 40Y";
        QTest::newRow("な行") << 5 << "な行" << false << "な|に|ぬ|ね|の" << "1Y 20Y 21Y 34Y 47Y";
        QTest::newRow("は行") << 6 << "は行" << false << "は|ひ|ふ|へ|ほ" << "2Y 14Y 15Y 30Y 43Y";
        QTest::newRow("ま行") << 12 << "ま行" << false << "ま|み|む|め|も" << "33Y 38Y 45Y 46Y 49Y";
        QTest::newRow("や行, short") << 11 << "や行" << false << "や|ゆ|よ||" << "7Y 8Y 9Y";
        QTest::newRow("ら行") << 10 << "ら行" << false << "ら|り|る|れ|ろ" << "22Y 35Y 36Y 48Y 50Y";
        QTest::newRow("わ行, shortest") << 9 << "わ行" << false << "わ|ん|||" << "6Y 19Y";
        QTest::newRow("ぁ行 with Shift") << 8 << "ぁ行" << true << "ぁ|ぃ|ぅ|ぇ|ぉ"
                                       << "3Y 4Y 5Y 10Y 16Y " + shiftMarks;
        QTest::newRow("ゃ行 with Shift") << 7 << "ゃ行" << true << "ゃ|ゅ|ょ|っ|を"
                                       << "6Y 7Y 8Y 9Y 40Y " + shiftMarks;
        QTest::newRow("が行 with ゛") << 13 << "が行" << false << "が|ぎ|ぐ|げ|ご"
                                   << "18Y 24A 31Y 32Y 37Y 44Y";
        QTest::newRow("ざ行 with ゛") << 14 << "ざ行" << false << "ざ|じ|ず|ぜ|ぞ"
                                   << "17Y 23Y 24A 29Y 41Y 42Y";
        QTest::newRow("だ行 with ゛") << 15 << "だ行" << false << "だ|ぢ|づ|で|ど"
                                   << "11Y 12Y 24A 27Y 28Y 40Y";
        QTest::newRow("ば行 with ゛") << 16 << "ば行" << false << "ば|び|ぶ|べ|ぼ"
                                   << "2Y 14Y 15Y 24A 30Y 43Y";
        QTest::newRow("ぱ行 with ゜") << 17 << "ぱ行" << false << "ぱ|ぴ|ぷ|ぺ|ぽ"
                                   << "2Y 14Y 15Y 25A 30Y 43Y";
        QTest::newRow("記号 with Shift") << 22 << "記号" << true << "ー|、|。|\u30FB|\uFF62\uFF63"
                                       << "13Y 25Y 38Y 47Y 48Y 49Y " + shiftMarks;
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
        QCOMPARE(labelTexts(1, 5), labels);
        QCOMPARE(this->marks(QStringLiteral("Panel1")), marks);
        QCOMPARE(cell(3)->caption(), shifted ? QStringLiteral("ぁ") : QStringLiteral("あ"));

        // The same again from another group's marks, Shift and looked-up
        // key: a group click replaces the whole page.
        clickAll(QStringLiteral("SpeedButton22 Label5 SpeedButton17 Label2 SpeedButton7 Label4"));
        click(name);
        click(name);
        QCOMPARE(labelTexts(1, 5), labels);
        QCOMPARE(this->marks(QStringLiteral("Panel1")), marks);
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

        QTest::newRow("plain kana") << "SpeedButton2 Label2" << "31Y";
        QTest::newRow("ん") << "SpeedButton9 Label2" << "19Y";
        QTest::newRow("same label twice") << "SpeedButton2 Label2 Label2" << "31Y";
        QTest::newRow("labels in any order") << "SpeedButton2 Label5 Label1 Label3 Label2" << "31Y";
        QTest::newRow("small kana keeps Shift") << "SpeedButton8 Label2" << "16Y " + shiftMarks;
        QTest::newRow("small っ") << "SpeedButton7 Label4" << "40Y " + shiftMarks;
        QTest::newRow("を with Shift") << "SpeedButton7 Label5" << "6Y " + shiftMarks;
        QTest::newRow("voiced ぎ keeps ゛") << "SpeedButton13 Label2" << "24A 31Y";
        QTest::newRow("voiced ぎ then ご") << "SpeedButton13 Label2 Label5" << "24A 44Y";
        QTest::newRow("voiced づ") << "SpeedButton15 Label3" << "24A 40Y";
        QTest::newRow("semi-voiced ぴ keeps ゜") << "SpeedButton17 Label2" << "25A 43Y";
        QTest::newRow("ー") << "SpeedButton22 Label1" << "13Y " + shiftMarks;
        QTest::newRow("full-width dot") << "SpeedButton22 Label4" << "49Y " + shiftMarks;
        QTest::newRow("bracket pair") << "SpeedButton22 Label5" << "25Y 38Y " + shiftMarks;
        QTest::newRow("ー then brackets") << "SpeedButton22 Label1 Label5" << "25Y 38Y " + shiftMarks;
        QTest::newRow("brackets then ー") << "SpeedButton22 Label5 Label1" << "13Y " + shiftMarks;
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
        QCOMPARE(this->marks(QStringLiteral("Panel1")), marks);
        // A lookup changes colours only.
        QCOMPARE(keyboardState(), state);
    }

    void lookupDependsOnlyOnTheGroupAndTheLabel()
    {
        for (int label = 1; label <= 5; ++label) {
            const QString name = QStringLiteral("Label%1").arg(label);
            clickAll(QStringLiteral("SpeedButton22 ") + name);
            const QString once = marks(QStringLiteral("Panel1"));
            clickAll(QStringLiteral("Label1 Label2 Label3 Label4 Label5 ") + name);
            QCOMPARE(marks(QStringLiteral("Panel1")), once);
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
        QCOMPARE(plainKanaOf(kana), plain);
    }
};

QTEST_MAIN(KanaTest)
#include "tst_kana.moc"
