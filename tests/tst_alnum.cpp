// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The alphanumeric page: five groups and the lookup of one character.

#include "FormFixture.h"

namespace {

// One row of ten labels written as ten characters, a space for an empty one.
QString row(const QString &characters)
{
    QStringList texts;
    for (QChar c : characters)
        texts << (c == u' ' ? QString() : QString(c));
    return texts.join(u'|');
}

} // namespace

class AlnumTest : public QObject, FormFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        openForm();
        pickTab(1);
    }
    void cleanup() { form.reset(); }

    void startState()
    {
        const QString dots = row(QStringLiteral("・・・・・・・・・・"));
        QCOMPARE(labelTexts(6, 15), dots);
        QCOMPARE(labelTexts(26, 35), dots);
        const int lefts[] = {26, 82, 138, 194, 250};
        const int buttons[] = {18, 19, 20, 21, 23};
        for (int i = 0; i < 5; ++i) {
            auto *b = control<TSpeedButton>(QStringLiteral("SpeedButton%1").arg(buttons[i]));
            QVERIFY(b->isVisible());
            QCOMPARE(b->geometry(), QRect(lefts[i], 9, 55, 25));
        }
        // Numbered from the bottom row up, ten to a row.
        QCOMPARE(control(QStringLiteral("Label6"))->pos(), QPoint(31, 100));
        QCOMPARE(control(QStringLiteral("Label15"))->pos(), QPoint(319, 100));
        QCOMPARE(control(QStringLiteral("Label16"))->pos(), QPoint(31, 71));
        QCOMPARE(control(QStringLiteral("Label26"))->pos(), QPoint(31, 43));
        QCOMPARE(control(QStringLiteral("Label35"))->pos(), QPoint(319, 43));
    }

    void groups_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("marks");

        QTest::newRow("digits") << 18 << "数字" << "          " << "          " << "1234567890"
                                << "1:Y 2:Y 3:Y 4:Y 5:Y 6:Y 7:Y 8:Y 9:Y 0:Y";
        QTest::newRow("capitals") << 19 << "ABC" << "ABCDEFGHIJ" << "KLMNOPQRST" << "UVWXYZ    "
                                  << "Shift Q:Y W:Y E:Y R:Y T:Y Y:Y U:Y I:Y O:Y P:Y A:Y S:Y D:Y F:Y G:Y H:Y J:Y K:Y L:Y Z:Y X:Y C:Y V:Y B:Y N:Y M:Y";
        QTest::newRow("small letters") << 20 << "abc" << "abcdefghij" << "klmnopqrst" << "uvwxyz    "
                                       << "q:Y w:Y e:Y r:Y t:Y y:Y u:Y i:Y o:Y p:Y a:Y s:Y d:Y f:Y g:Y h:Y j:Y k:Y l:Y z:Y x:Y c:Y v:Y b:Y n:Y m:Y";
        QTest::newRow("Shift symbols") << 21 << "記号" << "_         " << "~|`{+*}<>?" << "!\"#$%&'()="
                                       << "Shift !:Y \":Y #:Y $:Y %:Y &:Y ':Y (:Y ):Y =:Y ~:Y |:Y `:Y {:Y +:Y *:Y }:Y <:Y >:Y ?:Y _:Y";
        QTest::newRow("plain symbols") << 23 << "記号" << "          " << "/\\        " << "-^\\@[;:],."
                                       << "-:Y ^:Y \\|:Y @:Y [:Y ;:Y ::Y ]:Y ,:Y .:Y /:Y \\_:Y";
    }

    void groups()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, top);
        QFETCH(QString, middle);
        QFETCH(QString, bottom);
        QFETCH(QString, marks);
        const QString name = QStringLiteral("SpeedButton%1").arg(button);
        const bool shifted = marks.startsWith(u"Shift");

        QCOMPARE(control<TSpeedButton>(name)->text(), caption);
        // From a page that shows another group, Shift and a looked-up key.
        clickAll(QStringLiteral("SpeedButton19 Label26 SpeedButton21 Label11"));
        click(name);
        QCOMPARE(labelTexts(26, 35), row(top));
        QCOMPARE(labelTexts(16, 25), row(middle));
        QCOMPARE(labelTexts(6, 15), row(bottom));
        QCOMPARE(keyMarks(alnumTab), marks);
        QCOMPARE(cell(74)->caption(), shifted ? QStringLiteral("A") : QStringLiteral("a"));
        QCOMPARE(cell(58)->caption(), shifted ? QString() : QStringLiteral("0"));

        click(name);
        QCOMPARE(keyMarks(alnumTab), marks);
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");

        QTest::newRow("digit 3") << "SpeedButton18 Label8" << "3:Y";
        QTest::newRow("digit 0") << "SpeedButton18 Label15" << "0:Y";
        QTest::newRow("capital A under Shift") << "SpeedButton19 Label26" << "Shift A:Y";
        QTest::newRow("capital Z under Shift") << "SpeedButton19 Label11" << "Shift Z:Y";
        QTest::newRow("small a") << "SpeedButton20 Label26" << "a:Y";
        QTest::newRow("upper backslash label") << "SpeedButton23 Label8" << "\\|:Y \\_:Y";
        QTest::newRow("lower backslash label") << "SpeedButton23 Label17" << "\\|:Y \\_:Y";
        QTest::newRow("same label twice") << "SpeedButton23 Label8 Label8" << "\\|:Y \\_:Y";
        QTest::newRow("ampersand") << "SpeedButton21 Label11" << "Shift &:Y";
        QTest::newRow("quote") << "SpeedButton21 Label7" << "Shift \":Y";
        QTest::newRow("vertical bar") << "SpeedButton21 Label17" << "Shift |:Y";
        QTest::newRow("underscore") << "SpeedButton21 Label26" << "Shift _:Y";
        QTest::newRow("slash") << "SpeedButton23 Label16" << "/:Y";
        QTest::newRow("blank label, normal group") << "SpeedButton18 Label20" << "";
        QTest::newRow("blank label, capitals") << "SpeedButton19 Label12" << "Shift";
        QTest::newRow("blank label, Shift symbols") << "SpeedButton21 Label30" << "Shift";
        QTest::newRow("before any group") << "Label6" << "";
        QTest::newRow("one label after another") << "SpeedButton20 Label26 Label27 Label6" << "u:Y";
    }

    void lookups()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        clickAll(clicks.section(u' ', 0, 0));
        const QString labels = pageLabels(alnumTab);
        const QStringList captions = captionsOf(keyboardOf(alnumTab));

        clickAll(clicks.section(u' ', 1));
        QCOMPARE(keyMarks(alnumTab), marks);
        QCOMPARE(pageLabels(alnumTab), labels);
        QCOMPARE(captionsOf(keyboardOf(alnumTab)), captions);
    }

    void ampersandShowsOnce()
    {
        clickAll(QStringLiteral("SpeedButton21"));
        QCOMPARE(control<TLabel>(QStringLiteral("Label11"))->text(), QStringLiteral("&"));
        QCOMPARE(cell(54)->text(), QStringLiteral("&"));
    }
};

QTEST_MAIN(AlnumTest)
#include "tst_alnum.moc"
