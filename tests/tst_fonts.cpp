// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The window under the Japanese faces that desktops ship, one set-up a run
// (SONAMIRU_FONT_SET names it; CTest runs each in C and in ja_JP.UTF-8 with
// a fontconfig that sees only that set): each control is drawn in the
// installed Japanese face, the face has every character it shows, and no
// caption on any page loses a pixel of its ink at the usual pixel ratios.

#include "CaptionInk.h"
#include "FormFixture.h"
#include "Fonts.h"
#include "KeyTable.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTabBar>

namespace {

struct FontSet
{
    const char *name;
    // The fixed-pitch face and the proportional one, each by its name and
    // by its Japanese name; empty for none.
    const char *gothic;
    const char *pGothic;
};

constexpr FontSet fontSets[] = {
    {"ipa", "IPAGothic|IPAゴシック", "IPAPGothic|IPA Pゴシック"},
    {"noto", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"},
    {"vl", "VL Gothic|VL ゴシック", "VL PGothic|VL Pゴシック"},
    {"takao", "TakaoGothic|Takaoゴシック", "TakaoPGothic|Takao Pゴシック"},
    {"ipaex", "IPAexGothic|IPAexゴシック", "IPAexGothic|IPAexゴシック"},
    {"none", "", ""},
};

const FontSet *fontSet()
{
    const QByteArray name = qgetenv("SONAMIRU_FONT_SET");
    for (const FontSet &set : fontSets) {
        if (name == set.name)
            return &set;
    }
    return nullptr;
}

// One caption as the user sees it: where it is drawn, in which font.
struct Caption
{
    QWidget *control;
    QRect area;
    QRect room; // the part of area clear of edges
    QFont font;
    QString text;
    QString where;
};

} // namespace

class FontsTest : public QObject, FormFixture
{
    Q_OBJECT

    const FontSet *set = fontSet();

    // Every caption of every page: the key cells in both states, the
    // group buttons, the labels of every group, and the tabs. Calls check
    // on each, the window showing it.
    template <typename Check>
    void forEachCaption(Check check)
    {
        const auto boxed = [&](QWidget *control, const QString &text) {
            const QRect room = qobject_cast<CaptionBox *>(control) ? control->contentsRect()
                                                              : control->rect().adjusted(1, 1, -1, -1);
            check(Caption{control, control->rect(), room, control->font(), text,
                          control->objectName()});
        };
        for (int page = 0; page < 3; ++page) {
            pickTab(page);
            for (bool shifted : {false, true}) {
                clearAndShift(page, shifted);
                for (TStaticText *cell : keysOf(keyboardOf(page)))
                    boxed(cell, displayedCaption(cell->caption()));
            }
            const QWidget *groups = control(groupsOf(page));
            for (TSpeedButton *button : groups->findChildren<TSpeedButton *>()) {
                boxed(button, button->text());
                QTest::mouseClick(button, Qt::LeftButton);
                for (TLabel *label : groups->findChildren<TLabel *>()) {
                    if (!label->caption().isEmpty())
                        boxed(label, displayedCaption(label->caption()));
                }
            }
        }
        QTabBar *tabs = form->PageControl1->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            check(Caption{tabs, tabs->tabRect(i), tabs->tabRect(i).adjusted(1, 1, -2, -1),
                          tabs->font(), tabs->tabText(i),
                          QStringLiteral("tab %1").arg(i)});
    }

    static bool isFace(const QString &family, const char *names)
    {
        return QString::fromUtf8(names).split(u'|').contains(family);
    }

    bool isExpectedFace(const Caption &caption, const QString &family) const
    {
        const bool fixed = qobject_cast<TSpeedButton *>(caption.control)
            || (qobject_cast<TStaticText *>(caption.control) && caption.text != u"Shift");
        return isFace(family, fixed ? set->gothic : set->pGothic);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!set)
            QSKIP("SONAMIRU_FONT_SET names no font set-up");
    }
    void init() { openForm(); }
    void cleanup() { form.reset(); }

    void everyCaptionIsInTheJapaneseFace()
    {
        if (!*set->gothic)
            QSKIP("no Japanese face in this set-up");
        QVERIFY2(isFace(japaneseFamily(Face::Gothic), set->gothic), qPrintable(japaneseFamily(Face::Gothic)));
        QVERIFY2(isFace(japaneseFamily(Face::PGothic), set->pGothic), qPrintable(japaneseFamily(Face::PGothic)));
        QStringList wrong;
        forEachCaption([&](const Caption &caption) {
            const QString family = QFontInfo(caption.font).family();
            if (!isExpectedFace(caption, family))
                wrong << QStringLiteral("%1 \"%2\": %3").arg(caption.where, caption.text, family);
            // No glyph is borrowed from another face: this one has them all.
            const QFontMetrics metrics(caption.font);
            for (const char32_t c : caption.text.toUcs4()) {
                if (!metrics.inFontUcs4(c))
                    wrong << QStringLiteral("%1: no U+%2 in %3")
                                 .arg(caption.where).arg(uint(c), 4, 16, QLatin1Char('0')).arg(family);
            }
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void noCaptionLosesInk_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void noCaptionLosesInk()
    {
        QFETCH(qreal, ratio);
        QStringList cut;
        std::map<QString, std::pair<int, int>> counts; // cut and all, by kind
        forEachCaption([&](const Caption &caption) {
            const QString kind = QString::fromLatin1(caption.control->metaObject()->className());
            const QString why = inkCheck::cut(caption.control, caption.area, caption.room, caption.font,
                                                caption.text, ratio);
            ++counts[kind].second;
            if (qEnvironmentVariableIsSet("SONAMIRU_INK_POSITIONS") && ratio == 1) {
                const QRect ink = inkCheck::differing(
                    inkCheck::paint(caption.control, caption.area, 1, true),
                    inkCheck::paint(caption.control, caption.area, 1, false));
                qInfo("ink %s %s %d %d %d %d", qPrintable(caption.where), qPrintable(caption.text),
                      ink.x(), ink.y(), ink.width(), ink.height());
            }
            if (!why.isEmpty()) {
                ++counts[kind].first;
                cut << QStringLiteral("%1 \"%2\": %3").arg(caption.where, caption.text, why);
            }
        });
        if (qEnvironmentVariableIsSet("SONAMIRU_INK_REPORT")) {
            for (const auto &[kind, n] : counts)
                qInfo("%s %s x%g: %s %d of %d cut", set->name, qPrintable(QLocale().name()), ratio,
                      qPrintable(kind), n.first, n.second);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The yen sign stands on the backslash keys; the caption stays.
    void backslashKeysShowTheYenSign()
    {
        pickTab(1);
        for (int number : {61, 97}) {
            TStaticText *key = cell(number);
            QCOMPARE(key->caption(), QStringLiteral("\\"));
            const QSize drawn = inkCheck::differing(
                inkCheck::paint(key, key->rect(), 1, true),
                inkCheck::paint(key, key->rect(), 1, false)).size();
            QCOMPARE(drawn, inkCheck::freeInk(key->font(), key->font().pixelSize(),
                                                QStringLiteral("¥"), 1));
            QVERIFY(drawn != inkCheck::freeInk(key->font(), key->font().pixelSize(),
                                                 QStringLiteral("\\"), 1));
        }
    }

    void withoutJapaneseFaceTheUserIsTold()
    {
        if (*set->gothic)
            QSKIP("a Japanese face is installed");
        // The program itself: one line on stderr, and it keeps running.
        QProcess program;
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(SONAMIRU_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QByteArray err;
        QVERIFY(QTest::qWaitFor([&] {
            program.waitForReadyRead(100);
            err += program.readAllStandardError();
            return err.contains("fonts-noto-cjk") || program.state() != QProcess::Running;
        }, 20000));
        QCOMPARE(program.state(), QProcess::Running);
        QVERIFY2(err.contains("fonts-ipafont-gothic") && err.contains("fonts-noto-cjk"), err.constData());
        // In the desktop's language, as this suite speaks it too.
        QVERIFY2(err.contains(missingJapaneseFaceMessage().toUtf8()), err.constData());
        program.kill();
        program.waitForFinished();

        // The box after the window, once, which does not hold the window up.
        warnWithoutJapaneseFace(form.get());
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox *>(QStringLiteral("NoJapaneseFont"))) && box->isVisible());
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(box->text().contains(QStringLiteral("fonts-noto-cjk")));
        // The English too, whatever the language: without a Japanese face a
        // Japanese text shows as boxes itself.
        QVERIFY(box->text().contains(missingJapaneseFaceMessage()));
        QVERIFY(box->text().contains(QStringLiteral("No Japanese font is installed")));
        clickAll(QStringLiteral("SpeedButton2 Label1"));
        QCOMPARE(pageLabels(kanaTab), QStringLiteral("か|き|く|け|こ"));
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
