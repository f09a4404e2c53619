// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "AlnumGuide.h"
#include "Controls.h"
#include "Following.h"
#include "Fonts.h"
#include "KanaGuide.h"
#include "KeyNavigation.h"
#include "NativeWindow.h"
#include "PageControl.h"
#include "Readings.h"
#include "RomajiGuide.h"
#include "TextInput.h"
#include "Walk.h"
#include "WindowPlacement.h"

#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>

namespace {

using Handler = void (TForm1::*)(QObject *);

// The group buttons' handlers, in the order of each page's group table.
constexpr Handler kanaGroupHandlers[] = {
    &TForm1::SpeedButton1Click,  &TForm1::SpeedButton2Click,  &TForm1::SpeedButton3Click,
    &TForm1::SpeedButton4Click,  &TForm1::SpeedButton5Click,  &TForm1::SpeedButton6Click,
    &TForm1::SpeedButton12Click, &TForm1::SpeedButton11Click, &TForm1::SpeedButton10Click,
    &TForm1::SpeedButton9Click,  &TForm1::SpeedButton8Click,  &TForm1::SpeedButton7Click,
    &TForm1::SpeedButton13Click, &TForm1::SpeedButton14Click, &TForm1::SpeedButton15Click,
    &TForm1::SpeedButton16Click, &TForm1::SpeedButton17Click, &TForm1::SpeedButton22Click,
};
constexpr Handler alnumGroupHandlers[] = {
    &TForm1::SpeedButton18Click, &TForm1::SpeedButton19Click, &TForm1::SpeedButton20Click,
    &TForm1::SpeedButton21Click, &TForm1::SpeedButton23Click,
};
constexpr Handler romajiGroupHandlers[] = {
    &TForm1::SpeedButton24Click, &TForm1::SpeedButton25Click, &TForm1::SpeedButton26Click,
    &TForm1::SpeedButton27Click, &TForm1::SpeedButton28Click, &TForm1::SpeedButton29Click,
    &TForm1::SpeedButton35Click, &TForm1::SpeedButton34Click, &TForm1::SpeedButton33Click,
    &TForm1::SpeedButton32Click, &TForm1::SpeedButton31Click, &TForm1::SpeedButton30Click,
    &TForm1::SpeedButton36Click, &TForm1::SpeedButton37Click, &TForm1::SpeedButton38Click,
    &TForm1::SpeedButton39Click, &TForm1::SpeedButton40Click, &TForm1::SpeedButton42Click,
    &TForm1::SpeedButton43Click,
};
static_assert(std::size(kanaGroupHandlers) == kana::groups.size());
static_assert(std::size(alnumGroupHandlers) == alnum::groups.size());
static_assert(std::size(romajiGroupHandlers) == romaji::groups.size());

// The welcome, one more letter a tick, then the greeting.
constexpr QStringView welcome = u"Welcome!";
constexpr int lastLetterStep = 7;
constexpr int greetingStep = 8;
constexpr int doneStep = 9;
constexpr int tickInterval = 250;
constexpr int greetingHold = 750;

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/sonamiru-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString captionOf(QObject *sender)
{
    const auto *label = qobject_cast<TLabel *>(sender);
    return label ? label->caption() : QString();
}

template <std::size_t N>
void bindGroups(TForm1 *form, const Guide &guide, const Handler (&handlers)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        TSpeedButton *button = guide.buttons()[i];
        const Handler handler = handlers[i];
        QObject::connect(button, &QToolButton::clicked, form, [form, &guide, button, handler] {
            (form->*handler)(button);
            guide.tellMarks(button);
        });
    }
}

void bindLabels(TForm1 *form, const Guide &guide, Handler handler)
{
    for (TLabel *label : guide.labels()) {
        QObject::connect(label, &TLabel::clicked, form, [form, &guide, label, handler] {
            (form->*handler)(label);
            guide.tellMarks(label);
            // A step of a typed text picked: the keys walk on from it.
            if (guide.row().markedLabel() == label && !label->hasFocus())
                label->setFocus(Qt::MouseFocusReason);
        });
    }
}

} // namespace

// A fixed-size dialog that stays on top, with a close box alone.
static Qt::WindowFlags formFlags()
{
    return native::dialogFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, formFlags())
    , PageControl1(new TPageControl(this))
    , Timer1(new QTimer(this))
    , m_placement(new WindowPlacement(this))
{
    // On every platform, whatever the window manager is told.
    setAccessibleDialog(this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("(^-^))ソナミル"));
    setFont(layoutFont(Face::PGothic, 12));
    setWindowIcon(applicationIcon());
    setFixedSize(clientWidth, openHeight);

    m_kana = std::make_unique<KanaGuide>(
        PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("ＪＩＳかな")));
    m_alnum = std::make_unique<AlnumGuide>(
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("英 数")));
    m_romaji = std::make_unique<RomajiGuide>(
        PageControl1->addPage(QStringLiteral("TabSheet3"), QStringLiteral("ローマ字かな")));
    PageControl1->addPage(QStringLiteral("TabSheet4"), QStringLiteral("　Δ"));
    //: The tool tips of the page tabs; each is followed by its shortcut.
    PageControl1->setPageHint(0, tr("Find the keys for JIS kana input."));
    PageControl1->setPageHint(1, tr("Find the keys for letters, digits and symbols."));
    PageControl1->setPageHint(2, tr("Find the keys for romaji input."));
    //: The tool tip of the last tab, which folds the window to its tabs.
    PageControl1->setPageHint(lidPage, tr("Close the lid."));
    //: The name of the last tab while the window is open.
    PageControl1->setLidNames(tr("Close the lid"),
                              //: The name of the last tab while the window is
                              //: folded to its tabs; %1, %2 and %3 are the
                              //: keys that open the first three pages.
                              tr("Lid closed. Open it with %1, %2 or %3.")
                                  .arg(TPageControl::pageKeyText(0), TPageControl::pageKeyText(1),
                                       TPageControl::pageKeyText(2)));
    Panel3 = m_kana->panel();
    // The folded window's tabs: what must stay on a monitor for the user to
    // reach the window.
    const QTabBar *tabs = PageControl1->tabBar();
    m_placement->setGrip(QSize(tabs->tabRect(tabs->count() - 1).right() + 1, foldedHeight));

    // Following the typing: its switch, made before the text input
    // watches the controls.
    m_following = new Following(
        this, {&m_kana->row(), &m_alnum->row(), &m_romaji->row()}, [this]() -> TypedRow * {
            Guide *guide = guideAt(PageControl1->tabIndex());
            return guide ? &guide->row() : nullptr;
        });
    bindHandlers();
    auto *navigation = new KeyNavigation(this);
    navigation->addStop(PageControl1->tabBar());
    navigation->addStop(m_following->toggle());
    for (Guide *guide : std::initializer_list<Guide *>{m_kana.get(), m_alnum.get(), m_romaji.get()}) {
        guide->addStops(*navigation);
        guide->row().watchKeys();
    }
    m_input = new TextInput(
        this, [this](const QString &text, bool committed) { typeText(text, !committed); },
        [this] {
            const Guide *guide = guideAt(PageControl1->tabIndex());
            return guide ? guide->row().copied() : QString();
        });
    m_following->setTextInput(m_input);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each step is timed from the one before it, so a tick that comes late
    // on a busy machine takes nothing from the next letter's time; a coarse
    // timer would let them come early. The first waits for the window.
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(tickInterval);
}

void TForm1::setVisible(bool visible)
{
    // Opens centred on its screen, once: after that it stays where the
    // user puts it.
    if (visible && !testAttribute(Qt::WA_Moved))
        m_placement->prepareFirstShow();
    if (!visible && isVisible())
        native::settleFrames(this);
    QWidget::setVisible(visible);
    // The welcome starts once the window is on screen: a window manager or
    // a machine too busy to show it at once takes none of it away. Most
    // platforms tell that later, from the event loop; some (Qt's minimal
    // one, which the Windows suites run on) within setVisible, before the
    // window could be watched.
    QWindow *handle = windowHandle();
    if (visible && handle && Panel3->tag() == 0 && !Timer1->isActive()) {
        if (handle->isExposed())
            startWelcome();
        else
            handle->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        handle->removeEventFilter(this);
        startWelcome();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::startWelcome()
{
    // Queued behind the expose, which draws the first picture.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Panel3->tag() == 0 && !Timer1->isActive())
                Timer1->start(tickInterval);
        },
        Qt::QueuedConnection);
}

TForm1::~TForm1()
{
    // Keys stop being read, and text stops reaching the guides, before
    // they go, and before QWidget takes the controls down: the focus
    // leaving a control makes the input method commit what it still holds.
    delete m_following;
    delete m_input;
}

void TForm1::bindHandlers()
{
    connect(PageControl1, &TPageControl::changed, this, [this] {
        PageControl1Change(PageControl1);
        m_following->update();
    });
    connect(PageControl1, &TPageControl::pickedByKey, this, &TForm1::enterPage);
    // What a page still shows is said by the control the focus comes to
    // with the page, as a screen reader reads it.
    connect(PageControl1, &TPageControl::pickingByKey, this, [this](int tab) {
        const Guide *guide = guideAt(tab);
        QWidget *focus = PageControl1->page(tab)->focusWidget();
        if (guide && focus && guide->showsMarks())
            guide->describeMarks(focus);
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    TStaticText *romajiShift = m_romaji->keyboard().leftShift();
    connect(romajiShift, &TStaticText::clicked, this, [this, romajiShift] {
        StaticText136Click(romajiShift);
        m_romaji->tellMarks(romajiShift);
    });

    bindGroups(this, *m_kana, kanaGroupHandlers);
    bindGroups(this, *m_alnum, alnumGroupHandlers);
    bindGroups(this, *m_romaji, romajiGroupHandlers);
    bindLabels(this, *m_kana, &TForm1::Label1Click);
    bindLabels(this, *m_alnum, &TForm1::Label26Click);
    bindLabels(this, *m_romaji, &TForm1::Label36Click);
}

void TForm1::resizeEvent(QResizeEvent *)
{
    PageControl1->setGeometry(rect());
}

void TForm1::setClientHeight(int height)
{
    m_placement->setClientSize(clientWidth, height);
}

void TForm1::PageControl1Change(QObject *)
{
    if (PageControl1->tabIndex() == lidPage) {
        setClientHeight(foldedHeight);
        PageControl1->setTabIndex(-1);
    } else {
        setClientHeight(openHeight);
    }
}

void TForm1::enterPage(int tab, bool focusMoved)
{
    // Alt+n is a move to the page: to the control last focused there, or
    // its first group button. The welcome may hide them still.
    Guide *guide = guideAt(tab);
    if (!guide || guide->buttons().empty())
        return;
    const QWidget *page = PageControl1->page(tab);
    QWidget *target = page->focusWidget();
    if (!target || !page->isAncestorOf(target) || !(target->focusPolicy() & Qt::TabFocus)
        || !target->isVisibleTo(page))
        target = guide->buttons().front();
    if (!target->isVisibleTo(page))
        return;
    // The lid closed from it: a screen reader says nothing of its taking
    // the focus again.
    const bool held = PageControl1->heldByScreenReader(target);
    if (target->hasFocus()) {
        // Already there, it says its marks again; moved there from the page
        // shown before, a screen reader said them as it took the focus.
        if (guide->showsMarks() && !focusMoved)
            guide->tellMarks(target);
        return;
    }
    // What the page still shows is said as the control takes the focus.
    if (guide->showsMarks())
        guide->describeMarks(target);
    target->setFocus(Qt::ShortcutFocusReason);
    if (held && guide->showsMarks())
        guide->tellMarks(target);
}

Guide *TForm1::guideAt(int tab) const
{
    const std::array<Guide *, lidPage> guides{m_kana.get(), m_alnum.get(), m_romaji.get()};
    return tab >= 0 && tab < lidPage ? guides[std::size_t(tab)] : nullptr;
}

void TForm1::typeText(const QString &text, bool focusStep)
{
    // With the lid closed no page is current.
    const Guide *current = guideAt(PageControl1->tabIndex());
    Walk walk = Walk::ofText(text, current ? std::optional(current->keyboard().kind()) : std::nullopt,
                             &Readings::shared());
    if (walk.isEmpty())
        return;
    int tab = 0;
    while (guideAt(tab)->keyboard().kind() != walk.keyboard())
        ++tab;
    if (PageControl1->tabIndex() != tab)
        PageControl1->setTabIndex(tab);
    Guide *guide = guideAt(tab);
    const bool unread = walk.isUnread();
    guide->row().show(std::move(walk));
    // The first step's label now says the answer and takes the focus, so
    // that the keys walk on from it at once; a screen reader says it as it
    // takes the focus. Text an input method committed leaves the focus
    // where the method composes. A cut is told with each text, the missing dictionary
    // once a run.
    QWidget *first = guide->row().markedLabel();
    const QString answer = guide->describeMarks(first);
    const QStringList notes = guide->row().notes(unread && !m_toldUnread);
    m_toldUnread = m_toldUnread || unread;
    if (focusStep && !m_focusingStep && !first->hasFocus() && first->isVisibleTo(this)) {
        m_focusingStep = true;
        // A text committed as the focus moved may have taken the row, or
        // another page's: the focus follows to the step marked last.
        for (int moves = 0; moves < 3; ++moves) {
            const Guide *shown = guideAt(PageControl1->tabIndex());
            QWidget *step = shown ? shown->row().markedLabel() : nullptr;
            if (!step || step->hasFocus() || !step->isVisibleTo(this))
                break;
            step->setFocus(Qt::OtherFocusReason);
        }
        m_focusingStep = false;
        if (!notes.isEmpty())
            Announcer::say(first, joinSentences(notes));
    } else {
        Announcer::say(first, joinSentences(QStringList{answer} + notes));
    }
}

void TForm1::Timer1Timer(QObject *)
{
    const int step = Panel3->tag();
    if (step < 0 || step > doneStep)
        return;
    if (step <= lastLetterStep) {
        Panel3->setCaption(welcome.left(step + 1).toString());
        Panel3->setTag(step + 1);
        Timer1->start(tickInterval);
    } else if (step == greetingStep) {
        Panel3->setCaption(QStringLiteral("ようこそ。"));
        Panel3->setTag(doneStep);
        // Hold the greeting with the window still answering: the next tick
        // comes when the greeting has stood long enough.
        Timer1->start(greetingHold);
    } else {
        Panel3->setCaption(QString());
        Timer1->stop();
        for (QObject *child : Panel3->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && control->isHidden())
                control->show();
        }
        // The page's first control takes the focus from the tabs, where it
        // started while there was nothing else to reach.
        if ((!focusWidget() || focusWidget() == PageControl1->tabBar()) && PageControl1->tabIndex() == 0)
            m_kana->buttons().front()->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::StaticText2162Click(QObject *Sender)
{
    m_kana->keyboard().clearAndShift(Sender != nullptr);
}

void TForm1::StaticText86Click(QObject *Sender)
{
    m_alnum->keyboard().clearAndShift(Sender != nullptr);
}

void TForm1::StaticText136Click(QObject *Sender)
{
    m_romaji->keyboard().clearAndShift(Sender != nullptr);
}

// clang-format off
void TForm1::SpeedButton1Click(QObject *)  { m_kana->selectGroup(1); }
void TForm1::SpeedButton2Click(QObject *)  { m_kana->selectGroup(2); }
void TForm1::SpeedButton3Click(QObject *)  { m_kana->selectGroup(3); }
void TForm1::SpeedButton4Click(QObject *)  { m_kana->selectGroup(4); }
void TForm1::SpeedButton5Click(QObject *)  { m_kana->selectGroup(5); }
void TForm1::SpeedButton6Click(QObject *)  { m_kana->selectGroup(6); }
void TForm1::SpeedButton7Click(QObject *)  { m_kana->selectGroup(7); }
void TForm1::SpeedButton8Click(QObject *)  { m_kana->selectGroup(8); }
void TForm1::SpeedButton9Click(QObject *)  { m_kana->selectGroup(9); }
void TForm1::SpeedButton10Click(QObject *) { m_kana->selectGroup(10); }
void TForm1::SpeedButton11Click(QObject *) { m_kana->selectGroup(11); }
void TForm1::SpeedButton12Click(QObject *) { m_kana->selectGroup(12); }
void TForm1::SpeedButton13Click(QObject *) { m_kana->selectGroup(13); }
void TForm1::SpeedButton14Click(QObject *) { m_kana->selectGroup(14); }
void TForm1::SpeedButton15Click(QObject *) { m_kana->selectGroup(15); }
void TForm1::SpeedButton16Click(QObject *) { m_kana->selectGroup(16); }
void TForm1::SpeedButton17Click(QObject *) { m_kana->selectGroup(17); }
void TForm1::SpeedButton22Click(QObject *) { m_kana->selectGroup(22); }

void TForm1::SpeedButton18Click(QObject *) { m_alnum->selectGroup(18); }
void TForm1::SpeedButton19Click(QObject *) { m_alnum->selectGroup(19); }
void TForm1::SpeedButton20Click(QObject *) { m_alnum->selectGroup(20); }
void TForm1::SpeedButton21Click(QObject *) { m_alnum->selectGroup(21); }
void TForm1::SpeedButton23Click(QObject *) { m_alnum->selectGroup(23); }

void TForm1::SpeedButton24Click(QObject *) { m_romaji->selectGroup(24); }
void TForm1::SpeedButton25Click(QObject *) { m_romaji->selectGroup(25); }
void TForm1::SpeedButton26Click(QObject *) { m_romaji->selectGroup(26); }
void TForm1::SpeedButton27Click(QObject *) { m_romaji->selectGroup(27); }
void TForm1::SpeedButton28Click(QObject *) { m_romaji->selectGroup(28); }
void TForm1::SpeedButton29Click(QObject *) { m_romaji->selectGroup(29); }
void TForm1::SpeedButton30Click(QObject *) { m_romaji->selectGroup(30); }
void TForm1::SpeedButton31Click(QObject *) { m_romaji->selectGroup(31); }
void TForm1::SpeedButton32Click(QObject *) { m_romaji->selectGroup(32); }
void TForm1::SpeedButton33Click(QObject *) { m_romaji->selectGroup(33); }
void TForm1::SpeedButton34Click(QObject *) { m_romaji->selectGroup(34); }
void TForm1::SpeedButton35Click(QObject *) { m_romaji->selectGroup(35); }
void TForm1::SpeedButton36Click(QObject *) { m_romaji->selectGroup(36); }
void TForm1::SpeedButton37Click(QObject *) { m_romaji->selectGroup(37); }
void TForm1::SpeedButton38Click(QObject *) { m_romaji->selectGroup(38); }
void TForm1::SpeedButton39Click(QObject *) { m_romaji->selectGroup(39); }
void TForm1::SpeedButton40Click(QObject *) { m_romaji->selectGroup(40); }
void TForm1::SpeedButton42Click(QObject *) { m_romaji->selectGroup(42); }
void TForm1::SpeedButton43Click(QObject *) { m_romaji->selectGroup(43); }
// clang-format on

// A label of typed text marks its step; a group's label narrows the marks.
void TForm1::Label1Click(QObject *Sender)
{
    if (!m_kana->row().pick(Sender))
        m_kana->lookUp(captionOf(Sender));
}

void TForm1::Label26Click(QObject *Sender)
{
    if (!m_alnum->row().pick(Sender))
        m_alnum->lookUp(captionOf(Sender));
}

void TForm1::Label36Click(QObject *Sender)
{
    if (!m_romaji->row().pick(Sender))
        m_romaji->lookUp(captionOf(Sender));
}
