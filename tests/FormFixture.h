// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

// What the suites share: a fresh window per test, finding controls by their
// layout names, clicking them, and reading the marks off a keyboard.

#include "Controls.h"
#include "KeyTable.h"
#include "Language.h"
#include "PageControl.h"
#include "Unit1.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

// The suites speak the language the program would in their environment,
// from the start of the test application.
inline void loadSuiteTranslations()
{
    loadTranslations();
}
Q_COREAPP_STARTUP_FUNCTION(loadSuiteTranslations)

// One press: "Tab", "S+Tab" (Shift), "C+Tab" (Ctrl), "A+1" (Alt), "Down".
inline QKeyCombination keyOf(const QString &press)
{
    static const std::map<QString, Qt::Key> keys{
        {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},   {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},       {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Enter"), Qt::Key_Enter},
        {QStringLiteral("PgDown"), Qt::Key_PageDown}, {QStringLiteral("PgUp"), Qt::Key_PageUp},
        {QStringLiteral("1"), Qt::Key_1},           {QStringLiteral("2"), Qt::Key_2},
        {QStringLiteral("3"), Qt::Key_3},           {QStringLiteral("4"), Qt::Key_4},
    };
    QString name = press;
    Qt::KeyboardModifiers modifiers;
    while (name.size() > 2 && name[1] == u'+') {
        modifiers |= name[0] == u'S' ? Qt::ShiftModifier
            : name[0] == u'C'        ? Qt::ControlModifier
                                     : Qt::AltModifier;
        name = name.mid(2);
    }
    const auto found = keys.find(name);
    if (found == keys.end())
        qFatal("unknown key %s", qPrintable(press));
    return QKeyCombination(modifiers, found->second);
}

// The guide pages by their tabs, and the lid's.
enum Tab { kanaTab, alnumTab, romajiTab, lidTab };

// What each guide page is made of: its keyboard panel, its group panel
// and its labels, its Shift cells (left, right) and its clear-and-shift.
struct GuidePage
{
    const char *keyboard;
    const char *groups;
    int firstLabel, lastLabel;
    int leftShift, rightShift;
    void (TForm1::*clearAndShift)(QObject *);
};

inline const GuidePage pageParts[3] = {
    {"Panel1", "Panel3", 1, 5, 2162, 2161, &TForm1::StaticText2162Click},
    {"Panel2", "Panel4", 6, 35, 86, 98, &TForm1::StaticText86Click},
    {"Panel6", "Panel5", 36, 40, 136, 148, &TForm1::StaticText136Click},
};

// Labels as labelTexts() reads them, written as their characters, a space
// for an empty label.
inline QString labelRow(const QString &characters)
{
    QStringList texts;
    for (QChar c : characters)
        texts << (c == u' ' ? QString() : QString(c));
    return texts.join(u'|');
}

class FormFixture
{
public:
    // Presses keys, each where the focus is: "Tab Down Down Space".
    void press(const QString &presses) const
    {
        for (const QString &p : presses.split(u' ', Qt::SkipEmptyParts)) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
            const QKeyCombination key = keyOf(p);
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        }
    }

    void openForm(bool finishWelcome = true)
    {
        openFormAtStart();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        if (finishWelcome) {
            for (int i = 0; i < 10; ++i)
                form->Timer1Timer(nullptr);
        }
    }

    // Shows a new window without running the event loop, so the welcome's
    // own timer cannot have ticked yet however slowly the window came up
    // (under valgrind the first expose takes longer than a tick).
    void openFormAtStart()
    {
        quietOffscreenSizeHints();
        form = std::make_unique<TForm1>();
        form->show();
    }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = form->findChild<T *>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }

    TStaticText *cell(int number) const
    {
        return control<TStaticText>(QStringLiteral("StaticText%1").arg(number));
    }

    void click(const QString &name) const { QTest::mouseClick(control(name), Qt::LeftButton); }

    // Clicks a sequence of controls given as "SpeedButton2 Label3 ...".
    void clickAll(const QString &names) const
    {
        for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
            click(name);
    }

    void pickTab(int index) const
    {
        QTabBar *tabs = form->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // The key cells of a keyboard panel, in the order of the keys.
    QList<TStaticText *> keysOf(const QString &panel) const
    {
        return control(panel)->findChildren<TStaticText *>(Qt::FindDirectChildrenOnly);
    }

    QStringList captionsOf(const QString &panel) const
    {
        QStringList captions;
        for (const TStaticText *c : keysOf(panel))
            captions << c->caption();
        return captions;
    }

    // The captions of some labels, '|' between them: "か|き|く||".
    QString labelTexts(int first, int last) const
    {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << control<TLabel>(QStringLiteral("Label%1").arg(n))->caption();
        return texts.join(u'|');
    }

    static QString keyboardOf(int tab) { return QString::fromLatin1(pageParts[tab].keyboard); }
    static QString groupsOf(int tab) { return QString::fromLatin1(pageParts[tab].groups); }
    static int firstLabel(int tab) { return pageParts[tab].firstLabel; }
    QString pageLabels(int tab) const { return labelTexts(pageParts[tab].firstLabel, pageParts[tab].lastLabel); }
    TStaticText *shiftCell(int tab, bool right = false) const
    {
        return cell(right ? pageParts[tab].rightShift : pageParts[tab].leftShift);
    }
    // The page's clear-and-shift, as a click on its Shift key gives it.
    void clearAndShift(int tab, bool shifted) const
    {
        const auto handler = pageParts[tab].clearAndShift;
        QObject *sender = shifted ? shiftCell(tab) : nullptr;
        (form.get()->*handler)(sender);
    }

    // A key's mark as letters, its first press first: "Y", "YA" for a key
    // pressed twice, "" for none.
    static QString markOf(const TStaticText *key)
    {
        const auto letter = [](TColor c) {
            return c == clYellow ? u'Y' : c == clAqua ? u'A' : c == clWhite ? u'W' : u'?';
        };
        if (key->color() == clBtnFace)
            return QString();
        QString mark(letter(key->color()));
        if (key->repeatColor() != markNone)
            mark += letter(key->repeatColor());
        return mark;
    }

    // The marked keys of a page's keyboard by the captions they show, in
    // the order of the presses: "Shift ょ:Y", "k:YA o:W", "か:Y ゛:A".
    // "Shift" is both Shift keys marked first, the only way the pages mark
    // them; any other Shift mark is told per key, "Shift_L:A". A caption
    // that two keys show, or none, is told by both captions of its key
    // ("\\|", "\\_" for the two yen keys): every name stands for one key,
    // so this says all that the marks' cell numbers would, and the
    // shifted captions too.
    QString keyMarks(int tab) const { return keyMarks(tab, &FormFixture::markOf); }
    template <typename MarkOf>
    QString keyMarks(int tab, MarkOf markOfKey) const
    {
        const QList<TStaticText *> keys = keysOf(keyboardOf(tab));
        const QStringList captions = captionsOf(keyboardOf(tab));
        QStringList names;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString caption = keys[i]->caption();
            if (keys[i] == shiftCell(tab) || keys[i] == shiftCell(tab, true))
                names << (keys[i] == shiftCell(tab) ? QStringLiteral("Shift_L") : QStringLiteral("Shift_R"));
            else if (caption.isEmpty() || captions.count(caption) > 1)
                names << QString::fromUtf16(tab == kanaTab ? keyTable[i].kana : keyTable[i].alnum)
                        + QString::fromUtf16(tab == kanaTab ? keyTable[i].kanaShifted : keyTable[i].alnumShifted);
            else
                names << caption;
        }
        if (QSet<QString>(names.begin(), names.end()).size() != names.size())
            return QStringLiteral("keys of one name: ") + names.join(u' ');

        QStringList list;
        const QString left = markOfKey(shiftCell(tab)), right = markOfKey(shiftCell(tab, true));
        const bool shift = left == u"Y" && right == u"Y";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString mark = markOfKey(keys[i]);
            if (!mark.isEmpty() && !(shift && (keys[i] == shiftCell(tab) || keys[i] == shiftCell(tab, true))))
                list << names[i] + u':' + mark;
        }
        // In the order of the presses: Shift, then first, second, third.
        const auto rank = [](const QString &m) { return QStringView(u"YAW?").indexOf(m.at(m.lastIndexOf(u':') + 1)); };
        std::stable_sort(list.begin(), list.end(), [&](const QString &a, const QString &b) { return rank(a) < rank(b); });
        if (shift)
            list.prepend(QStringLiteral("Shift"));
        return list.join(u' ');
    }

    std::unique_ptr<TForm1> form;

private:
    // The offscreen platform says on every resize of a fixed-size window
    // that it keeps no size hints; the X11 suites check the real ones.
    static void quietOffscreenSizeHints()
    {
        static const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (message != u"This plugin does not support propagateSizeHints()")
                    previous(type, context, message);
            });
    }
};
