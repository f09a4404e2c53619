// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The key codes of model/KeyPress against the system's own key map: what
// xkbcommon's Japanese layout on a JIS keyboard (the evdev rules, model
// jp106 or pc105) types with each code, plain and with Shift, must be the
// key table's captions of that key on the alphanumeric keyboard.

#include "KeyPress.h"
#include "KeyTable.h"

#include <QTest>

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

struct ContextFree
{
    void operator()(xkb_context *c) const { xkb_context_unref(c); }
    void operator()(xkb_keymap *k) const { xkb_keymap_unref(k); }
};

// The keysyms a key code types at a level of the first layout.
QList<xkb_keysym_t> symbols(xkb_keymap *keymap, unsigned keyCode, xkb_level_index_t level)
{
    const xkb_keysym_t *syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keyCode, 0, level, &syms);
    return QList<xkb_keysym_t>(syms, syms + qMax(count, 0));
}

QString names(const QList<xkb_keysym_t> &syms)
{
    QStringList list;
    for (const xkb_keysym_t sym : syms) {
        char name[64];
        xkb_keysym_get_name(sym, name, sizeof name);
        list << QString::fromLatin1(name);
    }
    return list.join(u' ');
}

// The keysym of a caption of one character.
xkb_keysym_t symbolOf(const char16_t *caption)
{
    return xkb_utf32_to_keysym(QString::fromUtf16(caption).toUcs4().value(0));
}

} // namespace

class KeymapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<xkb_context, ContextFree> context;
    std::unique_ptr<xkb_keymap, ContextFree> keymap;

private Q_SLOTS:
    void init()
    {
        QFETCH_GLOBAL(QByteArray, model);
        context.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        QVERIFY(context);
        const xkb_rule_names names{"evdev", model.constData(), "jp", "", ""};
        keymap.reset(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        QVERIFY2(keymap, "xkbcommon has no Japanese layout (xkb-data)");
    }

    void initTestCase_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::newRow("jp106") << QByteArray("jp106");
        QTest::newRow("pc105") << QByteArray("pc105");
    }

    // Each of the 50 keys: its code types its captions, and the code
    // reads back as the key.
    void tableKeys()
    {
        for (std::size_t key = 0; key < keyCount; ++key) {
            const KeyDef &def = keyTable[key];
            const unsigned code = x11KeyCode(key);
            const QList<xkb_keysym_t> plain = symbols(keymap.get(), code, 0);
            const QList<xkb_keysym_t> shifted = symbols(keymap.get(), code, 1);
            QList<xkb_keysym_t> wantPlain, wantShifted;
            if (isShiftKey(key)) {
                wantPlain = {xkb_keysym_t(key == leftShiftKey ? XKB_KEY_Shift_L : XKB_KEY_Shift_R)};
                wantShifted = shifted;
            } else if (key == 12) {
                // ¥: the yen sign, or the backslash that Japanese fonts draw
                // as one, and the bar.
                wantPlain = {xkb_keysym_t(plain.value(0) == XKB_KEY_yen ? XKB_KEY_yen : XKB_KEY_backslash)};
                wantShifted = {xkb_keysym_t(XKB_KEY_bar)};
            } else {
                wantPlain = {symbolOf(def.alnum)};
                // The 0 key's shifted caption is empty: nothing to compare.
                wantShifted = def.alnumShifted[0] ? QList<xkb_keysym_t>{symbolOf(def.alnumShifted)} : shifted;
            }
            const QByteArray where = QStringLiteral("key %1 (%2), code %3")
                                         .arg(key)
                                         .arg(QString::fromUtf16(def.alnum))
                                         .arg(code)
                                         .toUtf8();
            QVERIFY2(plain == wantPlain, where + ": " + names(plain).toUtf8() + ", not " + names(wantPlain).toUtf8());
            QVERIFY2(shifted == wantShifted,
                     where + " with Shift: " + names(shifted).toUtf8() + ", not " + names(wantShifted).toUtf8());
            const KeyPress back = keyPressOfX11(code, false);
            QCOMPARE(back.key, key);
            QCOMPARE(back.kind, isShiftKey(key) ? KeyPress::Kind::Shift : KeyPress::Kind::Key);
        }
    }

    // The keys a walk asks for beyond the table's: the keysym the layout
    // gives each code KeyPress takes for that key.
    void otherKeys_data()
    {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<KeyPress::Kind>("kind");
        QTest::newRow("Space") << "space" << KeyPress::Kind::Space;
        QTest::newRow("Enter") << "Return" << KeyPress::Kind::Enter;
        QTest::newRow("keypad Enter") << "KP_Enter" << KeyPress::Kind::Enter;
        QTest::newRow("Backspace") << "BackSpace" << KeyPress::Kind::Backspace;
        QTest::newRow("変換") << "Henkan_Mode" << KeyPress::Kind::Convert;
        QTest::newRow("半角/全角") << "Zenkaku_Hankaku" << KeyPress::Kind::Switch;
        QTest::newRow("F7") << "F7" << KeyPress::Kind::Katakana;
        QTest::newRow("F9") << "F9" << KeyPress::Kind::FullWidth;
        QTest::newRow("無変換") << "Muhenkan" << KeyPress::Kind::Other;
        QTest::newRow("ひらがな") << "Hiragana_Katakana" << KeyPress::Kind::Other;
        QTest::newRow("英数") << "Eisu_toggle" << KeyPress::Kind::Other;
        QTest::newRow("Tab") << "Tab" << KeyPress::Kind::Other;
        QTest::newRow("Left") << "Left" << KeyPress::Kind::Other;
    }

    // Every code that types the keysym on its first level is taken as
    // the kind; at least one code types it.
    void otherKeys()
    {
        QFETCH(QString, keysym);
        QFETCH(KeyPress::Kind, kind);
        const xkb_keysym_t wanted = xkb_keysym_from_name(keysym.toLatin1().constData(), XKB_KEYSYM_NO_FLAGS);
        QVERIFY(wanted != XKB_KEY_NoSymbol);
        int codes = 0;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get()); code <= xkb_keymap_max_keycode(keymap.get());
             ++code) {
            if (symbols(keymap.get(), code, 0).value(0) != wanted)
                continue;
            ++codes;
            QVERIFY2(keyPressOfX11(code, false).kind == kind, qPrintable(QStringLiteral("code %1").arg(code)));
        }
        QVERIFY(codes > 0);
    }
};

QTEST_GUILESS_MAIN(KeymapTest)
#include "tst_keymap.moc"
