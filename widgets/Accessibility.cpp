// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

// A control to press: a box the keyboard can reach, a group button.
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget *control, Pressable *pressable)
        : QAccessibleWidget(control, QAccessible::Button)
        , m_pressable(pressable)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString said = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && said.isEmpty()) {
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget()))
                return button->text();
        }
        return said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget()))
            s.pressed = button->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            m_pressable->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Pressable *m_pressable;
};

QAccessibleInterface *controlAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A plain widget as a dialog window is a filler to a screen reader,
    // which then never takes it for the active window and keeps quiet.
    // Asked first with the window's own class, before Qt's factory.
    if (className == QLatin1String(object->metaObject()->className()) && widget->isWindow()
        && widget->windowType() == Qt::Dialog)
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    // A page of the tab control.
    if (className == u"TTabSheet")
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // A panel is a pane within the window; taken for a frame, it would be
    // a window of its own, and a screen reader's review would stop at it.
    if (className == u"TPanel")
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == u"TShape")
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (className == u"Announcer")
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == u"TSpeedButton")
        return new PressableAccessible(widget, dynamic_cast<Pressable *>(widget));
    if (className == u"CaptionBox") {
        // A caption box the keyboard can reach acts as a button.
        if (widget->focusPolicy() & Qt::TabFocus)
            return new PressableAccessible(widget, dynamic_cast<Pressable *>(widget));
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    }
    return nullptr;
}

void installControlAccessible()
{
    QAccessible::installFactory(controlAccessible);
}
Q_CONSTRUCTOR_FUNCTION(installControlAccessible)

} // namespace

QString spokenCaption(const QString &caption)
{
    // Said for a box with nothing in it, which would otherwise have no name.
    if (caption.isEmpty())
        //: The name of a key or box with no caption.
        return QCoreApplication::translate("Accessibility", "Blank");
    // The Japanese faces draw the backslash as the yen sign, and so do the
    // keys.
    if (caption == u"\\")
        return QStringLiteral("¥");
    return caption;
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

Announcer::Announcer(QWidget *window)
    : QWidget(window)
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
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->hide();
    announcer->setAccessibleName(line);
    announcer->show();
}
