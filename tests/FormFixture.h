// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

// What the suites share: a fresh window per test, finding controls by their
// layout names, clicking them, and reading the marks off a keyboard.

#include "Controls.h"
#include "Language.h"
#include "PageControl.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>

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

    // The marked cells of a keyboard panel by the numbers of their names,
    // each with a letter for its mark: "3Y 24A 138W".
    // A key pressed twice shows both marks: "142YA".
    QString marks(const QString &panel) const
    {
        const auto letter = [](TColor c) {
            return c == clYellow ? u"Y"
                : c == clAqua    ? u"A"
                : c == clWhite   ? u"W"
                                 : u"?";
        };
        std::map<int, QString> marked;
        for (const TStaticText *cell : keysOf(panel)) {
            const TColor c = cell->color();
            if (c == clBtnFace)
                continue;
            QString &mark = marked[cell->objectName().mid(10).toInt()];
            mark = QString::fromUtf16(letter(c));
            if (cell->repeatColor() != markNone)
                mark += QString::fromUtf16(letter(cell->repeatColor()));
        }
        QStringList list;
        for (const auto &[number, mark] : marked)
            list << QString::number(number) + mark;
        return list.join(u' ');
    }

    // The captions of some labels, '|' between them: "か|き|く||".
    QString labelTexts(int first, int last) const
    {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << control<TLabel>(QStringLiteral("Label%1").arg(n))->caption();
        return texts.join(u'|');
    }

    // The keyboard panel and the labels of each guide page, by tab.
    static QString keyboardOf(int page)
    {
        static const char *const panels[] = {"Panel1", "Panel2", "Panel6"};
        return QString::fromLatin1(panels[page]);
    }
    QString pageLabels(int page) const
    {
        static const int range[3][2] = {{1, 5}, {6, 35}, {36, 40}};
        return labelTexts(range[page][0], range[page][1]);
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
