// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The alphanumeric page: five groups and the lookup of one character.

#include "FormFixture.h"

namespace {

const QString shiftMarks = QStringLiteral("86Y 98Y");
const QString upperLetterKeys = QStringLiteral("62Y 63Y 64Y 65Y 66Y 67Y 68Y 69Y 70Y 71Y 74Y 75Y 76Y "
                                               "77Y 78Y 79Y 80Y 81Y 82Y");
const QString lowerLetterKeys = QStringLiteral("87Y 88Y 89Y 90Y 91Y 92Y 93Y");
const QString symbolKeys = QStringLiteral("59Y 60Y 61Y 72Y 73Y 83Y 84Y 85Y");
const QString lowerSymbolKeys = QStringLiteral("94Y 95Y 96Y 97Y");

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
                                << "26Y 39Y 51Y 52Y 53Y 54Y 55Y 56Y 57Y 58Y";
        QTest::newRow("capitals") << 19 << "ABC" << "ABCDEFGHIJ" << "KLMNOPQRST" << "UVWXYZ    "
                                  << upperLetterKeys + " 86Y " + lowerLetterKeys + " 98Y";
        QTest::newRow("small letters") << 20 << "abc" << "abcdefghij" << "klmnopqrst" << "uvwxyz    "
                                       << upperLetterKeys + u' ' + lowerLetterKeys;
        QTest::newRow("Shift symbols") << 21 << "記号" << "_         " << "~|`{+*}<>?" << "!\"#$%&'()="
                                       << "26Y 39Y 51Y 52Y 53Y 54Y 55Y 56Y 57Y " + symbolKeys
                                              + " 86Y 94Y 95Y 96Y 97Y 98Y";
        QTest::newRow("plain symbols") << 23 << "記号" << "          " << "/\\        " << "-^\\@[;:],."
                                       << symbolKeys + u' ' + lowerSymbolKeys;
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
        const bool shifted = marks.contains(u"86Y");

        QCOMPARE(control<TSpeedButton>(name)->text(), caption);
        // From a page that shows another group, Shift and a looked-up key.
        clickAll(QStringLiteral("SpeedButton19 Label26 SpeedButton21 Label11"));
        click(name);
        QCOMPARE(labelTexts(26, 35), row(top));
        QCOMPARE(labelTexts(16, 25), row(middle));
        QCOMPARE(labelTexts(6, 15), row(bottom));
        QCOMPARE(this->marks(QStringLiteral("Panel2")), marks);
        QCOMPARE(cell(74)->caption(), shifted ? QStringLiteral("A") : QStringLiteral("a"));
        QCOMPARE(cell(58)->caption(), shifted ? QString() : QStringLiteral("0"));

        click(name);
        QCOMPARE(this->marks(QStringLiteral("Panel2")), marks);
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");

        QTest::newRow("digit 3") << "SpeedButton18 Label8" << "51Y";
        QTest::newRow("digit 0") << "SpeedButton18 Label15" << "58Y";
        QTest::newRow("capital A under Shift") << "SpeedButton19 Label26" << "74Y " + shiftMarks;
        QTest::newRow("capital Z under Shift") << "SpeedButton19 Label11" << "86Y 87Y 98Y";
        QTest::newRow("small a") << "SpeedButton20 Label26" << "74Y";
        QTest::newRow("upper backslash label") << "SpeedButton23 Label8" << "61Y 97Y";
        QTest::newRow("lower backslash label") << "SpeedButton23 Label17" << "61Y 97Y";
        QTest::newRow("same label twice") << "SpeedButton23 Label8 Label8" << "61Y 97Y";
        QTest::newRow("ampersand") << "SpeedButton21 Label11" << "54Y " + shiftMarks;
        QTest::newRow("quote") << "SpeedButton21 Label7" << "39Y " + shiftMarks;
        QTest::newRow("vertical bar") << "SpeedButton21 Label17" << "61Y " + shiftMarks;
        QTest::newRow("underscore") << "SpeedButton21 Label26" << "86Y 97Y 98Y";
        QTest::newRow("slash") << "SpeedButton23 Label16" << "96Y";
        QTest::newRow("blank label, normal group") << "SpeedButton18 Label20" << "";
        QTest::newRow("blank label, capitals") << "SpeedButton19 Label12" << shiftMarks;
        QTest::newRow("blank label, Shift symbols") << "SpeedButton21 Label30" << shiftMarks;
        QTest::newRow("before any group") << "Label6" << "";
        QTest::newRow("one label after another") << "SpeedButton20 Label26 Label27 Label6" << "68Y";
    }

    void lookups()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        clickAll(clicks.section(u' ', 0, 0));
        const QString labels = labelTexts(6, 35);
        const QStringList captions = captionsOf(QStringLiteral("Panel2"));

        clickAll(clicks.section(u' ', 1));
        QCOMPARE(this->marks(QStringLiteral("Panel2")), marks);
        QCOMPARE(labelTexts(6, 35), labels);
        QCOMPARE(captionsOf(QStringLiteral("Panel2")), captions);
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
