// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The marks, captions, key edges and focus rings read off the window's
// pixels, under the default palette, a dark one and two high-contrast ones,
// by WCAG 2.1 contrast ratios. Luminance is all a ratio looks at, so what
// passes here also passes in a greyscale picture.

#include "Contrast.h"
#include "FormFixture.h"
#include "Painting.h"

#include <QApplication>
#include <QPalette>

#include <map>

namespace {

QPalette darkPalette()
{
    // The usual dark Fusion palette.
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(240, 240, 240));
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::Text, QColor(240, 240, 240));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

QPalette highContrast(bool dark)
{
    const QColor back = dark ? Qt::black : Qt::white;
    const QColor fore = dark ? Qt::white : Qt::black;
    QPalette p(fore, back, fore, fore, fore, fore, fore, back, back);
    p.setColor(QPalette::Highlight, dark ? QColor(0x1a, 0xeb, 0xff) : QColor(0x37, 0x00, 0x6e));
    p.setColor(QPalette::HighlightedText, back);
    return p;
}

QPalette namedPalette(const QString &name)
{
    if (name == u"dark")
        return darkPalette();
    if (name == u"high contrast black")
        return highContrast(true);
    if (name == u"high contrast white")
        return highContrast(false);
    return QPalette();
}

QColor commonest(const QImage &image, const QRect &r)
{
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        best = it->second > best->second ? it : best;
    return QColor::fromRgb(best->first);
}

const QStringList paletteNames{QStringLiteral("default"), QStringLiteral("dark"),
                               QStringLiteral("high contrast black"),
                               QStringLiteral("high contrast white")};

} // namespace

class ContrastTest : public QObject, public FormFixture
{
    Q_OBJECT

    QPalette saved;

    QImage shot() const { return form->grab().toImage(); }

    QRect place(const QWidget *w) const { return QRect(w->mapTo(form.get(), QPoint()), w->size()); }

    // Strokes of the order cue along the top band, corners left out: the
    // runs of pixels that stand out from the face by 3:1. Every pixel of
    // the band has to be either face or cue, nothing faint in between.
    // The bottom band, for a key pressed twice, gives the second press's.
    int cueStrokes(const QImage &image, const QRect &key, const QColor &face, bool bottom = false) const
    {
        int strokes = 0;
        bool inStroke = false;
        for (int x = key.left() + cueWidth; x <= key.right() - cueWidth; ++x) {
            const QColor c = image.pixelColor(x, bottom ? key.bottom() - 1 : key.top() + 1);
            const double ratio = contrastRatio(c, face);
            if (ratio > 1.1 && ratio < 3.0) {
                qWarning("faint cue pixel %s on %s", qPrintable(c.name()), qPrintable(face.name()));
                return -1;
            }
            const bool cue = ratio >= 3.0;
            strokes += cue && !inStroke;
            inStroke = cue;
        }
        return strokes;
    }

private Q_SLOTS:
    void initTestCase() { saved = QApplication::palette(); }
    void cleanup()
    {
        form.reset();
        QApplication::setPalette(saved);
    }

    // Known answers of WCAG 2.1's formula: every other check here leans on
    // this one function.
    void ratioIsWcag_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("within");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0 << 1e-9;
        QTest::newRow("white on black, either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0 << 1e-9;
        QTest::newRow("a colour on itself") << QColor(0x33, 0x99, 0xcc) << QColor(0x33, 0x99, 0xcc) << 1.0 << 1e-9;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478 << 0.001;
        // Either side of the sRGB threshold 0.04045: 10/255 is on the
        // straight part (c / 12.92), 11/255 on the curve; the other branch
        // would be off in the fifth decimal.
        QTest::newRow("grey 10 on black, below the threshold")
            << QColor(10, 10, 10) << QColor(Qt::black) << 1.0607054 << 1e-6;
        QTest::newRow("grey 11 on black, above the threshold")
            << QColor(11, 11, 11) << QColor(Qt::black) << 1.0669307 << 1e-6;
        // Green weighs most, blue least.
        QTest::newRow("pure green on black") << QColor(0, 255, 0) << QColor(Qt::black) << 15.304 << 0.001;
        QTest::newRow("pure blue on black") << QColor(0, 0, 255) << QColor(Qt::black) << 2.444 << 0.001;
    }

    void ratioIsWcag()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        QFETCH(double, within);
        const double got = contrastRatio(foreground, background);
        QVERIFY2(qAbs(got - ratio) <= within, qPrintable(QString::number(got, 'f', 7)));
    }

    void keysRead_data()
    {
        QTest::addColumn<QString>("palette");
        // The palette set while the window is open, as a theme switch does.
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("clicks");
        // Key cell and the order its mark says, 0 for an idle key.
        QTest::addColumn<QString>("keys");
        for (const QString &name : paletteNames) {
            // x, then y, then u; t and Shift idle.
            QTest::newRow(qPrintable(name + QStringLiteral(": ゃ行 then ゅ")))
                << name << false << 2 << QStringLiteral("SpeedButton30 Label37")
                << QStringLiteral("138:1 117:2 118:3 116:0 136:0");
            // Shift held with the letters: the same first mark, the same cue.
            QTest::newRow(qPrintable(name + QStringLiteral(": ABC, Shift with the letters")))
                << name << false << 1 << QStringLiteral("SpeedButton19")
                << QStringLiteral("86:1 98:1 74:1 26:0 60:0");
        }
        QTest::newRow("dark, switched to while open: ゃ行 then ゅ")
            << QStringLiteral("dark") << true << 2 << QStringLiteral("SpeedButton30 Label37")
            << QStringLiteral("138:1 117:2 118:3 116:0 136:0");
    }

    void keysRead()
    {
        QFETCH(QString, palette);
        QFETCH(bool, live);
        QFETCH(int, tab);
        QFETCH(QString, clicks);
        QFETCH(QString, keys);
        if (!live)
            QApplication::setPalette(namedPalette(palette));
        openForm();
        if (live) {
            // The keys hear of a new palette through the event loop.
            QApplication::setPalette(namedPalette(palette));
            QTRY_COMPARE(cell(116)->palette().color(QPalette::Button),
                         namedPalette(palette).color(QPalette::Button));
        }
        pickTab(tab);
        clickAll(clicks);
        const QImage image = shot();

        const QWidget *panel = cell(138 - 86 * (tab == 1))->parentWidget();
        const QRect board = place(panel);
        const QColor behind = image.pixelColor(board.left() + 2, board.top() + 2);
        // The panel's own caption sits behind the keys: nothing of it shows
        // between the rows, where the middle of the panel is.
        for (int y = board.top() + 55; y <= board.top() + 56; ++y)
            for (int x = board.left() + 2; x < board.right() - 1; ++x)
                QCOMPARE(image.pixelColor(x, y), behind);

        std::map<int, int> strokesOf;
        for (const QString &entry : keys.split(u' ')) {
            const int number = entry.section(u':', 0, 0).toInt();
            const int order = entry.section(u':', 1, 1).toInt();
            const TStaticText *key = cell(number);
            const QRect r = place(key);
            const QString what = key->caption() + u' ' + QString::number(number);

            const QRect inside = r.adjusted(cueWidth, cueWidth, -cueWidth, -cueWidth);
            const QColor face = commonest(image, inside);
            QCOMPARE(face, toQColor(key->color(), key->palette()));
            QVERIFY2(markOrder(key->color()) == order, qPrintable(what));

            // The caption's darkest (or lightest) ink against the face.
            double caption = 1;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    caption = qMax(caption, contrastRatio(image.pixelColor(x, y), face));
            QVERIFY2(caption >= 4.5, qPrintable(what + QStringLiteral(": caption ") + QString::number(caption)));

            // Every pixel round the key's outline against the panel.
            double edge = 21;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y : {r.top(), r.bottom()})
                    edge = qMin(edge, contrastRatio(image.pixelColor(x, y), behind));
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x : {r.left(), r.right()})
                    edge = qMin(edge, contrastRatio(image.pixelColor(x, y), behind));
            QVERIFY2(edge >= 3.0, qPrintable(what + QStringLiteral(": edge ") + QString::number(edge)));

            const int strokes = cueStrokes(image, r, face);
            QVERIFY2(strokes == order, qPrintable(what + QStringLiteral(": %1 strokes").arg(strokes)));
            strokesOf[order] = strokes;
        }
        // Idle and each mark apart by their strokes alone, without colour.
        for (const auto &[order, strokes] : strokesOf)
            for (const auto &[other, otherStrokes] : strokesOf)
                QVERIFY(order == other || strokes != otherStrokes);
    }

    // A key pressed twice in one step (ほん: n, n): both faces, the
    // caption on each, and each press's cue on its own sides, on every
    // palette.
    void twicePressedKeyReads_data()
    {
        QTest::addColumn<QString>("palette");
        for (const QString &name : paletteNames)
            QTest::newRow(qPrintable(name)) << name;
    }

    void twicePressedKeyReads()
    {
        QFETCH(QString, palette);
        QApplication::setPalette(namedPalette(palette));
        openForm();
        pickTab(2);
        form->typeText(QStringLiteral("ほん"));
        click(QStringLiteral("Label37"));
        const TStaticText *key = cell(142); // n
        QCOMPARE(key->color(), markFirst);
        QCOMPARE(key->repeatColor(), markSecond);
        const QImage image = shot();
        const QRect r = place(key);
        const QRect inside = r.adjusted(cueWidth, cueWidth, -cueWidth, -cueWidth);
        // Corners of the face, clear of the caption and of the diagonal.
        const QColor first = commonest(image, QRect(inside.topLeft(), QSize(4, 4)));
        const QColor second = commonest(image, QRect(inside.bottomRight() - QPoint(3, 3), QSize(4, 4)));
        QCOMPARE(first, toQColor(markFirst, key->palette()));
        QCOMPARE(second, toQColor(markSecond, key->palette()));

        double onFirst = 1, onSecond = 1;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                onFirst = qMax(onFirst, contrastRatio(image.pixelColor(x, y), first));
                onSecond = qMax(onSecond, contrastRatio(image.pixelColor(x, y), second));
            }
        }
        QVERIFY(onFirst >= 4.5);
        QVERIFY(onSecond >= 4.5);
        // Without colour: one stroke on top for the first press, two below
        // for the second.
        QCOMPARE(cueStrokes(image, r, first), 1);
        QCOMPARE(cueStrokes(image, r, second, true), 2);
    }

    void focusRingsStandOut_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("clicks");
        for (const QString &name : paletteNames) {
            QTest::newRow(qPrintable(name + QStringLiteral(": tab"))) << name << QString() << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": group button")))
                << name << QStringLiteral("SpeedButton30") << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": label")))
                << name << QStringLiteral("Label37") << QStringLiteral("SpeedButton30");
            QTest::newRow(qPrintable(name + QStringLiteral(": idle Shift key")))
                << name << QStringLiteral("StaticText136") << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": aqua key")))
                << name << QStringLiteral("StaticText117") << QStringLiteral("SpeedButton30 Label37");
        }
    }

    void focusRingsStandOut()
    {
        QFETCH(QString, palette);
        QFETCH(QString, control);
        QFETCH(QString, clicks);
        QApplication::setPalette(namedPalette(palette));
        openForm();
        pickTab(2);
        clickAll(clicks);
        QWidget *target = control.isEmpty() ? form->PageControl1->tabBar() : this->control(control);
        // The controls that do not take focus yet are given it here.
        if (target->focusPolicy() == Qt::NoFocus)
            target->setFocusPolicy(Qt::StrongFocus);
        target->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(target->hasFocus());
        // Focus alone shows nothing, as with the mouse; once the keyboard
        // has moved focus (Qt marks the window on a Tab) the ring shows.
        const QImage before = shot();
        form->setAttribute(Qt::WA_KeyboardFocusChange);
        const QImage after = shot();

        // The ring is what focus changed; each of its pixels against every
        // pixel beside it that is not ring.
        const QRect area = place(target).adjusted(-1, -1, 1, 1) & after.rect();
        int ring = 0;
        double worst = 21;
        QString worstPair;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                ++ring;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = QPoint(x, y) + d;
                    if (after.pixel(n) != before.pixel(n))
                        continue;
                    const double ratio = contrastRatio(after.pixelColor(x, y), after.pixelColor(n));
                    if (ratio < worst) {
                        worst = ratio;
                        worstPair = after.pixelColor(x, y).name() + u'/' + after.pixelColor(n).name() + QStringLiteral(" at %1,%2 of %3,%4").arg(x).arg(y).arg(place(target).x()).arg(place(target).y());
                    }
                }
            }
        }
        QVERIFY2(ring >= 20, qPrintable(QString::number(ring)));
        QVERIFY2(worst >= 3.0, qPrintable(worstPair + u' ' + QString::number(worst)));
    }
};

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
