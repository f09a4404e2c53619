// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// What each handler costs on the GUI thread: every group and label click of
// the three pages, the clear-and-shift operations, the welcome tick, and
// typed text looked up on each page, each alone and followed by a
// synchronous repaint of the window; and one key of a learner's typing
// followed, as the key arrives.

#include "Controls.h"
#include "Follow.h"
#include "PageControl.h"
#include "Unit1.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

class HandlerBench : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    template <typename T>
    T *control(const QString &name) const { return form->findChild<T *>(name); }

    struct Case
    {
        QString name;
        int page;
        std::function<void()> prepare;
        std::function<void()> handler;
    };

    QList<Case> cases() const
    {
        QList<Case> list;
        const auto page = [](QWidget *w) {
            QString name = w->parentWidget()->parentWidget()->objectName(); // TabSheet<n>
            return name.mid(8).toInt() - 1;
        };
        for (auto *b : form->findChildren<TSpeedButton *>()) {
            list.append({b->objectName() + u' ' + b->text(), page(b), [] {}, [b] { b->click(); }});
            // Each label of the page, looked up in this group.
            for (auto *label : b->parentWidget()->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
                list.append({b->objectName() + u' ' + label->objectName(), page(b), [b] { b->click(); },
                             [label] { Q_EMIT label->clicked(); }});
            }
        }
        TForm1 *f = form.get();
        const struct { const char *name; int page; void (TForm1::*op)(QObject *); } ops[] = {
            {"StaticText2162Click", 0, &TForm1::StaticText2162Click},
            {"StaticText86Click", 1, &TForm1::StaticText86Click},
            {"StaticText136Click", 2, &TForm1::StaticText136Click},
        };
        for (const auto &op : ops) {
            for (bool shift : {false, true}) {
                list.append({QString::fromLatin1(op.name) + (shift ? QStringLiteral(" shift") : QStringLiteral(" normal")), op.page, [] {},
                             [f, op, shift] { (f->*op.op)(shift ? f : nullptr); }});
            }
        }
        list.append({QStringLiteral("Timer1Timer typing"), 0, [] {}, [f] {
                         f->Panel3->setTag(3);
                         f->Timer1Timer(f->Timer1);
                     }});
        // Typed text, on the page that types it: one character, a word
        // that fills the labels, what no key types, and a long paste.
        const struct { const char *name; int page; QString text; } typed[] = {
            {"typeText ぎ", 0, QStringLiteral("ぎ")},
            {"typeText ガギグゲゴ", 0, QStringLiteral("ガギグゲゴ")},
            {"typeText A", 1, QStringLiteral("A")},
            {"typeText 30 letters", 1, QStringLiteral("abcdefghijklmnopqrstuvwxyzABCD")},
            {"typeText ゅ", 2, QStringLiteral("ゅ")},
            {"typeText 漢字", 0, QStringLiteral("漢字")},
            {"typeText 1 MiB", 0, QString(1 << 20, u'か')},
        };
        for (const auto &t : typed) {
            const QString text = t.text;
            list.append({QString::fromUtf8(t.name), t.page, [] {}, [f, text] { f->typeText(text); }});
        }
        // A long text walked: its first marks after a paste of 1,000
        // characters, and one step on, by the row's arrows (on, then back,
        // so that every round is one step).
        const QString sentence = QStringLiteral("きょうはがっこうでほんをよんだ。ありがとうございました。");
        QString thousand;
        while (thousand.size() < 1000)
            thousand += sentence;
        thousand.truncate(1000);
        list.append({QStringLiteral("typeText 1,000 kana"), 0, [] {}, [f, thousand] { f->typeText(thousand); }});
        list.append({QStringLiteral("typeText 1,000 romaji"), 2, [] {}, [f, thousand] { f->typeText(thousand); }});
        const auto step = [f, thousand](int page) {
            return [f, thousand, page] {
                f->PageControl1->setTabIndex(page);
                f->typeText(thousand);
                QWidget *sheet = f->PageControl1->page(page);
                auto *on = sheet->findChild<QToolButton *>(QStringLiteral("RowOn"));
                on->click();
                on->click();
            };
        };
        for (int page : {0, 2}) {
            const QString name = page == 0 ? QStringLiteral("walk a step kana") : QStringLiteral("walk a step romaji");
            list.append({name, page, step(page), [f, page] {
                             static bool back = false;
                             QWidget *sheet = f->PageControl1->page(page);
                             sheet->findChild<QToolButton *>(back ? QStringLiteral("RowBack") : QStringLiteral("RowOn"))
                                 ->click();
                             back = !back;
                         }});
        }
        // One key followed through the 1,000 characters: the next marked
        // key, or a wrong one, and the marks it leaves, as the row asks for
        // them; a finished walk starts again.
        for (const KeyboardKind keyboard : {KeyboardKind::Kana, KeyboardKind::Romaji}) {
            const auto walk = std::make_shared<Walk>(Walk::ofText(thousand, keyboard));
            const auto follow = std::make_shared<Follow>(walk.get());
            const QString kind = keyboard == KeyboardKind::Kana ? QStringLiteral("kana") : QStringLiteral("romaji");
            const auto next = [walk, follow] {
                if (follow->isFinished())
                    *follow = Follow(walk.get());
                const Strokes marks = follow->marks();
                if (marks.typeable())
                    return KeyPress{KeyPress::Kind::Key, marks.presses.front().key, marks.shift};
                // A step that marks no key: 半角/全角 or Enter.
                const bool switches = Follow::askOf(walk->steps()[std::size_t(follow->step())]) == Follow::Ask::Switch;
                return KeyPress{switches ? KeyPress::Kind::Switch : KeyPress::Kind::Enter};
            };
            list.append({QStringLiteral("follow a key ") + kind, 0, [] {}, [follow, next] {
                             follow->press(next());
                             follow->marks();
                         }});
            // ぬ, or 1: no step of the text takes it.
            list.append({QStringLiteral("follow a wrong key ") + kind, 0, [] {}, [walk, follow] {
                             // The walk outlives its Follow.
                             Q_UNUSED(walk);
                             follow->press(KeyPress{KeyPress::Kind::Key, 0, false});
                             follow->marks();
                         }});
        }
        // A click on a typed label, which is looked up as typed.
        auto *typedLabel = control<TLabel>(QStringLiteral("Label30"));
        list.append({QStringLiteral("Label30 typed"), 1,
                     [f] { f->typeText(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCD")); },
                     [typedLabel] { Q_EMIT typedLabel->clicked(); }});
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (int i = 0; i < 10; ++i)
            form->Timer1Timer(form->Timer1);
    }

    // Each row starts from a painted window, as a click does.
    void init() { QCoreApplication::processEvents(); }

    void handler_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("repaint");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i) {
            for (bool repaint : {false, true}) {
                const QByteArray tag = all[i].name.toUtf8() + (repaint ? " +repaint" : "");
                QTest::newRow(tag.constData()) << i << repaint;
            }
        }
    }

    void handler()
    {
        QFETCH(int, index);
        QFETCH(bool, repaint);
        const Case c = cases()[index];
        form->PageControl1->setTabIndex(c.page);
        c.prepare();
        if (repaint) {
            QBENCHMARK {
                c.handler();
                form->repaint();
            }
        } else {
            QBENCHMARK {
                c.handler();
            }
        }
    }
};

QTEST_MAIN(HandlerBench)
#include "handlers.moc"
