#include "PageControl.h"

#include "Controls.h"
#include "Fonts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>

namespace {
// Where the pages sit below the tab row.
constexpr int pageMargin = 4;
constexpr int pageTop = FlatTabBar::rowHeight + pageMargin;
constexpr int tabPadding = 12;
} // namespace

FlatTabBar::FlatTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setAttribute(Qt::WA_Hover);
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
        if (hasFocus() && i == currentIndex()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = button.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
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
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        Q_EMIT changed();
    });
    connect(m_tabs, &FlatTabBar::currentReselected, this, &TPageControl::changed);
}

QWidget *TPageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    {
        // Adding the first tab makes it current; that is the start state,
        // not a change the user made.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->addTab(caption);
    }
    m_pages->addWidget(page);
    return page;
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

void TPageControl::resizeEvent(QResizeEvent *)
{
    m_tabs->setGeometry(0, 0, width(), FlatTabBar::rowHeight);
    m_pages->setGeometry(pageMargin, pageTop, width() - 2 * pageMargin,
                         qMax(0, height() - pageTop - pageMargin));
}
