// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window at the pixel densities of today's screens (the suite runs at
// the scale factors CTest gives it): every control keeps its place and its
// proportions, captions fit, and edges stay sharp.

#include "CaptionInk.h"
#include "Contrast.h"
#include "Fonts.h"
#include "FormFixture.h"
#include "KeyTable.h"

#include <QTabBar>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

class HiDpiTest : public QObject, FormFixture
{
    Q_OBJECT

    qreal ratio() const { return form->devicePixelRatioF(); }
    int device(int logical) const { return int(std::lround(logical * ratio())); }

    static bool underWine()
    {
#ifdef Q_OS_WIN
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
        return false;
#endif
    }

    // Wine's glyph metrics make a glyph's box a pixel taller and wider than
    // the ink it draws for it: a caption that fits by its ink, but not by
    // its box there, is named in wineBoxes instead.
    void captionFits(const QWidget *box, const QString &text, const QFont &font, const QRect &room,
                     QStringList &wineBoxes) const
    {
        const QRect ink = QFontMetrics(font).tightBoundingRect(text);
        if (underWine() && (ink.width() > room.width() || ink.height() > room.height())) {
            const QSize drawn = inkCheck::freeInk(font, font.pixelSize(), text, ratio());
            if (drawn.width() <= int(room.width() * ratio() + 1e-6)
                && drawn.height() <= int(room.height() * ratio() + 1e-6)) {
                wineBoxes << QStringLiteral("%1 \"%2\" in %3x%4 px: box %5x%6 px, ink %7x%8 device pixels")
                                 .arg(box->objectName(), text)
                                 .arg(room.width()).arg(room.height()).arg(ink.width()).arg(ink.height())
                                 .arg(drawn.width()).arg(drawn.height());
                return;
            }
        }
        QVERIFY2(ink.width() <= room.width() && ink.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                                .arg(box->objectName(), text)
                                .arg(ink.width()).arg(ink.height())
                                .arg(room.width()).arg(room.height())));
    }

private Q_SLOTS:
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void isScaled()
    {
        const qreal expected = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(ratio(), expected);
        // Laid out in the same units as at 96 dpi.
        QCOMPARE(form->size(), QSize(404, 288));
        QCOMPARE(shiftCell(kanaTab, true)->geometry(), QRect(346, 84, 44, 25));
        const QImage shot = form->grab().toImage();
        QCOMPARE(shot.size(), QSize(device(404), device(288)));
    }

    void foldedLidStillShowsTheWholeTabRow()
    {
        pickTab(3);
        QCOMPARE(form->size(), QSize(404, 20));
        QTabBar *tabs = form->PageControl1->tabBar();
        QStringList wineBoxes;
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(tabs->tabRect(i).bottom() < 20);
            captionFits(tabs, tabs->tabText(i), tabs->font(), tabs->tabRect(i), wineBoxes);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(wineBoxes.isEmpty(), qPrintable(wineBoxes.join(u'\n')));
        QCOMPARE(form->grab().toImage().height(), device(20));
    }

    void captionsFit()
    {
        QStringList wineBoxes;
        for (auto *c : form->findChildren<TStaticText *>()) {
            captionFits(c, c->caption(), c->font(), c->contentsRect(), wineBoxes);
            if (QTest::currentTestFailed())
                return;
        }
        for (auto *b : form->findChildren<TSpeedButton *>()) {
            captionFits(b, b->text(), b->font(), b->rect().adjusted(2, 2, -2, -2), wineBoxes);
            if (QTest::currentTestFailed())
                return;
        }
        pickTab(1);
        clickAll(QStringLiteral("SpeedButton21"));
        for (auto *label : form->findChildren<TLabel *>()) {
            captionFits(label, label->caption(), label->font(), label->rect(), wineBoxes);
            if (QTest::currentTestFailed())
                return;
        }
        // Everything else was judged by its box; these by their ink alone.
        if (!wineBoxes.isEmpty())
            QSKIP(qPrintable(QStringLiteral("Wine's glyph box is a pixel larger than the ink it draws for: ")
                             + wineBoxes.join(QStringLiteral("; "))));
    }

    // Read off the pixels: no caption of the kana page, its keys in both
    // states, or of the alphanumeric labels loses ink to its box.
    void captionInkIsWhole()
    {
        QStringList cut;
        const auto check = [&](QWidget *box, const QRect &room, const QString &text) {
            const QString why = inkCheck::cut(box, box->rect(), room, box->font(), text, ratio());
            if (!why.isEmpty())
                cut << QStringLiteral("%1 \"%2\": %3").arg(box->objectName(), text, why);
        };
        for (bool shifted : {false, true}) {
            clearAndShift(kanaTab, shifted);
            for (TStaticText *key : keysOf(keyboardOf(kanaTab)))
                check(key, key->contentsRect(), displayedCaption(key->caption()));
        }
        for (auto *b : control(groupsOf(kanaTab))->findChildren<TSpeedButton *>())
            check(b, b->rect().adjusted(1, 1, -1, -1), b->text());
        pickTab(1);
        clickAll(QStringLiteral("SpeedButton21"));
        for (auto *label : control(groupsOf(alnumTab))->findChildren<TLabel *>())
            check(label, label->rect(), displayedCaption(label->caption()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Every key's one-pixel edge is the same number of device pixels wide,
    // wherever the key falls on the device's pixel grid.
    void keyEdgesAreAlike()
    {
        const QImage shot = form->grab().toImage();
        const QColor light = cell(18)->palette().color(QPalette::Light);
        const int expected = std::max(1, int(std::floor(ratio())));
        QStringList unlike;
        for (TStaticText *key : keysOf(keyboardOf(kanaTab))) {
            const QPoint at = key->mapTo(form.get(), QPoint());
            // Across the left edge at mid height, and down the top edge at
            // mid width: the light pixels of the edge alone.
            const int y = device(at.y() + key->height() / 2);
            const int x = device(at.x() + key->width() / 2);
            int across = 0, down = 0;
            for (int i = device(at.x()) - 1; i < device(at.x() + 3); ++i)
                across += shot.pixelColor(i, y) == light;
            for (int j = device(at.y()) - 1; j < device(at.y() + 3); ++j)
                down += shot.pixelColor(x, j) == light;
            if (across != expected || down != expected)
                unlike << QStringLiteral("%1 at %2,%3: %4 across, %5 down")
                              .arg(key->objectName()).arg(at.x()).arg(at.y()).arg(across).arg(down);
        }
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(u'\n')));
    }

    void edgesAreSharp()
    {
        clickAll(QStringLiteral("SpeedButton2 Label1"));
        const QImage shot = form->grab().toImage();
        // The grey line between the panels: every pixel across it is the
        // line's grey or the face around it, none a blend of the two.
        const QWidget *line = control(QStringLiteral("Shape1"));
        const QPoint at = line->mapTo(form.get(), QPoint(40, 0));
        const QColor grey(0x80, 0x80, 0x80);
        const QColor face = form->palette().color(QPalette::Button);
        int greyRows = 0;
        for (int y = device(at.y()) - 2; y <= device(at.y() + 1) + 1; ++y) {
            const QColor c = shot.pixelColor(device(at.x()), y);
            QVERIFY2(c == grey || c == face, qPrintable(c.name()));
            greyRows += c == grey;
        }
        QVERIFY(greyRows >= 1);
        // The marked key's face is pure yellow right up to its order cue.
        const TStaticText *key = cell(18);
        const QRect face18(key->mapTo(form.get(), QPoint(cueWidth, cueWidth)),
                           key->size() - 2 * QSize(cueWidth, cueWidth));
        const QRect inner(QPoint(int(std::ceil(face18.left() * ratio())), int(std::ceil(face18.top() * ratio()))),
                          QPoint(int(face18.right() * ratio()) - 1, int(face18.bottom() * ratio()) - 1));
        for (int x = inner.left(); x <= inner.right(); ++x)
            QCOMPARE(shot.pixelColor(x, inner.top()), QColor(Qt::yellow));
    }
};

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
