// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "TextInput.h"

#include "Accessibility.h"
#include "KeyNavigation.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include <algorithm>

namespace {

// Text of its own: a list of files or links alone is no text to look up,
// though QMimeData offers it as text.
bool holdsText(const QMimeData *data)
{
    if (!data)
        return false;
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString &format) { return format.startsWith(u"text/plain"); });
}

} // namespace

TextInput::TextInput(QWidget *window, Receiver receiver, Offer offer)
    : QObject(window)
    , m_window(window)
    , m_receiver(std::move(receiver))
    , m_offer(std::move(offer))
{
    m_window->setAcceptDrops(true);
    watch(m_window);
    for (QWidget *child : m_window->findChildren<QWidget *>())
        watch(child);
}

void TextInput::watch(QWidget *widget)
{
    // An input method sends its text to the focus widget, and only if that
    // widget says it takes input-method text.
    widget->setAttribute(Qt::WA_InputMethodEnabled);
    widget->installEventFilter(this);
}

bool TextInput::isTextKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Those keys move the focus or press a control, whatever text they carry.
    if (keyRole(event->key()) != KeyRole::Other)
        return false;
    const QString text = event->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return !c.isSpace() && c.category() != QChar::Other_Control;
    });
}

void TextInput::setKeyTaker(KeyTaker taker)
{
    const bool taking = bool(taker);
    m_keyTaker = std::move(taker);
    // Keys reach the window as the keyboard sends them, not composed.
    m_window->setAttribute(Qt::WA_InputMethodEnabled, !taking);
    for (QWidget *child : m_window->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_InputMethodEnabled, !taking);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TextInput::paste() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (holdsText(data))
        m_receiver(data->text(), false);
}

bool TextInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (!input->commitString().isEmpty() && !m_keyTaker)
            m_receiver(input->commitString(), true);
        input->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_keyTaker && m_keyTaker(key)) {
            key->accept();
            return true;
        }
        // Only what no control took: a key press that a control ignores
        // goes on to the window.
        if (watched != m_window)
            break;
        if (key->matches(QKeySequence::Paste)) {
            paste();
        } else if (key->matches(QKeySequence::Copy) && m_offer) {
            const QString text = m_offer();
            if (text.isEmpty())
                break;
            QGuiApplication::clipboard()->setText(text);
            // Said, as a copy shows nothing: the text, cut short where long.
            constexpr qsizetype shown = 40;
            const QString start = text.size() > shown ? text.left(shown) + u'…' : text;
            //: Said after Ctrl+C; %1 is what was copied (its start, if long).
            Announcer::say(m_window, QCoreApplication::translate("TextInput", "Copied: %1").arg(start));
        } else if (isTextKey(key) && !m_keyTaker) {
            m_receiver(key->text(), false);
        } else {
            break;
        }
        key->accept();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        if (watched != m_window)
            break;
        auto *drop = static_cast<QDropEvent *>(event);
        if (!holdsText(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            m_receiver(drop->mimeData()->text(), false);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
