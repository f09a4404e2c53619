// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// Thousands of clicks in random order on everything a user can click: tabs
// (the lid among them), group buttons, character labels, key cells, and the
// welcome's ticks, with what must always hold checked after every one.
//
// SONAMIRU_SEED repeats a run; SONAMIRU_CLICKS sets its length. A failure
// prints the seed and the shortest sequence of clicks that still fails.

#include "FormFixture.h"
#include "Shrink.h"
#ifdef SONAMIRU_X11
#include "X11Window.h"
#endif

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

long residentKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace

class RandomClickTest : public QObject, FormFixture
{
    Q_OBJECT

    // What a user sees of one keyboard and its labels.
    struct PageState
    {
        QStringList captions;
        QString marks;
        QString labels;
        bool operator==(const PageState &o) const
        {
            return captions == o.captions && marks == o.marks && labels == o.labels;
        }
    };

    std::map<QString, std::pair<int, PageState>> m_groupResults; // button -> page, state
    QStringList m_normal[3], m_shifted[3];

    PageState pageState(int page) const
    {
        PageState s;
        s.captions = captionsOf(keyboardOf(page));
        s.marks = keyMarks(page);
        s.labels = pageLabels(page);
        return s;
    }

    QList<PageState> state() const { return {pageState(0), pageState(1), pageState(2)}; }

    static int pageOf(const QWidget *w)
    {
        for (; w; w = w->parentWidget()) {
            if (w->objectName().startsWith(u"TabSheet"))
                return w->objectName().mid(8).toInt() - 1;
        }
        return -1;
    }

    QStringList clickable() const
    {
        QStringList names{QStringLiteral("tab0"), QStringLiteral("tab1"), QStringLiteral("tab2"),
                          QStringLiteral("tab3"), QStringLiteral("tick")};
        for (auto *w : form->findChildren<QWidget *>()) {
            if ((qobject_cast<TSpeedButton *>(w) || qobject_cast<CaptionBox *>(w)) && w->isVisible())
                names << w->objectName();
        }
        return names;
    }

    void act(const QString &step) const
    {
        if (step.startsWith(u"tab"))
            pickTab(step.mid(3).toInt());
        else if (step == u"tick")
            form->Timer1Timer(form->Timer1);
        else
            click(step);
    }

    // Empty while everything holds, else what broke.
    QString check(const QString &step, const QList<PageState> &before) const
    {
        const QList<PageState> now = state();

        // The window and its pages.
        const int index = form->PageControl1->tabIndex();
        const QString active = form->PageControl1->activePage()->objectName();
        if (form->size() == QSize(404, 20)) {
            if (index != -1 || active != u"TabSheet4")
                return QStringLiteral("folded, but tab %1 and page %2").arg(index).arg(active);
        } else if (form->size() == QSize(404, 288)) {
            if (index < 0 || index > 2 || active != QStringLiteral("TabSheet%1").arg(index + 1))
                return QStringLiteral("open, but tab %1 and page %2").arg(index).arg(active);
        } else {
            return QStringLiteral("window is %1x%2").arg(form->width()).arg(form->height());
        }

        // Each keyboard: four colours, and one caption set with its Shift keys.
        for (int k = 0; k < 3; ++k) {
            for (const TStaticText *c : keysOf(keyboardOf(k))) {
                const TColor colour = c->color();
                if (colour != clBtnFace && colour != clYellow && colour != clAqua && colour != clWhite)
                    return c->objectName() + QStringLiteral(" has another colour");
            }
            const TColor left = shiftCell(k)->color(), right = shiftCell(k, true)->color();
            const bool shifted = now[k].captions == m_shifted[k] && k != 2;
            if (!shifted && now[k].captions != m_normal[k])
                return keyboardOf(k) + QStringLiteral(" shows a mix of captions");
            if (left != right || (left != clBtnFace && left != clYellow))
                return keyboardOf(k) + QStringLiteral(" Shift keys differ");
            if (k != 2 && (left == clYellow) != shifted)
                return keyboardOf(k) + QStringLiteral(" Shift keys disagree with the captions");
        }

        const auto it = m_groupResults.find(step);
        if (it != m_groupResults.end()) {
            if (!(now[it->second.first] == it->second.second))
                return step + QStringLiteral(" gave other marks than on a fresh window: ") + now[it->second.first].marks;
        } else if (step.startsWith(u"Label")) {
            const int page = pageOf(control(step));
            if (now[page].captions != before[page].captions || now[page].labels != before[page].labels)
                return step + QStringLiteral(" changed a caption or a label");
            click(step);
            if (!(state() == now))
                return step + QStringLiteral(" clicked twice changed the marks");
        } else if (step == shiftCell(romajiTab)->objectName()) {
            if (now[2].marks != u"Shift" || now[2].labels != before[2].labels)
                return QStringLiteral("romaji Shift key: ") + now[2].marks;
        } else if (step.startsWith(u"StaticText") || step.startsWith(u"tab")) {
            if (!(now == before))
                return step + QStringLiteral(" changed a page");
        }
        return {};
    }

    // Runs the steps on a fresh window; the index of the failing one, or -1.
    int replay(const QStringList &steps, QString *why = nullptr)
    {
        openForm(false);
        for (int i = 0; i < steps.size(); ++i) {
            if (!control(steps[i])->isVisible() && !steps[i].startsWith(u"tab") && steps[i] != u"tick")
                continue; // not clickable at this point of a shorter run
            const QList<PageState> before = state();
            act(steps[i]);
            const QString broke = check(steps[i], before);
            if (!broke.isEmpty()) {
                if (why)
                    *why = broke;
                return i;
            }
        }
        return -1;
    }

    // Tabs and ticks stand for the window itself.
    QWidget *control(const QString &name) const
    {
        if (name.startsWith(u"tab") || name == u"tick")
            return form.get();
        return FormFixture::control(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // What each group shows on a window that has seen nothing else.
        openForm();
        for (int k = 0; k < 3; ++k) {
            m_normal[k] = pageState(k).captions;
        }
        clearAndShift(kanaTab, true);
        clearAndShift(alnumTab, true);
        m_shifted[0] = pageState(0).captions;
        m_shifted[1] = pageState(1).captions;
        m_shifted[2] = m_normal[2];
        const QStringList buttons = [this] {
            QStringList names;
            // The group buttons: those on a page, not the switch for
            // following the typing in the tab row.
            for (auto *b : form->findChildren<TSpeedButton *>()) {
                if (pageOf(b) >= 0)
                    names << b->objectName();
            }
            return names;
        }();
        for (const QString &name : buttons) {
            openForm();
            const int page = pageOf(FormFixture::control(name));
            pickTab(page);
            click(name);
            m_groupResults[name] = {page, pageState(page)};
        }
        form.reset();
    }

    void shrinkFindsTheShortestFailure()
    {
        // Fails whenever an "a" is followed, at any distance, by a "b".
        const auto fails = [](const QStringList &s) {
            const qsizetype a = s.indexOf(QStringLiteral("a"));
            return a >= 0 && s.indexOf(QStringLiteral("b"), a + 1) > a;
        };
        const QStringList steps = QStringLiteral("x y a z z b y a x").split(u' ');
        QCOMPARE(shrink(steps, fails), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }

    void randomClicks()
    {
        // Seeds are printed unsigned, and most of them do not fit an int.
        quint32 seed = std::random_device{}();
        if (qEnvironmentVariableIsSet("SONAMIRU_SEED")) {
            bool ok = false;
            seed = qEnvironmentVariable("SONAMIRU_SEED").toUInt(&ok);
            QVERIFY2(ok, "SONAMIRU_SEED is not a seed this test prints");
        }
        const int clicks = qEnvironmentVariableIsSet("SONAMIRU_CLICKS")
            ? qEnvironmentVariableIntValue("SONAMIRU_CLICKS")
            : 3000;
        qInfo("seed %u, %d clicks on %s", seed, clicks, qPrintable(QGuiApplication::platformName()));
        std::mt19937 random(seed);
        const bool onX11 = QGuiApplication::platformName() == u"xcb";

        openForm(false);
        QStringList steps;
        long warmResident = 0;
        for (int i = 0; i < clicks; ++i) {
            const QStringList choices = clickable();
            const QString step = choices[int(random() % quint32(choices.size()))];
            steps << step;
            const QList<PageState> before = state();
            act(step);
            QString broke = check(step, before);
#ifdef SONAMIRU_X11
            if (broke.isEmpty() && onX11 && i % 100 == 0) {
                // The server answers resizes in its own time, and a busy one
                // hands Qt the size of an earlier fold or unfold first: let
                // the server and the widget agree on the size the tabs ask
                // for before reading the window's properties.
                const QSize wanted(404, form->PageControl1->tabIndex() == -1 ? 20 : 288);
                QDeadlineTimer settling(10000);
                QCoreApplication::processEvents();
                while ((x11::serverSize(form.get()) != wanted || form->size() != wanted) && !settling.hasExpired())
                    QTest::qWait(5);
                if (form->size() != wanted)
                    broke = QStringLiteral("window settled at %1x%2").arg(form->width()).arg(form->height());
                else if (!x11::hintsFixedAt(form.get(), form->size())) {
                    const x11::SizeHints hints = x11::sizeHints(form.get());
                    broke = QStringLiteral("size hints %1x%2 to %3x%4 on a %5x%6 window")
                                .arg(hints.minWidth).arg(hints.minHeight).arg(hints.maxWidth)
                                .arg(hints.maxHeight).arg(form->width()).arg(form->height());
                }
                else if (!x11::staysOnTop(form.get()))
                    broke = QStringLiteral("window no longer stays on top");
            }
#endif
            if (!broke.isEmpty()) {
                // A failure the clicks alone do not repeat (only the X
                // server's timing does) has no shorter sequence to find.
                if (replay(steps) < 0)
                    QFAIL(qPrintable(QStringLiteral("seed %1, click %2: %3\nnot repeated by replaying the clicks")
                                         .arg(seed).arg(i + 1).arg(broke)));
                const QStringList shortest = shrink(steps, [this](const QStringList &s) { return replay(s) >= 0; });
                QString why;
                replay(shortest, &why);
                QFAIL(qPrintable(QStringLiteral("seed %1, click %2: %3\nshortest sequence (%4 clicks): %5\nfails with: %6")
                                     .arg(seed).arg(i + 1).arg(broke).arg(shortest.size())
                                     .arg(shortest.join(u' '), why)));
            }
            if (i == clicks / 4)
                warmResident = residentKiB();
        }
        QVERIFY(form->isVisible());

#ifndef __SANITIZE_ADDRESS__
        // Memory stays flat once every page has been drawn a few times.
        if (onX11) {
            const long grown = residentKiB() - warmResident;
            qInfo("resident memory grew %ld KiB over the last %d clicks", grown, clicks - clicks / 4);
            QVERIFY2(grown < 1024, qPrintable(QStringLiteral("grew %1 KiB").arg(grown)));
        }
#else
        Q_UNUSED(warmResident);
#endif
        // And it still answers right afterwards.
        pickTab(0);
        for (int i = 0; i < 10; ++i)
            form->Timer1Timer(form->Timer1);
        clickAll(QStringLiteral("SpeedButton13 Label2"));
        QCOMPARE(keyMarks(kanaTab), QStringLiteral("き:Y ゛:A"));
    }
};

QTEST_MAIN(RandomClickTest)
#include "tst_random.moc"
