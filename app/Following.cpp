// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Following.h"

#include "Accessibility.h"
#include "Controls.h"
#include "Fonts.h"
#include "KeySource.h"
#include "KeyTable.h"
#include "PageControl.h"
#include "TextInput.h"
#include "TypedRow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace {

// The switch in the free end of the tab row, clear of the tabs.
constexpr QRect toggleGeometry(356, 1, 46, FlatTabBar::rowHeight - 2);

// Without a native code (the offscreen platform): the key that shows the
// text on the alphanumeric or the kana keyboard, or the Qt key of one
// that types none.
KeyPress keyPressOfQtKey(int key, const QString &text, bool shift)
{
    switch (key) {
    case Qt::Key_Space:
        return {KeyPress::Kind::Space, 0, shift};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {KeyPress::Kind::Enter, 0, shift};
    case Qt::Key_Backspace:
        return {KeyPress::Kind::Backspace, 0, shift};
    case Qt::Key_Henkan:
        return {KeyPress::Kind::Convert, 0, shift};
    case Qt::Key_Zenkaku_Hankaku:
        return {KeyPress::Kind::Switch, 0, shift};
    case Qt::Key_F7:
        return {KeyPress::Kind::Katakana, 0, shift};
    case Qt::Key_F9:
        return {KeyPress::Kind::FullWidth, 0, shift};
    case Qt::Key_Shift:
        return {KeyPress::Kind::Shift, leftShiftKey, true};
    default:
        break;
    }
    if (text.isEmpty())
        return {};
    const QString lower = text.toLower();
    for (std::size_t i = 0; i < keyTable.size(); ++i) {
        const KeyDef &def = keyTable[i];
        if (isShiftKey(i))
            continue;
        const auto is = [](const char16_t *caption, const QString &t) {
            return caption && QStringView(caption) == t;
        };
        if (is(def.alnum, lower) || is(def.kana, text))
            return {KeyPress::Kind::Key, i, shift};
        if (is(def.alnumShifted, text) || is(def.kanaShifted, text))
            return {KeyPress::Kind::Key, i, true};
    }
    return {};
}

} // namespace

Following::Following(QWidget *window, std::vector<TypedRow *> rows, CurrentRow current)
    : QObject(window)
    , m_window(window)
    , m_rows(std::move(rows))
    , m_current(std::move(current))
    // Its caption in the layout's language, as the tabs' are.
    , m_toggle(new TSpeedButton(window, QStringLiteral("SpeedButton44"), toggleGeometry, QStringLiteral("追従")))
{
    m_toggle->setCheckable(true);
    m_toggle->setFont(layoutFont(Face::PGothic, 12));
    //: The name of the switch that makes the marks follow the keys typed.
    m_toggle->setAccessibleName(tr("Follow my typing"));
    m_toggle->hide();
    describe();
    connect(m_toggle, &QAbstractButton::clicked, this, [this](bool checked) { setOn(checked); });
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), window);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { setOn(!m_on); });
    for (TypedRow *row : m_rows)
        row->onTextChanged([this] { update(); });
    window->installEventFilter(this);
}

Following::~Following()
{
    // Nothing is read past the window, and no key reaches a follow gone.
    if (m_source)
        m_source->stop();
    if (m_input && m_active)
        m_input->setKeyTaker({});
}

void Following::setTextInput(TextInput *input)
{
    m_input = input;
}

void Following::describe()
{
    //: The tool tip of the switch for following the typing.
    QString hint = tr("Follow my typing (F2): the marks move on as you type, in any program.");
    QString reach;
    const KeySource::Reach where = m_source ? m_source->reach() : KeySource::Reach::Everywhere;
    if (where == KeySource::Reach::WindowOnly) {
        //: Where the desktop lets no program read the keys typed in
        //: another (Wayland).
        reach = tr("Here following works inside this window only: the desktop lets no program read the keys "
                   "typed in another.");
    } else if (where == KeySource::Reach::Missing) {
#ifdef Q_OS_WIN
        //: Where Windows refused to give the program the keys typed
        //: elsewhere.
        reach = tr("Following keys typed in other programs needs raw keyboard input, which Windows refused; "
                   "keys typed in this window are still followed.");
#else
        //: Where the X server has no XInput 2.
        reach = tr("Following keys typed in other programs needs XInput 2, which this X server lacks; "
                   "keys typed in this window are still followed.");
#endif
    }
    if (!reach.isEmpty())
        hint = tr("Follow my typing (F2).") + u'\n' + reach;
    m_toggle->setToolTip(hint);
    m_toggle->setAccessibleDescription(reach);
}

void Following::setOn(bool on)
{
    if (on != m_on) {
        m_on = on;
        for (TypedRow *row : m_rows)
            row->setFollowing(on);
        update();
    }
    if (m_toggle->isChecked() != on)
        m_toggle->setChecked(on);
    Announcer::say(m_toggle->isVisible() ? m_toggle : m_window,
                   //: Said as F2 or the switch turns following on or off.
                   on ? tr("Following your typing.") : tr("Not following your typing."));
}

void Following::update()
{
    TypedRow *row = m_current ? m_current() : nullptr;
    const bool walked = row && row->showsText() && m_window->isVisible();
    // Made with the first text walked, which first shows the switch and
    // what it reaches: nothing is asked of the platform before.
    if (walked && !m_source) {
        m_source = new KeySource(m_window, this);
        connect(m_source, &KeySource::pressed, this, &Following::follow);
        describe();
    }
    m_toggle->setVisible(walked);
    if (walked)
        m_toggle->raise();
    const bool active = m_on && walked;
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        // A start refused says why in the switch's hint; the window's own
        // keys are followed all the same.
        if (!m_source->start())
            describe();
    } else if (m_source) {
        m_source->stop();
    }
    if (m_input)
        m_input->setKeyTaker(active ? TextInput::KeyTaker([this](const QKeyEvent *event) { return windowKey(event); })
                                    : TextInput::KeyTaker());
}

bool Following::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing is read while the window is closed or hidden.
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QMetaObject::invokeMethod(this, &Following::update, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

KeyPress Following::keyPressOf(const QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const quint32 native = event->nativeScanCode();
    if (native != 0) {
#ifdef Q_OS_WIN
        // The scan code, 0x100 for the E0 prefix.
        return keyPressOfScanCode(native & 0xff, (native & 0x100) != 0, shift);
#else
        const QString platform = QGuiApplication::platformName();
        if (platform == u"xcb" || platform.startsWith(u"wayland"))
            return keyPressOfX11(native, shift);
#endif
    }
    return keyPressOfQtKey(event->key(), event->text(), shift);
}

bool Following::windowKey(const QKeyEvent *event)
{
    // Shortcuts and the keys that move the focus stay the window's.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const KeyPress key = keyPressOf(event);
    if (key.kind == KeyPress::Kind::Other)
        return false;
    // The switch itself is pressed by Space or Enter.
    if (m_toggle->hasFocus() && (key.kind == KeyPress::Kind::Space || key.kind == KeyPress::Kind::Enter))
        return false;
    // Read from the desktop too: that copy is the one followed. A key held
    // counts once, as the desktop's does.
    const bool desktop = m_source && m_source->isActive() && m_source->reach() == KeySource::Reach::Everywhere;
    if (!desktop && !event->isAutoRepeat())
        follow(key);
    return true;
}

void Following::follow(const KeyPress &key)
{
    if (!m_active)
        return;
    if (TypedRow *row = m_current ? m_current() : nullptr)
        row->follow(key);
}
