// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "PageControl.h"

#include "Contrast.h"
#include "Controls.h"
#include "Fonts.h"
#include "Painting.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>

namespace {
// Where the pages sit below the tab row.
constexpr int pageMargin = 4;
constexpr int pageTop = FlatTabBar::rowHeight + pageMargin;
constexpr int tabPadding = 12;

QShortcut *addShortcut(QWidget *parent, const QList<QKeySequence> &keys)
{
    auto *shortcut = new QShortcut(parent);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

bool hasTabStop(const QWidget *page)
{
    if (!page)
        return false;
    const auto children = page->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [page](const QWidget *child) {
        return (child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(page);
    });
}

QKeySequence pageKey(int index)
{
    return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index));
}
// Whether a page control shows its tabs alone: the lid is closed.
bool showsTabsAlone(const QWidget *pages)
{
    return pages->height() <= FlatTabBar::rowHeight;
}

// One tab to a screen reader: a page tab that is selected while it shows
// so; the last, the lid, is expanded while the window is open.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(FlatTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? m_bar->tabText(m_index) : name;
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = m_bar->showsSelection() && m_index == m_bar->currentIndex();
        s.focused = m_bar->hasFocus() && m_index == m_bar->currentIndex();
        s.invisible = !m_bar->isVisible();
        if (m_index == m_bar->count() - 1 && m_bar->parentWidget()) {
            const bool folded = showsTabsAlone(m_bar->parentWidget());
            s.expandable = true;
            s.expanded = !folded;
            s.collapsed = folded;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isValid())
            m_bar->pick(m_index);
    }

private:
    QPointer<FlatTabBar> m_bar;
    int m_index;
};

// The row of tabs: its tabs and nothing else (the scroll buttons it never
// shows stay out).
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(FlatTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }

    QAccessibleInterface *parent() const override { return accessibleParentOf(bar()); }

    ~TabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    FlatTabBar *bar() const { return static_cast<FlatTabBar *>(object()); }

    // As Qt's own tab bar does: the list is named for its current tab.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar()->currentIndex() >= 0)
            return child(bar()->currentIndex())->text(t);
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return bar()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (!m_tabs.contains(index))
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(new TabAccessible(bar(), index)));
        return QAccessible::accessibleInterface(m_tabs.value(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *tabBarAccessible(const QString &className, QObject *object)
{
    if (className == u"FlatTabBar" && object && object->isWidgetType())
        return new TabBarAccessible(static_cast<FlatTabBar *>(object));
    return nullptr;
}

} // namespace

FlatTabBar::FlatTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setAttribute(Qt::WA_Hover);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(tabBarAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Any change of tab shows the new one selected again; connected first so
    // that it happens before anyone else hears of the change.
    connect(this, &QTabBar::currentChanged, this, [this] { setSelectionShown(true); });
}

void FlatTabBar::setSelectionShown(bool shown)
{
    if (shown == m_showsSelection)
        return;
    m_showsSelection = shown;
    update();
    if (currentIndex() >= 0) {
        QAccessible::State selected;
        selected.selected = true;
        QAccessibleStateChangeEvent event(this, selected);
        event.setChild(currentIndex());
        QAccessible::updateAccessibility(&event);
    }
}

QSize FlatTabBar::tabSizeHint(int index) const
{
    return {fontMetrics().horizontalAdvance(tabText(index)) + tabPadding, rowHeight};
}

QSize FlatTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void FlatTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const int hovered = underMouse() ? tabAt(mapFromGlobal(QCursor::pos())) : -1;
    for (int i = 0; i < count(); ++i) {
        const QRect button = tabRect(i).adjusted(1, 1, -2, -1);
        const bool selected = m_showsSelection && i == currentIndex();
        QRect text = button;
        if (selected) {
            painter.fillRect(button, pal.color(QPalette::Midlight));
            drawBevel(painter, button, Bevel::Lowered, 1, pal);
            text.translate(1, 1);
        } else if (i == hovered) {
            drawBevel(painter, button, Bevel::Raised, 1, pal);
        }
        painter.setPen(pal.color(QPalette::ButtonText));
        drawCaption(painter, text, tabText(i));
        if (showsFocusRing(this) && i == currentIndex()) {
            // Over the button's own edge, clear of the caption.
            const QColor face = selected ? pal.color(QPalette::Midlight) : pal.color(QPalette::Window);
            drawFocusRing(painter, button, pal, {face}, pal.color(QPalette::Window));
        }
    }
}

void FlatTabBar::pick(int index)
{
    if (index < 0 || index >= count())
        return;
    if (!m_showsSelection && index == currentIndex())
        reselect();
    else
        setCurrentIndex(index);
}

void FlatTabBar::reselect()
{
    setSelectionShown(true);
    Q_EMIT currentReselected();
}

void FlatTabBar::mousePressEvent(QMouseEvent *event)
{
    // Picking the current tab is no change to a plain tab bar; with no tab
    // showing as selected it is one.
    if (!m_showsSelection && event->button() == Qt::LeftButton
        && tabAt(event->position().toPoint()) == currentIndex() && currentIndex() >= 0) {
        reselect();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void FlatTabBar::keyPressEvent(QKeyEvent *event)
{
    // The tab row has the focus from the start: the first arrow key is
    // keyboard use as much as a Tab would be, and shows where it went.
    if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        update();
    }
    // Space or Enter picks the focused tab, as a click on it would.
    if (!m_showsSelection && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                              || event->key() == Qt::Key_Enter)) {
        reselect();
        return;
    }
    QTabBar::keyPressEvent(event);
}

TPageControl::TPageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new FlatTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("PageControl1"));
    // The tab row and the pages are all a screen reader needs: the control
    // and the stack around the pages would be unnamed containers.
    leaveOutOfAccessibleTree(this);
    leaveOutOfAccessibleTree(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Named before the focus can move onto the tabs.
        nameLid();
        // A page with nothing to reach, the lid's, leaves the focus on the
        // tabs; any other takes it over when its own page had it.
        QWidget *focus = window()->focusWidget();
        const QWidget *shown = m_pages->currentWidget();
        if (focus && shown && shown->isAncestorOf(focus) && !hasTabStop(m_pages->widget(index))) {
            // The lid closes: its message says where the focus is and how to
            // open it again (resizeEvent). Announced, the tabs taking the
            // focus would be read out as well, their role word after it.
            const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
            m_tabs->setFocus(Qt::OtherFocusReason);
            QAccessible::installUpdateHandler(handler);
            m_unannouncedFrom = focus;
        } else if (m_unannouncedFrom) {
            // Opened again: the page's entry (Alt+n) asks first.
            QMetaObject::invokeMethod(this, [this] { m_unannouncedFrom = nullptr; }, Qt::QueuedConnection);
        }
        m_pages->setCurrentIndex(index);
        Q_EMIT changed();
    });
    connect(m_tabs, &FlatTabBar::currentReselected, this, &TPageControl::changed);
    // Any focus the screen reader is told of, the window's leaving too,
    // ends what it still held.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != m_tabs)
            m_unannouncedFrom = nullptr;
    });

    // Ctrl+Tab and Ctrl+PgDown go through the guide pages, not onto the
    // lid, as a tab widget's pages go; the lid has its own key.
    const auto step = [this](int by) {
        const int guides = m_tabs->count() - 1;
        if (guides < 1)
            return;
        const int from = tabIndex() < 0 || tabIndex() >= guides ? (by > 0 ? -1 : 0) : tabIndex();
        m_tabs->pick(((from + by) % guides + guides) % guides);
    };
    connect(addShortcut(this, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}),
            &QShortcut::activated, this, [step] { step(1); });
    connect(addShortcut(this, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageUp)}),
            &QShortcut::activated, this, [step] { step(-1); });
}

TPageControl::~TPageControl()
{
    // The pages' controls go in QWidget's destructor, after this one, and
    // the focus leaving them is still signalled then: QObject would cut the
    // connection only after that.
    disconnect(m_focusWatch);
}

QWidget *TPageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new TTabSheet;
    page->setObjectName(name);
    page->setAccessibleName(caption.trimmed());
    {
        // Adding the first tab makes it current; that is the start state,
        // not a change the user made.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->addTab(caption);
    }
    m_pages->addWidget(page);
    const int index = m_tabs->count() - 1;
    if (index < 9)
        connect(addShortcut(this, {pageKey(index)}), &QShortcut::activated, this, [this, index] {
            const QWidget *focus = QApplication::focusWidget();
            Q_EMIT pickingByKey(index);
            m_tabs->pick(index);
            Q_EMIT pickedByKey(index, QApplication::focusWidget() != focus);
        });
    return page;
}

void TPageControl::setPageHint(int index, const QString &hint)
{
    m_tabs->setTabToolTip(index, QStringLiteral("%1 (%2)").arg(hint, pageKeyText(index)));
}

QString TPageControl::pageKeyText(int index)
{
    return pageKey(index).toString(QKeySequence::NativeText);
}

void TPageControl::setLidNames(const QString &open, const QString &closed)
{
    m_lidOpenName = open;
    m_lidClosedName = closed;
    nameLid();
}

void TPageControl::nameLid()
{
    const int lid = m_tabs->count() - 1;
    if (lid < 0 || m_lidOpenName.isEmpty())
        return;
    const QString name = m_tabs->currentIndex() == lid && !m_lidClosedName.isEmpty() ? m_lidClosedName
                                                                                     : m_lidOpenName;
    if (m_tabs->accessibleTabName(lid) != name)
        m_tabs->setAccessibleTabName(lid, name);
}

QWidget *TPageControl::page(int index) const
{
    return m_pages->widget(index);
}

QWidget *TPageControl::activePage() const
{
    return m_pages->currentWidget();
}

int TPageControl::tabIndex() const
{
    return m_tabs->showsSelection() ? m_tabs->currentIndex() : -1;
}

void TPageControl::setTabIndex(int index)
{
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
    m_tabs->setSelectionShown(index >= 0);
}

void TPageControl::resizeEvent(QResizeEvent *event)
{
    // Closing or opening the lid is said, and the lid tab's state follows.
    const bool wasFolded = event->oldSize().isValid() && event->oldSize().height() <= FlatTabBar::rowHeight;
    if (event->oldSize().isValid() && wasFolded != showsTabsAlone(this) && m_tabs->count() > 0) {
        QAccessible::State expanded;
        expanded.expanded = true;
        expanded.collapsed = true;
        QAccessibleStateChangeEvent change(m_tabs, expanded);
        change.setChild(m_tabs->count() - 1);
        QAccessible::updateAccessibility(&change);
        // Closed with the focus on the tabs, it is said with how to open it.
        //: Said when the window unfolds from its row of tabs, or folds to it.
        if (wasFolded)
            Announcer::say(this, tr("Lid opened"));
        else if (!m_tabs->hasFocus() || m_lidClosedName.isEmpty())
            Announcer::say(this, tr("Lid closed"));
        else
            Announcer::say(this, m_lidClosedName);
    }
    m_tabs->setGeometry(0, 0, width(), FlatTabBar::rowHeight);
    m_pages->setGeometry(pageMargin, pageTop, width() - 2 * pageMargin,
                         qMax(0, height() - pageTop - pageMargin));
}
