// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The romaji page: nineteen groups and the key sequence of one kana.

#include "FormFixture.h"

class RomajiTest : public QObject, FormFixture
{
    Q_OBJECT

    // The keys the marks spell: first, then second, then third.
    QString spelled() const
    {
        QString keys;
        for (TColor mark : {clYellow, clAqua, clWhite}) {
            for (const TStaticText *c : keysOf(keyboardOf(romajiTab))) {
                if (c->color() == mark)
                    keys += c->caption();
            }
        }
        return keys;
    }

private Q_SLOTS:
    void init()
    {
        openForm();
        pickTab(2);
    }
    void cleanup() { form.reset(); }

    void buttonsAndLabels()
    {
        const int order[] = {24, 25, 26, 27, 28, 29, 35, 34, 33, 32, 31, 30, 36, 37, 38, 39, 40};
        for (int i = 0; i < 17; ++i) {
            auto *b = control<TSpeedButton>(QStringLiteral("SpeedButton%1").arg(order[i]));
            QVERIFY(b->isVisible());
            QCOMPARE(b->geometry(), QRect(18 + 56 * (i % 6), 9 + 26 * (i / 6), 55, 25));
        }
        // Two half-width buttons share the last place.
        QCOMPARE(control(QStringLiteral("SpeedButton42"))->geometry(), QRect(298, 61, 27, 25));
        QCOMPARE(control(QStringLiteral("SpeedButton43"))->geometry(), QRect(326, 61, 27, 25));
        QCOMPARE(pageLabels(romajiTab), QStringLiteral("･|･|･|･|･"));
        QCOMPARE(control(QStringLiteral("Label%1").arg(firstLabel(romajiTab)))->pos(), QPoint(109, 100));
        QCOMPARE(control(QStringLiteral("Label40"))->pos(), QPoint(237, 100));
    }

    void groups_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("marks");

        QTest::newRow("あ行, vowels alone") << 24 << "あ行" << "あ|い|う|え|お" << "e:Y u:Y i:Y o:Y a:Y";
        QTest::newRow("か行") << 25 << "か行" << "か|き|く|け|こ" << "k:Y e:A u:A i:A o:A a:A";
        QTest::newRow("さ行") << 26 << "さ行" << "さ|し|す|せ|そ" << "s:Y e:A u:A i:A o:A a:A";
        QTest::newRow("た行") << 27 << "た行" << "た|ち|つ|て|と" << "t:Y e:A u:A i:A o:A a:A";
        QTest::newRow("な行") << 28 << "な行" << "な|に|ぬ|ね|の" << "n:Y e:A u:A i:A o:A a:A";
        QTest::newRow("は行") << 29 << "は行" << "は|ひ|ふ|へ|ほ" << "h:Y e:A u:A i:A o:A a:A";
        QTest::newRow("ま行") << 35 << "ま行" << "ま|み|む|め|も" << "m:Y e:A u:A i:A o:A a:A";
        QTest::newRow("や行, three vowels") << 34 << "や行" << "や|ゆ|よ||" << "y:Y u:A o:A a:A";
        QTest::newRow("ら行") << 33 << "ら行" << "ら|り|る|れ|ろ" << "r:Y e:A u:A i:A o:A a:A";
        QTest::newRow("わ行, two vowels") << 32 << "わ行" << "わ|を|||" << "w:Y o:A a:A";
        QTest::newRow("ぁ行 with x") << 31 << "ぁ行" << "ぁ|ぃ|ぅ|ぇ|ぉ" << "x:Y e:A u:A i:A o:A a:A";
        QTest::newRow("ゃ行 with x and y") << 30 << "ゃ行" << "ゃ|ゅ|ょ||" << "x:Y y:A u:W o:W a:W";
        QTest::newRow("が行") << 36 << "が行" << "が|ぎ|ぐ|げ|ご" << "g:Y e:A u:A i:A o:A a:A";
        QTest::newRow("ざ行") << 37 << "ざ行" << "ざ|じ|ず|ぜ|ぞ" << "z:Y e:A u:A i:A o:A a:A";
        QTest::newRow("だ行") << 38 << "だ行" << "だ|ぢ|づ|で|ど" << "d:Y e:A u:A i:A o:A a:A";
        QTest::newRow("ば行") << 39 << "ば行" << "ば|び|ぶ|べ|ぼ" << "b:Y e:A u:A i:A o:A a:A";
        QTest::newRow("ぱ行") << 40 << "ぱ行" << "ぱ|ぴ|ぷ|ぺ|ぽ" << "p:Y e:A u:A i:A o:A a:A";
        QTest::newRow("っ, xtu") << 42 << "っ" << "っ||||" << "x:Y t:A u:W";
        QTest::newRow("ん, n once") << 43 << "ん" << "ん||||" << "n:Y";
    }

    void groups()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, labels);
        QFETCH(QString, marks);
        const QString name = QStringLiteral("SpeedButton%1").arg(button);

        QCOMPARE(control<TSpeedButton>(name)->text(), caption);
        // From another group's marks, narrowed, and Shift on.
        clickAll(QStringLiteral("SpeedButton30 Label37 StaticText136"));
        click(name);
        QCOMPARE(pageLabels(romajiTab), labels);
        QCOMPARE(keyMarks(romajiTab), marks);
        click(name);
        QCOMPARE(pageLabels(romajiTab), labels);
        QCOMPARE(keyMarks(romajiTab), marks);
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");

        QTest::newRow("さ行 then し") << "SpeedButton26 Label37" << "s:Y i:A";
        QTest::newRow("か行, き, こ") << "SpeedButton25 Label37 Label40" << "k:Y o:A";
        QTest::newRow("same label twice") << "SpeedButton26 Label37 Label37" << "s:Y i:A";
        QTest::newRow("あ行 then い") << "SpeedButton24 Label37" << "i:Y";
        QTest::newRow("ぁ行 then ぇ") << "SpeedButton31 Label39" << "x:Y e:A";
        QTest::newRow("ゃ行 then ゅ") << "SpeedButton30 Label37" << "x:Y y:A u:W";
        QTest::newRow("っ then っ") << "SpeedButton42 Label36" << "x:Y t:A u:W";
        QTest::newRow("ん then ん") << "SpeedButton43 Label36" << "n:Y";
        QTest::newRow("empty label after や行") << "SpeedButton34 Label39" << "y:Y";
        QTest::newRow("empty label after ん") << "SpeedButton43 Label37" << "n:Y";
        QTest::newRow("half-width dot before any group") << "Label36" << "";
        QTest::newRow("after the Shift key") << "SpeedButton25 StaticText136 Label37" << "Shift i:A";
        QTest::newRow("Shift key, then ゃ") << "SpeedButton30 StaticText136 Label36" << "Shift a:W";
    }

    void lookups()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        clickAll(clicks);
        QCOMPARE(keyMarks(romajiTab), marks);
    }

    // Each kana spelt as a romaji input method takes it.
    void spellings_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("keys");

        QTest::newRow("あ") << 24 << 36 << "a";
        QTest::newRow("お") << 24 << 40 << "o";
        QTest::newRow("か") << 25 << 36 << "ka";
        QTest::newRow("し") << 26 << 37 << "si";
        QTest::newRow("ち") << 27 << 37 << "ti";
        QTest::newRow("つ") << 27 << 38 << "tu";
        QTest::newRow("ぬ") << 28 << 38 << "nu";
        QTest::newRow("ふ") << 29 << 38 << "hu";
        QTest::newRow("め") << 35 << 39 << "me";
        QTest::newRow("よ") << 34 << 38 << "yo";
        QTest::newRow("れ") << 33 << 39 << "re";
        QTest::newRow("を") << 32 << 37 << "wo";
        QTest::newRow("ぅ") << 31 << 38 << "xu";
        QTest::newRow("ゃ") << 30 << 36 << "xya";
        QTest::newRow("ょ") << 30 << 38 << "xyo";
        QTest::newRow("ご") << 36 << 40 << "go";
        QTest::newRow("じ") << 37 << 37 << "zi";
        QTest::newRow("ぢ") << 38 << 37 << "di";
        QTest::newRow("づ") << 38 << 38 << "du";
        QTest::newRow("べ") << 39 << 39 << "be";
        QTest::newRow("ぽ") << 40 << 40 << "po";
        QTest::newRow("っ") << 42 << 36 << "xtu";
        QTest::newRow("ん") << 43 << 36 << "n";
    }

    void spellings()
    {
        QFETCH(int, button);
        QFETCH(int, label);
        QFETCH(QString, keys);
        clickAll(QStringLiteral("SpeedButton%1 Label%2").arg(button).arg(label));
        QCOMPARE(spelled(), keys);
    }
};

QTEST_MAIN(RomajiTest)
#include "tst_romaji.moc"
