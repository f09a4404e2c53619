// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The three on-screen keyboards: their cells, captions and the
// clear-and-shift operations.

#include "FormFixture.h"

#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Maps a data-row board name to its tab index; any name other than "kana" or "alphanumeric" falls
// through to romajiTab.
int board(const QString &name)
{
    return name == u"kana" ? kanaTab : name == u"alphanumeric" ? alnumTab : romajiTab;
}

} // namespace

// Each test slot gets a fresh form from init() and drops it in cleanup(), so no shift state, marks
// or style polish carries from one data row to the next.
class KeyboardTest : public QObject, FormFixture
{
    Q_OBJECT

    QList<TStaticText *> cellsOf(int tab) const { return keysOf(keyboardOf(tab)); }
    // Qualified so it calls the fixture's overload that takes a keyboard; an unqualified call
    // would pick this same-named member again.
    QStringList captionsOf(int tab) const { return FormFixture::captionsOf(keyboardOf(tab)); }
    // Goes through clearAndShift, so every shift also clears the board's marks, as
    // clearAndShiftLeavesOnlyTheShiftMarks checks.
    void shift(int tab, bool on) const { clearAndShift(tab, on); }

private Q_SLOTS:
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void boards_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("homeKeys");
        QTest::newRow("kana") << "kana" << "ぬ" << "は ま";
        QTest::newRow("alphanumeric") << "alphanumeric" << "1" << "f j";
        QTest::newRow("romaji") << "romaji" << "1" << "f j";
    }

    void boards()
    {
        QFETCH(QString, board);
        QFETCH(QString, first);
        QFETCH(QString, homeKeys);
        const int b = ::board(board);

        const QList<TStaticText *> cells = cellsOf(b);
        // The layout below has rows of 13 + 12 + 12 + 13 = 50 cells, so index 37 (13 + 12 + 12) is
        // the first cell of the fourth row and 49 its last: the left and right Shift cells.
        QCOMPARE(cells.size(), 50);
        QCOMPARE(control(keyboardOf(b))->children().size(), 50);
        QCOMPARE(cells.first()->caption(), first);
        QCOMPARE(cells[37], shiftCell(b));
        QCOMPARE(cells[49], shiftCell(b, true));

        // Rows of 13, 12, 12 and 11 keys, 27 pixels apart, the fourth row
        // between its two wide Shift keys.
        const int rowLength[] = {13, 12, 12, 13};
        // The fourth row's 13 counts its 11 character keys plus the two Shift cells. For example,
        // row 1, k 2 gives x = 29 + 27 * 2 = 83, y = 3 + 27 = 30. Row 3, k 12 gives x = 22 + 324 =
        // 346, the right Shift's own x, so only its width grows to 44. The left Shift spans 3 to
        // 47, leaving the usual 2-pixel gap before the key at 22 + 27 = 49.
        const int rowStart[] = {21, 29, 34, 22};
        int i = 0;
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < rowLength[row]; ++k, ++i) {
                QRect expected(rowStart[row] + 27 * k, 3 + 27 * row, 25, 25);
                if (row == 3 && k == 0)
                    expected = QRect(3, 84, 44, 25);
                if (row == 3 && k == 12)
                    expected = QRect(346, 84, 44, 25);
                QCOMPARE(cells[i]->geometry(), expected);
            }
        }

        for (const TStaticText *shiftKey : {shiftCell(b), shiftCell(b, true)}) {
            QCOMPARE(shiftKey->caption(), QStringLiteral("Shift"));
            QCOMPARE(shiftKey->font().families().last(), QStringLiteral("IPAPGothic"));
            QCOMPARE(shiftKey->font().pixelSize(), 19);
        }
        QCOMPARE(cells[0]->font().families().last(), QStringLiteral("IPAGothic"));
        QCOMPARE(cells[0]->font().pixelSize(), 21);

        // The home keys alone have the second, inner edge.
        QStringList home;
        for (TStaticText *c : cells) {
            // A plain cell's contents rect is at most 2 pixels narrower than the cell. A home
            // key's second edge makes it narrower still, so this finds exactly the keys named in
            // the homeKeys column.
            if (c->contentsRect().width() < c->width() - 2)
                home << c->caption();
        }
        QCOMPARE(home.join(u' '), homeKeys);

        // On a fresh form no key is marked, so every cell has the button face colour.
        for (TStaticText *c : cells)
            QCOMPARE(c->color(), clBtnFace);
    }

    void romajiKeysAreTheAlphanumericOnes()
    {
        // Shifting the romaji board leaves its captions unchanged, so they still equal the
        // alphanumeric board's unshifted ones.
        QCOMPARE(captionsOf(romajiTab), captionsOf(alnumTab));
        shift(romajiTab, true);
        QCOMPARE(captionsOf(romajiTab), captionsOf(alnumTab));
    }

    void shiftedCaptions_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("shifted");

        // The key column is the number given to cell(), not a position in cellsOf(). The "stays"
        // rows check keys whose caption Shift must leave as it is.
        QTest::newRow("あ gives small ぁ") << "kana" << 3 << "あ" << "ぁ";
        QTest::newRow("わ gives を") << "kana" << 6 << "わ" << "を";
        QTest::newRow("つ gives small っ") << "kana" << 40 << "つ" << "っ";
        QTest::newRow("゜ gives 「") << "kana" << 25 << "゜" << "「";
        QTest::newRow("む gives 」") << "kana" << 38 << "む" << "」";
        QTest::newRow("ね gives 、") << "kana" << 47 << "ね" << "、";
        QTest::newRow("め gives the full-width dot") << "kana" << 49 << "め" << "\u30FB";
        QTest::newRow("ー stays") << "kana" << 13 << "ー" << "ー";
        QTest::newRow("゛ stays") << "kana" << 24 << "゛" << "゛";
        QTest::newRow("ぬ stays") << "kana" << 1 << "ぬ" << "ぬ";
        QTest::newRow("0 gives nothing") << "alphanumeric" << 58 << "0" << "";
        QTest::newRow("6 gives one ampersand") << "alphanumeric" << 54 << "6" << "&";
        QTest::newRow("2 gives the quote") << "alphanumeric" << 39 << "2" << "\"";
        QTest::newRow("@ gives the grave") << "alphanumeric" << 72 << "@" << "`";
        QTest::newRow("upper backslash gives |") << "alphanumeric" << 61 << "\\" << "|";
        QTest::newRow("lower backslash gives _") << "alphanumeric" << 97 << "\\" << "_";
        QTest::newRow("a gives A") << "alphanumeric" << 74 << "a" << "A";
        QTest::newRow("romaji a stays") << "romaji" << 124 << "a" << "a";
        QTest::newRow("romaji backslash stays") << "romaji" << 111 << "\\" << "\\";
    }

    void shiftedCaptions()
    {
        QFETCH(QString, board);
        QFETCH(int, key);
        QFETCH(QString, normal);
        QFETCH(QString, shifted);
        const int b = ::board(board);

        QCOMPARE(cell(key)->caption(), normal);
        // Shift is set, not toggled: a second shift(b, true) keeps the shifted caption, and only
        // shift(b, false) restores the normal one.
        shift(b, true);
        QCOMPARE(cell(key)->caption(), shifted);
        // caption() and text() are both checked, so the stored caption and the drawn text cannot
        // drift apart.
        QCOMPARE(cell(key)->text(), shifted); // what the cell shows
        shift(b, true);
        QCOMPARE(cell(key)->caption(), shifted);
        shift(b, false);
        QCOMPARE(cell(key)->caption(), normal);
    }

    void shiftChangesTheRightNumberOfKeys_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("changed");
        // The 0 key going from "0" to an empty caption counts as a change, which is part of the
        // alphanumeric board's 48 of 50.
        QTest::newRow("kana") << "kana" << 15;
        QTest::newRow("alphanumeric") << "alphanumeric" << 48;
        QTest::newRow("romaji") << "romaji" << 0;
    }

    void shiftChangesTheRightNumberOfKeys()
    {
        QFETCH(QString, board);
        QFETCH(int, changed);
        const int b = ::board(board);

        const QStringList normal = captionsOf(b);
        shift(b, true);
        const QStringList shifted = captionsOf(b);
        int differing = 0;
        for (int i = 0; i < normal.size(); ++i)
            differing += normal[i] != shifted[i];
        QCOMPARE(differing, changed);
        // No two character keys share a shifted kana caption, and no key
        // shows ゜ with Shift.
        if (board == u"kana") {
            QVERIFY(!shifted.contains(QStringLiteral("゜")));
            // The two Shift cells share one caption. Fifty captions collapsing to 49 distinct ones
            // therefore means the other 48 are all different from each other and from "Shift".
            QCOMPARE(QSet<QString>(shifted.begin(), shifted.end()).size(), 49);
        }
    }

    void clearAndShiftLeavesOnlyTheShiftMarks_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<QString>("before"); // how the keys were marked before

        for (const char *name : {"kana", "alphanumeric", "romaji"}) {
            for (bool shifted : {false, true}) {
                // Row names come out like "kana shift from all marked": 3 boards × 2 target states
                // × 4 starting states = 24 rows.
                const QByteArray row = QByteArray(name) + (shifted ? " shift" : " normal");
                QTest::newRow(row + " from idle") << name << shifted << "idle";
                QTest::newRow(row + " from all marked") << name << shifted << "all";
                QTest::newRow(row + " from Shift keys marked") << name << shifted << "shift keys";
                QTest::newRow(row + " from the shift state") << name << shifted << "shift state";
            }
        }
    }

    void clearAndShiftLeavesOnlyTheShiftMarks()
    {
        QFETCH(QString, board);
        QFETCH(bool, shifted);
        QFETCH(QString, before);
        const int b = ::board(board);

        // Both caption sets are recorded on the untouched board and then shift is turned off
        // again, so the expected captions do not depend on the starting state set up below.
        const QStringList normalCaptions = captionsOf(b);
        shift(b, true);
        const QStringList shiftCaptions = captionsOf(b);
        shift(b, false);

        const TColor colours[] = {clYellow, clAqua, clWhite};
        int n = 0;
        for (TStaticText *c : cellsOf(b)) {
            if (before == u"all")
                c->setColor(colours[n++ % 3]);
        }
        if (before == u"shift keys") {
            shiftCell(b)->setColor(clAqua);
            shiftCell(b, true)->setColor(clWhite);
        }
        // This starting state begins already shifted, so shift(b, false) must really unshift, and
        // shift(b, true) must not toggle back.
        if (before == u"shift state")
            shift(b, true);

        shift(b, shifted);

        // After the operation the only mark left is "Shift" when shifted, and none at all
        // otherwise.
        QCOMPARE(keyMarks(b), shifted ? QStringLiteral("Shift") : QString());
        QCOMPARE(captionsOf(b), shifted ? shiftCaptions : normalCaptions);
    }

    void romajiLeftShiftClick()
    {
        // A guide on page 2 marks the romaji board first. The left Shift cell is then clicked
        // twice: the mark stays "Shift" and the page labels stay unchanged, so the click does not
        // toggle.
        pickTab(2);
        clickAll(QStringLiteral("SpeedButton30"));
        const QString labels = pageLabels(romajiTab);
        click(shiftCell(romajiTab)->objectName());
        QCOMPARE(keyMarks(romajiTab), QStringLiteral("Shift"));
        QCOMPARE(pageLabels(romajiTab), labels);
        click(shiftCell(romajiTab)->objectName());
        QCOMPARE(keyMarks(romajiTab), QStringLiteral("Shift"));
    }

    void otherKeysIgnoreClicks_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("romaji right Shift") << 2 << pageParts[romajiTab].rightShift;
        QTest::newRow("romaji vowel") << 2 << 124;
        QTest::newRow("romaji consonant") << 2 << 131;
        QTest::newRow("kana left Shift") << 0 << pageParts[kanaTab].leftShift;
        QTest::newRow("kana right Shift") << 0 << pageParts[kanaTab].rightShift;
        QTest::newRow("kana ゛") << 0 << 24;
        QTest::newRow("alphanumeric left Shift") << 1 << pageParts[alnumTab].leftShift;
        QTest::newRow("alphanumeric right Shift") << 1 << pageParts[alnumTab].rightShift;
        QTest::newRow("alphanumeric key") << 1 << 74;
    }

    void otherKeysIgnoreClicks()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        // A guide is clicked on each of the three pages so every board carries marks. The page
        // under test is picked last.
        pickTab(1);
        clickAll(QStringLiteral("SpeedButton19"));
        pickTab(2);
        clickAll(QStringLiteral("SpeedButton25"));
        pickTab(0);
        clickAll(QStringLiteral("SpeedButton13"));
        pickTab(page);

        // Folds the marks of all three boards, the kana and alphanumeric captions and
        // labelTexts(1, 40) into one string, so any effect of the click shows as a difference.
        const auto state = [this] {
            return keyMarks(kanaTab) + u'/' + keyMarks(alnumTab) + u'/' + keyMarks(romajiTab) + u'/'
                + captionsOf(kanaTab).join(u' ') + captionsOf(alnumTab).join(u' ') + labelTexts(1, 40);
        };
        const QString before = state();
        click(QStringLiteral("StaticText%1").arg(key));
        QCOMPARE(state(), before);
    }

    // Whatever the style does to buttons as it polishes them, a key cell
    // still paints all of itself, so that the window's repaints skip what
    // is behind it, and no caption box repaints as the mouse comes and goes.
    void stylesLeaveCaptionBoxesAsTheyAre_data()
    {
        QTest::addColumn<QString>("style");
        // One row per style the platform's QStyleFactory offers.
        for (const QString &style : QStyleFactory::keys())
            QTest::newRow(style.toUtf8().constData()) << style;
    }

    void stylesLeaveCaptionBoxesAsTheyAre()
    {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        // The scope guard puts the previous style back even when a check fails and returns early,
        // so later rows and tests run under the original style.
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        QApplication::setStyle(style);
        const QList<TStaticText *> cells = form->findChildren<TStaticText *>();
        // 150 is the three keyboards of 50 cells each.
        QCOMPARE(cells.size(), 150);
        for (const TStaticText *cell : cells)
            QVERIFY2(cell->testAttribute(Qt::WA_OpaquePaintEvent), qPrintable(cell->objectName()));
        for (const CaptionBox *box : form->findChildren<CaptionBox *>())
            QVERIFY2(!box->testAttribute(Qt::WA_Hover), qPrintable(box->objectName()));
    }
};

// QTEST_MAIN creates the QApplication that the form's widgets and QApplication::setStyle need.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
