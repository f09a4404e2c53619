// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include "KeyTable.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

constexpr char dialogProperty[] = "sonamiruAccessibleDialog";
constexpr char leftOutProperty[] = "sonamiruLeftOutOfAccessibleTree";
constexpr char announcerBarName[] = "AnnouncerBar";

bool isLeftOut(const QWidget *widget)
{
    return widget->property(leftOutProperty).toBool();
}

// The children a screen reader sees of a widget: its child widgets but
// windows, those of a container left out in its place.
void collectAccessibleChildren(const QWidget *widget, QList<QWidget *> &children)
{
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // The announcer's bar stands beside the window, not in it.
        if (!child || child->isWindow() || child->objectName() == QLatin1String(announcerBarName))
            continue;
        if (isLeftOut(child))
            collectAccessibleChildren(child, children);
        else
            children << child;
    }
}

// A control whose parent may be left out of the tree, and whose children
// may hold containers that are.
class ControlAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface *parent() const override { return accessibleParentOf(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *control = dynamic_cast<const AccessibleRole *>(widget())) {
                const QString caption = control->accessibleCaptionName();
                if (!caption.isEmpty())
                    return caption;
            }
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(children().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> children() const
    {
        QList<QWidget *> all;
        collectAccessibleChildren(widget(), all);
        return all;
    }
};

// A control to press: a box the keyboard can reach, a group button, a
// character label, the switch that stays down. Its role is asked each
// time: a box is made one the keyboard reaches after it is made, when its
// role may have been asked already (the romaji page's Shift key).
class PressableAccessible : public ControlAccessible
{
public:
    PressableAccessible(QAbstractButton *button, const AccessibleRole *control)
        : ControlAccessible(button)
        , m_control(control)
    {
    }

    // A button made one that stays down is a toggle (the switch for
    // following the typing).
    QAccessible::Role role() const override
    {
        return button()->isCheckable() ? QAccessible::CheckBox : m_control->accessibleRole();
    }

    QString text(QAccessible::Text t) const override
    {
        const QString said = ControlAccessible::text(t);
        return t == QAccessible::Name && said.isEmpty() ? button()->text() : said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = pressable() && button()->isDown();
        // A button that stays down (the switch for following the typing)
        // is a toggle: checked while down.
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        const QStringList names = QAccessibleWidget::actionNames();
        return pressable() ? QStringList{pressAction()} + names : names;
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && pressable())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    bool pressable() const
    {
        const QAccessible::Role now = role();
        return now == QAccessible::Button || now == QAccessible::ListItem || now == QAccessible::CheckBox;
    }

    const AccessibleRole *m_control;
};

// The unseen status bar of the announcer, a child of the application to a
// screen reader rather than of the window: a line said in a dialog would
// be said after the dialog's title and role, and the status bar's.
class AnnouncerBarAccessible : public ControlAccessible
{
public:
    explicit AnnouncerBarAccessible(QWidget *bar)
        : ControlAccessible(bar, QAccessible::StatusBar)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

} // namespace

// The unseen status bar that holds the announcer.
class AnnouncerBar : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncerBar(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QLatin1String(announcerBarName));
        //: The unseen status bar whose one line is the last thing said,
        //: such as the last answer.
        setAccessibleName(tr("Last message"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        show();
    }
};

namespace {

// Asked first with the object's own class, then with each class it
// derives from.
QAccessibleInterface *controlAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A plain widget as a dialog window is a filler to a screen reader,
    // which then never takes it for the active window and keeps quiet.
    // Asked first with the window's own class, before Qt's factory.
    if (className == QLatin1String(object->metaObject()->className()) && widget->isWindow()
        && (widget->windowType() == Qt::Dialog || widget->property(dialogProperty).toBool()))
        return new ControlAccessible(widget, QAccessible::Dialog);
    if (qobject_cast<AnnouncerBar *>(widget))
        return new AnnouncerBarAccessible(widget);
    if (qobject_cast<Announcer *>(widget))
        return new ControlAccessible(widget, QAccessible::Notification);
    if (const auto *control = dynamic_cast<const AccessibleRole *>(widget)) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return new PressableAccessible(button, control);
        return new ControlAccessible(widget, control->accessibleRole());
    }
    return nullptr;
}

void installControlAccessible()
{
    QAccessible::installFactory(controlAccessible);
}
Q_CONSTRUCTOR_FUNCTION(installControlAccessible)

} // namespace

void setAccessibleDialog(QWidget *window)
{
    window->setProperty(dialogProperty, true);
}

void leaveOutOfAccessibleTree(QWidget *container)
{
    container->setProperty(leftOutProperty, true);
}

QAccessibleInterface *accessibleParentOf(const QWidget *control)
{
    QWidget *parent = control->isWindow() ? nullptr : control->parentWidget();
    while (parent && !parent->isWindow() && isLeftOut(parent))
        parent = parent->parentWidget();
    return parent ? QAccessible::queryAccessibleInterface(parent)
                  : QAccessible::queryAccessibleInterface(qApp);
}

QString spokenCaption(const QString &caption)
{
    // Said for a box with nothing in it, which would otherwise have no name.
    if (caption.isEmpty())
        //: The name of a key or box with no caption.
        return QCoreApplication::translate("Accessibility", "Blank");
    // As it is drawn: the backslash as the yen sign.
    return displayedCaption(caption);
}

QString joinSentences(const QStringList &sentences)
{
    QString joined;
    for (const QString &sentence : sentences) {
        if (sentence.isEmpty())
            continue;
        if (joined.isEmpty())
            joined = sentence;
        else if (joined.endsWith(u'。'))
            joined += sentence;
        else if (joined.endsWith(u'.') || joined.endsWith(u'!') || joined.endsWith(u'?'))
            joined += u' ' + sentence;
        else
            //: Two sentences one after the other, where the first has no
            //: full stop of its own (an answer in words).
            joined = QCoreApplication::translate("Accessibility", "%1. %2").arg(joined, sentence);
    }
    return joined;
}

QString markDescription(TColor color)
{
    // Looked up once: a group click recolours dozens of keys, and the
    // language stays for the run.
    static const QString said[] = {
        //: What a key's mark means: the key is pressed first, second or
        //: third.
        QCoreApplication::translate("Accessibility", "Key pressed first"),
        QCoreApplication::translate("Accessibility", "Key pressed second"),
        QCoreApplication::translate("Accessibility", "Key pressed third"),
        //: A key without a mark.
        QCoreApplication::translate("Accessibility", "Not marked"),
    };
    if (color == markFirst)
        return said[0];
    if (color == markSecond)
        return said[1];
    if (color == markThird)
        return said[2];
    return said[3];
}

Announcer::Announcer(QWidget *bar)
    : QWidget(bar)
{
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::say(QWidget *control, const QString &line)
{
    if (!QAccessible::isActive() || !control)
        return;
    QWidget *window = control->window();
    auto *bar = window->findChild<AnnouncerBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = new AnnouncerBar(window);
    auto *announcer = bar->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(bar);
    // A line said right after another, before the event loop runs again,
    // joins it: shown anew, it would take the place of the one before it,
    // which the screen reader reads only once the program answers again.
    if (!announcer->m_lines.isEmpty()) {
        if (announcer->m_lines.last() != line) {
            announcer->m_lines << line;
            announcer->setAccessibleName(joinSentences(announcer->m_lines));
        }
        return;
    }
    announcer->m_lines << line;
    QMetaObject::invokeMethod(announcer, [announcer] { announcer->m_lines.clear(); }, Qt::QueuedConnection);
    announcer->hide();
    announcer->setAccessibleName(line);
    announcer->show();
}

#include "Accessibility.moc"
