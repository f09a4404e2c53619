// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Accessibility.h"

#include <QPointer>
#include <QTabBar>
#include <QWidget>

class QStackedWidget;

// The page control's row of tabs, drawn as flat buttons. Unlike a plain
// QTabBar it can show no tab as selected while keeping its current index:
// picking the lid folds the window and leaves every tab looking raised.
class FlatTabBar : public QTabBar
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 20;

    explicit FlatTabBar(QWidget *parent);

    bool showsSelection() const { return m_showsSelection; }
    void setSelectionShown(bool shown);

    // Picks a tab as a click on it does.
    void pick(int index);

Q_SIGNALS:
    // The current tab was picked again while no tab showed as selected.
    void currentReselected();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reselect();

    bool m_showsSelection = true;
};

// Tab sheet: one page of the page control.
class TTabSheet : public QWidget, public AccessibleRole
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QAccessible::Role accessibleRole() const override { return QAccessible::Pane; }
};

// Page control with flat-button tabs. The tab row sits at the top, the pages
// below it; the control follows its own height, so a window folded to the
// tab row shows the tabs alone.
class TPageControl : public QWidget
{
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent);
    ~TPageControl() override;

    // Page n (from 1) is picked with Alt+n too.
    QWidget *addPage(const QString &name, const QString &caption);
    // The tab's tool tip, with its shortcuts.
    void setPageHint(int index, const QString &hint);
    // The key that picks page n, as the desktop writes it: "Alt+1".
    static QString pageKeyText(int index);
    // The last tab's names for a screen reader while the window is open and
    // while it is folded to its tabs, when the lid tab is the current one.
    void setLidNames(const QString &open, const QString &closed);
    QWidget *page(int index) const;
    QWidget *activePage() const;
    FlatTabBar *tabBar() const { return m_tabs; }
    // Whether the screen reader still takes this control for the focused
    // one: the tabs took the focus from it unannounced as the lid closed,
    // so that its taking the focus again is not said by the screen reader.
    bool heldByScreenReader(const QWidget *control) const { return control && control == m_unannouncedFrom; }

    // The selected tab, or -1 while none shows as selected.
    int tabIndex() const;
    // -1 shows no tab as selected; the active page stays and no change is
    // signalled. Any other index selects that tab and its page.
    void setTabIndex(int index);

Q_SIGNALS:
    // After every change of the selected tab, the new page already active.
    void changed();
    // Page n is about to be picked with Alt+n, before the focus can move
    // with it from the page shown now to the control last focused there.
    void pickingByKey(int index);
    // Page n was picked with Alt+n, after any change it made; whether the
    // focus moved with it, from the page shown before to the control last
    // focused on this one.
    void pickedByKey(int index, bool focusMoved);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void nameLid();

    FlatTabBar *m_tabs;
    QStackedWidget *m_pages;
    QString m_lidOpenName;
    QString m_lidClosedName;
    QPointer<QWidget> m_unannouncedFrom;
    QMetaObject::Connection m_focusWatch;
};
